/*
 * Checks the box, alignment and item ownership of drawing records, then the bar range and look-ups
 * of the records that refer to the score. A marker item stands in for real drawing and logs the
 * origin it receives. The later tests share a global score of four bars and one part, created
 * before and destroyed after each test.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "imgItem.h"
#include "imgMusicGlyph.h"
#include "qocBar.h"
#include "qocDrawParams.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocScore.h"

namespace {

// Remembers the origin it was drawn at and counts its deletion.
class OriginMark : public imgItem {
public:
  OriginMark(std::vector<std::pair<int, int>>* log, int* deleted) : log(log), deleted(deleted) {}
  ~OriginMark() override { ++*deleted; }
  bool draw(qoDraw*, int x, int y, qocDrawFontBmp*, imgData&) override {
    log->push_back({x, y});
    return true;
  }
  std::vector<std::pair<int, int>>* log;
  int* deleted;
};

TEST(imgData, BoxAlwaysHoldsTheOrigin) {
  imgData d;
  EXPECT_EQ(d.width, 0);
  d.extendBox(10, 20);
  EXPECT_EQ(d.leftExtent, 0);
  EXPECT_EQ(d.rightExtent, 10);
  EXPECT_EQ(d.bottomExtent, 20);
  EXPECT_EQ(d.width, 10);
  EXPECT_EQ(d.height, 20);
  // Extents are distances from the origin, so -5 is stored as 5 and the width is 5 + 4 = 9.
  imgData e;
  e.extendBox(-5, -3);
  e.extendBox(4, 6);
  EXPECT_EQ(e.leftExtent, 5);
  EXPECT_EQ(e.topExtent, 3);
  EXPECT_EQ(e.width, 9);
  EXPECT_EQ(e.height, 9);
}

TEST(imgData, AlignmentPlacesTheOrigin) {
  const struct {
    int h, v, x, y;
  } cases[] = {{12, 12, 100, 50}, {1, 5, 105, 53}, {2, 6, 100 - 4, 50 - 6}, {4, 4, 100 - 4 + 5, 50 - 4 + 3}, {99, 99, 105, 53}};
  for (const auto& c : cases) {
    std::vector<std::pair<int, int>> log;
    int deleted = 0;
    imgMusicGlyph g;
    g.extendBox(-5, -3);
    g.extendBox(4, 6);
    g.items.append(new OriginMark(&log, &deleted));
    // Null for the surface and font works here because the marker uses neither.
    EXPECT_TRUE(g.drawAligned(nullptr, nullptr, 100, 50, c.h, c.v));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], std::make_pair(c.x, c.y)) << c.h << "," << c.v;
  }
}

TEST(imgData, ClearDeletesTheItems) {
  std::vector<std::pair<int, int>> log;
  int deleted = 0;
  {
    imgData d;
    d.items.append(new OriginMark(&log, &deleted));
    d.extendBox(3, 3);
    EXPECT_TRUE(d.clear());
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(d.items.count(), 0);
    EXPECT_EQ(d.width, 0);
    // This item is left for the destructor, which must raise the count to 2 at the end of the
    // block.
    d.items.append(new OriginMark(&log, &deleted));
  }
  EXPECT_EQ(deleted, 2);
}

class DrawRecordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    // Kind 1 is the section head and kind 2 the end, so only bars 1 and 2 can bound a range.
    const int kinds[] = {1, 0, 0, 2};
    for (int kind : kinds) {
      qocBar* bar = new qocBar();
      bar->kind = kind;
      qocScore::instance()->bars.append(bar);
    }
    qocScore::instance()->parts.append(new qocPart());
  }
  void TearDown() override { qocScore::destroyGlobal(); }
};

TEST_F(DrawRecordsTest, RangeStepsOverSectionHeadAndEnd) {
  qocDrawParams params;
  EXPECT_TRUE(params.set(nullptr, 1, 2, 3, 4, 0, 0, 3));
  EXPECT_EQ(params.firstBar, 1);
  EXPECT_EQ(params.lastBar, 2);
  EXPECT_EQ(params.x0, 1);
  EXPECT_EQ(params.height, 4);
  params.set(nullptr, 0, 0, 0, 0, 0, 1, 2);
  EXPECT_EQ(params.firstBar, 1);
  EXPECT_EQ(params.lastBar, 2);
}

TEST_F(DrawRecordsTest, LookUpsOutsideTheScoreFindNothing) {
  qocDrawParams params;
  params.partNumber = 1;
  EXPECT_EQ(params.part(), nullptr);
  EXPECT_EQ(params.barX(9), 0);
  // Bar 9 does not exist, so the second argument comes back as the fallback.
  EXPECT_EQ(params.barTick(9, 7), 7);
  qocPagePartRef ref;
  EXPECT_NE(ref.part(), nullptr);
  ref.barIndex = 4;
  EXPECT_EQ(ref.bar(), nullptr);
  // TearDown destroys the score again, so a second call must do no harm.
  qocScore::destroyGlobal();
  ref.barIndex = 0;
  EXPECT_EQ(ref.bar(), nullptr);
}

}  // namespace
