/*
 * Checks the spacing values of a panel layout, the row arithmetic built on them and the font
 * metrics it carries. The fields are public and may be changed at will; the row methods read them
 * at the time of the call, and reset brings back the defaults along with a zero user value.
 */
#include <gtest/gtest.h>

#include "qoFontMetrics.h"
#include "qoPanelLayout.h"

namespace {

// Shared by the tests for a new layout and for reset, so both have to agree on the same defaults.
void expectDefaults(const qoPanelLayout& l) {
  EXPECT_EQ(l.cellGap, 4);
  EXPECT_EQ(l.valueA, 30);
  EXPECT_EQ(l.valueB, 30);
  EXPECT_EQ(l.valueC, 22);
  EXPECT_EQ(l.rowHeight, 20);
  EXPECT_EQ(l.rowGap, 4);
  EXPECT_EQ(l.valueD, 36);
  EXPECT_EQ(l.rowPitch, 24);
  EXPECT_EQ(l.valueE, 40);
  EXPECT_EQ(l.valueF, 20);
}

TEST(qoPanelLayout, NewLayoutHasTheDefaultMetrics) {
  qoPanelLayout l;
  expectDefaults(l);
  EXPECT_EQ(l.userValue(), 0);
}

// The text font is the panel face at 10 points, measured once.
TEST(qoPanelLayout, FontMetricsAreThePanelFaceAtTenPoints) {
  qoPanelLayout l;
  ASSERT_NE(l.metrics, nullptr);
  qoFontMetrics expected;
  expected.measureFaceAtUnitScale("ＭＳ Ｐゴシック", 10);
  const char* text = "Volume 音量 あいう";
  // Without this check, two fonts that both failed to measure could pass as equal.
  EXPECT_GT(l.metrics->textWidth(text), 0);
  EXPECT_EQ(l.metrics->textWidth(text), expected.textWidth(text));
  EXPECT_EQ(l.metrics->kanjiWidth, expected.kanjiWidth);
  EXPECT_EQ(l.metrics->fitText(text, 40), expected.fitText(text, 40));
}

TEST(qoPanelLayout, RowsHeightAndNextRow) {
  struct Case {
    int n, height;
  };
  const Case heights[] = {{0, 4}, {1, 28}, {3, 76}, {10, 244}, {-1, -20}};
  qoPanelLayout l;
  // The height is n * rowPitch + 2 * cellGap - rowGap: three rows give 72 + 8 - 4 = 76. The
  // formula is not cut off at zero, hence -20 for -1.
  for (const Case& c : heights) EXPECT_EQ(l.rowsHeight(c.n), c.height) << c.n;
  EXPECT_EQ(l.nextRow(100), 124);
  EXPECT_EQ(l.nextRow(-24), 0);
  // Both follow the fields a panel style may change.
  l.rowPitch = 30;
  l.cellGap = 2;
  l.rowGap = 6;
  EXPECT_EQ(l.rowsHeight(3), 3 * 30 + 2 * 2 - 6);
  EXPECT_EQ(l.nextRow(100), 130);
}

TEST(qoPanelLayout, UserValueIsKeptUntilReset) {
  qoPanelLayout l;
  EXPECT_EQ(l.setUserValue(-7), -7);
  EXPECT_EQ(l.userValue(), -7);
  EXPECT_EQ(l.setUserValue(12), 12);
  EXPECT_EQ(l.userValue(), 12);
  l.cellGap = 9;
  l.rowPitch = 1;
  l.valueE = 0;
  EXPECT_TRUE(l.reset());
  expectDefaults(l);
  EXPECT_EQ(l.userValue(), 0);
}

}  // namespace
