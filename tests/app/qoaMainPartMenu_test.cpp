// The part menu of the score screen and the part and bar commands of the
// symbol menu's part and bar entries as a user meets them, through the real
// objects: the application's first start against a copy of the staged
// tree, the main window with its first score and its own score screen, a
// right click sent to the screen as the system sends it, the popup menu
// and the bar-count dialog answered through their answerers.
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
#include "qoPopupMenu.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaStartAsEntry.h"
#include "qoaTestFiles.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocFile.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPart.h"
#include "qocPerfBuilder.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qofSettingsWriter.h"
#include "qowBarCount.h"
#include "qowMain.h"
#include "suRack.h"

namespace partmenu {

std::vector<std::string> g_boxes;
int g_boxAnswer = IDOK;
int scriptBox(HWND__*, const char* text, const char*, unsigned) {
  g_boxes.push_back(text);
  return g_boxAnswer;
}
// The bar-count dialog gets this text typed and this answer; others are
// cancelled.
std::string g_barCountText;
int g_barCountAnswer = IDCANCEL;
int g_barCountAsked = 0;
int scriptDialog(qoWinDialog* dialog) {
  if (dynamic_cast<qowBarCount*>(dialog)) {
    ++g_barCountAsked;
    dialog->setItemText(qowBarCount::kCountId, g_barCountText.c_str());
    return g_barCountAnswer;
  }
  return IDCANCEL;
}
// The popup menus shown (their item counts) and the command chosen.
std::vector<int> g_menus;
int g_menuChoice = 0;
int scriptMenu(HMENU menu, UINT, int, int, HWND) {
  g_menus.push_back(GetMenuItemCount(menu));
  return g_menuChoice;
}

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

class PartMenuTest : public ::testing::Test {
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
    top = std::string(temp) + "qoaMainPartMenu-" + std::to_string(GetCurrentProcessId());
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
    menuBefore = qoPopupMenuInstall(scriptMenu);
    previousEdit = qocEditMgr::setInstance(&edit);
    // The screen's music font, as the program entry gives it.
    ASSERT_TRUE(musicFont.load((std::string(stageDir) + "\\system\\fonts").c_str()));
    edit.setMusicFont(&musicFont);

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
      window->destroyWindow();
    }
    qowMain::setInstance(nullptr);
    window.reset();
    qocEditMgr::setInstance(previousEdit);
    qoWinDialogAnswerInstall(dialogBefore);
    qoPopupMenuInstall(menuBefore);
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

  // Mouse messages to the main window's own score screen.
  void send(UINT message, WPARAM wParam, int x, int y) {
    SendMessageA(window->screen.hwnd, message, wParam, MAKELPARAM(x, y));
  }
  qocDrawFontBmp* font() { return qocEditMgr::instance()->musicFont; }
  // The window point in the header column beside the part's staff, above
  // its play switch.
  int headerY(int part) {
    return score->getPart(part)->staffTopA - 2 * font()->unitHeight() - window->screen.vScroll.nPos;
  }
  // The pointer on the part's staff in a bar, as a right click there
  // leaves it for the symbol menu's entries.
  void pointAtStaff(int part, int bar) {
    int x = score->getBar(bar)->layoutXStart + 2 * font()->unitWidth() - window->screen.hScroll.nPos;
    int y = score->getPart(part)->staffTopA - window->screen.vScroll.nPos;
    send(WM_MOUSEMOVE, 0, x, y);
  }
  bool titleMarked() { return endsWith(windowText(window->hwnd), " *"); }
  bool pasteGreyed() {
    qoaMain* app = qoaMain::instance();
    app->updatePaletteCommands();
    bool before = app->palette.isDisabled(4001, 12408);
    EXPECT_EQ(app->palette.isDisabled(4001, 12409), before);
    return before;
  }
  std::vector<std::string> partNames() {
    std::vector<std::string> names;
    for (int i = 1; i < score->parts.count(); ++i) {
      const qoStr& name = score->getPart(i)->name;
      names.push_back(name.text() ? name.text() : "");
    }
    return names;
  }

  qocDrawFontBmp musicFont;
  qocEditMgr edit;
  std::unique_ptr<qowMain> window;
  qocScore* score = nullptr;
  std::string top;
  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<waveFakeDevice> fakeWave;
  qoWinDialogAnswerFn dialogBefore = nullptr;
  qoPopupMenuFn menuBefore = nullptr;
  qocEditMgr* previousEdit = nullptr;
};

// A right click on a part's header in the main window's score screen opens
// the part menu; "全ミュート" turns every part's play switch off, the
// conductor part's left alone, and marks the document in the title;
// "全ミュート解除" turns them on again.
TEST_F(PartMenuTest, RightClickOnAPartHeaderOpensThePartMenuAndMutesAll) {
  window->screen.setScrollPos(0, 0);
  ASSERT_GE(score->parts.count(), 3);
  ASSERT_FALSE(titleMarked()) << windowText(window->hwnd);
  const bool conductor = score->getPart(0)->soundFlag();
  for (int choice : {209, 210}) {
    g_menus.clear();
    g_menuChoice = choice;
    send(WM_MOUSEMOVE, 0, 4, headerY(2));
    send(WM_RBUTTONDOWN, MK_RBUTTON, 4, headerY(2));
    send(WM_RBUTTONUP, 0, 4, headerY(2));
    pump();
    ASSERT_EQ(g_menus.size(), 1u) << choice;
    EXPECT_EQ(g_menus[0], 12) << choice;  // ten entries, two separators
    for (int i = 1; i < score->parts.count(); ++i)
      EXPECT_EQ(score->getPart(i)->soundFlag(), choice == 210) << choice << " " << i;
    EXPECT_EQ(score->getPart(0)->soundFlag(), conductor);
    EXPECT_TRUE(titleMarked()) << windowText(window->hwnd);
  }
  EXPECT_TRUE(g_boxes.empty());
}

// The symbol menu's part entries run with the cursor's part: duplicate
// (12404 / 12405), copy (12406), paste (12408 / 12409, greyed while nothing
// is copied or playback runs) and cut (12407), each undone in one step.
TEST_F(PartMenuTest, PartEntriesDuplicateCopyPasteAndCutTheCursorsPart) {
  window->screen.setScrollPos(0, 0);
  score->getPart(2)->name = "Flute";
  score->getPart(3)->name = "Horn";
  const int parts = score->parts.count();
  EXPECT_TRUE(pasteGreyed());
  pointAtStaff(2, 1);
  ASSERT_EQ(edit.cursor.partIndex, 2);
  qocScoreCommands& commands = edit.commands;

  ASSERT_TRUE(commands.duplicatePart(edit.cursor.partIndex, 1));  // 12405
  ASSERT_EQ(score->parts.count(), parts + 1);
  EXPECT_EQ(partNames()[1], "Flute");
  EXPECT_EQ(partNames()[2], "Flute");
  EXPECT_EQ(partNames()[3], "Horn");
  EXPECT_TRUE(titleMarked());
  ASSERT_TRUE(edit.undoExec.undo());
  EXPECT_EQ(score->parts.count(), parts);

  pointAtStaff(3, 1);
  ASSERT_EQ(edit.cursor.partIndex, 3);
  ASSERT_TRUE(commands.copyPart(edit.cursor.partIndex));  // 12406
  EXPECT_FALSE(pasteGreyed());
  pointAtStaff(1, 1);
  ASSERT_TRUE(commands.pastePart(edit.cursor.partIndex, 0));  // 12408
  ASSERT_EQ(score->parts.count(), parts + 1);
  EXPECT_EQ(partNames()[0], "Horn");
  EXPECT_FALSE(pasteGreyed());  // the copy stays for another paste
  {
    // While playback runs the paste entries are greyed.
    const bool made = !qocPlayback::instance();
    if (made) ASSERT_TRUE(qocPlayback::createGlobal());
    qocPlayback* playback = qocPlayback::instance();
    playback->playing = true;
    EXPECT_TRUE(pasteGreyed());
    playback->playing = false;
    EXPECT_FALSE(pasteGreyed());
    if (made) qocPlayback::destroyGlobal();
  }
  ASSERT_TRUE(edit.undoExec.undo());
  ASSERT_EQ(score->parts.count(), parts);

  pointAtStaff(2, 1);
  ASSERT_TRUE(commands.cutPart(edit.cursor.partIndex));  // 12407
  ASSERT_EQ(score->parts.count(), parts - 1);
  EXPECT_EQ(partNames()[1], "Horn");
  EXPECT_FALSE(pasteGreyed());  // the cut part is held
  pointAtStaff(2, 1);
  ASSERT_TRUE(commands.pastePart(edit.cursor.partIndex, 1));  // 12409
  EXPECT_EQ(partNames()[2], "Flute");
  ASSERT_EQ(score->parts.count(), parts);
  EXPECT_TRUE(g_boxes.empty());
}

// 12512 / 12513 ask the count in the bar-count dialog: the bars go in
// before or after the cursor's bar; a cancel inserts none.
TEST_F(PartMenuTest, InsertBarsAskTakesTheCountFromTheBarCountDialog) {
  window->screen.setScrollPos(0, 0);
  const int bars = score->bars.count();
  pointAtStaff(1, 2);
  ASSERT_EQ(edit.cursor.barIndex, 2);
  g_barCountText = "3";
  g_barCountAnswer = IDOK;
  EXPECT_TRUE(edit.commands.insertBarsAsk(edit.cursor.barIndex, 1));  // 12513
  EXPECT_EQ(g_barCountAsked, 1);
  EXPECT_EQ(score->bars.count(), bars + 3);
  EXPECT_TRUE(titleMarked());
  g_barCountAnswer = IDCANCEL;
  pointAtStaff(1, 2);
  EXPECT_FALSE(edit.commands.insertBarsAsk(edit.cursor.barIndex, 0));  // 12512
  EXPECT_EQ(g_barCountAsked, 2);
  EXPECT_EQ(score->bars.count(), bars + 3);
  g_barCountAnswer = IDOK;
  g_barCountText = "1";
  pointAtStaff(1, 2);
  EXPECT_TRUE(edit.commands.insertBarsAsk(edit.cursor.barIndex, 0));
  EXPECT_EQ(score->bars.count(), bars + 4);
  ASSERT_TRUE(edit.undoExec.undo());
  EXPECT_EQ(score->bars.count(), bars + 3);
}

}  // namespace partmenu
