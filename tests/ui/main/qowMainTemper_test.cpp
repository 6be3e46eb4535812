// The temperament command of the real main window over the real
// application object, score and rack, used as a new user would: the menu
// command opens the panel, a preset chosen from its list retunes the
// built-in source and the rack's module, "OK" writes the score's
// temperament and marks the document, and quitting with an unapplied edit
// asks the panel's question before the save question. Boxes and the
// sound editors' question are answered by script.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "midiModule.h"
#include "muiSlotMidi.h"
#include "qoMessageBox.h"
#include "qoaMain.h"
#include "qoaProductInfo.h"
#include "qocEditMgr.h"
#include "qocMuiMain.h"
#include "qowMain.h"
#include "suTemperament.h"

namespace maintemper {

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::vector<std::string> g_boxes;
std::vector<int> g_answers;  // taken in order; then OK or Yes
int scriptedBox(HWND__*, const char* text, const char*, unsigned style) {
  g_boxes.push_back(text);
  if (!g_answers.empty()) {
    int answer = g_answers.front();
    g_answers.erase(g_answers.begin());
    return answer;
  }
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}

// The rack's module keeps what it was handed.
class RecordingModule : public midiModule {
public:
  bool setMasterTune(double frequency) override {
    hz = frequency;
    return true;
  }
  bool setScaleTune(const double cents[12]) override {
    scale.assign(cents, cents + 12);
    return true;
  }
  double hz = 0.0;
  std::vector<double> scale;
};

// No sound editor holds edits.
class QuietSoundEditors : public qocMuiMain {
public:
  int settleSoundEdits(qoWin*) override { return 0; }
};

const char* const kQuestion = "音律の設定が変更されています。楽譜へ反映しますか？";

class qowMainTemperTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    g_boxes.clear();
    g_answers.clear();
    previousBox = qoMessageBoxInstall(scriptedBox);
    ASSERT_TRUE(qoaMain::createGlobal());
    app = qoaMain::instance();
    qoMessageBox::open(qoaProductInfo::instance()->productName());
    previousEdit = qocEditMgr::setInstance(&edit);
    previousSound = qocMuiMain::setInstance(&sound);
    folder = qoaPath::instance()->folder(12, false).text();
    CreateDirectoryA(folder.c_str(), nullptr);
    // A preset in the user's temperament folder: a third lowered by 14
    // cents, written for key C with A at 415 Hz.
    FILE* f = fopen((folder + "\\meantone.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("name\tmeantone.txt\ncent.range\t100.00\nwave.hz\t8.00\nhz\t415.00\nkey\t0\n"
          "cents\t10\t0\t3\t0\t-14\t0\t0\t-3\t0\t0\t0\t0\nmuls\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n"
          "divs\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n",
          f);
    fclose(f);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    rack = suRack::instance();
    slot = new muiSlotMidi(1, "SC");
    module = new RecordingModule;
    slot->setModule(module);
    rack->modules.append(slot);
    g_boxes.clear();
  }

  void TearDown() override {
    if (window && window->hwnd) window->destroyWindow();
    pump();
    qowMain::setInstance(nullptr);
    window.reset();
    qocMuiMain::setInstance(previousSound);
    qocEditMgr::setInstance(previousEdit);
    qoMessageBox::close();
    qoaMain::destroyGlobal();
    qoMessageBoxInstall(previousBox);
    DeleteFileA((folder + "\\meantone.txt").c_str());
    RemoveDirectoryA(folder.c_str());
    DeleteFileA((home + "\\config\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }

  qocGuiwTemper& panel() { return window->temperPanel; }
  void menu(int command) {
    SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    pump();
  }
  void click(int x, int y) {
    SendMessageA(panel().hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageA(panel().hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  // A correction typed into the cell of a note: the editor's text is
  // replaced key by key and Enter commits it.
  void typeCorrection(int note, const char* text) {
    click(500, 110 + 24 * note + 12);
    HWND editor = panel().editor.hwnd;
    ASSERT_NE(editor, nullptr);
    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const char* c = text; *c; ++c) SendMessageA(editor, WM_CHAR, (WPARAM)(unsigned char)*c, 1);
    SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 1);
    pump();
    EXPECT_EQ(panel().editor.hwnd, nullptr);
  }
  void expectSound(const double hz, const double cents[12], const char* where) {
    const suTemperament* tuning = rack->workstation.temperamentFor(0);
    ASSERT_NE(tuning, nullptr);
    EXPECT_DOUBLE_EQ(tuning->reference(), hz) << where;
    EXPECT_DOUBLE_EQ(module->hz, hz) << where;
    ASSERT_EQ(module->scale.size(), 12u) << where;
    for (int i = 0; i < 12; ++i) {
      EXPECT_NEAR(tuning->offset(i), cents[i] / 100.0, 1e-12) << where << " " << i;
      EXPECT_DOUBLE_EQ(module->scale[i], cents[i]) << where << " " << i;
    }
  }

  qoaMain* app = nullptr;
  qocEditMgr edit;
  QuietSoundEditors sound;
  qocEditMgr* previousEdit = nullptr;
  qocMuiMain* previousSound = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<qowMain> window;
  suRack* rack = nullptr;
  muiSlotMidi* slot = nullptr;
  RecordingModule* module = nullptr;
  std::string folder;
};

TEST_F(qowMainTemperTest, ANewUserTunesTheScoreThroughThePanel) {
  ASSERT_EQ(score->modified, 0);
  menu(5804);
  ASSERT_NE(panel().hwnd, nullptr);
  EXPECT_EQ(GetWindow(panel().hwnd, GW_OWNER), window->hwnd);
  EXPECT_EQ(panel().temperament, &score->temperament);
  EXPECT_EQ(panel().title, "音律の設定");
  // The chart shows the colouring the score files carry.
  EXPECT_EQ(panel().chart.notes, &window->temperColouring);

  // The preset list drops down under its box; the user picks the preset.
  click(150, 14);
  qoWinDropList& list = panel().presetList;
  ASSERT_NE(list.hwnd, nullptr);
  ASSERT_EQ(list.choices.count(), 1);
  EXPECT_EQ(list.choices.labelAt(0), "meantone");
  const int y = 1 + list.rowHeight / 2;
  SendMessageA(list.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(20, y));
  SendMessageA(list.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
  pump();
  EXPECT_EQ(list.hwnd, nullptr);
  EXPECT_EQ(panel().working.name, "meantone");
  EXPECT_EQ(panel().title, "音律の設定 *");
  const double meantone[12] = {10, 0, 3, 0, -14, 0, 0, -3, 0, 0, 0, 0};
  // The base frequency stays the score's.
  expectSound(440.0, meantone, "preset");
  EXPECT_EQ(score->modified, 0);
  EXPECT_DOUBLE_EQ(score->temperament.cents[4], 0.0);

  // "OK" writes the score's temperament and marks the document.
  click(710, 514);
  EXPECT_EQ(panel().hwnd, nullptr);
  EXPECT_EQ(score->temperament.name, "meantone");
  EXPECT_DOUBLE_EQ(score->temperament.cents[4], -14.0);
  EXPECT_EQ(score->modified, 1);
  EXPECT_TRUE(g_boxes.empty());

  // Reopened, an unapplied edit is heard at once.
  menu(5804);
  ASSERT_NE(panel().hwnd, nullptr);
  EXPECT_EQ(panel().modified, 0);
  typeCorrection(2, "25");
  double edited[12] = {10, 0, 25, 0, -14, 0, 0, -3, 0, 0, 0, 0};
  expectSound(440.0, edited, "edit");

  // The menu command on the modified panel asks first: Cancel keeps the
  // edit and the panel as they are.
  g_answers = {IDCANCEL};
  menu(5804);
  EXPECT_EQ(g_boxes, std::vector<std::string>{kQuestion});
  EXPECT_EQ(panel().modified, 1);
  EXPECT_DOUBLE_EQ(panel().working.cents[2], 25.0);

  // Quitting: the panel's question comes before the save question;
  // Cancel in the panel's keeps everything and asks nothing more.
  g_boxes.clear();
  g_answers = {IDCANCEL};
  SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  pump();
  EXPECT_EQ(g_boxes, std::vector<std::string>{kQuestion});
  ASSERT_TRUE(IsWindow(window->hwnd));
  EXPECT_NE(panel().hwnd, nullptr);
  EXPECT_EQ(panel().modified, 1);

  // No drops the edit (the sound goes back to the score's), then the save
  // question; No there lets the program end.
  g_boxes.clear();
  g_answers = {IDNO, IDNO};
  SendMessageA(window->hwnd, WM_CLOSE, 0, 0);
  pump();
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[0], kQuestion);
  EXPECT_EQ(g_boxes[1], "新規 への変更を保存しますか？");
  EXPECT_FALSE(IsWindow(window->hwnd));
  EXPECT_EQ(panel().hwnd, nullptr);
  EXPECT_EQ(panel().modified, 0);
  ASSERT_EQ(module->scale.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(module->scale[i], meantone[i]) << i;
}

// The menu command on an edited panel settles the edit first: Yes writes
// it into the score, No drops it; either way the panel starts over from
// the score's temperament and stays open.
TEST_F(qowMainTemperTest, TheMenuCommandOnAnEditedPanelSettlesItFirst) {
  menu(5804);
  typeCorrection(0, "5");
  g_answers = {IDYES};
  menu(5804);
  EXPECT_EQ(g_boxes, std::vector<std::string>{kQuestion});
  EXPECT_DOUBLE_EQ(score->temperament.cents[0], 5.0);
  EXPECT_EQ(score->modified, 1);
  EXPECT_EQ(panel().modified, 0);
  EXPECT_NE(panel().hwnd, nullptr);

  typeCorrection(0, "7");
  EXPECT_DOUBLE_EQ(module->scale[0], 7.0);
  g_boxes.clear();
  g_answers = {IDNO};
  menu(5804);
  EXPECT_EQ(g_boxes, std::vector<std::string>{kQuestion});
  EXPECT_DOUBLE_EQ(score->temperament.cents[0], 5.0);
  EXPECT_DOUBLE_EQ(panel().working.cents[0], 5.0);
  EXPECT_EQ(panel().modified, 0);
  EXPECT_DOUBLE_EQ(module->scale[0], 5.0);
  // An unmodified panel is set up again without a question.
  g_boxes.clear();
  menu(5804);
  EXPECT_TRUE(g_boxes.empty());
}

}  // namespace maintemper
