// The bracket and dynamics panels as a new user meets them, through the
// real objects: the application's first start against a copy of the staged
// tree, the main window with its first score, each panel opened by its menu
// command and edited with the pointer, and the document's mark in the
// window title. A part deleted while its dynamics panel is open takes the
// panel down with it, unasked and unwritten.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoaMain.h"
#include "qoaMainWindowTest.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qowMain.h"

namespace scorepanels {

using qoaMainHarness::pump;
using qoaMainHarness::windowText;

class ScorePanelsTest : public qoaMainWindowTest {
protected:
  ScorePanelsTest() : qoaMainWindowTest("qoaMainScorePanels") {}
  void closePanels() override {
    window->dynamicsPanel.forgetPart();
    window->bracketPanel.close();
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
  EXPECT_TRUE(boxes.empty());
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
  boxAnswer = IDCANCEL;
  command(5817);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_NE(dynamics.hwnd, nullptr);
  EXPECT_EQ(dynamics.working.softestVelocity, start + 10);
  boxAnswer = IDNO;
  command(5817);
  EXPECT_EQ(boxes.size(), 2u);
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
  EXPECT_TRUE(boxes.empty());
  // The panel opens again for a part still there.
  ASSERT_TRUE(window->showDynamics(1));
  EXPECT_EQ(dynamics.part, score->getPart(1));
  // A panel on another part stays when a part is deleted.
  command(6503, 2);
  EXPECT_NE(dynamics.hwnd, nullptr);
  EXPECT_EQ(dynamics.part, score->getPart(1));
}

}  // namespace scorepanels
