#include <gtest/gtest.h>

#include "suGuiwInstPanel.h"

// The list keeps the offered height and never takes more than its column.
TEST(suGuiwInstPanel, LayoutFitsTheOfferedRectangleToItsColumn) {
  suGuiwInstPanel list;
  const struct {
    int width, height;
    int expectWidth;
  } cases[] = {{1000, 500, suGuiwInstPanel::kWidth}, {suGuiwInstPanel::kWidth, 300, suGuiwInstPanel::kWidth}, {100, 40, 100}};
  for (const auto& c : cases) {
    ASSERT_TRUE(list.setInnerRect(qoRect(0, 0, c.width, c.height)));
    ASSERT_TRUE(list.layoutInner());
    EXPECT_EQ(list.innerRect().width, c.expectWidth) << c.width;
    EXPECT_EQ(list.innerRect().height, c.height) << c.width;
  }
}
