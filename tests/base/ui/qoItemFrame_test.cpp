// The border item: its styles and widths, the inset current rectangle and
// what each style draws.
#include "qoItemFrame.h"

#include <gtest/gtest.h>

#include "qoFrameTestUtil.h"
#include "qoItemTestUtil.h"

using frametest::SkinScope;
using itemtest::CallLog;

namespace {

TEST(qoItemFrame, Defaults) {
  qoItemFrame frame;
  EXPECT_EQ(2, frame.kind);
  EXPECT_EQ(2, frame.style);
  EXPECT_EQ(1, frame.borderWidth);
}

TEST(qoItemFrame, StyleSetsTheBorderWidth) {
  // The width before differs from the expected one for the known styles, so the test sees that
  // setStyle really writes it.
  struct Case {
    int widthBefore, style, width;
  } cases[] = {
      {1, 0, 0}, {0, 1, 1}, {0, 2, 1},
      // Unknown styles keep whatever width the frame had.
      {0, 3, 0}, {1, 3, 1}, {5, -1, 5},
  };
  for (const Case& c : cases) {
    qoItemFrame frame;
    frame.borderWidth = c.widthBefore;
    EXPECT_TRUE(frame.setStyle(c.style));
    EXPECT_EQ(c.style, frame.style);
    EXPECT_EQ(c.width, frame.borderWidth) << c.widthBefore << " " << c.style;
  }
}

// The border is taken off on both sides: with a width of 1, x goes from 10 to 11 and the width
// from 100 to 98. After a change of style the test calls applyRect again before it reads the
// rectangle.
TEST(qoItemFrame, CurrentRectangleIsInsetByTheBorder) {
  qoItemFrame frame;
  frame.requestedPos.set(10, 20);
  frame.requestedSize.set(100, 50);
  frame.applyRect();
  EXPECT_EQ(11, frame.pos.x);
  EXPECT_EQ(21, frame.pos.y);
  EXPECT_EQ(98, frame.size.width);
  EXPECT_EQ(48, frame.size.height);

  frame.setStyle(0);
  frame.applyRect();
  EXPECT_EQ(10, frame.pos.x);
  EXPECT_EQ(100, frame.size.width);
}

TEST(qoItemFrame, EachStyleDrawsItsBorderOnTheRequestedRectangle) {
  SkinScope skin;
  qoItemFrame frame;
  frame.requestedPos.set(30, 40);
  frame.requestedSize.set(60, 20);
  // The default border of 1 insets the current rectangle here, yet the drawings below must cover
  // the full 60 x 20.
  frame.applyRect();

  CallLog sunken(200, 200);
  frame.setStyle(1);
  EXPECT_TRUE(frame.draw(sunken, 10, 5));
  std::vector<std::string> one = {"sunkenBorderColours 20 35 60 20 0xF0F0F0 0xA0A0A0 0xFFFFFF"};
  EXPECT_EQ(one, sunken.log);

  CallLog framed(200, 200);
  frame.setStyle(2);
  EXPECT_TRUE(frame.draw(framed, 10, 5));
  // The same two colours as in style 1, but in the reverse order.
  std::vector<std::string> two = {"frame3dColours 20 35 60 20 1 0xFFFFFF 0xA0A0A0"};
  EXPECT_EQ(two, framed.log);

  for (int style : {0, 3}) {
    CallLog none(200, 200);
    frame.setStyle(style);
    // Drawing reports success even for styles that draw nothing.
    EXPECT_TRUE(frame.draw(none, 0, 0));
    EXPECT_TRUE(none.log.empty()) << style;
  }
}

}  // namespace
