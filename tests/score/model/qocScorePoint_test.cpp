/*
 * Checks how a point takes its place from an entry, is copied and reset, and is then limited by
 * two clamps and a raise. The last three tests run tables: each row becomes a fresh point, is
 * given an entry, goes through one method, and has its return value, coordinates and entry
 * compared.
 */
#include <gtest/gtest.h>

#include "qocScorePoint.h"
#include "qocScorePosition.h"

namespace {

// Leaves position as the constructor set it, null, so limits built here carry no entry.
qocScorePoint at(int bar, int tick, int value) {
  qocScorePoint p;
  p.bar = bar;
  p.tick = tick;
  p.value = value;
  return p;
}

// Both arrays hold bar, tick, value in that order; unchanged is the expected return value, true
// when the point was already within the limits.
struct ClampCase {
  int from[3];
  int to[3];
  bool unchanged;
};

void expectAt(const qocScorePoint& p, const int (&c)[3], const char* what) {
  EXPECT_EQ(p.bar, c[0]) << what;
  EXPECT_EQ(p.tick, c[1]) << what;
  EXPECT_EQ(p.value, c[2]) << what;
}

TEST(qocScorePoint, ResetAndSetFromAnEntry) {
  qocScorePoint p;
  EXPECT_EQ(p.bar, 0);
  EXPECT_EQ(p.tick, 0);
  EXPECT_EQ(p.value, 0);
  EXPECT_EQ(p.position, nullptr);
  qocScorePosition entry;
  entry.startBar = 4;
  entry.startTick = 12;
  entry.endBar = 6;
  entry.endTick = 30;
  // The place comes from the entry's start; its end (6, 30) differs so that a mix-up would show.
  EXPECT_TRUE(p.setFrom(&entry, 2));
  EXPECT_EQ(p.bar, 4);
  EXPECT_EQ(p.tick, 12);
  EXPECT_EQ(p.value, 2);
  EXPECT_EQ(p.position, &entry);

  qocScorePoint q;
  EXPECT_TRUE(q.copy(p));
  EXPECT_EQ(q.bar, 4);
  EXPECT_EQ(q.tick, 12);
  EXPECT_EQ(q.value, 2);
  EXPECT_EQ(q.position, &entry);

  EXPECT_FALSE(q.setFrom(nullptr, 9));  // refused: the point stays
  EXPECT_EQ(q.value, 2);
  EXPECT_EQ(q.position, &entry);

  EXPECT_TRUE(q.reset());
  EXPECT_EQ(q.bar, 0);
  EXPECT_EQ(q.tick, 0);
  EXPECT_EQ(q.value, 0);
  EXPECT_EQ(q.position, nullptr);
}

// low (2, 10, 0), high (5, 20, 3) in both clamps.
TEST(qocScorePoint, ClampBoxTestsEachCoordinateAlone) {
  // The first coordinate outside decides the later ones too: in {3, 5, 9} tick 5 is below 10, so
  // value becomes low's 0, not high's 3.
  const ClampCase cases[] = {
      {{3, 30, 1}, {3, 20, 3}, false},  // tick past high's: tick and value
      {{3, 5, 9}, {3, 10, 0}, false},
      {{1, 15, 2}, {2, 10, 0}, false},  // bar outside: all three
      {{6, 0, 0}, {5, 20, 3}, false},
      {{3, 15, 5}, {3, 15, 3}, false},
      {{3, 15, -1}, {3, 15, 0}, false},
      {{3, 15, 2}, {3, 15, 2}, true},
      {{2, 10, 0}, {2, 10, 0}, true},
      {{5, 20, 3}, {5, 20, 3}, true},
  };
  qocScorePosition entry;
  for (const ClampCase& c : cases) {
    qocScorePoint p = at(c.from[0], c.from[1], c.from[2]);
    // The limits have a null position, so copying a whole limit into the point would fail the
    // check below.
    p.position = &entry;
    EXPECT_EQ(p.clampBox(at(2, 10, 0), at(5, 20, 3)), c.unchanged);
    expectAt(p, c.to, "clampBox");
    EXPECT_EQ(p.position, &entry);
  }
}

// Bar decides first, then tick, then value: {2, 9, 99} comes before (2, 10, 0) whatever its value,
// and becomes that limit. Both limits are inclusive.
TEST(qocScorePoint, ClampOrderedComparesWholePoints) {
  const ClampCase cases[] = {
      {{3, 30, 1}, {3, 30, 1}, true},  // a bar between: any tick stays
      {{3, 5, 9}, {3, 5, 9}, true},
      {{2, 10, 0}, {2, 10, 0}, true},
      {{5, 20, 3}, {5, 20, 3}, true},
      {{2, 10, -1}, {2, 10, 0}, false},
      {{2, 9, 99}, {2, 10, 0}, false},
      {{1, 99, 99}, {2, 10, 0}, false},
      {{5, 20, 4}, {5, 20, 3}, false},
      {{5, 21, 0}, {5, 20, 3}, false},
      {{6, 0, 0}, {5, 20, 3}, false},
  };
  qocScorePosition entry;
  for (const ClampCase& c : cases) {
    qocScorePoint p = at(c.from[0], c.from[1], c.from[2]);
    p.position = &entry;
    EXPECT_EQ(p.clampOrdered(at(2, 10, 0), at(5, 20, 3)), c.unchanged);
    expectAt(p, c.to, "clampOrdered");
    EXPECT_EQ(p.position, &entry);
  }
}

// In {2, 50, 7} the earlier bar decides, so tick drops from 50 to 10.
TEST(qocScorePoint, RaiseToMovesOnlyAnEarlierBarAndTick) {
  // other is (3, 10, 5); value 7 and the entry stay in every case.
  const ClampCase cases[] = {
      {{3, 10, 7}, {3, 10, 7}, true},  // equal bar and tick
      {{3, 11, 7}, {3, 11, 7}, true},
      {{4, 0, 7}, {4, 0, 7}, true},
      {{3, 9, 7}, {3, 10, 7}, false},
      {{2, 50, 7}, {3, 10, 7}, false},
  };
  qocScorePosition entry;
  for (const ClampCase& c : cases) {
    qocScorePoint p = at(c.from[0], c.from[1], c.from[2]);
    p.position = &entry;
    EXPECT_EQ(p.raiseTo(at(3, 10, 5)), c.unchanged);
    expectAt(p, c.to, "raiseTo");
    EXPECT_EQ(p.position, &entry);
  }
}

}  // namespace
