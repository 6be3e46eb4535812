// The part display panel and a part's variation panel as a new user meets
// them, through the real objects: the application's first start against a
// copy of the staged tree, the main window with its first score, the panel
// opened by its menu command or by the part, edited with the pointer, and
// the document's mark in the window title while the panel is still open.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../audio/waveFakeDevice.h"
#include "qoArea.h"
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
#include "qocGuiwVarList.h"
#include "qocPart.h"
#include "qocPartNormal.h"
#include "qocVariation.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "suRack.h"

namespace partpanels {

std::vector<std::string> g_boxes;
int scriptBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return IDOK;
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

class PartPanelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_boxes.clear();
    previousBox = qoMessageBoxInstall(scriptBox);
    qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaMainPartPanels-" + std::to_string(GetCurrentProcessId());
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
      window->partShowPanel.close();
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
  // The row's cell of the part display grid, pressed and released.
  void pressCell(int row, int columnId) {
    qocGuiwPartShow& panel = window->partShowPanel;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(panel.grid.cellRectById(x, y, w, h, row, columnId));
    press(panel, x + w / 2, y + h / 2);
    release(panel, x + w / 2, y + h / 2);
  }
  std::vector<int> chipParts() {
    std::vector<int> out;
    for (int i = 0; i < score->partChips.chips.count(); ++i) out.push_back(score->partChips.chips.get(i)->id);
    return out;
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

// "パート表示の設定" (5819) opens the panel on the score's parts; the user
// switches the first part's display off: it is gone from the score screen's
// part headers and the title shows the mark while the panel is still open.
TEST_F(PartPanelsTest, APartSwitchedOffLeavesTheScoreScreen) {
  ASSERT_FALSE(titleMarked()) << windowText(window->hwnd);
  qocGuiwPartShow& panel = window->partShowPanel;
  command(5819);
  ASSERT_NE(panel.hwnd, nullptr);
  EXPECT_EQ(windowText(panel.hwnd), "ﾊﾟｰﾄ表示の設定");
  ASSERT_GE(score->parts.count(), 3);
  EXPECT_EQ(panel.grid.rowCount(), score->parts.count() - 1);
  std::vector<int> before = chipParts();
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(before.front(), 1);
  qoArea* firstChip = score->partChips.chips.get(0);
  const int headerX = firstChip->position.x + 1, headerY = firstChip->position.y + 1;
  ASSERT_EQ(window->screen.partHeaderAt(headerX, headerY, nullptr)->id, 1);
  pressCell(0, qocGuiwPartShowGrid::kShown);
  EXPECT_EQ(score->getPart(1)->shown, 0);
  std::vector<int> after = chipParts();
  EXPECT_EQ(after.size(), before.size() - 1);
  for (int id : after) EXPECT_NE(id, 1);
  qoArea* there = window->screen.partHeaderAt(headerX, headerY, nullptr);
  EXPECT_TRUE(!there || there->id != 1);
  EXPECT_EQ(score->modified, 1);
  EXPECT_TRUE(titleMarked()) << windowText(window->hwnd);
  EXPECT_NE(panel.hwnd, nullptr);
  // Switched on again it comes back; "閉じる" closes the panel.
  pressCell(0, qocGuiwPartShowGrid::kShown);
  EXPECT_EQ(chipParts(), before);
  click(panel, panel.closeButton);
  EXPECT_EQ(panel.hwnd, nullptr);
  EXPECT_TRUE(g_boxes.empty());
}

// A normal part opens its variation panel over the main window; a
// variation added from the menu command is the part's at once and the
// title shows the mark.
TEST_F(PartPanelsTest, ANormalPartOpensItsVariationPanel) {
  qocPartNormal* part = nullptr;
  for (int i = 1; i < score->parts.count() && !part; ++i)
    if (score->getPart(i)->kind == 2) part = static_cast<qocPartNormal*>(score->getPart(i));
  ASSERT_NE(part, nullptr);
  ASSERT_TRUE(part->showSoundPanel());
  ASSERT_TRUE(part->soundPanelShown());
  HWND panel = FindWindowA("qocGuiwVarList", nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(GetWindow(panel, GW_OWNER), window->hwnd);
  const std::string title = windowText(panel);
  EXPECT_EQ(title.rfind("バリエーションの設定", 0), 0u) << title;
  const int before = part->variations.count();
  SendMessageA(panel, WM_COMMAND, MAKEWPARAM(qocGuiwVarList::kAddBelow, 0), 0);
  pump();
  ASSERT_EQ(part->variations.count(), before + 1);
  EXPECT_TRUE(titleMarked()) << windowText(window->hwnd);
  SendMessageA(panel, WM_CLOSE, 0, 0);
  pump();
  EXPECT_FALSE(part->soundPanelShown());
}

}  // namespace partpanels
