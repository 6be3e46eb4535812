/*
 * Checks a label with a lamp at its left, whose brightness is a level and whose on/off state is
 * derived from that level. The label's own rules for text, margin and alignment still apply, but
 * in a box that begins to the right of the lamp. Recorded draw calls show the order of background,
 * lamp and text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoCtrlKindTestUtil.h"
#include "qoCtrlType2.h"

using namespace ctrlkind;

namespace {

typedef std::vector<std::string> Calls;

TEST(qoCtrlType2, IsALabelOfKind2AtLevelZero) {
  qoCtrlType2 l;
  EXPECT_EQ(l.kind, 2);
  EXPECT_EQ(l.alignment, 4);
  EXPECT_EQ(l.margin, 2);
  EXPECT_EQ(l.level(), 0.0);
  EXPECT_FALSE(l.state());
}

TEST(qoCtrlType2, StateIsTheLevelFromOneHalfUp) {
  qoCtrlType2 l;
  EXPECT_TRUE(l.setState(true));
  EXPECT_EQ(l.level(), 1.0);
  EXPECT_TRUE(l.state());
  // The state is not stored separately: setting a level changes what state() answers, and setState
  // writes 1.0 or 0.0 as the level.
  l.setLevel(0.49);
  EXPECT_FALSE(l.state());
  l.setLevel(0.5);
  EXPECT_TRUE(l.state());
  EXPECT_TRUE(l.setState(false));
  EXPECT_EQ(l.level(), 0.0);
}

TEST(qoCtrlType2, LampWidth) {
  DrawLog log;
  qoCtrlType2 l;
  EXPECT_EQ(l.lampWidth(&log), 14);
  l.setText("abc");
  // Three characters of 6 pixels plus 18; an empty text needs 14 in all.
  EXPECT_EQ(l.lampWidth(&log), 18 + 18);
}

TEST(qoCtrlType2, DrawsBackgroundLampAndTextAfterIt) {
  LookLog look;
  DrawLog log;
  qoCtrlType2 l;
  l.attachText(&look, "ab", 4);
  l.setLevel(0.75);
  EXPECT_TRUE(l.drawAt(&log, 10, 20, 100, 30));
  // The lamp sits 5 pixels in and 1 down, and is 4 wide. The text follows from the label box and
  // its margin of 2: 23 + 2 + (86 - 4 - 12) / 2 = 60.
  EXPECT_EQ(log.calls, (Calls{"fill 10 20 100 30 c1 0", "lamp 15 21 4 28 0.75 0",
                              // label box (23, 21, 86 x 28), centred
                              "text 60 29 'ab' c7"}));
}

TEST(qoCtrlType2, TransparentDisabledEmptyForm) {
  LookLog look;
  DrawLog log;
  qoCtrlType2 l;
  l.setOwner(&look);
  l.setOpaque(false);
  l.setDisabled(true);
  EXPECT_TRUE(l.drawAt(&log, 0, 0, 20, 10));
  // The last value of the lamp call carries the disabled flag. The lamp is drawn even at level 0.
  EXPECT_EQ(log.calls, (Calls{"lamp 5 1 4 8 0.00 1"}));
}

TEST(qoCtrlType2, DrawGoesThroughDrawInRectWithTheOwnRect) {
  LookLog look;
  DrawLog log;
  qoCtrlType2 l;
  l.setOwner(&look);
  l.setOpaque(false);
  l.setBounds(10, 20, 30, 12);
  EXPECT_TRUE(l.draw(&log, 4, 6));
  qoRect other;
  other.set(50, 60, 30, 12);
  EXPECT_TRUE(l.drawInRect(&log, 0, 0, other));
  // The first call uses the element's bounds less the offset, 10 - 4 + 5 = 11 and 20 - 6 + 1 = 15.
  // The second takes the rectangle passed in and ignores the bounds.
  EXPECT_EQ(log.calls, (Calls{"lamp 11 15 4 10 0.00 0", "lamp 55 61 4 10 0.00 0"}));
}

}  // namespace
