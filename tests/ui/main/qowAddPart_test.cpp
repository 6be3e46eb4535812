#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoWin.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocPageRenderer.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qocPartPresets.h"
#include "qocPartSettings.h"
#include "qofPartDocWriter.h"
#include "qowAddPart.h"
#include "qowAddPartList.h"

namespace {

// ---- The template list on its own ----

struct BuiltinRow {
  const char* name;
  const char* partName;
  int kind, staffType, clef, clefOffset, instrument, transposition;
};

TEST(qowAddPartList, TheBuiltInTableHoldsTwentyTwoTemplates) {
  const BuiltinRow rows[] = {
      {"ト音譜表", "", 2, 2, 1, 0, 1, 0},
      {"ヘ音譜表", "", 2, 2, 2, 0, 1, 0},
      {"ハ音譜表", "", 2, 2, 3, 0, 1, 0},
      {"ドラム譜", "Drums", 3, 2, 2, 0, 129, 0},
      {"パーカッション譜", "", 3, 3, 4, 0, 142, 0},
      {"ト音譜表(8va)", "", 2, 2, 5, 0, 1, 0},
      {"ト音譜表(8vb)", "", 2, 2, 6, 0, 1, 0},
      {"ヘ音譜表(8va)", "", 2, 2, 7, 0, 1, 0},
      {"ヘ音譜表(8vb)", "", 2, 2, 8, 0, 1, 0},
      {"ソプラノ", "ｿﾌﾟﾗﾉ", 2, 2, 3, 4, 1, 0},
      {"メゾソプラノ", "ﾒｿﾞｿﾌﾟﾗﾉ", 2, 2, 3, 2, 1, 0},
      {"アルト", "ｱﾙﾄ", 2, 2, 3, 0, 1, 0},
      {"テノール", "ﾃﾉｰﾙ", 2, 2, 3, -2, 1, 0},
      {"バリトン", "ﾊﾞﾘﾄﾝ", 2, 2, 3, -4, 1, 0},
      {"小バイオリン", "小ﾊﾞｲｵﾘﾝ", 2, 2, 1, 2, 1, 0},
      // The second tenor writes in the treble 8vb clef, the second
      // baritone in the bass clef two steps up.
      {"テノール", "ﾃﾉｰﾙ", 2, 2, 6, 0, 1, 0},
      {"バリトン", "ﾊﾞﾘﾄﾝ", 2, 2, 2, 2, 1, 0},
      {"低バス", "低ﾊﾞｽ", 2, 2, 2, -2, 1, 0},
      {"Ｄ管", "", 2, 2, 1, 0, 1, 2},
      {"Ｅｓ管", "", 2, 2, 1, 0, 1, 3},
      {"Ａ管", "", 2, 2, 1, 0, 1, -3},
      {"Ｂ管", "", 2, 2, 1, 0, 1, -2},
  };
  qowAddPartList list;
  ASSERT_TRUE(list.fillDefaults());
  ASSERT_EQ(list.rowCount(), 22);
  for (int i = 0; i < 22; ++i) {
    const BuiltinRow& r = rows[i];
    qocPartSettings* t = list.templateAt(i);
    ASSERT_NE(t, nullptr) << i;
    EXPECT_EQ(t->presetName, qoStr(r.name)) << i;
    EXPECT_EQ(t->name, qoStr(r.partName)) << i;
    EXPECT_EQ(t->shortName, qoStr("")) << i;
    EXPECT_EQ(t->kind, r.kind) << i;
    EXPECT_EQ(t->staffKind, r.staffType) << i;
    EXPECT_EQ(t->clefCode, r.clef) << i;
    EXPECT_EQ(t->clefPosition, r.clefOffset) << i;
    EXPECT_EQ(t->instrumentCode, r.instrument) << i;
    EXPECT_EQ(t->transposition, r.transposition) << i;
  }
  // The staff type sets the staff's lines: one line for percussion.
  qocPartSettings oneLine;
  oneLine.setStaffKind(3);
  EXPECT_EQ(list.templateAt(4)->linesAbove, oneLine.linesAbove);
  EXPECT_EQ(list.templateAt(4)->extentBelow, oneLine.extentBelow);
  EXPECT_EQ(list.templateAt(22), nullptr);
  // Filling again replaces the rows.
  ASSERT_TRUE(list.fillDefaults());
  EXPECT_EQ(list.rowCount(), 22);
}

TEST(qowAddPartList, TransposingTemplatesNameTheirKeyAndWriteTheScoresKey) {
  struct Case {
    int row;
    const char* shown;
    int keyInC;
  };
  // A score in C major: the B♭ instrument writes two sharps, the A one
  // three flats, the D one two flats, the E♭ one three sharps.
  const Case cases[] = {
      {21, "in B♭", 2}, {20, "in A", -3}, {18, "in D", -2}, {19, "in E♭", 3},
      {0, "", 0},       {3, "Drums", 0},  {9, "ｿﾌﾟﾗﾉ", 0},
  };
  qowAddPartList list;
  ASSERT_TRUE(list.fillDefaults());
  for (const Case& c : cases) {
    const qocPartSettings& t = *list.templateAt(c.row);
    EXPECT_EQ(qowAddPartList::shownName(t), qoStr(c.shown)) << c.row;
    EXPECT_EQ(qowAddPartList::previewKey(0, t.transposition), c.keyInC) << c.row;
  }
  // Whole octaves and drums keep the plain name.
  qocPartSettings octave;
  octave.name = "Picc";
  octave.transposition = 12;
  EXPECT_EQ(qowAddPartList::shownName(octave), qoStr("Picc"));
  octave.transposition = -2;
  octave.kind = 3;
  EXPECT_EQ(qowAddPartList::shownName(octave), qoStr("Picc"));
  octave.kind = 2;
  EXPECT_EQ(qowAddPartList::shownName(octave), qoStr("Picc in B♭"));
}

TEST(qowAddPartList, PreviewKeysWrapIntoTheRangeOfTheTranspositionsSign) {
  struct Case {
    int key, transposition, shown;
  };
  const Case cases[] = {
      {5, -3, 2},    // B major for an A instrument: D major
      {6, -2, -4},   // F sharp major for a B♭ one: A♭ major, within -5..6
      {-6, 2, 4},    // G♭ major for a D one: E major, within -6..5
      {-6, 3, -3},   // G♭ major for an E♭ one: E♭ major
      {-2, -14, 0},  // a ninth down writes B♭ major as C major
      {3, 12, 3},    {3, -24, 3}, {-1, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qowAddPartList::previewKey(c.key, c.transposition), c.shown)
        << c.key << " " << c.transposition;
}

TEST(qowAddPartList, KeySignaturesStandByTheClef) {
  struct Case {
    int clef, offset, row;
  };
  const Case cases[] = {{1, 0, 0}, {5, 3, 3}, {6, -1, -1}, {2, 0, 2}, {7, 2, 4},
                        {8, -2, 0}, {3, 4, 5}, {3, -4, -3}, {4, 3, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(qowAddPartList::keyRow(c.clef, c.offset), c.row) << c.clef << " " << c.offset;
}

// Keeps what the preview hands to the staff drawing.
class PreviewProbe : public qowAddPartList {
public:
  struct Staff {
    int x, y, length, clef, key, keyRow;
  };
  std::vector<Staff> staves;
  bool drawStaffSample(qoDraw*, int x, int y, int length, const qocPartSettings& record, int key,
                       int keyRow) override {
    staves.push_back({x, y, length, record.clefCode, key, keyRow});
    return true;
  }
};

bool inkBetween(qoBitmap& cell, int x0, int x1, COLORREF paper) {
  for (int x = x0; x < x1; ++x)
    for (int y = 0; y < cell.height(); ++y)
      if (cell.getPixel(x, y) != paper) return true;
  return false;
}

TEST(qowAddPartList, ThePreviewRightAlignsTheNameBeforeTheStaff) {
  PreviewProbe list;
  ASSERT_TRUE(list.fillDefaults());
  // The widest shown name, "ﾒｿﾞｿﾌﾟﾗﾉ" or "in E♭", and 10 more.
  EXPECT_GT(list.nameWidth, 10);
  const COLORREF paper = RGB(255, 255, 255);
  const int staffX = 4 + list.nameWidth + 4;
  struct Case {
    int row;
    bool named;
    int clef, key, keyRow;
  };
  const Case cases[] = {
      {21, true, 1, 2, 0},    // B♭: two sharps on the treble clef
      {0, false, 1, 0, 0},    // no name, C major
      {3, true, 2, 0, 2},     // drums: never a key
      {12, true, 3, 0, -1},   // the tenor's C clef two steps down
  };
  for (const Case& c : cases) {
    qoBitmap cell(250, 80);
    cell.fillBox(0, 0, 250, 80, paper, 0);
    list.staves.clear();
    ASSERT_TRUE(list.drawPreview(&cell, 0, 0, 250, 80, *list.templateAt(c.row)));
    ASSERT_EQ(list.staves.size(), 1u) << c.row;
    const PreviewProbe::Staff& s = list.staves[0];
    EXPECT_EQ(s.x, staffX) << c.row;
    EXPECT_EQ(s.y, 40) << c.row;
    EXPECT_EQ(s.length, 250 - staffX - 8) << c.row;
    EXPECT_EQ(s.clef, c.clef) << c.row;
    EXPECT_EQ(s.key, c.key) << c.row;
    EXPECT_EQ(s.keyRow, c.keyRow) << c.row;
    EXPECT_EQ(inkBetween(cell, 0, 4 + list.nameWidth, paper), c.named) << c.row;
    EXPECT_FALSE(inkBetween(cell, 4 + list.nameWidth + 1, 250, paper)) << c.row;
  }
}

TEST(qowAddPartList, CellTextsShowTheTranspositionAbbreviationAndFileName) {
  qowAddPartList list;
  list.addEntry("", 2, 2, 1, 0, 1, 0, "");
  qocPartSettings* full = list.addEntry("Cl", 2, 2, 1, 0, 72, -2, "clarinet");
  ASSERT_NE(full, nullptr);
  full->shortName = "Cl.";
  const COLORREF paper = RGB(255, 255, 255);
  struct Case {
    int row, column, width;
    bool ink;
  };
  const Case cases[] = {
      {0, qowAddPartList::kTranspositionColumn, 40, false},
      {0, qowAddPartList::kAbbreviationColumn, 60, false},
      {0, qowAddPartList::kFileColumn, 300, false},
      {1, qowAddPartList::kTranspositionColumn, 40, true},
      {1, qowAddPartList::kAbbreviationColumn, 60, true},
      {1, qowAddPartList::kFileColumn, 300, true},
  };
  for (const Case& c : cases) {
    qoBitmap cell(c.width, 80);
    cell.fillBox(0, 0, c.width, 80, paper, 0);
    cell.setFontFace("ＭＳ ゴシック", 10, 0, 0, 1);
    ASSERT_TRUE(list.drawCell(&cell, c.width, 80, c.column, c.row, 1));
    EXPECT_EQ(inkBetween(cell, 0, c.width, paper), c.ink) << c.row << " " << c.column;
  }
}

// The program's page renderer and the staged screen font, as the running
// program has them.
class qowAddPartPreviewTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(font.load((std::string(stage) + "\\system\\fonts").c_str()));
    ASSERT_TRUE(qocPageRenderer::createGlobal());
    editor.musicFont = &font;
    previous = qocEditMgr::setInstance(&editor);
    ASSERT_TRUE(list.fillDefaults());
    staffX = 4 + list.nameWidth + 4;
  }
  void TearDown() override {
    qocEditMgr::setInstance(previous);
    qocPageRenderer::destroyGlobal();
  }
  // The preview of a row on white.
  void draw(int row, qoBitmap& cell) {
    ASSERT_TRUE(cell.create(250, 80));
    cell.fillBox(0, 0, 250, 80, kPaper, 0);
    ASSERT_TRUE(list.drawPreview(&cell, 0, 0, 250, 80, *list.templateAt(row)));
  }
  // Whether two previews differ within columns x0..x1 - 1.
  static bool differ(qoBitmap& a, qoBitmap& b, int x0, int x1) {
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < 80; ++y)
        if (a.getPixel(x, y) != b.getPixel(x, y)) return true;
    return false;
  }
  static constexpr COLORREF kPaper = RGB(255, 255, 255);
  qocDrawFontBmp font;
  qocEditMgr editor;
  qocEditMgr* previous = nullptr;
  qowAddPartList list;
  int staffX = 0;
};

TEST_F(qowAddPartPreviewTest, TheStaffHasFiveLinesTwoStepsApart) {
  qoBitmap cell;
  draw(0, cell);
  const int x = staffX + 120;
  for (int y : {24, 32, 40, 48, 56}) EXPECT_NE(cell.getPixel(x, y), kPaper) << y;
  for (int y : {20, 28, 36, 44, 52, 60}) EXPECT_EQ(cell.getPixel(x, y), kPaper) << y;
  // The percussion template has the middle line only.
  qoBitmap oneLine;
  draw(4, oneLine);
  EXPECT_NE(oneLine.getPixel(x, 40), kPaper);
  EXPECT_EQ(oneLine.getPixel(x, 32), kPaper);
  EXPECT_EQ(oneLine.getPixel(x, 48), kPaper);
}

TEST_F(qowAddPartPreviewTest, TransposingTemplatesShowTheirWrittenKeyAfterTheClef) {
  qoBitmap plain, bFlat, a, d, eFlat, drums, bass;
  draw(0, plain);
  draw(21, bFlat);
  draw(20, a);
  draw(18, d);
  draw(19, eFlat);
  draw(3, drums);
  draw(1, bass);
  const int key = staffX + 16 + 20;
  const int keyEnd = key + 40;
  // In C major the B♭, A, D and E♭ templates add a key signature where the
  // plain treble staff has only its lines; two sharps and two flats differ.
  EXPECT_TRUE(differ(plain, bFlat, key - 4, keyEnd));
  EXPECT_TRUE(differ(plain, a, key - 4, keyEnd));
  EXPECT_TRUE(differ(plain, d, key - 4, keyEnd));
  EXPECT_TRUE(differ(plain, eFlat, key - 4, keyEnd));
  EXPECT_TRUE(differ(bFlat, d, key - 4, keyEnd));
  EXPECT_TRUE(differ(a, eFlat, key - 4, keyEnd));
  // Drums show no key; their bass clef differs from the treble clef only
  // in the clef's column.
  EXPECT_FALSE(differ(plain, drums, key - 4, 250));
  EXPECT_TRUE(differ(plain, bass, staffX + 4, staffX + 30));
  EXPECT_FALSE(differ(plain, bass, key - 4, 250));
}

// ---- The dialog ----

void writePreset(const std::string& path, const char* name, const char* shortName,
                 int transposition) {
  qocPartSettings preset;
  preset.kind = 2;
  preset.name = name;
  preset.shortName = shortName;
  preset.transposition = transposition;
  preset.instrumentCode = 72;
  ASSERT_EQ(qofPartDocWriter().writePart(path.c_str(), preset), 0) << path;
}

// What the scripted person saw and does at the dialog.
struct AddPartScript {
  std::function<void(qowAddPart&)> act;  // before the answer is posted
  int answer = IDCANCEL;
  // Seen when the dialog opened.
  std::vector<std::string> folders;
  int folderChoice = -1;
  int rows = -1;
  int selectedRow = -2;
  bool okEnabled = false;
  bool hasCheck = false;
  bool checked = false;
  RECT listRect = {};
  RECT client = {};
  std::string caption;
};
AddPartScript* addPartScript = nullptr;

int addPartAnswer(qoWinDialog* base) {
  AddPartScript& s = *addPartScript;
  qowAddPart& dialog = *static_cast<qowAddPart*>(base);
  HWND box = GetDlgItem(dialog.hwnd, qowAddPart::kFolderId);
  int n = (int)SendMessageA(box, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    char text[256] = {0};
    SendMessageA(box, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
    s.folders.push_back(text);
  }
  s.folderChoice = (int)SendMessageA(box, CB_GETCURSEL, 0, 0);
  s.rows = dialog.list.rowCount();
  s.selectedRow = dialog.list.selectedRow();
  s.okEnabled = IsWindowEnabled(GetDlgItem(dialog.hwnd, IDOK)) != 0;
  HWND check = GetDlgItem(dialog.hwnd, qowAddPart::kAddSettingsId);
  s.hasCheck = check != nullptr;
  s.checked = check && SendMessageA(check, BM_GETCHECK, 0, 0) == BST_CHECKED;
  GetWindowRect(GetDlgItem(dialog.hwnd, qowAddPart::kListId), &s.listRect);
  MapWindowPoints(nullptr, dialog.hwnd, (POINT*)&s.listRect, 2);
  GetClientRect(dialog.hwnd, &s.client);
  char caption[64] = {0};
  GetWindowTextA(dialog.hwnd, caption, sizeof caption);
  s.caption = caption;
  if (s.act) s.act(dialog);
  return s.answer;
}

// Client point of a row of the list (rows of 80 under the 18-pixel header).
LPARAM rowPoint(int row) { return MAKELPARAM(100, 18 + row * 80 + 40); }

void pressRow(qowAddPart& dialog, int row) {
  SendMessageA(dialog.list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, rowPoint(row));
  SendMessageA(dialog.list.hwnd, WM_LBUTTONUP, 0, rowPoint(row));
}

// A home folder whose part-preset folder has the sub-folders "default" and
// "home directory" (listed once all the same), "strings" with two presets
// and an empty "winds"; the settings, the path service and the program's
// part presets are fresh for each test.
class qowAddPartTest : public ::testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
    home = std::string(temp) + "qowAddPart_" + std::to_string(GetCurrentProcessId());
    presets = home + "\\preset-part";
    for (const std::string& folder :
         {home, presets, presets + "\\default", presets + "\\home directory",
          presets + "\\strings", presets + "\\winds"})
      CreateDirectoryA(folder.c_str(), nullptr);
    writePreset(presets + "\\strings\\violin.prs", "Violin", "Vn.", 0);
    writePreset(presets + "\\strings\\clarinet.prs", "Clarinet", "Cl.", -2);
    writePreset(presets + "\\piano.prs", "Piano", "Pf.", 0);
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocPartPresets::createGlobal());
    before = qoWinDialogAnswerInstall(&addPartAnswer);
    addPartScript = &script;
  }
  void TearDown() override {
    qoWinDialogAnswerInstall(before);
    addPartScript = nullptr;
    for (const char* f : {"\\strings\\violin.prs", "\\strings\\clarinet.prs", "\\piano.prs"})
      DeleteFileA((presets + f).c_str());
    for (const char* d : {"\\default", "\\home directory", "\\strings", "\\winds", ""})
      RemoveDirectoryA((presets + d).c_str());
    RemoveDirectoryA(home.c_str());
    qocPartPresets::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
  }
  qoaSettings& settings() { return *qoaSettings::instance(); }
  bool run(qowAddPart& dialog) {
    dialog.build();
    return dialog.run(owner);
  }

  std::string home;
  std::string presets;
  qoWinDialogAnswerFn before = nullptr;
  AddPartScript script;
  qoWin owner;
};

TEST_F(qowAddPartTest, TheFolderBoxListsDefaultAndHomeOnceThenTheOtherFolders) {
  settings().partPresetFolder = "";
  qowAddPart dialog;
  EXPECT_FALSE(run(dialog));
  EXPECT_EQ(script.caption, qoStr("パートの追加").text());
  ASSERT_EQ(script.folders.size(), 4u);
  EXPECT_EQ(script.folders[0], "default");
  EXPECT_EQ(script.folders[1], "home directory");
  std::vector<std::string> others(script.folders.begin() + 2, script.folders.end());
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<std::string>{"strings", "winds"}));
  ASSERT_EQ(dialog.folderPaths.count(), 4);
  EXPECT_EQ(dialog.folderPaths.get(0), qoStr((presets + "\\default").c_str()));
  EXPECT_EQ(dialog.folderPaths.get(1), qoStr(presets.c_str()));
  // An empty stored name is the home folder: its one preset, row 0 chosen.
  EXPECT_EQ(script.folderChoice, 1);
  EXPECT_EQ(script.rows, 1);
  EXPECT_EQ(script.selectedRow, 0);
  EXPECT_TRUE(script.okEnabled);
  EXPECT_EQ(dialog.result.name, qoStr("Piano"));
  // The list at (10, 38), 680 wide and five rows of 80 + 22 high, in a
  // client 700 wide.
  EXPECT_EQ(script.listRect.left, 10);
  EXPECT_EQ(script.listRect.top, 38);
  EXPECT_EQ(script.listRect.right - script.listRect.left, 680);
  EXPECT_EQ(script.listRect.bottom - script.listRect.top, 422);
  EXPECT_EQ(script.client.right, 700);
  EXPECT_EQ(script.client.bottom, 38 + 422 + 10 + 22 + 10);
}

TEST_F(qowAddPartTest, TheStoredFolderIsChosenAndItsPresetsStayLoaded) {
  struct Case {
    const char* stored;
    int choice;
    int rows;
    const char* first;  // the first template's file name
  };
  const Case cases[] = {
      {"strings", 2, 2, "clarinet"},
      {"default", 0, 22, "ト音譜表"},
      {"nowhere", 0, 22, "ト音譜表"},
      {"home directory", 1, 1, "piano"},
  };
  for (const Case& c : cases) {
    settings().partPresetFolder = c.stored;
    script = AddPartScript();
    qowAddPart dialog;
    EXPECT_FALSE(run(dialog)) << c.stored;
    EXPECT_EQ(script.folders.size(), 4u);
    int expectedChoice = c.choice;
    // The listing's order of the two plain folders is the system's.
    if (c.choice == 2 && script.folders[2] != "strings") expectedChoice = 3;
    EXPECT_EQ(script.folderChoice, expectedChoice) << c.stored;
    EXPECT_EQ(script.rows, c.rows) << c.stored;
    EXPECT_EQ(dialog.result.presetName, qoStr(c.first)) << c.stored;
    int loaded = c.choice == 0 ? 0 : c.rows;
    EXPECT_EQ(qocPartPresets::instance()->count(), loaded) << c.stored;
  }
}

TEST_F(qowAddPartTest, ChoosingHomeDirectoryIsRememberedForTheNextRun) {
  settings().partPresetFolder = "strings";
  script.act = [](qowAddPart& dialog) {
    dialog.folders.select(1);
    dialog.folderChanged();
  };
  {
    qowAddPart dialog;
    EXPECT_FALSE(run(dialog));
    EXPECT_EQ(dialog.list.rowCount(), 1);
  }
  EXPECT_EQ(settings().partPresetFolder, qoStr("home directory"));
  script = AddPartScript();
  qowAddPart again;
  EXPECT_FALSE(run(again));
  EXPECT_EQ(script.folderChoice, 1);
}

TEST_F(qowAddPartTest, OkDoesNothingWithoutASelectedRow) {
  // An empty folder: no rows, OK off, and a pressed OK leaves the dialog
  // open for the cancel behind it.
  settings().partPresetFolder = "winds";
  script.act = [](qowAddPart& dialog) { PostMessageA(dialog.hwnd, WM_COMMAND, IDOK, 0); };
  {
    qowAddPart dialog;
    EXPECT_FALSE(run(dialog));
    EXPECT_EQ(script.rows, 0);
    EXPECT_EQ(script.selectedRow, -1);
    EXPECT_FALSE(script.okEnabled);
  }
  // A press on the header selects no row either.
  settings().partPresetFolder = "default";
  script = AddPartScript();
  script.act = [](qowAddPart& dialog) {
    SendMessageA(dialog.list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 5));
    SendMessageA(dialog.list.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(100, 5));
    PostMessageA(dialog.hwnd, WM_COMMAND, IDOK, 0);
  };
  qowAddPart dialog;
  EXPECT_FALSE(run(dialog));
  EXPECT_TRUE(script.okEnabled);
  EXPECT_EQ(dialog.list.selectedRow(), -1);
}

TEST_F(qowAddPartTest, APressedRowIsTakenByOk) {
  settings().partPresetFolder = "default";
  script.act = [](qowAddPart& dialog) { pressRow(dialog, 3); };
  script.answer = IDOK;
  qocPartSettings chosen;
  bool addSettings = false;
  ASSERT_TRUE(qowAddPart::choosePart(owner, chosen, addSettings));
  EXPECT_EQ(chosen.presetName, qoStr("ドラム譜"));
  EXPECT_EQ(chosen.name, qoStr("Drums"));
  EXPECT_EQ(chosen.kind, 3);
  EXPECT_EQ(chosen.instrumentCode, 129);
}

TEST_F(qowAddPartTest, ADoubleClickOnARowAcceptsAtOnce) {
  settings().partPresetFolder = "strings";
  script.act = [](qowAddPart& dialog) {
    SendMessageA(dialog.list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, rowPoint(1));
    SendMessageA(dialog.list.hwnd, WM_LBUTTONUP, 0, rowPoint(1));
    SendMessageA(dialog.list.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, rowPoint(1));
    SendMessageA(dialog.list.hwnd, WM_LBUTTONUP, 0, rowPoint(1));
  };
  // Only reached when the double click did not end the dialog.
  script.answer = IDCANCEL;
  qocPartSettings chosen;
  chosen.name = "untouched";
  bool addSettings = false;
  ASSERT_TRUE(qowAddPart::choosePart(owner, chosen, addSettings));
  EXPECT_EQ(chosen.name, qoStr("Violin"));
  EXPECT_EQ(chosen.shortName, qoStr("Vn."));
}

TEST_F(qowAddPartTest, ADoubleClickBelowTheRowsChoosesNothing) {
  settings().partPresetFolder = "strings";
  script.act = [](qowAddPart& dialog) {
    SendMessageA(dialog.list.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, rowPoint(3));
    SendMessageA(dialog.list.hwnd, WM_LBUTTONUP, 0, rowPoint(3));
  };
  qowAddPart dialog;
  EXPECT_FALSE(run(dialog));
  EXPECT_EQ(dialog.result.name, qoStr("Clarinet"));
}

TEST_F(qowAddPartTest, TheCheckBoxIsOfferedOnlyInMidiMode) {
  struct Case {
    int mode;
    bool uncheck;
    bool hasCheck;
    bool choice;
  };
  const Case cases[] = {
      {1, false, true, true},
      {1, true, true, false},
      {2, false, false, false},
  };
  for (const Case& c : cases) {
    settings().clockMode = c.mode;
    settings().addPartFlag = true;
    settings().partPresetFolder = "default";
    script = AddPartScript();
    bool uncheck = c.uncheck;
    script.act = [uncheck](qowAddPart& dialog) {
      if (uncheck) dialog.checkItem(qowAddPart::kAddSettingsId, false);
    };
    script.answer = IDOK;
    qocPartSettings chosen;
    bool addSettings = !c.choice;
    ASSERT_TRUE(qowAddPart::choosePart(owner, chosen, addSettings)) << c.mode;
    EXPECT_EQ(script.hasCheck, c.hasCheck) << c.mode;
    EXPECT_EQ(script.checked, c.hasCheck) << c.mode;
    EXPECT_EQ(addSettings, c.choice) << c.mode << " " << c.uncheck;
    EXPECT_EQ(chosen.presetName, qoStr("ト音譜表"));
  }
}

TEST_F(qowAddPartTest, CancelLeavesTheCallersRecordAlone) {
  settings().partPresetFolder = "strings";
  script.act = [](qowAddPart& dialog) { pressRow(dialog, 1); };
  script.answer = IDCANCEL;
  qocPartSettings chosen;
  chosen.name = "mine";
  bool addSettings = true;
  EXPECT_FALSE(qowAddPart::choosePart(owner, chosen, addSettings));
  EXPECT_EQ(chosen.name, qoStr("mine"));
  EXPECT_TRUE(addSettings);
  // A dialog runs once per build.
  qowAddPart dialog;
  dialog.build();
  EXPECT_FALSE(dialog.run(owner));
  EXPECT_FALSE(dialog.run(owner));
}

}  // namespace
