// The part settings dialog as a new user meets it, through the real
// objects: the application's first start against a copy of the staged
// tree, the main window with its first score, a double click on a part's
// header on the score screen, a name typed into the dialog and applied,
// and the document's mark in the window title.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../audio/suGuiwDialogTestUtil.h"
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
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocGuiwPart.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPart.h"
#include "qocPerfBuilder.h"
#include "qocScore.h"
#include "qofSettingsWriter.h"
#include "qowMain.h"
#include "suRack.h"

namespace partsettings {

using sudialog::textOf;

std::vector<std::string> g_boxes;
int scriptBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return IDNO;
}
// Dialogs other than the one a test plays are cancelled.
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

class PartSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_boxes.clear();
    previousBox = qoMessageBoxInstall(scriptBox);
    qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaMainPartSettings-" + std::to_string(GetCurrentProcessId());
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
    // The screen's music font, as the program's entry gives it.
    ASSERT_TRUE(musicFont.load((install + "\\system\\fonts").c_str()));
    edit.setMusicFont(&musicFont);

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
    if (window) window->destroyWindow();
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

  // A point of the score screen's header column over the part, found as
  // the pointer finds it: moved down the column until the cursor lies on
  // the part's header; the middle of that stretch.
  bool headerPoint(int index, POINT& point) {
    HWND screen = window->screen.hwnd;
    RECT client;
    GetClientRect(screen, &client);
    const int x = score->pageHeadWidth + score->partNameWidth / 2;
    int first = -1, last = -1;
    for (int y = 0; y < client.bottom; ++y) {
      SendMessageA(screen, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
      bool onPart = edit.cursor.onHeader && edit.cursor.part == score->getPart(index);
      if (onPart && first < 0) first = y;
      if (onPart) last = y;
      if (!onPart && first >= 0) break;
    }
    if (first < 0) return false;
    point = {x, (first + last) / 2};
    SendMessageA(screen, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y));
    return true;
  }
  bool titleMarked() { return endsWith(windowText(window->hwnd), " *"); }

  qocDrawFontBmp musicFont;
  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  qocScore* score = nullptr;
  std::string top;
  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<waveFakeDevice> fakeWave;
  qocEditMgr* previousEdit = nullptr;
  qoWinDialogAnswerFn dialogBefore = nullptr;
};

// A double click on part 2's header opens "パートの設定 - パート 2" over
// the main window; a new name typed and applied with "変更を反映" reaches
// the score at once and marks the title; "閉じる" then leaves unasked.
TEST_F(PartSettingsTest, HeaderDoubleClickOpensTheDialogAndApplyReachesTheScore) {
  ASSERT_GE(score->parts.count(), 3);
  qocPart* part = score->getPart(2);
  ASSERT_FALSE(titleMarked()) << windowText(window->hwnd);
  POINT p;
  ASSERT_TRUE(headerPoint(2, p));

  std::string caption;
  HWND dialogOwner = nullptr;
  std::string nameWhileOpen;
  bool markedWhileOpen = false;
  sudialog::DialogScript<qocGuiwPart> script({
      [&](qocGuiwPart& d) {
        dialogOwner = GetWindow(d.hwnd, GW_OWNER);
        sudialog::clickOn(d, d.nameField);
      },
      [](qocGuiwPart& d) { sudialog::typeIntoEditor(d, "Violin"); },
      [](qocGuiwPart& d) { sudialog::clickOn(d, d.applyButton); },
      [&](qocGuiwPart& d) {
        nameWhileOpen = textOf(part->name);
        markedWhileOpen = titleMarked();
        sudialog::clickOn(d, d.closeButton);
      },
  });
  HWND screen = window->screen.hwnd;
  SendMessageA(screen, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  SendMessageA(screen, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  SendMessageA(screen, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  SendMessageA(screen, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  pump();

  EXPECT_EQ(script.shown, 1);
  EXPECT_FALSE(script.overran);
  EXPECT_EQ(script.caption, "パートの設定 - パート 2");
  EXPECT_EQ(dialogOwner, window->hwnd);
  EXPECT_EQ(nameWhileOpen, "Violin");
  EXPECT_TRUE(markedWhileOpen);
  EXPECT_EQ(textOf(part->name), "Violin");
  EXPECT_EQ(score->modified, 1);
  EXPECT_TRUE(titleMarked()) << windowText(window->hwnd);
  EXPECT_EQ(qoaMain::instance()->currentPart, part);
  EXPECT_TRUE(g_boxes.empty());
}

// The main window's operation with an index outside the parts edits part 1,
// which becomes current; the conductor part is never edited.
TEST_F(PartSettingsTest, OutsideIndexEditsPartOne) {
  std::vector<std::string> captions;
  sudialog::DialogScript<qocGuiwPart> script(
      {[&](qocGuiwPart& d) { sudialog::clickOn(d, d.closeButton); }});
  qoaMain::instance()->setCurrentPart(score->getPart(3));
  EXPECT_FALSE(window->openPartSettings(99));
  EXPECT_EQ(script.caption, "パートの設定 - パート 1");
  EXPECT_EQ(qoaMain::instance()->currentPart, score->getPart(1));
  EXPECT_EQ(script.shown, 1);
}

}  // namespace partsettings
