// The title settings dialog's least shape: opening copies the block and
// selects the title row, the row tabs choose the current row, an edit
// enables "反映", and "反映" posts 5456 to the owner and clears the flag.
#include <gtest/gtest.h>
#include <windows.h>

#include "qoWin.h"
#include "qocGuiwTitle.h"
#include "qocTitleText.h"

namespace {

TEST(qocGuiwTitle, OpenCopiesTheBlockAndSelectsTheTitleRow) {
  qocTitleBlock block;
  block.setDefaults();
  block.name = "default";
  qocGuiwTitle panel;
  panel.markModified();
  ASSERT_TRUE(panel.open(nullptr, nullptr, block));
  EXPECT_FALSE(panel.modified);
  EXPECT_STREQ("default", panel.workingBlock.name.text());
  EXPECT_EQ(block.rightRow.count(), panel.workingBlock.rightRow.count());
  EXPECT_EQ(&panel.workingBlock.titleRow, panel.currentRow());
  // A copy: the given block is left alone by edits.
  panel.workingBlock.titleRow.append(new qocTitleText("x", nullptr));
  EXPECT_NE(block.titleRow.count(), panel.workingBlock.titleRow.count());

  const struct {
    int tab;
    qocTitleRow* row;
  } rows[] = {{qocGuiwTitle::kLeftTabId, &panel.workingBlock.leftRow},
              {qocGuiwTitle::kCentreTabId, &panel.workingBlock.centreRow},
              {qocGuiwTitle::kRightTabId, &panel.workingBlock.rightRow},
              {qocGuiwTitle::kTitleTabId, &panel.workingBlock.titleRow}};
  for (const auto& r : rows) {
    EXPECT_TRUE(panel.onControlCommand(r.tab, 0));
    EXPECT_EQ(r.row, panel.currentRow());
  }
  EXPECT_FALSE(panel.selectRow(5464));
  EXPECT_FALSE(panel.onControlCommand(5466, 0));
}

TEST(qocGuiwTitle, ApplyPostsToTheOwnerAndClearsModified) {
  qoWin owner;
  owner.className = "qocGuiwTitleTestOwner";
  owner.style = WS_OVERLAPPEDWINDOW;
  ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  qocTitleBlock block;
  qocGuiwTitle panel;
  panel.open(nullptr, &owner, block);
  panel.markModified();
  EXPECT_TRUE(panel.modified);
  EXPECT_EQ(0, panel.workingBlock.name.length());  // the user's own block now
  EXPECT_TRUE(panel.onControlCommand(qocGuiwTitle::kApplyId, 0));
  EXPECT_FALSE(panel.modified);
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, owner.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ((WPARAM)qocGuiwTitle::kApplyId, msg.wParam);
  EXPECT_FALSE(PeekMessageA(&msg, owner.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  owner.destroyWindow();
}

}  // namespace
