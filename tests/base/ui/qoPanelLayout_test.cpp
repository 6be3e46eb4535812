/*
 * Checks the panel layout's metrics, its row arithmetic and the placement calls that set an
 * element's bounds and answer where the next one goes. BoundsProbe stands in for a real element
 * and keeps the last rectangle it was given. Horizontal placements answer an x, while placePairRow
 * and nextRow answer a y, so a caller can chain the results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qoCtrl.h"
#include "qoFontMetrics.h"
#include "qoPanelLayout.h"

namespace {

// Both the constructor test and the reset test use this list, so the two states are held to the
// same values. rowPitch is stored on its own; here it equals rowHeight plus rowGap, 20 + 4.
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
  // The expected widths are measured on the same machine, so no pixel counts depend on its fonts.
  expected.measureFaceAtUnitScale("ＭＳ Ｐゴシック", 10);
  const char* text = "Volume 音量 あいう";
  // Without this, two metrics that both answered 0 would pass as equal.
  EXPECT_GT(l.metrics->textWidth(text), 0);
  EXPECT_EQ(l.metrics->textWidth(text), expected.textWidth(text));
  EXPECT_EQ(l.metrics->kanjiWidth, expected.kanjiWidth);
  EXPECT_EQ(l.metrics->fitText(text, 40), expected.fitText(text, 40));
}

TEST(qoPanelLayout, RowsHeightAndNextRow) {
  struct Case {
    int n, height;
  };
  // The height is n * rowPitch + 2 * cellGap - rowGap, so 3 rows give 72 + 8 - 4 = 76. A negative
  // n is not clamped: -24 + 4 = -20.
  const Case heights[] = {{0, 4}, {1, 28}, {3, 76}, {10, 244}, {-1, -20}};
  qoPanelLayout l;
  for (const Case& c : heights) EXPECT_EQ(l.rowsHeight(c.n), c.height) << c.n;
  EXPECT_EQ(l.nextRow(100), 124);
  EXPECT_EQ(l.nextRow(-24), 0);
  // Both follow the fields a panel style may change.
  l.rowPitch = 30;
  l.cellGap = 2;
  l.rowGap = 6;
  // rowHeight is still 20 here and plays no part; the stored pitch of 30 counts.
  EXPECT_EQ(l.rowsHeight(3), 3 * 30 + 2 * 2 - 6);
  EXPECT_EQ(l.nextRow(100), 130);
}

TEST(qoPanelLayout, UserValueIsKeptUntilReset) {
  qoPanelLayout l;
  EXPECT_EQ(l.setUserValue(-7), -7);
  EXPECT_EQ(l.userValue(), -7);
  EXPECT_EQ(l.setUserValue(12), 12);
  EXPECT_EQ(l.userValue(), 12);
  // Moves a few fields off their defaults so that reset has something to restore.
  l.cellGap = 9;
  l.rowPitch = 1;
  l.valueE = 0;
  EXPECT_TRUE(l.reset());
  expectDefaults(l);
  EXPECT_EQ(l.userValue(), 0);
}

// Records the bounds it is given, then keeps them as any element does.
class BoundsProbe : public qoCtrl {
public:
  bool setBounds(int x, int y, int w, int h) override {
    got = {x, y, w, h};
    ++calls;
    return qoCtrl::setBounds(x, y, w, h);
  }
  // Holds only the latest rectangle, while calls counts every one.
  std::vector<int> got;
  int calls = 0;
};

TEST(qoPanelLayout, PlacementsSetTheBoundsAndAnswerTheNextX) {
  qoPanelLayout l;
  BoundsProbe a, b;
  // Answers x + width, 10 + 50, and takes the height from rowHeight.
  EXPECT_EQ(l.placeCell(10, 5, &a, 50), 60);
  EXPECT_EQ(a.got, (std::vector<int>{10, 5, 50, 20}));
  // Same bounds, but cellGap is added to the answer: 60 + 4.
  EXPECT_EQ(l.placeCellGap(10, 5, &a, 50), 64);
  EXPECT_EQ(a.got, (std::vector<int>{10, 5, 50, 20}));
  EXPECT_EQ(l.placeCell2(7, 3, &a, 8), 15);
  EXPECT_EQ(a.got, (std::vector<int>{7, 3, 8, 20}));
  // Here x is the right edge: the cell starts at 200 - 40 = 160, and the answer lies one gap
  // further left.
  EXPECT_EQ(l.placeCellLeft(200, 5, &a, 40), 156);
  EXPECT_EQ(a.got, (std::vector<int>{160, 5, 40, 20}));
  // The first element gets a fixed 16 pixels and the second follows at 26; the answer has no gap.
  EXPECT_EQ(l.placeIconCell(10, 5, &a, &b, 30), 56);
  EXPECT_EQ(a.got, (std::vector<int>{10, 5, 16, 20}));
  EXPECT_EQ(b.got, (std::vector<int>{26, 5, 30, 20}));
  // The second element is 24 wide behind the first, and the gap is added: 10 + 30 + 24 + 4 = 68.
  EXPECT_EQ(l.placeCellButton(10, 5, &a, &b, 30), 68);
  EXPECT_EQ(a.got, (std::vector<int>{10, 5, 30, 20}));
  EXPECT_EQ(b.got, (std::vector<int>{40, 5, 24, 20}));
  EXPECT_EQ(l.placePair(10, 5, 50, 30, &a, &b), 94);
  EXPECT_EQ(a.got, (std::vector<int>{10, 5, 50, 20}));
  EXPECT_EQ(b.got, (std::vector<int>{60, 5, 30, 20}));
}

TEST(qoPanelLayout, PairRowPlacesWhatIsGivenAndAnswersTheNextRow) {
  qoPanelLayout l;
  BoundsProbe a, b;
  EXPECT_EQ(l.placePairRow(10, 5, 50, 30, &a, &b), 29);
  EXPECT_EQ(a.got, (std::vector<int>{10, 5, 50, 20}));
  EXPECT_EQ(b.got, (std::vector<int>{60, 5, 30, 20}));
  // A null element still takes up its width, so b stays at x 50.
  EXPECT_EQ(l.placePairRow(0, 29, 50, 30, nullptr, &b), 53);
  EXPECT_EQ(b.got, (std::vector<int>{50, 29, 30, 20}));
  EXPECT_EQ(l.placePairRow(0, 53, 50, 30, &a, nullptr), 77);
  EXPECT_EQ(l.placePairRow(0, 77, 50, 30, nullptr, nullptr), 101);
  // a was placed by the first and third calls, b by the first and second.
  EXPECT_EQ(a.calls, 2);
  EXPECT_EQ(b.calls, 2);
}

TEST(qoPanelLayout, PlacementsFollowTheRowHeightAndGap) {
  qoPanelLayout l;
  l.rowHeight = 18;
  l.cellGap = 6;
  BoundsProbe a;
  EXPECT_EQ(l.placeCellGap(0, 0, &a, 10), 16);
  EXPECT_EQ(a.got, (std::vector<int>{0, 0, 10, 18}));
  EXPECT_EQ(l.placeCellLeft(100, 0, &a, 10), 84);
}

}  // namespace
