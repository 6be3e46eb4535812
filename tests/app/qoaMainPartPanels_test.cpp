// The part display panel and a part's variation panel as a new user meets
// them, through the real objects: the application's first start against a
// copy of the staged tree, the main window with its first score, the panel
// opened by its menu command or by the part, edited with the pointer, and
// the document's mark in the window title while the panel is still open.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoArea.h"
#include "qoaMain.h"
#include "qoaMainWindowTest.h"
#include "qocGuiwVarList.h"
#include "qocPart.h"
#include "qocPartNormal.h"
#include "qocVariation.h"
#include "qocScore.h"
#include "qowMain.h"

namespace partpanels {

using qoaMainHarness::pump;
using qoaMainHarness::windowText;

class PartPanelsTest : public qoaMainWindowTest {
protected:
  PartPanelsTest() : qoaMainWindowTest("qoaMainPartPanels") {}
  void closePanels() override { window->partShowPanel.close(); }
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
  EXPECT_TRUE(boxes.empty());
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
