#include <gtest/gtest.h>

#include <vector>

#include "qocBar.h"
#include "qocScore.h"

namespace {

// A score without parts holding the bar list of a new default score: a
// section head, four bars of 50 and a section end; more sections appended
// on request.
class ScoreBars : public ::testing::Test {
protected:
  void SetUp() override {
    score.insertSection(0, 50, 4);
    score.renumberBars();
  }

  // A second section (head, two bars of 30, end) after the first.
  void addSecondSection() {
    score.insertSection(6, 30, 2);
    score.renumberBars();
  }

  std::vector<int> field(int qocBar::*member) {
    std::vector<int> values;
    for (int i = 0; i < score.bars.count(); ++i) values.push_back(score.bars.get(i)->*member);
    return values;
  }

  qocScore score;
};

typedef std::vector<int> Ints;

TEST_F(ScoreBars, DefaultSectionKindsLengthsAndAxis) {
  EXPECT_EQ(field(&qocBar::kind), (Ints{1, 0, 0, 0, 0, 2}));
  EXPECT_EQ(field(&qocBar::length), (Ints{8, 50, 50, 50, 50, 1}));
  EXPECT_EQ(field(&qocBar::start), (Ints{0, 0, 50, 100, 150, 200}));
  EXPECT_EQ(field(&qocBar::end), (Ints{8, 50, 100, 150, 200, 201}));
  EXPECT_EQ(field(&qocBar::displayNumber), (Ints{0, 1, 2, 3, 4, 0}));
  for (int i = 0; i < 6; ++i) EXPECT_EQ(score.barDisplayNumber(i), score.bars.get(i)->displayNumber);
  EXPECT_EQ(score.getBar(0), score.bars.get(0));
  for (int outside : {-1, 6, 100}) {
    EXPECT_EQ(score.getBar(outside), nullptr);
    EXPECT_EQ(score.barDisplayNumber(outside), 0);
  }
}

TEST_F(ScoreBars, TheAxisRunsOnOverFurtherSections) {
  addSecondSection();
  EXPECT_EQ(field(&qocBar::kind), (Ints{1, 0, 0, 0, 0, 2, 1, 0, 0, 2}));
  EXPECT_EQ(field(&qocBar::start), (Ints{0, 0, 50, 100, 150, 200, 200, 200, 230, 260}));
  EXPECT_EQ(field(&qocBar::end), (Ints{8, 50, 100, 150, 200, 201, 208, 230, 260, 261}));
  EXPECT_EQ(field(&qocBar::displayNumber), (Ints{0, 1, 2, 3, 4, 0, 0, 5, 6, 0}));
  // A changed length moves every later start once renumbered.
  score.bars.get(2)->length = 20;
  score.renumberBars();
  EXPECT_EQ(field(&qocBar::start), (Ints{0, 0, 50, 70, 120, 170, 170, 170, 200, 230}));
}

TEST_F(ScoreBars, BarRangeLengthCountsOnlyCountedBars) {
  addSecondSection();
  // first, last, length
  const int cases[][3] = {
      {-5, 99, 260}, {-5, 5, 200}, {1, 1, 50}, {0, 0, 0},  {5, 6, 0},
      {1, 4, 200},   {3, 7, 130},  {2, 1, 0},  {9, 9, 0},  {99, 99, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(score.barRangeLength(c[0], c[1]), c[2]) << c[0] << ".." << c[1];
}

TEST_F(ScoreBars, PositionDistanceAcrossBarsAndSections) {
  addSecondSection();
  // bar A, bar B, position A, position B, distance
  const int cases[][5] = {
      {1, 1, 10, 30, 20},
      {1, 1, 30, 10, -20},
      {1, 3, 10, 5, 95},      // 40 + 50 + 5
      {1, 2, 0, 0, 50},
      {1, 5, 0, 0, 200},
      {0, 1, 4, 10, 14},      // the rest of the head counts
      {4, 7, 20, 5, 35},      // end and head between add nothing
      {4, 6, 20, 3, 33},
      {3, 1, 10, 5, 45},      // backwards: 5 + (50 - 10), nothing between
      {-3, 99, 0, 0, 268},    // bars 0 and 9: 8 + 260 + 0
      {99, 99, 0, 1, 1},
      {7, 8, 40, 0, -10},     // a position past its bar's length
  };
  for (const auto& c : cases) {
    EXPECT_EQ(score.positionDistance(c[0], c[1], c[2], c[3]), c[4])
        << "(" << c[0] << "," << c[2] << ") to (" << c[1] << "," << c[3] << ")";
  }
}

struct Advance {
  int bar, position, delta;
  int outBar, outPosition;
  bool moved;
};

void expectAdvances(qocScore& score, const std::vector<Advance>& cases) {
  for (const Advance& c : cases) {
    int bar = -99, position = -99;
    bool moved = score.advancePosition(&bar, &position, c.bar, c.position, c.delta);
    EXPECT_EQ(moved, c.moved) << "(" << c.bar << "," << c.position << ") by " << c.delta;
    EXPECT_EQ(bar, c.outBar) << "(" << c.bar << "," << c.position << ") by " << c.delta;
    EXPECT_EQ(position, c.outPosition) << "(" << c.bar << "," << c.position << ") by " << c.delta;
  }
}

TEST_F(ScoreBars, AdvancePositionWithinOneSection) {
  expectAdvances(score, {
                            {1, 40, 20, 2, 10, true},
                            {1, 10, 170, 4, 30, true},
                            {2, 10, -20, 1, 40, true},
                            {1, 0, 0, 1, 0, true},
                            {4, 49, 0, 4, 49, true},
                            // From the head or the end the walk passes on.
                            {0, 0, 0, 1, 0, true},
                            {0, 5, 0, 1, 5, true},
                            {5, 0, -1, 4, 49, true},
                            // Off the start: bar 0, position 0.
                            {1, 40, -45, 0, 0, false},
                            {1, 0, -1, 0, 0, false},
                            {3, 0, -1000, 0, 0, false},
                            // Off the end: the last column before the end bar.
                            {4, 40, 20, 4, 49, false},
                            {4, 49, 1, 4, 49, false},
                            {1, 0, 200, 4, 49, false},
                            {5, 0, 0, 4, 49, false},
                            // A bar outside the list: the given point, false.
                            {6, 3, 5, 6, 3, false},
                            {-1, 3, 5, -1, 3, false},
                        });
}

TEST_F(ScoreBars, AdvancePositionAcrossSections) {
  addSecondSection();
  expectAdvances(score, {
                            {4, 40, 20, 7, 10, true},
                            {7, 5, -10, 4, 45, true},
                            {1, 0, 230, 8, 0, true},
                            {8, 25, 10, 8, 29, false},
                            {8, 29, -259, 1, 0, true},
                            {8, 29, -260, 0, 0, false},
                        });
}

TEST(qocScoreBarsEdges, OneBarAndNoBars) {
  qocScore score;
  // No bars: nothing to read, nothing to move.
  EXPECT_EQ(score.barRangeLength(0, 5), 0);
  EXPECT_EQ(score.positionDistance(0, 3, 10, 30), 20);
  EXPECT_EQ(score.sectionStart(3), 0);
  EXPECT_EQ(score.sectionEnd(3), -1);
  EXPECT_FALSE(score.hasFollowingBarInSection(0));
  EXPECT_TRUE(score.deleteBars(0, 3));
  EXPECT_TRUE(score.joinBarLines());
  EXPECT_TRUE(score.renumberBars());
  EXPECT_TRUE(score.printBarNumbers());
  int bar = -9, position = -9;
  EXPECT_FALSE(score.advancePosition(&bar, &position, 0, 0, 1));

  // One counted bar: running off the end stays in it.
  score.insertBars(0, 1, 0, 50);
  EXPECT_FALSE(score.advancePosition(&bar, &position, 0, 40, 20));
  EXPECT_EQ(bar, 0);
  EXPECT_EQ(position, 49);
  EXPECT_TRUE(score.advancePosition(&bar, &position, 0, 40, 9));
  EXPECT_EQ(position, 49);
}

TEST_F(ScoreBars, SectionBoundaries) {
  addSecondSection();
  // index, section start, section end, another counted bar follows
  const int cases[][4] = {
      {0, 0, 5, 0}, {1, 0, 5, 1}, {3, 0, 5, 1}, {4, 0, 5, 0}, {5, 0, 5, 0},
      {6, 6, 9, 0}, {7, 6, 9, 1}, {8, 6, 9, 0}, {9, 6, 9, 0},
      {-4, 0, 5, 0}, {99, 6, 9, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(score.sectionStart(c[0]), c[1]) << c[0];
    EXPECT_EQ(score.sectionEnd(c[0]), c[2]) << c[0];
    EXPECT_EQ(score.hasFollowingBarInSection(c[0]), c[3] != 0) << c[0];
  }
  // Without any head before it a bar's section starts at 0.
  score.bars.get(0)->kind = 0;
  EXPECT_EQ(score.sectionStart(3), 0);
}

TEST_F(ScoreBars, JoinBarLinesJoinsNeighboursOnce) {
  score.bars.get(2)->rightBarLine = 4;
  score.bars.get(3)->leftBarLine = 3;
  score.bars.get(3)->rightBarLine = 1;
  score.bars.get(4)->leftBarLine = 1;
  score.bars.get(4)->rightBarLine = 4;
  score.bars.get(5)->leftBarLine = 3;
  // The head and the first bar are never joined.
  score.bars.get(0)->rightBarLine = 4;
  score.bars.get(1)->leftBarLine = 3;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(score.joinBarLines());
    EXPECT_EQ(field(&qocBar::leftBarLine), (Ints{0, 3, 0, 5, 0, 5})) << pass;
    EXPECT_EQ(field(&qocBar::rightBarLine), (Ints{4, 0, 6, 1, 6, 0})) << pass;
  }
  // A join whose partner changed is undone.
  score.bars.get(2)->rightBarLine = 2;
  score.bars.get(4)->rightBarLine = 6;
  score.bars.get(5)->leftBarLine = 0;
  score.joinBarLines();
  EXPECT_EQ(field(&qocBar::leftBarLine), (Ints{0, 3, 0, 3, 0, 0}));
  EXPECT_EQ(field(&qocBar::rightBarLine), (Ints{4, 0, 2, 1, 4, 0}));
}

TEST(qocScoreBarsEdges, JoinBarLinesOnTwoBarsOnlyUndoes) {
  qocScore score;
  score.insertBars(0, 2, 0, 50);
  score.bars.get(0)->rightBarLine = 6;
  score.bars.get(1)->leftBarLine = 5;
  EXPECT_TRUE(score.joinBarLines());
  EXPECT_EQ(score.bars.get(0)->rightBarLine, 4);
  EXPECT_EQ(score.bars.get(1)->leftBarLine, 3);
}

TEST_F(ScoreBars, DefaultBarLengthFromACountedBar) {
  score.bars.get(2)->length = 30;
  EXPECT_TRUE(score.setDefaultBarLength(2));
  EXPECT_EQ(score.defaultBarLength, 30);
  EXPECT_EQ(score.modified, 1);
  score.modified = 0;
  for (int refused : {0, 5, 6, -1}) {
    EXPECT_FALSE(score.setDefaultBarLength(refused)) << refused;
    EXPECT_EQ(score.defaultBarLength, 30);
    EXPECT_EQ(score.modified, 0);
  }
}

TEST_F(ScoreBars, InsertBarsAtAnIndex) {
  qocBar* last = score.insertBars(1, 2, 0, 40);
  ASSERT_NE(last, nullptr);
  // Each record goes in at the index, so the last one made stands there.
  EXPECT_EQ(score.getBar(1), last);
  EXPECT_EQ(field(&qocBar::length), (Ints{8, 40, 40, 50, 50, 50, 50, 1}));
  score.renumberBars();
  EXPECT_EQ(field(&qocBar::displayNumber), (Ints{0, 1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(score.getBar(7)->start, 280);

  // At the end, with a kind of its own.
  qocBar* head = score.insertBars(8, 1, 1, 8);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(score.getBar(8), head);
  EXPECT_EQ(head->kind, 1);

  // Nothing made: no record and no change.
  for (int index : {-1, 10, 100}) EXPECT_EQ(score.insertBars(index, 2, 0, 50), nullptr) << index;
  EXPECT_EQ(score.insertBars(3, 0, 0, 50), nullptr);
  EXPECT_EQ(score.bars.count(), 9);
}

TEST_F(ScoreBars, DeleteBarsClampsTheRange) {
  // Mark every record by its length to see which ones stay.
  for (int i = 0; i < 6; ++i) score.bars.get(i)->length = 10 + i;
  EXPECT_TRUE(score.deleteBars(2, 3));
  EXPECT_EQ(field(&qocBar::length), (Ints{10, 11, 14, 15}));
  // first above last: nothing.
  EXPECT_TRUE(score.deleteBars(3, 1));
  EXPECT_EQ(field(&qocBar::length), (Ints{10, 11, 14, 15}));
  EXPECT_TRUE(score.deleteBars(-5, 0));
  EXPECT_EQ(field(&qocBar::length), (Ints{11, 14, 15}));
  EXPECT_TRUE(score.deleteBars(1, 99));
  EXPECT_EQ(field(&qocBar::length), (Ints{11}));
  EXPECT_TRUE(score.clearBars());
  EXPECT_EQ(score.bars.count(), 0);
}

TEST_F(ScoreBars, InsertSectionInsideTheList) {
  // A section put before the first one's end, as the list allows.
  EXPECT_TRUE(score.insertSection(5, 20, 1));
  score.renumberBars();
  EXPECT_EQ(field(&qocBar::kind), (Ints{1, 0, 0, 0, 0, 1, 0, 2, 2}));
  EXPECT_EQ(field(&qocBar::length), (Ints{8, 50, 50, 50, 50, 8, 20, 1, 1}));
  // An empty section: head and end only.
  qocScore other;
  EXPECT_TRUE(other.insertSection(0, 50, 0));
  EXPECT_EQ(other.bars.count(), 2);
  EXPECT_EQ(other.bars.get(1)->kind, 2);
}

}  // namespace
