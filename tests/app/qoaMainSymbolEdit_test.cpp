// The symbol edit window as a user meets it, through the real objects: the
// application's first start, the main window with its first score, an item
// picked by a click in the score screen, and a click on one of the edit
// window's rows changing that item in the score.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "qoCell.h"
#include "qoaMain.h"
#include "qoaMainScoreScreenTest.h"
#include "qocBar.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemGrip.h"
#include "qocPageRenderer.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qowMain.h"

namespace symboledit {

using qoaMainHarness::pump;

class SymbolEditTest : public qoaMainScoreScreenTest {
protected:
  SymbolEditTest() : qoaMainScoreScreenTest("qoaMainSymbolEdit") {}
  // The screen point over the middle of an item's grid cell.
  POINT itemPoint(int part, int bar, const qocItem* item) {
    qowScreen& screen = window->screen;
    POINT p = {score->getBar(bar)->layoutXStart + item->startPos * font.unitWidth() +
                   font.unitWidth() / 2 - screen.hScroll.nPos,
               score->getPart(part)->staffTopA + item->startRow * font.unitHeight() +
                   font.unitHeight() / 2 - screen.vScroll.nPos};
    return p;
  }
  void clickScreen(POINT p) {
    HWND screen = window->screen.hwnd;
    SendMessageA(screen, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    SendMessageA(screen, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(screen, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    pump();
  }

};

// A breath mark placed in a bar is picked by a click in select mode; the
// symbol edit window shows its bracket check box, drawn, and a click on it
// puts the bracket on the score's own mark and redraws the score.
TEST_F(SymbolEditTest, AClickOnARowChangesThePickedItemInTheScore) {
  const int bar = firstOrdinaryBar();
  ASSERT_GT(bar, 0);
  std::unique_ptr<qocItem> made(qocItemFactory::instance()->createFromText("breath"));
  ASSERT_NE(made, nullptr);
  made->startPos = 4;
  made->startRow = 0;
  qocItem* breath = made.release();
  score->getPart(1)->bar(bar)->addItemSorted(breath);
  ASSERT_TRUE(qoaMain::instance()->relayoutScore());
  window->screen.updateScrollExtent();
  edit.setMode(0);
  edit.setMode(2);
  clickScreen(itemPoint(1, bar, breath));
  ASSERT_EQ(edit.picked.item, breath);

  qowItemEdit& editWindow = window->itemEditWindow;
  ASSERT_NE(editWindow.hwnd, nullptr);
  EXPECT_EQ(editWindow.list.item, breath);
  qoCell* box = editWindow.list.cellById(100);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->kind, 4);
  EXPECT_EQ(box->value(), 0);
  EXPECT_EQ(breath->param(1), 0);
  // The check box is drawn below the page tabs: its white box shows.
  editWindow.layout();
  int top = editWindow.listTop();
  EXPECT_GT(top, 0);
  EXPECT_EQ(editWindow.offscreen.getPixel(box->x + 2 + 6, top + box->y + box->height / 2),
            RGB(255, 255, 255));

  LPARAM at = MAKELPARAM(box->x + 6, top + box->y + box->height / 2);
  SendMessageA(editWindow.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(editWindow.hwnd, WM_LBUTTONUP, 0, at);
  pump();
  EXPECT_EQ(breath->param(1), 1);
  EXPECT_EQ(box->value(), 1);
  // The mark in the score is the one changed.
  qocPartBar* partBar = score->getPart(1)->bar(bar);
  bool found = false;
  for (int i = 0; i < partBar->items.count(); ++i)
    if (partBar->items.get(i) == breath) found = true;
  EXPECT_TRUE(found);
  // The tick is drawn in the box now.
  editWindow.layout();
  EXPECT_EQ(editWindow.offscreen.getPixel(box->x + 2 + 6, top + box->y + box->height / 2),
            RGB(0, 0, 0));

  // A second click takes the bracket off again.
  SendMessageA(editWindow.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(editWindow.hwnd, WM_LBUTTONUP, 0, at);
  pump();
  EXPECT_EQ(breath->param(1), 0);
}

}  // namespace symboledit
