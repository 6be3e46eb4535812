/*
 * Pins down the order in which a pool of consecutive integers hands out and takes back
 * identifiers. The results fit one array whose first `taken` entries are out: take moves that
 * border forward, release swaps the entry with the last one taken and moves the border back, and
 * rewind resets the border without sorting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "qoIdPool.h"

// Empties the pool; -1 ends the loop, so the range must not contain it.
static std::vector<int> takeAll(qoIdPool& pool) {
  std::vector<int> ids;
  for (int id; (id = pool.take()) != -1;) ids.push_back(id);
  return ids;
}

TEST(qoIdPool, HandsOutTheRangeInOrderThenMinusOne) {
  qoIdPool pool(3, 1);
  EXPECT_EQ(pool.total, 3);
  EXPECT_EQ(pool.take(), 1);
  EXPECT_EQ(pool.take(), 2);
  EXPECT_EQ(pool.take(), 3);
  EXPECT_EQ(pool.take(), -1);
  EXPECT_EQ(pool.taken, 3);
}

TEST(qoIdPool, ReleasedIdentifierIsHandedOutNext) {
  qoIdPool pool(3, 1);
  pool.take();
  pool.take();
  EXPECT_TRUE(pool.release(1));
  EXPECT_EQ(pool.take(), 1);
  EXPECT_EQ(pool.take(), 3);
  EXPECT_EQ(pool.take(), -1);
}

TEST(qoIdPool, ReleaseRefusals) {
  qoIdPool pool(4, 10);
  EXPECT_FALSE(pool.release(10));  // nothing handed out
  pool.take();
  EXPECT_FALSE(pool.release(99));  // not in the pool
  EXPECT_EQ(pool.taken, 1);
}

// Releasing one that was never handed out puts the last handed-out one back.
TEST(qoIdPool, ReleasingAFreeIdentifierMovesTheLastTakenBack) {
  qoIdPool pool(4, 10);
  pool.take();
  pool.take();
  // 13 trades places with 11, turning 10, 11, 12, 13 into 10, 13, 12, 11 with one taken.
  EXPECT_TRUE(pool.release(13));
  EXPECT_EQ(pool.taken, 1);
  EXPECT_EQ(takeAll(pool), (std::vector<int>{13, 12, 11}));
}

TEST(qoIdPool, RewindKeepsTheOrder) {
  qoIdPool pool(3, 1);
  pool.take();
  pool.take();
  // Leaves the array as 2, 1, 3.
  pool.release(1);
  EXPECT_TRUE(pool.rewind());
  EXPECT_EQ(takeAll(pool), (std::vector<int>{2, 1, 3}));
}

TEST(qoIdPool, AtAndIndexOf) {
  qoIdPool pool(64, 1);
  ASSERT_NE(pool.at(0), nullptr);
  EXPECT_EQ(*pool.at(0), 1);
  EXPECT_EQ(*pool.at(63), 64);
  EXPECT_EQ(pool.at(64), nullptr);
  EXPECT_EQ(pool.at(-1), nullptr);
  EXPECT_EQ(pool.indexOf(64), 63);
  EXPECT_EQ(pool.indexOf(65), -1);
  EXPECT_TRUE(pool.reserved());
}

TEST(qoIdPool, ClearAndFill) {
  qoIdPool pool(2, 5);
  pool.take();
  EXPECT_TRUE(pool.clear());
  EXPECT_EQ(pool.identifiers, nullptr);
  EXPECT_EQ(pool.total, 0);
  EXPECT_EQ(pool.taken, 0);
  // A pool already empty answers false.
  EXPECT_FALSE(pool.clear());
  EXPECT_EQ(pool.take(), -1);
  EXPECT_EQ(pool.at(0), nullptr);
  EXPECT_TRUE(pool.fill(2, 7));
  EXPECT_EQ(takeAll(pool), (std::vector<int>{7, 8}));
  // A negative count fails, yet the two earlier identifiers are gone as well.
  EXPECT_FALSE(pool.fill(-3, 0));
  EXPECT_EQ(pool.total, 0);
}
