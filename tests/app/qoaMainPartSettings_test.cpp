// The part settings dialog as a new user meets it, through the real
// objects: the application's first start against a copy of the staged
// tree, the main window with its first score, a double click on a part's
// header on the score screen, a name typed into the dialog and applied,
// and the document's mark in the window title.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../audio/suGuiwDialogTestUtil.h"
#include "qoaMain.h"
#include "qoaMainWindowTest.h"
#include "qocDrawFontBmp.h"
#include "qocGuiwPart.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qowMain.h"

namespace partsettings {

using qoaMainHarness::pump;
using qoaMainHarness::windowText;
using sudialog::textOf;

class PartSettingsTest : public qoaMainWindowTest {
protected:
  // Questions are answered "いいえ".
  PartSettingsTest() : qoaMainWindowTest("qoaMainPartSettings") { boxAnswer = IDNO; }
  // The screen's music font, as the program's entry gives it.
  void beforeStart() override {
    ASSERT_TRUE(musicFont.load((install + "\\system\\fonts").c_str()));
    edit.setMusicFont(&musicFont);
  }
  // The font goes before the editor that points at it.
  void TearDown() override {
    qoaMainWindowTest::TearDown();
    edit.setMusicFont(nullptr);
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
  qocDrawFontBmp musicFont;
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
  EXPECT_TRUE(boxes.empty());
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
