#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoCtrlKindTestUtil.h"
#include "qoCtrlType1.h"

using namespace ctrlkind;

namespace {

typedef std::vector<std::string> Calls;

TEST(qoCtrlType1, StartsAsCentredLabelWithMargin2) {
  qoCtrlType1 l;
  EXPECT_EQ(l.kind, 1);
  EXPECT_STREQ(l.text().text(), "");
  EXPECT_EQ(l.alignment, 4);
  EXPECT_EQ(l.margin, 2);
  EXPECT_FALSE(l.wrap);
}

TEST(qoCtrlType1, AttachTextSetsOwnerTextAndAlignment) {
  LookLog look;
  qoCtrlType1 l;
  EXPECT_TRUE(l.attachText(&look, "Tempo", 2));
  EXPECT_EQ(l.owner, &look);
  EXPECT_STREQ(l.text().text(), "Tempo");
  EXPECT_EQ(l.alignment, 2);
  EXPECT_TRUE(l.setWrap(true));
  EXPECT_TRUE(l.wrap);
}

// Text "abcd" (24 x 12) in the box (10, 20, 100 x 30): inset by 1, then
// the margin of 2 on each side gives the text box (13, 21, 94 x 28).
TEST(qoCtrlType1, AlignmentCodesPlaceTheText) {
  struct Case {
    int alignment;
    const char* text;
  } cases[] = {
      {1, "text 13 29 'abcd' c7"},
      {2, "text 83 29 'abcd' c7"},  // 13 + 94 - 24
      {4, "text 48 29 'abcd' c7"},  // 13 + (94 - 24) / 2
      {0, "text 13 21 'abcd' c7"},  // top left of the box
      {3, "text 13 21 'abcd' c7"},
  };
  LookLog look;
  // A new log and label for each case keep one case's calls out of the next; the look is only
  // shared as owner.
  for (const Case& c : cases) {
    DrawLog log;
    qoCtrlType1 l;
    l.attachText(&look, "abcd", c.alignment);
    EXPECT_TRUE(l.drawAt(&log, 10, 20, 100, 30));
    EXPECT_EQ(log.calls, (Calls{"fill 10 20 100 30 c1 0", c.text})) << c.alignment;
  }
}

TEST(qoCtrlType1, OddSpaceRoundsTowardZero) {
  // Text wider than the box: (8 - 24) / 2 = -8 and (5 - 12) / 2 = -3.
  LookLog look;
  DrawLog log;
  qoCtrlType1 l;
  l.attachText(&look, "abcd", 4);
  l.margin = 0;
  // drawLabel is called directly, so neither the background fill nor the 1-pixel inset of drawAt
  // applies. The negative offsets are kept rather than clamped to the box, and rounding down would
  // give -4 for -7 / 2 instead of -3.
  EXPECT_TRUE(l.drawLabel(&log, 0, 0, 8, 5));
  EXPECT_EQ(log.calls, (Calls{"text -8 -3 'abcd' c7"}));
}

TEST(qoCtrlType1, DisabledTransparentAndEmptyForms) {
  LookLog look;
  qoCtrlType1 l;
  l.attachText(&look, "ab", 1);
  {
    DrawLog log;
    l.setDisabled(true);
    l.setOpaque(false);
    EXPECT_TRUE(l.drawAt(&log, 0, 0, 40, 14));
    // Without the opaque flag the fill is dropped, and disabling changes the text colour from c7
    // to c8. The text starts at 0 + 1 + 2 = 3; its 12 pixels fill the inset height of 14 - 2, so y
    // stays at 1.
    EXPECT_EQ(log.calls, (Calls{"text 3 1 'ab' c8"}));
  }
  {
    DrawLog log;
    l.setDisabled(false);
    l.setOpaque(true);
    l.setText("");
    EXPECT_TRUE(l.drawAt(&log, 0, 0, 40, 14));
    EXPECT_EQ(log.calls, (Calls{"fill 0 0 40 14 c1 0"}));
  }
}

TEST(qoCtrlType1, WrapHandsTheWholeTextToDrawText) {
  LookLog look;
  DrawLog log;
  qoCtrlType1 l;
  l.attachText(&look, "a long line", 2);
  l.setWrap(true);
  EXPECT_TRUE(l.drawAt(&log, 0, 0, 50, 40));
  // The box handed over is already reduced by inset and margin: 50 - 2 - 4 = 44 wide and 40 - 2 =
  // 38 high.
  EXPECT_EQ(log.calls, (Calls{"fill 0 0 50 40 c1 0", "wrap 3 1 44 38 'a long line' c7 1 4"}));
}

TEST(qoCtrlType1, PreferredWidthAndAutoSize) {
  DrawLog log;
  qoCtrlType1 l;
  l.setText("abc");
  l.margin = 5;
  l.setBounds(7, 8, 1, 1);
  EXPECT_EQ(l.preferredWidth(&log), 18 + 10);
  EXPECT_TRUE(l.autoSize(&log));
  // autoSize replaces only the size, with the preferred width and the text height; the position 7,
  // 8 survives.
  EXPECT_TRUE(l.rect.equalsValues(7, 8, 28, 12));
}

TEST(qoCtrlType1, CopyFromTakesTheLabelFieldsOnly) {
  LookLog look;
  qoCtrlType1 a;
  a.attachText(&look, "x", 1);
  a.setWrap(true);
  a.margin = 9;
  a.setId(12);
  a.setDisabled(true);
  qoCtrlType1 b;
  EXPECT_TRUE(b.copyFrom(&a));
  EXPECT_STREQ(b.text().text(), "x");
  EXPECT_EQ(b.alignment, 1);
  EXPECT_TRUE(b.wrap);
  EXPECT_EQ(b.margin, 9);
  EXPECT_EQ(b.id(), 0);
  EXPECT_FALSE(b.disabled);
  // Identity and state belong to the target: id, disabled flag and owner keep their initial
  // values. A source of another kind, or null, is refused with false.
  EXPECT_EQ(b.owner, nullptr);
  qoCtrl plain;
  EXPECT_FALSE(b.copyFrom(&plain));
  EXPECT_FALSE(b.copyFrom(nullptr));
}

TEST(qoCtrlType1, WithoutOwnerDrawsNothing) {
  DrawLog log;
  qoCtrlType1 l;
  l.setText("a");
  EXPECT_FALSE(l.drawAt(&log, 0, 0, 10, 10));
  EXPECT_TRUE(log.calls.empty());
}

}  // namespace
