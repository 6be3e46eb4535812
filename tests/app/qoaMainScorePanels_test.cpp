// The bracket and dynamics panels as a new user meets them, through the
// real objects: the application's first start against a copy of the staged
// tree, the main window with its first score, each panel opened by its menu
// command and edited with the pointer, and the document's mark in the
// window title. A part deleted while its dynamics panel is open takes the
// panel down with it, unasked and unwritten.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../audio/waveFakeDevice.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaStartAsEntry.h"
#include "qoaTestFiles.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPart.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "suRack.h"

namespace scorepanels {

std::vector<std::string> g_boxes;
int g_boxAnswer = IDOK;
int scriptBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return g_boxAnswer;
}
int scriptDialog(qoWinDialog*) { return IDCANCEL; }

void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string windowText(HWND window) {
  char text[512] = {0};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class ScorePanelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_boxAnswer = IDOK;
    g_boxes.clear();
    previousBox = qoMessageBoxInstall(scriptBox);
    qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaMainScorePanels-" + std::to_string(GetCurrentProcessId());
    const std::string install = top + "\\inst";
    const std::string home = top + "\\home";
    qoFileAccess files;
    files.deleteFolder(top.c_str());
    ASSERT_TRUE(files.createFolderPath(install.c_str()));
    ASSERT_TRUE(files.copyFolder(install.c_str(), stageDir));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qoFileAccess::createGlobal());
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qocItemFactory::createGlobal());
    ASSERT_TRUE(qocFile::createGlobal());
    ASSERT_TRUE(qocPerfBuilder::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMuiMain::createGlobal());
    fakeWave.reset(new waveFakeDevice(1, 1));
    dialogBefore = qoWinDialogAnswerInstall(scriptDialog);
    previousEdit = qocEditMgr::setInstance(&edit);

    // The settings `make run` writes, the first start, the main window and
    // its first score.
    ASSERT_TRUE(qoFileAccess::instance()->createFolderPath(qoaPath::instance()->configFolder()));
    ASSERT_TRUE(suRack::createGlobal());
    qoaSettings::instance()->midiMapperModule = "no device";
    ASSERT_EQ(qofSettingsWriter().write(*qoaSettings::instance(), *suRack::instance()), 0);
    suRack::destroyGlobal();
    qoaSettings::instance()->reset();
    ASSERT_TRUE(qoaStartAsEntry(qoaMain::instance()));
    ASSERT_EQ(qoaMain::instance()->initReport, 0);
    window.reset(new qowMain);
    qowMain::setInstance(window.get());
    ASSERT_TRUE(window->init());
    ASSERT_TRUE(window->createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window->openScore("", 13, false));
    pump();
    score = qocScore::instance();
    g_boxes.clear();
  }
  void TearDown() override {
    if (top.empty()) return;
    if (window) {
      window->dynamicsPanel.forgetPart();
      window->bracketPanel.close();
      window->destroyWindow();
    }
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qoWinDialogAnswerInstall(dialogBefore);
    fakeWave.reset();
    qocMuiMain::destroyGlobal();
    qoaMain::destroyGlobal();
    qocPerfBuilder::destroyGlobal();
    qocFile::destroyGlobal();
    qocItemFactory::destroyGlobal();
    qocScore::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoaPath::destroyGlobal();
    qoFileAccess::destroyGlobal();
    qoFileAccess().deleteFolder(top.c_str());
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }

  void command(int id, LPARAM value = 0) {
    SendMessageA(window->hwnd, WM_COMMAND, MAKEWPARAM(id, 0), value);
    pump();
  }
  void press(guiWinTool& panel, int x, int y) {
    SendMessageA(panel.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(panel.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  }
  void release(guiWinTool& panel, int x, int y) {
    SendMessageA(panel.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    pump();
  }
  void click(guiWinTool& panel, const qoCtrl& control) {
    int x = control.rect.x + control.rect.width / 2, y = control.rect.y + control.rect.height / 2;
    press(panel, x, y);
    release(panel, x, y);
  }
  // A drag of the start value of the open dynamics panel by dy pixels.
  void dragStart(int dy) {
    qocGuiwDynamic& panel = window->dynamicsPanel;
    const qoRect chart = panel.curve.rect;
    int x = chart.x + chart.width / 6, y = chart.y + chart.height / 2;
    press(panel, x, y);
    SendMessageA(panel.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y + dy));
    release(panel, x, y + dy);
  }
  bool titleMarked() { return endsWith(windowText(window->hwnd), " *"); }

  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  qocScore* score = nullptr;
  std::string top;
  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<waveFakeDevice> fakeWave;
  qoWinDialogAnswerFn dialogBefore = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// "括弧の設定" adds a brace with the strip's "追加" and the score shows
// its mark while the panel is still open; "強弱の設定 - 共通設定" takes a
// drag of the start value and "変更を反映" writes it and marks the score.
TEST_F(ScorePanelsTest, EachPanelOpensByItsCommandAndItsEditMarksTheScore) {
  ASSERT_FALSE(titleMarked()) << windowText(window->hwnd);
  qocGuiwBr& brackets = window->bracketPanel;
  command(5818);
  ASSERT_NE(brackets.hwnd, nullptr);
  EXPECT_EQ(windowText(brackets.hwnd), "括弧の設定");
  EXPECT_EQ(brackets.brackets, &score->brackets);
  const int before = score->brackets.count();
  click(brackets, *brackets.strip.elementById(qocGuiwBr::kAdd));
  ASSERT_EQ(score->brackets.count(), before + 1);
  EXPECT_EQ(score->modified, 1);
  EXPECT_TRUE(titleMarked()) << windowText(window->hwnd);
  EXPECT_NE(brackets.hwnd, nullptr);
  click(brackets, brackets.closeButton);
  EXPECT_EQ(brackets.hwnd, nullptr);

  qoaMain::instance()->setModified(false);
  ASSERT_FALSE(titleMarked());
  qocGuiwDynamic& dynamics = window->dynamicsPanel;
  command(5817);
  ASSERT_NE(dynamics.hwnd, nullptr);
  EXPECT_EQ(windowText(dynamics.hwnd), "強弱の設定 - 共通設定");
  const int start = score->dynamics.softestVelocity;
  dragStart(-20);
  EXPECT_EQ(dynamics.working.softestVelocity, start + 10);
  EXPECT_FALSE(titleMarked());  // not applied yet
  click(dynamics, dynamics.applyButton);
  EXPECT_EQ(score->dynamics.softestVelocity, start + 10);
  EXPECT_TRUE(titleMarked()) << windowText(window->hwnd);
  click(dynamics, dynamics.closeButton);
  EXPECT_EQ(dynamics.hwnd, nullptr);
  EXPECT_TRUE(g_boxes.empty());
}

// The dynamics command given again while its panel holds an unapplied edit
// asks about it first: Cancel keeps the panel and its edit, "いいえ" drops
// the edit and sets the panel up again.
TEST_F(ScorePanelsTest, TheDynamicsCommandAgainAsksAboutUnappliedEdits) {
  qocGuiwDynamic& dynamics = window->dynamicsPanel;
  command(5817);
  ASSERT_NE(dynamics.hwnd, nullptr);
  const int start = score->dynamics.softestVelocity;
  dragStart(-20);
  ASSERT_EQ(dynamics.working.softestVelocity, start + 10);
  g_boxAnswer = IDCANCEL;
  command(5817);
  EXPECT_EQ(g_boxes.size(), 1u);
  EXPECT_NE(dynamics.hwnd, nullptr);
  EXPECT_EQ(dynamics.working.softestVelocity, start + 10);
  g_boxAnswer = IDNO;
  command(5817);
  EXPECT_EQ(g_boxes.size(), 2u);
  EXPECT_NE(dynamics.hwnd, nullptr);
  EXPECT_EQ(dynamics.working.softestVelocity, start);
  EXPECT_EQ(score->dynamics.softestVelocity, start);
}

// The part whose dynamics panel is open is deleted by its command: the
// panel closes without asking, drops the edit and holds no part any more.
TEST_F(ScorePanelsTest, DeletingThePanelsPartClosesItUnasked) {
  ASSERT_GE(score->parts.count(), 3);
  qocPart* doomed = score->getPart(2);
  ASSERT_NE(doomed->ownDynamicsDef(), nullptr);
  qocGuiwDynamic& dynamics = window->dynamicsPanel;
  ASSERT_TRUE(window->showDynamics(2));
  ASSERT_NE(dynamics.hwnd, nullptr);
  EXPECT_EQ(dynamics.part, doomed);
  // A new score's parts follow the common definition: the user turns that
  // off to edit the part's own.
  ASSERT_EQ(dynamics.followCommon, 1);
  click(dynamics, dynamics.followBox);
  ASSERT_EQ(dynamics.followCommon, 0);
  const int start = dynamics.working.softestVelocity;
  dragStart(-30);
  ASSERT_EQ(dynamics.working.softestVelocity, start + 15);
  ASSERT_TRUE(dynamics.isModified());
  const int parts = score->parts.count();
  command(6503, 2);
  ASSERT_EQ(score->parts.count(), parts - 1);
  EXPECT_EQ(dynamics.hwnd, nullptr);
  EXPECT_EQ(dynamics.part, nullptr);
  EXPECT_EQ(dynamics.editedDefinition(), nullptr);
  EXPECT_FALSE(dynamics.isModified());
  EXPECT_FALSE(dynamics.applyChanges());
  EXPECT_TRUE(g_boxes.empty());
  // The panel opens again for a part still there.
  ASSERT_TRUE(window->showDynamics(1));
  EXPECT_EQ(dynamics.part, score->getPart(1));
  // A panel on another part stays when a part is deleted.
  command(6503, 2);
  EXPECT_NE(dynamics.hwnd, nullptr);
  EXPECT_EQ(dynamics.part, score->getPart(1));
}

}  // namespace scorepanels
