#include <gtest/gtest.h>

#include "qoWinCellList.h"

namespace {

TEST(qoWinCellList, SelectsTabsByCode) {
  qoWinCellList window;
  EXPECT_EQ(window.selectedTabCode(), -1);
  EXPECT_EQ(window.selectTabCode(3), -1);  // no tabs
  window.addTab(1);
  window.addTab(4);
  window.addTab(4);
  EXPECT_EQ(window.tabCount(), 3);
  EXPECT_EQ(window.selectTabCode(4), 4);
  EXPECT_EQ(window.selectedTab, 1);  // the first tab with the code
  EXPECT_EQ(window.selectTabCode(9), 1);
  EXPECT_EQ(window.selectedTab, 0);
}

TEST(qoWinCellList, ClampsTheSelection) {
  struct {
    int tabs, selected, clamped;
  } cases[] = {{3, 5, 2}, {3, -2, 0}, {0, 4, 0}, {2, 1, 1}};
  for (const auto& c : cases) {
    qoWinCellList window;
    for (int i = 0; i < c.tabs; ++i) window.addTab(i);
    window.selectedTab = c.selected;
    EXPECT_TRUE(window.clampSelectedTab());
    EXPECT_EQ(window.selectedTab, c.clamped) << c.tabs << " " << c.selected;
  }
}

TEST(qoWinCellList, PostsNothingWithoutAParent) {
  qoWinCellList window;
  EXPECT_FALSE(window.postCommandToParent());
}

}  // namespace
