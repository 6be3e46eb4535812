#include "qoRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "qoNumeric.h"

// The C standard's example generator, seeded as srand does; values worked
// out by hand from state x 1103515245 + 12345 mod 2^32.
TEST(qoRandom, GivesTheCStandardSequence) {
  struct Case {
    uint32_t seed;
    int values[3];
  } cases[] = {
      {1, {16838, 5758, 10113}},
      {12345, {21468, 9988, 22117}},
      {0xFFFFFFFFu, {15929, -1, -1}},  // the product wraps at 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    qoRandom r(c.seed);
    for (int v : c.values) {
      if (v >= 0) {
        EXPECT_EQ(r.next(), v);
      }
    }
  }
  qoRandom fresh;  // starts as seeded with 1
  EXPECT_EQ(fresh.next(), 16838);
  EXPECT_EQ(fresh.next(), 5758);
  EXPECT_TRUE(fresh.seed(1));
  EXPECT_EQ(fresh.next(), 16838);
}

TEST(qoRandom, StaysWithinZeroAndKMax) {
  qoRandom r(7);
  int lo = qoRandom::kMax, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    const int v = r.next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, qoRandom::kMax);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 10);  // the whole range is reached
  EXPECT_GT(hi, qoRandom::kMax - 10);
}

// Two threads drawing from one generator at once take every value of the
// single-threaded sequence exactly once: no value lost or given twice.
TEST(qoRandom, TwoThreadsDrawingAtOnceShareOneSequence) {
  const int perThread = 50000;
  qoRandom single(99);
  std::vector<int> want(2 * perThread);
  for (int& v : want) v = single.next();

  qoRandom shared(99);
  std::vector<int> a(perThread), b(perThread);
  std::thread ta([&] {
    for (int& v : a) v = shared.next();
  });
  std::thread tb([&] {
    for (int& v : b) v = shared.next();
  });
  ta.join();
  tb.join();
  std::vector<int> got = a;
  got.insert(got.end(), b.begin(), b.end());
  std::sort(got.begin(), got.end());
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
  // Both threads left the state where one thread drawing them all would.
  EXPECT_EQ(shared.next(), single.next());
}

TEST(qoRandom, RandomSignedDrawsFromTheSharedGenerator) {
  qoRandom::shared().seed(1);
  // (16838 mod 10000) / 5000 - 1, then (5758 mod 10000) / 5000 - 1.
  EXPECT_DOUBLE_EQ(randomSigned(10000), 6838.0 / 5000.0 - 1.0);
  EXPECT_DOUBLE_EQ(randomSigned(10000), 5758.0 / 5000.0 - 1.0);
  EXPECT_EQ(qoRandom::shared().next(), 10113);
  qoRandom::shared().seed(1);
  EXPECT_DOUBLE_EQ(randomSigned(3), (16838 % 3) / 1.5 - 1.0);
}
