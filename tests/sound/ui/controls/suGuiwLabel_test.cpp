/*
 * Checks a text label through the calls it makes on a recording surface and through its fields.
 * The drawing tests set an owner and bounds first, then compare logged strings, so call order and
 * exact numbers both count. Sizing and copying run without an owner.
 */
#include "suGuiwLabel.h"

#include <gtest/gtest.h>

#include "suControlTestUtil.h"
#include "suGuiwImage.h"

namespace {

using namespace sucontrols;

bool hasCallStarting(const DrawLog& log, const std::string& start) {
  for (const std::string& call : log.calls)
    if (call.compare(0, start.size(), start) == 0) return true;
  return false;
}

TEST(suGuiwLabel, EmptyTextDrawsOnlyTheFrameOverTheFace) {
  LookLog look;
  DrawLog log;
  suGuiwLabel label;
  label.setOwner(&look);
  label.setBounds(10, 20, 80, 22);
  EXPECT_TRUE(label.draw(&log, 0, 0));
  // Face fill (colour 21, field 26), the frame around the background's
  // shades, the inner shadow; no text.
  ASSERT_FALSE(log.calls.empty());
  EXPECT_EQ(log.calls[0], "fill 10 20 80 22 c21 0");
  EXPECT_TRUE(hasCallStarting(log, "frame3d 10 20 80 22 1"));
  EXPECT_FALSE(hasCallStarting(log, "wrap"));
}

TEST(suGuiwLabel, TextSitsInsideTheMarginsInTheLabelOrDisabledColour) {
  LookLog look;
  suGuiwLabel label;
  label.setOwner(&look);
  label.setText("音量");
  label.setBounds(10, 20, 80, 22);
  struct Case {
    bool disabled, opaque;
    const char* colour;
  };
  for (const Case& c : {Case{false, true, "c22"}, Case{true, true, "c8"}, Case{false, false, "c22"}}) {
    DrawLog log;
    label.setDisabled(c.disabled);
    label.setOpaque(c.opaque);
    label.draw(&log, 4, 6);
    ASSERT_FALSE(log.calls.empty());
    // The origin is subtracted and the text box is inset 5 at the sides, 3 above and below: x = 10
    // - 4 + 5 = 11, y = 20 - 6 + 3 = 17, size 80 - 10 by 22 - 6. Text comes last, over any
    // background.
    EXPECT_EQ(log.calls.back(), std::string("wrap 11 17 70 16 '音量' ") + c.colour + " 1 4");
    // Not opaque: only the text.
    EXPECT_EQ(log.calls.size() == 1, !c.opaque);
  }
}

TEST(suGuiwLabel, FitToContentAddsTheMarginsToTheTextWidth) {
  DrawLog log;  // 6 x 12 pixels a byte
  suGuiwLabel label;
  label.setText("abc");
  label.setBounds(5, 5, 100, 30);
  EXPECT_TRUE(label.autoSize(&log));
  // Three bytes of 6 pixels plus 8 for the margins; the height drops from 30 to the bare text
  // height.
  EXPECT_EQ(label.rect.width, 18 + 8);
  EXPECT_EQ(label.rect.height, 12);
  EXPECT_EQ(label.rect.x, 5);
}

TEST(suGuiwLabel, CopyTakesTextAndMarginFromALabelOnly) {
  suGuiwLabel source, copy;
  source.setText("Hz");
  source.margin = 9;
  source.setId(4);
  EXPECT_TRUE(copy.copyFrom(&source));
  EXPECT_EQ(std::string(copy.text().text()), "Hz");
  EXPECT_EQ(copy.margin, 9);
  // The source's id 4 is not taken over.
  EXPECT_EQ(copy.id(), 0);
  suGuiwImage picture;
  EXPECT_FALSE(copy.copyFrom(&picture));
}

}  // namespace
