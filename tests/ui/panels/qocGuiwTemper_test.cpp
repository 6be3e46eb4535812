// The temperament panel and its chart, driven through the panel's real
// window with pointer messages and the in-place editor, over the real rack:
// after each edit the built-in source's tuning table and what every module
// of the rack was handed are read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "midiModule.h"
#include "muiSlotMidi.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoFileSafeWrite.h"
#include "qoFileSafeWriteApi.h"
#include "qoMessageBox.h"
#include "qoaPath.h"
#include "qocGuiwTemper.h"
#include "qocGuiwTemperChart.h"
#include "qocInterfaceBitmapSource.h"
#include "qocScoreHost.h"
#include "qocTemper.h"
#include "suRack.h"
#include "suTemperament.h"

namespace temperpanel {

// The tests send every pointer move themselves; a move the display makes
// (another program on it moving the real pointer while a drag holds the
// capture) would put the drag somewhere else, so such moves are dropped.
void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_MOUSEMOVE) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(200, 100);
    createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  ~Owner() override { destroyWindow(); }
};

// A module of the rack that keeps what the temperament panel hands it.
class RecordingModule : public midiModule {
public:
  bool setMasterTune(double frequency) override {
    masterTunes.push_back(frequency);
    return true;
  }
  bool setScaleTune(const double cents[12]) override {
    scale.assign(cents, cents + 12);
    ++scaleTunes;
    return true;
  }
  std::vector<double> masterTunes;
  std::vector<double> scale;
  int scaleTunes = 0;
};

class ModifiedHost : public qocScoreHost {
public:
  ModifiedHost() { before = install(this); }
  ~ModifiedHost() override { install(before); }
  bool setDocumentTitle(qoStr, bool) override { return true; }
  bool setModified(bool flag) override {
    marks.push_back(flag);
    return true;
  }
  bool suspendMeters() override { return true; }
  bool resumeMeters() override { return true; }
  std::vector<bool> marks;
  qocScoreHost* before = nullptr;
};

struct Box {
  std::string text, caption;
};
std::vector<Box> g_boxes;
std::vector<int> g_answers;  // taken in order; then Cancel
int scriptedBox(HWND__*, const char* text, const char* caption, unsigned) {
  g_boxes.push_back({text, caption ? caption : ""});
  if (g_answers.empty()) return IDCANCEL;
  int answer = g_answers.front();
  g_answers.erase(g_answers.begin());
  return answer;
}

std::string g_savePath;  // empty: the save dialog is cancelled
std::string g_saveFilter;
std::string g_saveFolder;  // the file-name box's first text
BOOL WINAPI scriptedSave(OPENFILENAMEA* ofn) {
  g_saveFilter.clear();
  for (const char* f = ofn->lpstrFilter; f && *f; f += strlen(f) + 1) g_saveFilter += std::string(f) + "|";
  g_saveFolder = ofn->lpstrFile ? ofn->lpstrFile : "";
  if (g_savePath.empty()) return FALSE;
  lstrcpynA(ofn->lpstrFile, g_savePath.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}

// Windows refuses to put a file in place of a read-only one; Wine's move
// replaces it. The move answers here as Windows does.
BOOL WINAPI movingAsWindows(LPCSTR from, LPCSTR to, DWORD flags) {
  DWORD attributes = GetFileAttributesA(to);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return MoveFileExA(from, to, flags);
}

void removeTree(const std::string& path) {
  WIN32_FIND_DATAA entry;
  HANDLE found = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (found != INVALID_HANDLE_VALUE) {
    do {
      std::string name = entry.cFileName;
      if (name == "." || name == "..") continue;
      std::string full = path + "\\" + name;
      SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        removeTree(full);
      else
        DeleteFileA(full.c_str());
    } while (FindNextFileA(found, &entry));
    FindClose(found);
  }
  RemoveDirectoryA(path.c_str());
}

void writeFile(const std::string& path, const std::string& bytes) {
  FILE* f = fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(bytes.data(), 1, bytes.size(), f);
  fclose(f);
}

// Client coordinates of the panel's controls with the default margin 4:
// the chart at (4, 76), its table from y 110 in rows of 24.
const int kRowTop = 110;
int rowY(int row) { return kRowTop + 24 * row + 12; }
const int kBarLeft = 224;  // column 5, 256 wide
const int kCorrectionX = 500;
const int kAbsoluteX = 170;
const int kNumeratorX = 580;
const int kDenominatorX = 640;
const int kMarkX = 30;

// A panel over a score temperament, opened on a window of its own, with a
// rack of one recording module and a home whose temperament folder holds
// the presets.
class TemperPanelTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_boxes.clear();
    g_answers.clear();
    g_savePath.clear();
    boxBefore = qoMessageBoxInstall(&scriptedBox);
    static qoFileAccessApi api = qoFileAccessSystemApi();
    api.getSaveFileName = scriptedSave;
    apiBefore = qoFileAccess::installApi(&api);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    home = std::string(temp) + "qocGuiwTemperTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(home.c_str(), nullptr);
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    folder = qoaPath::instance()->folder(12, false).text();
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(suRack::createGlobal());
    rack = suRack::instance();
    slot = new muiSlotMidi(1, "SC");
    module = new RecordingModule;
    slot->setModule(module);
    rack->modules.append(slot);
  }
  void TearDown() override {
    if (panel.hwnd) panel.destroyWindow();
    pump();
    suRack::destroyGlobal();
    qoaPath::destroyGlobal();
    removeTree(home);
    qoFileAccess::installApi(apiBefore);
    qoMessageBoxInstall(boxBefore);
  }

  void open() {
    ASSERT_TRUE(panel.setup(nullptr, &score));
    ASSERT_TRUE(panel.open(owner));
    ASSERT_NE(panel.hwnd, nullptr);
    pump();
  }
  void press(int x, int y) {
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    pump();
  }
  void moveTo(int x, int y) {
    SendMessageA(panel.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
    pump();
  }
  void release(int x, int y) {
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  void click(int x, int y) {
    press(x, y);
    release(x, y);
  }
  // Presses the cell, types the text into the editor that opened and
  // commits it.
  void type(int x, int y, const char* text) {
    press(x, y);
    release(x, y);
    ASSERT_NE(panel.editor.hwnd, nullptr) << x << "," << y;
    SetWindowTextA(panel.editor.hwnd, text);
    panel.endTextEdit();
    pump();
  }
  // The preset list opens under its box; the row under the pointer is
  // chosen by a press.
  void choosePresetRow(int row) {
    click(150, 14);
    ASSERT_NE(panel.presetList.hwnd, nullptr);
    int y = 1 + panel.presetList.rowHeight * row + panel.presetList.rowHeight / 2;
    SendMessageA(panel.presetList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, y));
    SendMessageA(panel.presetList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
    pump();
  }
  void chooseKey(int key) {
    click(150, 38);
    ASSERT_NE(panel.keyList.hwnd, nullptr);
    int y = 1 + panel.keyList.rowHeight * key + panel.keyList.rowHeight / 2;
    SendMessageA(panel.keyList.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, y));
    SendMessageA(panel.keyList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
    pump();
  }

  // The built-in source and the module both sound this temperament.
  void expectSound(const qocTemper& t, const char* where) {
    const suTemperament* tuning = rack->workstation.temperamentFor(0);
    ASSERT_NE(tuning, nullptr);
    EXPECT_DOUBLE_EQ(tuning->reference(), t.hz) << where;
    ASSERT_FALSE(module->masterTunes.empty()) << where;
    EXPECT_DOUBLE_EQ(module->masterTunes.back(), t.hz) << where;
    ASSERT_EQ(module->scale.size(), 12u) << where;
    for (int i = 0; i < 12; ++i) {
      EXPECT_NEAR(tuning->offset(i), t.cents[i] / 100.0, 1e-12) << where << " " << i;
      EXPECT_DOUBLE_EQ(module->scale[i], t.cents[i]) << where << " " << i;
    }
  }

  std::string file(const std::string& name) const { return folder + "\\" + name; }

  Owner owner;
  qocTemper score;
  qocGuiwTemper panel;
  suRack* rack = nullptr;
  muiSlotMidi* slot = nullptr;
  RecordingModule* module = nullptr;
  std::string home, folder;
  qoMessageBoxFn boxBefore = nullptr;
  const qoFileAccessApi* apiBefore = nullptr;
};

// Opening shows the score's temperament unmodified; the sound takes it.
TEST_F(TemperPanelTest, OpeningShowsTheScoresTemperamentUnmodified) {
  score.hz = 442.0;
  score.cents[3] = -7.5;
  score.name = "score's";
  open();
  EXPECT_EQ(panel.title, "音律の設定");
  EXPECT_EQ(panel.statusLabel.text(), "");
  EXPECT_TRUE(panel.okButton.disabled);
  EXPECT_TRUE(panel.originalKeyButton.disabled);
  EXPECT_EQ(panel.presetBox.text(), "score's");
  EXPECT_EQ(panel.baseField.text(), "442.00");
  EXPECT_EQ(panel.keyLabel.text(), "調");
  EXPECT_EQ(panel.keyList.choices.count(), 12);
  EXPECT_EQ(panel.keyList.choices.labelAt(0), "C 　　ハ長調　　イ短調 (※)");
  EXPECT_EQ(panel.keyList.choices.labelAt(2), "D 　　ニ長調　　ロ短調");
  EXPECT_DOUBLE_EQ(panel.working.frequency[9], 442.0);
  EXPECT_DOUBLE_EQ(panel.working.absoluteCents[3], 292.5);
  expectSound(score, "open");
  EXPECT_EQ(panel.chart.rangeField.text(), "100.00");
  EXPECT_EQ(panel.chart.frequencyField.text(), "8.00");
  EXPECT_EQ(panel.chart.colouringBox.value(), 1);
}

// A drag over a bar runs from -range at its left end to +range at its
// right end; the value shows with three decimals and a sign; the release
// marks the panel and the sound follows.
TEST_F(TemperPanelTest, DraggingABarSpansTheCentRange) {
  open();
  press(kBarLeft, rowY(4));
  EXPECT_DOUBLE_EQ(panel.working.cents[4], -100.0);
  EXPECT_EQ(panel.chart.activeRow, 4);
  EXPECT_EQ(panel.modified, 0);  // only the release reports the change
  moveTo(kBarLeft + 256, rowY(9));
  EXPECT_DOUBLE_EQ(panel.working.cents[4], 100.0);
  moveTo(kBarLeft + 1000, rowY(9));  // beyond the end: the end
  EXPECT_DOUBLE_EQ(panel.working.cents[4], 100.0);
  moveTo(kBarLeft + 128, rowY(9));
  EXPECT_DOUBLE_EQ(panel.working.cents[4], 0.0);
  release(kBarLeft + 128, rowY(9));
  EXPECT_EQ(panel.chart.dragging, 0);
  EXPECT_EQ(panel.chart.activeRow, -1);
  EXPECT_EQ(panel.modified, 1);
  EXPECT_EQ(panel.title, "音律の設定 *");
  EXPECT_EQ(panel.statusLabel.text(), "*");
  EXPECT_FALSE(panel.okButton.disabled);
  expectSound(panel.working, "drag");
  EXPECT_DOUBLE_EQ(score.cents[4], 0.0);

  // A range of 50 halves the bar's span.
  type(770, 260, "50");
  EXPECT_DOUBLE_EQ(panel.working.centRange, 50.0);
  press(kBarLeft, rowY(1));
  release(kBarLeft, rowY(1));
  EXPECT_DOUBLE_EQ(panel.working.cents[1], -50.0);
}

// The typed cells: absolute cents are clamped to +-100 around the note,
// a correction is kept as typed, an empty text falls back.
TEST_F(TemperPanelTest, TypedCellsFollowTheirRules) {
  open();
  const struct {
    int x, row;
    const char* text;
    double cents;
  } cases[] = {
      {kAbsoluteX, 7, "700", 0.0},     {kAbsoluteX, 7, "1000", 100.0}, {kAbsoluteX, 7, "", 0.0},
      {kAbsoluteX, 7, "-5000", -100.0}, {kCorrectionX, 2, "150", 150.0}, {kCorrectionX, 2, "-3.25", -3.25},
      {kCorrectionX, 2, "", 0.0},       {kAbsoluteX, 0, "abc", 0.0},
  };
  for (const auto& c : cases) {
    type(c.x, rowY(c.row), c.text);
    EXPECT_DOUBLE_EQ(panel.working.cents[c.row], c.cents) << c.x << " " << c.text;
    expectSound(panel.working, c.text);
  }
  EXPECT_EQ(panel.modified, 1);
  // A kept 150 with a range of 100: the bar runs to its end and has no knob.
  type(kCorrectionX, rowY(5), "150");
  EXPECT_DOUBLE_EQ(panel.working.cents[5], 150.0);
  // Kept as typed, however large; the sound side is handed a limited value.
  type(kCorrectionX, rowY(6), "1e300");
  EXPECT_DOUBLE_EQ(panel.working.cents[6], 1e300);
  ASSERT_EQ(module->scale.size(), 12u);
  EXPECT_DOUBLE_EQ(module->scale[6], 1e6);
  EXPECT_DOUBLE_EQ(module->scale[5], 150.0);
  EXPECT_DOUBLE_EQ(rack->workstation.temperamentFor(0)->offset(6), 1e4);
  type(kCorrectionX, rowY(6), "-inf");
  EXPECT_DOUBLE_EQ(module->scale[6], -1e6);
  type(kCorrectionX, rowY(6), "nan");
  EXPECT_DOUBLE_EQ(module->scale[6], 0.0);
}

// Ratios: a numerator alone gives n/n; a denominator then makes 3/2, whose
// deviation on G with key C is 1200 log2(1.5) - 700; clearing it gives 0.
TEST_F(TemperPanelTest, RatiosDeriveTheCorrection) {
  open();
  type(kNumeratorX, rowY(7), "3");
  EXPECT_EQ(panel.working.muls[7], 3);
  EXPECT_EQ(panel.working.divs[7], 3);
  EXPECT_DOUBLE_EQ(panel.working.cents[7], -100.0);  // 3/3 is 700 cents low: clamped
  type(kDenominatorX, rowY(7), "2");
  EXPECT_EQ(panel.working.divs[7], 2);
  EXPECT_NEAR(panel.working.cents[7], 1.955, 0.0005);
  expectSound(panel.working, "3/2");
  // A denominator alone on the key note: 1/1... as n/n, deviation 0.
  type(kDenominatorX, rowY(0), "5");
  EXPECT_EQ(panel.working.muls[0], 5);
  EXPECT_DOUBLE_EQ(panel.working.cents[0], 0.0);
  // An empty correction takes the ratio's deviation again.
  type(kCorrectionX, rowY(7), "20");
  EXPECT_DOUBLE_EQ(panel.working.cents[7], 20.0);
  type(kCorrectionX, rowY(7), "");
  EXPECT_NEAR(panel.working.cents[7], 1.955, 0.0005);
  type(kNumeratorX, rowY(7), "0");
  EXPECT_FALSE(panel.working.hasRatio(7));
  EXPECT_DOUBLE_EQ(panel.working.cents[7], 0.0);
}

// The chart's small controls: empty texts fall back, out-of-range values
// are clamped by the temperament; the check box switches the colouring;
// a mark press toggles the note in the graph. None of them retunes.
TEST_F(TemperPanelTest, RangeFrequencyAndGraphMarks) {
  open();
  const int soundCalls = module->scaleTunes;
  const struct {
    int y;
    const char* text;
    double range, frequency;
  } cases[] = {{260, "30", 30.0, 8.0}, {260, "", 100.0, 8.0}, {260, "1000", 100.0, 8.0},
               {284, "2.5", 100.0, 2.5}, {284, "", 100.0, 8.0}, {284, "0", 100.0, 0.01}};
  for (const auto& c : cases) {
    type(770, c.y, c.text);
    EXPECT_DOUBLE_EQ(panel.working.centRange, c.range) << c.text;
    EXPECT_DOUBLE_EQ(panel.working.waveHz, c.frequency) << c.text;
  }
  EXPECT_EQ(panel.chart.frequencyField.text(), "0.01");
  EXPECT_EQ(panel.modified, 1);
  EXPECT_EQ(module->scaleTunes, soundCalls);

  click(675, 306);
  EXPECT_EQ(panel.chart.notes->on, 0);
  EXPECT_EQ(panel.chart.colouringBox.value(), 0);
  click(675, 306);
  EXPECT_EQ(panel.chart.notes->on, 1);
  click(kMarkX, rowY(4));
  EXPECT_EQ(panel.chart.notes->marks[4], 0);
  click(kMarkX, rowY(2));
  EXPECT_EQ(panel.chart.notes->marks[2], 1);
  // Below the table: no row, not taken.
  click(kMarkX, kRowTop + 24 * 12 + 2);
  EXPECT_EQ(module->scaleTunes, soundCalls);
}

// Key D on an unmodified equal temperament with a correction on E: the
// tables move two notes up, the graph marks follow, the label says the
// temperament is transposed; adopting D as original key marks its entry.
TEST_F(TemperPanelTest, KeyDMovesTheTablesAndTheOriginalKeyFollows) {
  score.cents[4] = 10.0;
  score.muls[7] = 3;
  score.divs[7] = 2;
  open();
  chooseKey(2);
  EXPECT_EQ(panel.working.key, 2);
  EXPECT_DOUBLE_EQ(panel.working.cents[6], 10.0);
  EXPECT_DOUBLE_EQ(panel.working.cents[4], 0.0);
  EXPECT_EQ(panel.working.muls[9], 3);
  EXPECT_EQ(panel.working.divs[9], 2);
  EXPECT_EQ(panel.modified, 1);
  EXPECT_EQ(panel.title, "音律の設定 *");
  EXPECT_FALSE(panel.okButton.disabled);
  EXPECT_EQ(panel.keyLabel.text(), "調 (移調)");
  EXPECT_FALSE(panel.originalKeyButton.disabled);
  EXPECT_EQ(panel.keyBox.text(), "D 　　ニ長調　　ロ短調");
  // The marks C, E, G became D, F#, A with their colours.
  EXPECT_EQ(panel.chart.notes->marks[2], 1);
  EXPECT_EQ(panel.chart.notes->marks[6], 1);
  EXPECT_EQ(panel.chart.notes->marks[9], 1);
  EXPECT_EQ(panel.chart.notes->marks[0], 0);
  EXPECT_EQ(panel.chart.notes->colourNumber(2), 1);
  // The interval column starts on D.
  qoStr label;
  bool bold = false;
  EXPECT_TRUE(panel.chart.intervalLabel(2, label, bold));
  EXPECT_EQ(label, "R");
  EXPECT_TRUE(bold);
  EXPECT_FALSE(panel.chart.intervalLabel(3, label, bold));
  expectSound(panel.working, "key D");

  click(400, 38);
  EXPECT_EQ(panel.working.storedKey, 2);
  EXPECT_EQ(panel.keyList.choices.labelAt(2), "D 　　ニ長調　　ロ短調 (※)");
  EXPECT_EQ(panel.keyList.choices.labelAt(0), "C 　　ハ長調　　イ短調");
  EXPECT_EQ(panel.keyLabel.text(), "調");
  EXPECT_TRUE(panel.originalKeyButton.disabled);
}

// The base frequency is kept within 416..466; empty is 440.
TEST_F(TemperPanelTest, BaseFrequencyIsClamped) {
  open();
  const struct {
    const char* text;
    double hz;
    const char* shown;
  } cases[] = {{"470", 466.0, "466.00"}, {"400", 416.0, "416.00"}, {"", 440.0, "440.00"},
               {"441.5", 441.5, "441.50"}, {"abc", 416.0, "416.00"}, {"nan", 416.0, "416.00"}};
  for (const auto& c : cases) {
    type(120, 62, c.text);
    EXPECT_DOUBLE_EQ(panel.working.hz, c.hz) << c.text;
    EXPECT_EQ(panel.baseField.text(), c.shown) << c.text;
    EXPECT_EQ(panel.modified, 1);
    expectSound(panel.working, c.text);
  }
}

// "ｷｬﾝｾﾙ" sends the score's temperament back and closes without asking;
// the frame's close box asks while modified and Cancel keeps the window;
// "OK" applies, marks the document and closes.
TEST_F(TemperPanelTest, CancelCloseAndOk) {
  ModifiedHost host;
  score.cents[1] = 4.0;
  open();
  type(kCorrectionX, rowY(1), "33");
  expectSound(panel.working, "edit");
  click(790, 514);  // ｷｬﾝｾﾙ
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_TRUE(g_boxes.empty());
  EXPECT_EQ(panel.modified, 0);
  EXPECT_DOUBLE_EQ(score.cents[1], 4.0);
  expectSound(score, "cancel");
  EXPECT_TRUE(host.marks.empty());

  open();
  EXPECT_DOUBLE_EQ(panel.working.cents[1], 4.0);  // the score's again
  type(kCorrectionX, rowY(1), "33");
  g_answers = {IDCANCEL};
  SendMessageA(panel.hwnd, WM_CLOSE, 0, 0);
  pump();
  ASSERT_EQ(g_boxes.size(), 1u);
  EXPECT_EQ(g_boxes[0].text, "音律の設定が変更されています。楽譜へ反映しますか？");
  EXPECT_NE(panel.hwnd, nullptr);
  EXPECT_EQ(panel.modified, 1);
  EXPECT_DOUBLE_EQ(panel.working.cents[1], 33.0);

  click(710, 514);  // OK
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_EQ(g_boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(score.cents[1], 33.0);
  EXPECT_DOUBLE_EQ(score.frequency[1], panel.working.frequency[1]);
  EXPECT_EQ(host.marks, std::vector<bool>{true});
  EXPECT_EQ(panel.modified, 0);
  EXPECT_EQ(panel.title, "音律の設定");
}

// "No" to the panel's question while it stays open (the save question
// that followed was cancelled) drops the edits from the panel too: it shows
// the score's temperament and colouring again, and a later OK applies
// nothing of them.
TEST_F(TemperPanelTest, NoToTheQuestionDropsTheEditsFromTheOpenPanel) {
  ModifiedHost host;
  score.cents[1] = 4.0;
  open();
  type(kCorrectionX, rowY(1), "33");
  chooseKey(2);
  ASSERT_EQ(panel.chart.notes->marks[2], 1);
  g_answers = {IDNO};
  EXPECT_TRUE(panel.confirmApply());
  ASSERT_NE(panel.hwnd, nullptr);
  EXPECT_EQ(panel.modified, 0);
  EXPECT_DOUBLE_EQ(panel.working.cents[1], 4.0);
  EXPECT_EQ(panel.working.key, 0);
  EXPECT_EQ(panel.chart.notes->marks[0], 1);
  EXPECT_EQ(panel.chart.notes->marks[2], 0);
  expectSound(score, "dropped");
  click(710, 514);  // OK
  EXPECT_DOUBLE_EQ(score.cents[1], 4.0);
  EXPECT_EQ(score.key, 0);
}

// A preset keeps the current base frequency and key: its corrections are
// laid on the current key and its key becomes the original key.
TEST_F(TemperPanelTest, APresetIsLaidOnTheCurrentKey) {
  writeFile(file("werck.txt"),
            "name\twerck.txt\ncent.range\t50.00\nwave.hz\t4.00\nhz\t415.00\nkey\t0\n"
            "cents\t0\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\n"
            "muls\t0\t0\t0\t0\t0\t0\t0\t3\t0\t0\t0\t0\n"
            "divs\t0\t0\t0\t0\t0\t0\t0\t2\t0\t0\t0\t0\n");
  score.hz = 443.0;
  open();
  ASSERT_EQ(panel.presetList.choices.count(), 1);
  EXPECT_EQ(panel.presetList.choices.labelAt(0), "werck");
  chooseKey(2);  // the user is in D
  choosePresetRow(0);
  EXPECT_EQ(panel.working.name, "werck");
  EXPECT_EQ(panel.presetBox.text(), "werck");
  EXPECT_DOUBLE_EQ(panel.working.hz, 443.0);
  EXPECT_EQ(panel.working.key, 2);
  EXPECT_EQ(panel.working.storedKey, 0);
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(panel.working.cents[(i + 2) % 12], i) << i;
  EXPECT_EQ(panel.working.muls[9], 3);
  EXPECT_DOUBLE_EQ(panel.working.centRange, 50.0);
  EXPECT_EQ(panel.keyLabel.text(), "調 (移調)");
  EXPECT_EQ(panel.keyList.choices.labelAt(0), "C 　　ハ長調　　イ短調 (※)");
  EXPECT_EQ(panel.modified, 1);
  expectSound(panel.working, "preset");

  // A row the list does not hold changes nothing.
  const int calls = module->scaleTunes;
  PostMessageA(panel.hwnd, WM_COMMAND, 5439 + qoDropListChosen * 65536, 7);
  pump();
  EXPECT_FALSE(panel.choosePreset(1));
  EXPECT_FALSE(panel.choosePreset(-1));
  EXPECT_EQ(module->scaleTunes, calls);
  EXPECT_EQ(panel.working.name, "werck");
}

// A preset that cannot be read (gone, or locked by another program) keeps
// every edit, the name and the mark, logs and shows the read failure.
TEST_F(TemperPanelTest, APresetThatCannotBeReadKeepsTheEdits) {
  writeFile(file("gone.txt"), "key\t3\n");
  writeFile(file("locked.txt"), "key\t3\n");
  open();
  ASSERT_EQ(panel.presets.names.count(), 2);
  type(kCorrectionX, rowY(5), "12.5");
  chooseKey(4);
  type(770, 260, "40");
  DeleteFileA(file("gone.txt").c_str());
  HANDLE lock = CreateFileA(file("locked.txt").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  for (int row = 0; row < 2; ++row) {
    qoTraceCapture trace;
    g_boxes.clear();
    const std::string path = panel.presets.paths.get(row).text();
    choosePresetRow(row);
    std::vector<std::string> messages = trace.messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "E:qocTemper:300"), messages.end()) << path;
    ASSERT_EQ(g_boxes.size(), 1u) << path;
    EXPECT_EQ(g_boxes[0].text, "ファイルの読み込みに失敗しました。(ERR:300)\n\n" + path);
    EXPECT_DOUBLE_EQ(panel.working.cents[9], 12.5) << path;  // row 5 moved to E
    EXPECT_EQ(panel.working.key, 4);
    EXPECT_EQ(panel.working.storedKey, 0);
    EXPECT_DOUBLE_EQ(panel.working.centRange, 40.0);
    EXPECT_DOUBLE_EQ(panel.working.waveHz, 8.0);
    EXPECT_EQ(panel.working.name, "平均律");
    EXPECT_EQ(panel.modified, 1);
  }
  CloseHandle(lock);
}

// Saving lists the new preset at once and names the temperament after it;
// the file's key and corrections agree. A save that fails keeps the old
// preset, the file title and the original key.
TEST_F(TemperPanelTest, SavingAPreset) {
  score.cents[2] = 5.0;
  open();
  chooseKey(7);  // G: the corrections move, the original key stays C
  g_savePath = file("mine.txt");
  click(400, 14);
  EXPECT_EQ(g_saveFilter, "音律ﾌｧｲﾙ 4.3 (*.txt)|*.txt|");
  EXPECT_EQ(g_saveFolder.substr(0, folder.size()), folder);
  ASSERT_EQ(panel.presetList.choices.count(), 1);
  EXPECT_EQ(panel.presetList.choices.labelAt(0), "mine");
  EXPECT_EQ(panel.working.name, "mine");
  EXPECT_EQ(panel.presetBox.text(), "mine");
  EXPECT_EQ(panel.working.secondName, "mine");
  EXPECT_EQ(panel.working.storedKey, 7);
  EXPECT_EQ(panel.modified, 1);
  std::string text = traceFileText(file("mine.txt"));
  EXPECT_NE(text.find("key\t7\n"), std::string::npos) << text;
  EXPECT_NE(text.find("cents\t0.000\t0.000\t0.000\t0.000\t0.000\t0.000\t0.000\t0.000\t0.000\t5.000"),
            std::string::npos)
      << text;

  // Into a read-only file: the old preset stays, so do title and key.
  chooseKey(0);
  type(kCorrectionX, rowY(1), "9");
  SetFileAttributesA(file("mine.txt").c_str(), FILE_ATTRIBUTE_READONLY);
  g_boxes.clear();
  g_answers = {IDYES};  // overwrite it
  qoFileSafeWriteApi api = fileSafeWriteSystemApi();
  api.moveFileEx = movingAsWindows;
  const qoFileSafeWriteApi* before = fileSafeWriteInstallApi(&api);
  qoTraceCapture trace;
  EXPECT_FALSE(panel.saveAsPreset());
  fileSafeWriteInstallApi(before);
  std::vector<std::string> messages = trace.messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), "E:qocTemper:363"), messages.end());
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[1].text, "ファイルの保存に失敗しました。");
  EXPECT_EQ(g_boxes[1].caption, "ｴﾗｰ");
  EXPECT_EQ(traceFileText(file("mine.txt")), text);
  EXPECT_EQ(panel.working.secondName, "mine");
  EXPECT_EQ(panel.working.storedKey, 7);
  EXPECT_EQ(panel.keyLabel.text(), "調 (移調)");

  // Cancelled: nothing changes.
  g_savePath.clear();
  EXPECT_FALSE(panel.saveAsPreset());
  EXPECT_EQ(panel.working.storedKey, 7);
}

// Setup again replaces the working copy by the score's and leaves the
// modified mark alone; the graph marks stay the panel's.
TEST_F(TemperPanelTest, SetupAgainTakesTheScoresTemperament) {
  open();
  type(kCorrectionX, rowY(3), "7");
  click(kMarkX, rowY(4));
  ASSERT_EQ(panel.modified, 1);
  score.cents[3] = -2.0;
  ASSERT_TRUE(panel.setup(nullptr, &score));
  EXPECT_DOUBLE_EQ(panel.working.cents[3], -2.0);
  EXPECT_EQ(panel.modified, 1);
  EXPECT_EQ(panel.chart.notes->marks[4], 0);
  expectSound(score, "setup");
}

// The chart's own operations and its drawing with values of any size.
TEST(qocGuiwTemperChart, GeometryLabelsAndColours) {
  qocGuiwTemperChart chart;
  chart.setOwner(nullptr);
  chart.setBounds(0, 0, 832, 424);
  EXPECT_EQ(chart.columns[5].x, 220);
  EXPECT_EQ(chart.columns[5].width, 256);
  EXPECT_EQ(chart.columns[qocGuiwTemperChart::kChartSquare].x, 666);
  EXPECT_EQ(chart.columns[qocGuiwTemperChart::kChartSquare].width, 120);
  EXPECT_EQ(chart.columns[qocGuiwTemperChart::kGraphStrip].y, 424 - 90);
  EXPECT_EQ(chart.columns[qocGuiwTemperChart::kGraphStrip].width, 812);
  const struct {
    int y, row;
  } rows[] = {{33, -1}, {34, 0}, {57, 0}, {58, 1}, {34 + 24 * 12 - 1, 11}, {34 + 24 * 12, -1}};
  for (const auto& r : rows) EXPECT_EQ(chart.rowAt(r.y), r.row) << r.y;
  // Colours by number; a number outside 0..10 is the plain colour.
  EXPECT_EQ(chart.noteColour(0), RGB(0, 100, 255));
  EXPECT_EQ(chart.noteColour(1), RGB(150, 150, 150));
  EXPECT_EQ(chart.noteColour(7), RGB(255, 0, 0));
  chart.notes->colours[5] = 11;
  EXPECT_EQ(chart.noteColour(5), RGB(150, 150, 150));
  chart.notes->colours[5] = -1;
  EXPECT_EQ(chart.noteColour(5), RGB(150, 150, 150));
  EXPECT_EQ(chart.noteColour(12), RGB(150, 150, 150));
  const char* labels[12] = {"R", "", "", "m3", "M3", "P4", "", "P5", "", "6", "7", "M7"};
  const bool bolds[12] = {true, false, false, false, true, false, false, true, false, false, true, false};
  for (int n = 0; n < 12; ++n) {
    qoStr text;
    bool bold = false;
    EXPECT_EQ(chart.intervalLabel(n, text, bold), labels[n][0] != 0) << n;
    EXPECT_EQ(text, labels[n]) << n;
    EXPECT_EQ(bold, bolds[n]) << n;
  }
  // The note set turns with a key: from C to D everything moves two up.
  qocTemperColouring set;
  set.rotate(2, 0);
  EXPECT_EQ(set.marks[2] + set.marks[6] + set.marks[9], 3);
  EXPECT_EQ(set.colourNumber(4), 5);
  EXPECT_EQ(set.colourNumber(-1), 0);
  set.rotate(0, 2);
  qocTemperColouring fresh;
  for (int i = 0; i < 12; ++i) EXPECT_EQ(set.colours[i], fresh.colours[i]) << i;
  EXPECT_TRUE(set.anySelected());
  for (auto& m : set.marks) m = 0;
  EXPECT_FALSE(set.anySelected());
}

// The graph: axis only without marks; waves in note colours or the plain
// line colour; a strip 0 pixels wide and corrections of any size never
// reach a pixel outside int.
TEST(qocGuiwTemperChart, GraphAndDrawingStayInBounds) {
  qoColorSet style;
  qocGuiwTemperChart chart;
  chart.setOwner(&style);
  chart.setBounds(0, 0, 832, 424);
  ASSERT_TRUE(chart.graphReady);
  const int W = chart.columns[qocGuiwTemperChart::kGraphStrip].width;
  EXPECT_EQ(chart.graph.width(), W + 1);
  EXPECT_EQ(chart.graph.height(), 80);
  auto colourCount = [&](COLORREF colour) {
    int n = 0;
    for (int x = 0; x <= W; ++x)
      for (int y = 0; y < 80; ++y)
        if (chart.graph.getPixel(x, y) == colour) ++n;
    return n;
  };
  // C, E and G in colours 1, 3 and 2; C lies on top.
  EXPECT_GT(colourCount(RGB(0, 100, 255)), 0);
  EXPECT_GT(colourCount(RGB(0, 200, 0)), 0);
  EXPECT_GT(colourCount(RGB(255, 0, 0)), 0);
  chart.notes->on = 0;
  chart.renderGraph();
  EXPECT_EQ(colourCount(RGB(0, 100, 255)), 0);
  EXPECT_GT(colourCount(style.colour(39)), 0);
  for (auto& m : chart.notes->marks) m = 0;
  chart.renderGraph();
  EXPECT_EQ(colourCount(RGB(250, 250, 250)) + colourCount(RGB(200, 200, 200)), (W + 1) * 80);
  // The axis, nothing else.
  int axis = 0;
  for (int x = 0; x <= W; ++x) axis += chart.graph.getPixel(x, 40) == RGB(200, 200, 200) ? 1 : 0;
  EXPECT_GE(axis, W);
  EXPECT_EQ(colourCount(RGB(200, 200, 200)), axis);

  // Corrections beyond any range, NaN included, in the table, the circle
  // and the graph.
  chart.notes->marks[0] = chart.notes->marks[1] = chart.notes->marks[2] = 1;
  chart.temperament.cents[0] = 1e300;
  chart.temperament.cents[1] = -1e300;
  chart.temperament.cents[2] = std::nan("");
  chart.temperament.cents[7] = 1e12;
  chart.temperament.muls[3] = 2000000000;
  chart.temperament.divs[3] = 1;
  chart.temperament.recompute();
  EXPECT_TRUE(chart.renderGraph());
  qoBitmap target;
  ASSERT_TRUE(target.create(900, 500));
  EXPECT_TRUE(chart.paint(target));
  // No strip: no surface, nothing drawn, nothing divided by 0.
  for (int width : {20, 19, 0, -5}) {
    chart.setBounds(0, 0, width, 424);
    EXPECT_FALSE(chart.graphReady) << width;
    EXPECT_TRUE(chart.paint(target)) << width;
  }
  chart.setBounds(0, 0, 21, 424);
  EXPECT_TRUE(chart.graphReady);
  EXPECT_EQ(chart.graph.width(), 2);
}

// The application's store with a tuning fork of one flat colour.
class ForkStore : public qocInterfaceBitmapSource {
public:
  ForkStore() {
    fork.create(9, 9);
    fork.fillBox(0, 0, 9, 9, RGB(1, 2, 3), 0);
    fork.setKeyColour(RGB(255, 0, 255));
    install(this);
  }
  ~ForkStore() override { uninstall(this); }
  qoBitmap* interfaceBitmap(int field) override { return field == 61 ? &fork : nullptr; }
  qoBitmap fork;
};

// What one paint shows: forks plain or in note colours, ratios far from
// their note in the warning colour without a marker, a bar beyond the
// range without its knob.
TEST(qocGuiwTemperChart, PaintShowsMarksRatiosAndKnobs) {
  ForkStore store;
  qoColorSet style;
  qocGuiwTemperChart chart;
  chart.setOwner(&style);
  chart.faceColour = RGB(10, 20, 30);
  chart.setBounds(0, 0, 832, 424);
  chart.notes->marks[1] = 1;  // C#, colour number 0
  chart.temperament.muls[3] = 2;  // 2/1 on Es: 900 cents too high
  chart.temperament.divs[3] = 1;
  chart.temperament.applyRatio(3);
  chart.temperament.muls[7] = 3;  // 3/2 on G
  chart.temperament.divs[7] = 2;
  chart.temperament.applyRatio(7);
  chart.temperament.setCents(5, 150.0);
  chart.temperament.setCents(4, 10.0);
  qoBitmap target;
  ASSERT_TRUE(target.create(900, 500));
  auto count = [&](int x, int row, int w, COLORREF colour) {
    int n = 0;
    for (int px = x; px < x + w; ++px)
      for (int py = 34 + 24 * row; py < 34 + 24 * (row + 1); ++py)
        if (target.getPixel(px, py) == colour) ++n;
    return n;
  };
  auto forkAt = [&](int row) { return target.getPixel(30, 34 + 24 * row + 12); };
  ASSERT_TRUE(chart.paint(target));
  EXPECT_EQ(forkAt(0), RGB(0, 100, 255));
  EXPECT_EQ(forkAt(4), RGB(0, 200, 0));
  EXPECT_EQ(forkAt(7), RGB(255, 0, 0));
  EXPECT_EQ(forkAt(1), RGB(1, 2, 3));
  EXPECT_NE(forkAt(2), RGB(1, 2, 3));
  const COLORREF warning = style.colour(40);
  const COLORREF marker = style.colour(43);
  EXPECT_GT(count(556, 3, 100, warning), 0);
  EXPECT_EQ(count(556, 7, 100, warning), 0);
  EXPECT_EQ(count(220, 3, 257, marker), 0);
  EXPECT_GT(count(220, 7, 257, marker), 0);
  EXPECT_EQ(count(220, 5, 257, chart.faceColour), 0);
  EXPECT_GT(count(220, 4, 257, chart.faceColour), 0);
  chart.notes->on = 0;
  ASSERT_TRUE(chart.paint(target));
  EXPECT_EQ(forkAt(0), RGB(1, 2, 3));
  EXPECT_EQ(forkAt(4), RGB(1, 2, 3));
}

}  // namespace temperpanel
