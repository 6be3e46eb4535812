/*
 * Checks a text field with a small drop arrow at its right, by comparing logged drawing calls with
 * expected lines. An owner supplies colours and the text fitter; setText stores the text whole,
 * while setTextFitted shortens it first to leave room for margin and arrow.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoCtrlKindTestUtil.h"
#include "qoCtrlType7.h"

using namespace ctrlkind;

namespace {

typedef std::vector<std::string> Calls;

TEST(qoCtrlType7, StartsWithMargin6) {
  qoCtrlType7 d;
  EXPECT_EQ(d.kind, 7);
  EXPECT_STREQ(d.text().text(), "");
  EXPECT_EQ(d.margin, 6);
}

// Text starts after the frame pixel and the margin, 10 + 1 + 6 = 17. The arrow tip is at 10 + 100
// - 11 = 99 and 20 + 28 / 2 + 2 = 36.
TEST(qoCtrlType7, DrawsFieldLeftAlignedTextAndArrow) {
  LookLog look;
  DrawLog log;
  qoCtrlType7 d;
  d.setOwner(&look);
  d.setText("abcd");
  d.setAlignment(2);  // not a setting of this kind
  EXPECT_TRUE(d.drawAt(&log, 10, 20, 100, 30));
  EXPECT_EQ(log.calls, (Calls{"fill 10 20 100 30 c21 0", "frame3d 10 20 100 30 1 C82829 780000",
                              "fill 11 21 98 2 910006 0", "fill 11 21 2 28 910006 0",
                              "text 17 29 'abcd' c22",
                              // tip at (x + w - 11, y + (h - 2) / 2 + 2)
                              "arrowV 99 36 4 c24"}));
}

TEST(qoCtrlType7, DisabledOrReadOnlyShowsNoArrow) {
  LookLog look;
  qoCtrlType7 d;
  d.setOwner(&look);
  d.setText("ab");
  {
    DrawLog log;
    d.setDisabled(true);
    EXPECT_TRUE(d.drawAt(&log, 0, 0, 40, 15));
    EXPECT_EQ(log.calls, (Calls{"fill 0 0 40 15 c1 0", "frame3d 0 0 40 15 1 C82829 780000",
                                "text 7 1 'ab' c8"}));
  }
  {
    DrawLog log;
    // Both flags suppress the arrow, so the first is cleared to show read-only alone: no fill, but
    // normal text colour 22.
    d.setDisabled(false);
    d.setReadOnly(true);
    EXPECT_TRUE(d.drawAt(&log, 0, 0, 40, 15));
    EXPECT_EQ(log.calls, (Calls{"frame3d 0 0 40 15 1 C82829 780000", "text 7 1 'ab' c22"}));
  }
}

TEST(qoCtrlType7, DrawLabelDrawsTheGivenText) {
  LookLog look;
  DrawLog log;
  qoCtrlType7 d;
  d.setOwner(&look);
  d.setText("own");
  // No frame is involved here, so the text starts at the bare margin, x 6 instead of 7.
  EXPECT_TRUE(d.drawLabel(&log, 0, 0, 80, 20, "given"));
  EXPECT_EQ(log.calls, (Calls{"text 6 4 'given' c22"}));
}

TEST(qoCtrlType7, SetTextFittedLeavesRoomForTheArrow) {
  FitterLog fitter;
  LookLog look;
  look.layout.metrics = &fitter;
  qoCtrlType7 d;
  d.setOwner(&look);
  d.setBounds(0, 0, 100, 20);
  EXPECT_TRUE(d.setTextFitted("abcdef"));
  EXPECT_EQ(fitter.widths, (std::vector<int>{100 - 12 - 8}));
  EXPECT_STREQ(d.text().text(), "abc");
  // Also keeps look from pointing at the fitter once the test ends.
  look.layout.metrics = nullptr;
  // Without a fitter the text is kept whole.
  EXPECT_TRUE(d.setTextFitted("abcdef"));
  EXPECT_STREQ(d.text().text(), "abcdef");
}

// The read-only flag stays behind, and a plain element of kind 0 is refused.
TEST(qoCtrlType7, CopyFromTakesTextAndMargin) {
  qoCtrlType7 a;
  a.setText("v");
  a.margin = 2;
  a.setReadOnly(true);
  qoCtrlType7 b;
  EXPECT_TRUE(b.copyFrom(&a));
  EXPECT_STREQ(b.text().text(), "v");
  EXPECT_EQ(b.margin, 2);
  EXPECT_FALSE(b.readOnly);
  qoCtrl plain;
  EXPECT_FALSE(b.copyFrom(&plain));
}

}  // namespace
