// The part menu of the score screen and the part and bar commands of the
// symbol menu's part and bar entries as a user meets them, through the real
// objects: the application's first start against a copy of the staged
// tree, the main window with its first score and its own score screen, a
// right click sent to the screen as the system sends it, the popup menu
// and the bar-count dialog answered through their answerers.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoPopupMenu.h"
#include "qoaMain.h"
#include "qoaMainWindowTest.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocPart.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qowBarCount.h"
#include "qowMain.h"

namespace partmenu {

using qoaMainHarness::pump;
using qoaMainHarness::windowText;

// The popup menus shown (their item counts) and the command chosen.
std::vector<int> g_menus;
int g_menuChoice = 0;
int scriptMenu(HMENU menu, UINT, int, int, HWND) {
  g_menus.push_back(GetMenuItemCount(menu));
  return g_menuChoice;
}

class PartMenuTest : public qoaMainWindowTest {
protected:
  PartMenuTest() : qoaMainWindowTest("qoaMainPartMenu") {}
  void beforeStart() override {
    menuBefore = qoPopupMenuInstall(scriptMenu);
    menuInstalled = true;
    // The screen's music font, as the program entry gives it.
    ASSERT_TRUE(musicFont.load((install + "\\system\\fonts").c_str()));
    edit.setMusicFont(&musicFont);
  }
  // The font goes before the editor that points at it.
  void afterClose() override {
    if (menuInstalled) qoPopupMenuInstall(menuBefore);
    edit.setMusicFont(nullptr);
  }
  // The bar-count dialog gets barCountText typed and barCountAnswer;
  // others are cancelled.
  int onDialog(qoWinDialog* dialog) override {
    if (dynamic_cast<qowBarCount*>(dialog)) {
      ++barCountAsked;
      dialog->setItemText(qowBarCount::kCountId, barCountText.c_str());
      return barCountAnswer;
    }
    return qoaMainWindowTest::onDialog(dialog);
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
  qoPopupMenuFn menuBefore = nullptr;
  bool menuInstalled = false;
  std::string barCountText;
  int barCountAnswer = IDCANCEL;
  int barCountAsked = 0;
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
  EXPECT_TRUE(boxes.empty());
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
    if (made) { ASSERT_TRUE(qocPlayback::createGlobal()); }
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
  EXPECT_TRUE(boxes.empty());
}

// 12512 / 12513 ask the count in the bar-count dialog: the bars go in
// before or after the cursor's bar; a cancel inserts none.
TEST_F(PartMenuTest, InsertBarsAskTakesTheCountFromTheBarCountDialog) {
  window->screen.setScrollPos(0, 0);
  const int bars = score->bars.count();
  pointAtStaff(1, 2);
  ASSERT_EQ(edit.cursor.barIndex, 2);
  barCountText = "3";
  barCountAnswer = IDOK;
  EXPECT_TRUE(edit.commands.insertBarsAsk(edit.cursor.barIndex, 1));  // 12513
  EXPECT_EQ(barCountAsked, 1);
  EXPECT_EQ(score->bars.count(), bars + 3);
  EXPECT_TRUE(titleMarked());
  barCountAnswer = IDCANCEL;
  pointAtStaff(1, 2);
  EXPECT_FALSE(edit.commands.insertBarsAsk(edit.cursor.barIndex, 0));  // 12512
  EXPECT_EQ(barCountAsked, 2);
  EXPECT_EQ(score->bars.count(), bars + 3);
  barCountAnswer = IDOK;
  barCountText = "1";
  pointAtStaff(1, 2);
  EXPECT_TRUE(edit.commands.insertBarsAsk(edit.cursor.barIndex, 0));
  EXPECT_EQ(score->bars.count(), bars + 4);
  ASSERT_TRUE(edit.undoExec.undo());
  EXPECT_EQ(score->bars.count(), bars + 3);
}

}  // namespace partmenu
