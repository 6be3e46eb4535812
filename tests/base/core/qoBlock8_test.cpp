#include "qoBlock8.h"

#include <gtest/gtest.h>

#include "qoRandom.h"

TEST(qoBlock8, SetAndGetStayInsideTheCount) {
  qoBlock8 b;
  EXPECT_EQ(0, b.count());
  EXPECT_EQ(nullptr, b.data());
  EXPECT_FALSE(b.set(0, 1.0));
  EXPECT_EQ(0.0, b.get(0));

  ASSERT_TRUE(b.resize(3));
  EXPECT_EQ(3, b.count());
  struct {
    int index;
    bool inside;
  } cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}, {1 << 30, false}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(c.inside, b.set(c.index, 7.5));
    EXPECT_EQ(c.inside ? 7.5 : 0.0, b.get(c.index));
  }
}

// The same count keeps the values; another count (and release) gives a new,
// unrelated block.
TEST(qoBlock8, ResizeKeepsContentsOnlyAtTheSameCount) {
  qoBlock8 b;
  ASSERT_TRUE(b.resize(4));
  for (int i = 0; i < 4; ++i) b.set(i, i + 0.25);
  const double* before = b.data();
  ASSERT_TRUE(b.resize(4));
  EXPECT_EQ(before, b.data());
  for (int i = 0; i < 4; ++i) EXPECT_EQ(i + 0.25, b.get(i));

  ASSERT_TRUE(b.resize(2));
  EXPECT_EQ(2, b.count());
  EXPECT_EQ(0.0, b.get(2));

  ASSERT_TRUE(b.resize(0));
  EXPECT_EQ(0, b.count());
  EXPECT_EQ(nullptr, b.data());

  // A negative count is refused and leaves the block as it was.
  ASSERT_TRUE(b.resize(2));
  b.set(1, 9.0);
  EXPECT_FALSE(b.resize(-1));
  EXPECT_EQ(2, b.count());
  EXPECT_EQ(9.0, b.get(1));

  ASSERT_TRUE(b.release());
  EXPECT_EQ(0, b.count());
  EXPECT_EQ(nullptr, b.data());
  EXPECT_TRUE(b.release());
}

TEST(qoBlock8, CopyFromMakesAnIndependentCopy) {
  qoBlock8 a, b;
  ASSERT_TRUE(a.resize(3));
  for (int i = 0; i < 3; ++i) a.set(i, -i - 0.5);
  ASSERT_TRUE(b.resize(5));
  ASSERT_TRUE(b.copyFrom(a));
  ASSERT_EQ(3, b.count());
  EXPECT_NE(a.data(), b.data());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(-i - 0.5, b.get(i));
  a.set(0, 100.0);
  EXPECT_EQ(-0.5, b.get(0));

  // Copying itself must not free what it copies from.
  ASSERT_TRUE(b.copyFrom(b));
  ASSERT_EQ(3, b.count());
  EXPECT_EQ(-2.5, b.get(2));

  qoBlock8 empty;
  ASSERT_TRUE(b.copyFrom(empty));
  EXPECT_EQ(0, b.count());
}

// Element i is (r mod range) / (range / 2) - 1 for the shared generator's
// values in order; an odd range still stays below 1.
TEST(qoBlock8, FillRandomDrawsFromTheSharedGenerator) {
  struct {
    int range;
  } cases[] = {{2}, {3}, {256}, {32768}, {1}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.range);
    qoBlock8 b;
    ASSERT_TRUE(b.resize(64));
    qoRandom expected(99);
    qoRandom::shared().seed(99);
    ASSERT_TRUE(b.fillRandom(c.range));
    for (int i = 0; i < 64; ++i) {
      double v = b.get(i);
      EXPECT_DOUBLE_EQ((expected.next() % c.range) / (c.range / 2.0) - 1.0, v) << i;
      EXPECT_GE(v, -1.0);
      if (c.range > 1) {
        EXPECT_LT(v, 1.0);
      }
    }
  }
  qoRandom::shared().seed(1);
}

// A range of 0 would divide by zero: refused, values kept.
TEST(qoBlock8, FillRandomRefusesARangeNotAboveZero) {
  qoBlock8 b;
  ASSERT_TRUE(b.resize(2));
  b.set(0, 0.75);
  EXPECT_FALSE(b.fillRandom(0));
  EXPECT_FALSE(b.fillRandom(-4));
  EXPECT_EQ(0.75, b.get(0));
  qoBlock8 empty;
  EXPECT_TRUE(empty.fillRandom(10));
}
