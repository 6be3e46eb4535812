// The right-click symbol menu as a new user meets it, through the real
// objects: the application's first start against a copy of the staged
// tree (which builds the palette), the main window with its first score,
// a right press on a staff of the score screen, the bar and its sheet as
// the capture delivers the pointer to them, and the entries carried out on
// the score.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "qoaMain.h"
#include "qoaMainScoreScreenTest.h"
#include "qocBar.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocItemGrip.h"
#include "qocItemNote.h"
#include "qocMainSw.h"
#include "qocMenu.h"
#include "qocPageRenderer.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qowMain.h"
#include "qowMenu.h"
#include "qowMenuDropDown.h"

namespace symbolmenu {

using qoaMainHarness::pump;

class SymbolMenuTest : public qoaMainScoreScreenTest {
protected:
  SymbolMenuTest() : qoaMainScoreScreenTest("qoaMainSymbolMenu") {}

  // The screen point over row 2 of the part's staff, 10 units into the bar.
  POINT staffPoint(int part, int bar) {
    qocDrawFontBmp* font = edit.musicFont;
    qowScreen& screen = window->screen;
    POINT p = {score->getBar(bar)->layoutXStart + 10 * font->unitWidth() - screen.hScroll.nPos,
               score->getPart(part)->staffTopA + 2 * font->unitHeight() - screen.vScroll.nPos};
    return p;
  }
  // A right press there, as the system sends it.
  void rightPress(POINT p) {
    HWND screen = window->screen.hwnd;
    SendMessageA(screen, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    SendMessageA(screen, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
  }
  // Messages the capture sends to the bar, in bar coordinates.
  void toBar(UINT message, POINT p) {
    SendMessageA(qoaMain::instance()->symbolMenu->hwnd, message, 0, MAKELPARAM(p.x, p.y));
  }
  POINT iconPoint(int category) {
    qocMenu& palette = qoaMain::instance()->palette;
    int k = 0;
    while (k < palette.categories.count() && palette.categories.get(k)->id != category) ++k;
    POINT p = {8 + k * palette.root.cellSize.width + palette.root.cellSize.width / 2,
               palette.barHeight() / 2};
    return p;
  }
  POINT cellPoint(int column, int row) {
    qoaMain* app = qoaMain::instance();
    qocMenuNode* node = app->symbolMenu->openNode;
    qoPoint sheetAt = app->symbolDropDown->position(), barAt = app->symbolMenu->position();
    POINT p = {sheetAt.x - barAt.x + 4 + column * node->cellSize.width + node->cellSize.width / 2,
               sheetAt.y - barAt.y + 4 + row * node->cellSize.height + node->cellSize.height / 2};
    return p;
  }
  // Right press on the staff, over the category, over the cell, release.
  void choose(POINT staff, int category, int column, int row) {
    rightPress(staff);
    ASSERT_NE(qoaMain::instance()->symbolMenu, nullptr);
    ASSERT_NE(qoaMain::instance()->symbolMenu->hwnd, nullptr);
    toBar(WM_MOUSEMOVE, iconPoint(category));
    ASSERT_NE(qoaMain::instance()->symbolMenu->openNode, nullptr);
    POINT cell = cellPoint(column, row);
    toBar(WM_MOUSEMOVE, cell);
    toBar(WM_RBUTTONUP, cell);
  }
  std::string statusText() {
    char text[256] = {0};
    SendMessageA(window->status.hwnd(), SB_GETTEXTA, 0, (LPARAM)text);
    return text;
  }

};

// A right press on a staff opens the bar with the capture; the pointer over
// the notes' icon drops their sheet and names it; a release over the
// sixteenth note makes it the input item, and a left click then drops it
// in the bar. A quick right click opens and closes the bar.
TEST_F(SymbolMenuTest, ARightPressOpensTheMenuAndAReleaseChoosesTheNote) {
  qoaMain* app = qoaMain::instance();
  ASSERT_EQ(app->palette.categories.count(), 27);
  const int bar = firstOrdinaryBar();
  ASSERT_GT(bar, 0);
  POINT staff = staffPoint(1, bar);

  qocItem* before = edit.inputItem();
  rightPress(staff);
  ASSERT_NE(app->symbolMenu, nullptr);
  HWND opened = app->symbolMenu->hwnd;
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(IsWindowVisible(opened));
  EXPECT_EQ(GetCapture(), opened);
  toBar(WM_RBUTTONUP, POINT{0, 0});
  EXPECT_FALSE(IsWindow(opened));
  EXPECT_EQ(edit.inputItem(), before);

  rightPress(staff);
  toBar(WM_MOUSEMOVE, iconPoint(3101));
  ASSERT_NE(app->symbolDropDown, nullptr);
  EXPECT_TRUE(IsWindowVisible(app->symbolDropDown->hwnd));
  EXPECT_EQ(statusText(), "音符");
  POINT cell = cellPoint(0, 4);
  toBar(WM_MOUSEMOVE, cell);
  EXPECT_EQ(app->palette.hoverCell, 4);
  toBar(WM_RBUTTONUP, cell);
  EXPECT_EQ(app->symbolMenu->hwnd, nullptr);
  EXPECT_FALSE(IsWindowVisible(app->symbolDropDown->hwnd));
  EXPECT_EQ(statusText(), "");
  qocItemNote* note = dynamic_cast<qocItemNote*>(edit.inputItem());
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->len, 16);

  const int items = score->getPart(1)->bar(bar)->items.count();
  HWND screen = window->screen.hwnd;
  SendMessageA(screen, WM_MOUSEMOVE, 0, MAKELPARAM(staff.x, staff.y));
  SendMessageA(screen, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(staff.x, staff.y));
  SendMessageA(screen, WM_LBUTTONUP, 0, MAKELPARAM(staff.x, staff.y));
  pump();
  EXPECT_EQ(score->getPart(1)->bar(bar)->items.count(), items + 1);
  EXPECT_EQ(score->modified, 1);
}

// The edit-tool entry of the time signatures switches main switch 6 on;
// the part menu's delete entry, chosen on part 2's staff, deletes that
// part once the menu has closed and the posted command has run.
TEST_F(SymbolMenuTest, EntriesSwitchTheEditToolAndDeleteTheClickedPart) {
  const int bar = firstOrdinaryBar();
  ASSERT_FALSE(qocMainSw::instance()->isOn(6));
  choose(staffPoint(1, bar), 3001, 0, 2);  // 4/4 with the edit tool
  ASSERT_NE(edit.inputItem(), nullptr);
  EXPECT_EQ(edit.inputItem()->typeCode, 6);
  EXPECT_TRUE(qocMainSw::instance()->isOn(6));
  pump();

  const int parts = score->parts.count();
  ASSERT_GE(parts, 3);
  qocPart* doomed = score->getPart(2);
  choose(staffPoint(2, bar), 4001, 1, 4);
  EXPECT_EQ(score->parts.count(), parts);  // posted, not yet run
  pump();
  ASSERT_EQ(score->parts.count(), parts - 1);
  for (int i = 0; i < score->parts.count(); ++i) EXPECT_NE(score->getPart(i), doomed);
  EXPECT_TRUE(boxes.empty());
}

}  // namespace symbolmenu
