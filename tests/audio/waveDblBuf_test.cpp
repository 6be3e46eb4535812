/*
 * Checks a resizable array of doubles by loading known values, running an operation and comparing
 * the whole content exactly, with no tolerance. setTo loads a block and valuesOf reads it back
 * from the public data and count, so one comparison covers both length and values. The tables
 * dwell on ranges that hang over an end of the block, where the operations part ways: some cut the
 * range to what exists, some refuse it with false, and the copies fill the outside with zeros. An
 * empty block shows as null data with a count of 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "waveDblBuf.h"

// ASSERT_TRUE returns from this helper only: if the assignment fails the test is marked failed,
// but the calling test runs on with whatever the block holds.
static void setTo(waveDblBuf& b, const std::vector<double>& values) {
  ASSERT_TRUE(b.assignFrom(values.data(), static_cast<int32_t>(values.size())));
}

// An empty block gives an empty vector, since null plus 0 is a valid empty range.
static std::vector<double> valuesOf(const waveDblBuf& b) {
  return std::vector<double>(b.data, b.data + b.count);
}

TEST(waveDblBuf, AssignCloneAndRelease) {
  waveDblBuf b;
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.count, 0);
  const double v[] = {1, 2, 3};
  EXPECT_TRUE(b.assignFrom(v, 3));
  EXPECT_EQ(valuesOf(b), (std::vector<double>{1, 2, 3}));
  // Same count: the array is kept, the values replaced.
  double* kept = b.data;
  const double w[] = {4, 5, 6};
  EXPECT_TRUE(b.assignFrom(w, 3));
  EXPECT_EQ(b.data, kept);
  EXPECT_EQ(valuesOf(b), (std::vector<double>{4, 5, 6}));
  // A source inside the block itself, with a new count, is read before the
  // old array goes.
  EXPECT_TRUE(b.assignFrom(b.data + 1, 2));
  EXPECT_EQ(valuesOf(b), (std::vector<double>{5, 6}));

  waveDblBuf* c = b.clone();
  ASSERT_NE(c, nullptr);
  // The clone has an array of its own, and the caller deletes the object.
  EXPECT_NE(c->data, b.data);
  EXPECT_EQ(valuesOf(*c), valuesOf(b));
  delete c;

  // Starting with 7 elements makes the assignment below change the count, from 7 to 2.
  waveDblBuf d(7);
  EXPECT_EQ(d.count, 7);
  EXPECT_TRUE(d.assign(b));
  EXPECT_EQ(valuesOf(d), valuesOf(b));
  // Assigning a block to itself must not release the array before reading it.
  EXPECT_TRUE(d.assign(d));
  EXPECT_EQ(valuesOf(d), valuesOf(b));

  // No source or n < 1 releases.
  EXPECT_TRUE(b.assignFrom(nullptr, 3));
  EXPECT_EQ(b.data, nullptr);
  EXPECT_EQ(b.count, 0);
  EXPECT_TRUE(d.assignFrom(v, 0));
  EXPECT_EQ(d.count, 0);
  // Cloning an empty block yields an empty object, not null.
  waveDblBuf* e = d.clone();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->count, 0);
  delete e;

  EXPECT_TRUE(d.allocate(4));
  EXPECT_EQ(d.count, 4);
  // The elements are looked at only after zero(), so allocate promises no particular content here.
  EXPECT_TRUE(d.zero());
  EXPECT_EQ(valuesOf(d), (std::vector<double>(4, 0.0)));
  // A negative count releases the array and still reports success.
  EXPECT_TRUE(d.allocate(-1));
  EXPECT_EQ(d.count, 0);
  EXPECT_EQ(d.data, nullptr);
}

TEST(waveDblBuf, PeakNormalizeAndScale) {
  waveDblBuf b;
  setTo(b, {0.5, -0.25});
  EXPECT_EQ(b.peak(), 0.5);
  // The peak is a magnitude, so the factor is 1.0 / 0.5 = 2 and -0.25 becomes -0.5 with its sign
  // kept.
  EXPECT_TRUE(b.normalize(1.0));
  EXPECT_EQ(valuesOf(b), (std::vector<double>{1.0, -0.5}));
  waveDblBuf s;
  setTo(s, {0.0, 0.0});
  // A silent block has peak 0 and so no usable factor; it stays as it is, and the call still
  // succeeds.
  EXPECT_TRUE(s.normalize(1.0));
  EXPECT_EQ(valuesOf(s), (std::vector<double>{0.0, 0.0}));

  waveDblBuf r;
  setTo(r, {0.1, -0.8, 0.4, 0.2});
  EXPECT_EQ(r.peakRange(2, 2), 0.4);
  EXPECT_EQ(r.peakRange(1, 0), 0.0);
  EXPECT_FALSE(r.normalizeRange(0, 0, 1.0));
  // The arguments are a first index and a count. The peak comes from elements 2 and 3 alone, so
  // the factor is 0.8 / 0.4 = 2 although -0.8 is louder outside the range.
  EXPECT_TRUE(r.normalizeRange(2, 2, 0.8));
  EXPECT_EQ(valuesOf(r), (std::vector<double>{0.1, -0.8, 0.8, 0.4}));
  // A count below 1 is refused, unlike a range that merely hangs over an end.
  EXPECT_FALSE(r.scaleRange(0, -1, 2.0));
  EXPECT_TRUE(r.scaleRange(0, 2, 2.0));
  EXPECT_EQ(valuesOf(r), (std::vector<double>{0.2, -1.6, 0.8, 0.4}));
  EXPECT_TRUE(r.scale(0.5));
  EXPECT_EQ(valuesOf(r), (std::vector<double>{0.1, -0.8, 0.4, 0.2}));
  // A range reaching past the block touches only what is inside it.
  EXPECT_EQ(r.peakRange(3, 100), 0.2);
  // Six elements from -5 are -5 to 0, so only element 0 is scaled.
  EXPECT_TRUE(r.scaleRange(-5, 6, 10.0));
  EXPECT_EQ(valuesOf(r), (std::vector<double>{1.0, -0.8, 0.4, 0.2}));

  waveDblBuf e;
  EXPECT_EQ(e.peak(), 0.0);
  // Normalizing an empty block fails, whereas a silent one succeeds.
  EXPECT_FALSE(e.normalize(1.0));
}

TEST(waveDblBuf, RemoveFromTo) {
  struct Case {
    // Both ends are inclusive: 1 to 3 removes three elements.
    int32_t first, last;
    std::vector<double> left;
  } cases[] = {
      {1, 3, {1, 5}},     // a b c d e -> a e
      {3, 1, {1, 5}},     // either order
      {0, 0, {2, 3, 4, 5}},
      {4, 4, {1, 2, 3, 4}},
      {-3, 1, {3, 4, 5}},  // limited to the block
      {3, 99, {1, 2, 3}},
      {0, 9, {}},          // everything: released
      {-5, -2, {2, 3, 4, 5}},  // both below: element 0
  };
  for (const Case& c : cases) {
    waveDblBuf b;
    setTo(b, {1, 2, 3, 4, 5});
    // Each end is limited to 0 .. 4 on its own, so -5 to -2 becomes 0 to 0 and still removes one
    // element; the call never refuses a range.
    EXPECT_TRUE(b.removeFromTo(c.first, c.last)) << c.first << ".." << c.last;
    EXPECT_EQ(valuesOf(b), c.left) << c.first << ".." << c.last;
    if (c.left.empty()) {
      EXPECT_EQ(b.data, nullptr);
    }
  }
  waveDblBuf e;
  EXPECT_TRUE(e.removeFromTo(0, 3));
  EXPECT_EQ(e.count, 0);

  waveDblBuf b;
  setTo(b, {1, 2, 3, 4, 5});
  EXPECT_FALSE(b.removeRange(1, 0));
  // removeRange takes an index and a count: two elements from index 1, the values 2 and 3.
  EXPECT_TRUE(b.removeRange(1, 2));
  EXPECT_EQ(valuesOf(b), (std::vector<double>{1, 4, 5}));
}

TEST(waveDblBuf, KeepFromTo) {
  struct Case {
    int32_t first, last;
    std::vector<double> kept;
  } cases[] = {
      {1, 2, {2, 3}},
      {2, 1, {2, 3}},
      {0, 3, {1, 2, 3, 4}},
      {-4, 99, {1, 2, 3, 4}},
      {3, 3, {4}},
      {-2, 0, {1}},
      {7, 9, {4}},
  };
  for (const Case& c : cases) {
    waveDblBuf b;
    setTo(b, {1, 2, 3, 4});
    // The ends are limited separately here too: 7 to 9 becomes 3 to 3 and keeps the last element,
    // so a block with content never ends up empty.
    EXPECT_TRUE(b.keepFromTo(c.first, c.last)) << c.first << ".." << c.last;
    EXPECT_EQ(valuesOf(b), c.kept) << c.first << ".." << c.last;
  }
  waveDblBuf e;
  EXPECT_TRUE(e.keepFromTo(0, 3));
  EXPECT_EQ(e.count, 0);

  waveDblBuf b;
  setTo(b, {1, 2, 3, 4});
  // A count of 0 is refused and does not empty the block, so the next call still finds all four
  // values.
  EXPECT_FALSE(b.keepRange(0, 0));
  EXPECT_TRUE(b.keepRange(1, 2));
  EXPECT_EQ(valuesOf(b), (std::vector<double>{2, 3}));
}

TEST(waveDblBuf, CopyOut) {
  // Neither a stored value nor the zero fill, so a write beyond the n requested elements shows up.
  const double kMark = 99.0;
  struct Case {
    int32_t index, n;
    std::vector<double> out;  // n values, then the untouched mark
  } cases[] = {
      {-2, 5, {0, 0, 3, 4, 0}},
      {0, 2, {3, 4}},
      {1, 3, {4, 0, 0}},
      {5, 2, {0, 0}},
      {-9, 2, {0, 0}},
      {0, 0, {}},
      {0, -3, {}},
  };
  waveDblBuf b;
  setTo(b, {3, 4});
  for (const Case& c : cases) {
    std::vector<double> dest(8, kMark);
    // Positions outside the block read as 0: five from -2 are -2, -1, 0, 1, 2 and give 0, 0, 3, 4,
    // 0.
    EXPECT_TRUE(b.copyOut(dest.data(), c.index, c.n));
    std::vector<double> want = c.out;
    want.resize(8, kMark);
    EXPECT_EQ(dest, want) << c.index << "," << c.n;
  }
  std::vector<double> dest(5, kMark);
  EXPECT_TRUE(b.copyOutScaled(dest.data(), -2, 5, 0.5));
  EXPECT_EQ(dest, (std::vector<double>{0, 0, 1.5, 2, 0}));
  EXPECT_TRUE(b.copyOutScaled(dest.data(), 0, 0, 2.0));
  waveDblBuf e;
  std::vector<double> z(2, kMark);
  EXPECT_TRUE(e.copyOut(z.data(), 0, 2));
  EXPECT_EQ(z, (std::vector<double>{0, 0}));
}

TEST(waveDblBuf, RangeClipBaseAndTail) {
  // Only addresses and counts are compared below; the ten elements are never read.
  waveDblBuf b(10);
  struct Case {
    int32_t index, n;
    // The part of the range inside the block: five from 8 leave two, starting at 8.
    int32_t clipFirst, clipCount;    // -1: null
    // The range's start as an offset from the block's first element, given only when the start
    // lies inside the block.
    int32_t baseOffset;              // -1: null
    // What follows the range: five from -3 end before element 2, leaving eight. A range ending
    // exactly at the block's end gives a non-null pointer with count 0, one reaching further gives
    // null.
    int32_t tailFirst, tailCount;    // -1: null
  } cases[] = {
      {-3, 5, 0, 2, -1, 2, 8},
      {8, 5, 8, 2, 8, -1, 0},
      {0, 10, 0, 10, 0, 10, 0},
      {2, 3, 2, 3, 2, 5, 5},
      {-5, 5, -1, 0, -1, 0, 10},
      {10, 1, -1, 0, -1, -1, 0},
      {-20, 5, -1, 0, -1, -1, 0},
      {3, 0, -1, 0, -1, -1, 0},
      {3, -2, -1, 0, -1, -1, 0},
      {-2, 20, 0, 10, -1, -1, 0},
  };
  for (const Case& c : cases) {
    // Set to a value no row expects, so a call that leaves the count unwritten fails.
    int32_t got = -7;
    double* p = b.rangeClip(&got, c.index, c.n);
    EXPECT_EQ(p, c.clipFirst < 0 ? nullptr : b.data + c.clipFirst)
        << "clip " << c.index << "," << c.n;
    EXPECT_EQ(got, c.clipCount) << "clip " << c.index << "," << c.n;
    got = -7;
    p = b.rangeBase(&got, c.index, c.n);
    EXPECT_EQ(p, c.baseOffset < 0 ? nullptr : b.data)
        << "base " << c.index << "," << c.n;
    EXPECT_EQ(got, c.baseOffset < 0 ? 0 : c.baseOffset);
    got = -7;
    p = b.rangeTail(&got, c.index, c.n);
    EXPECT_EQ(p, c.tailFirst < 0 ? nullptr : b.data + c.tailFirst)
        << "tail " << c.index << "," << c.n;
    EXPECT_EQ(got, c.tailCount) << "tail " << c.index << "," << c.n;
  }
  waveDblBuf e;
  int32_t got = -7;
  EXPECT_EQ(e.rangeClip(&got, 0, 3), nullptr);
  EXPECT_EQ(got, 0);
}

TEST(waveDblBuf, ClippedOperationsTakeAnyRange) {
  waveDblBuf b;
  setTo(b, {0.5, -0.25, 0.1, 0.0});
  EXPECT_EQ(b.peakClipped(-3, 4), 0.5);
  // The range is cut to elements 1 to 3, whose largest magnitude is that of -0.25.
  EXPECT_EQ(b.peakClipped(1, 50), 0.25);
  EXPECT_EQ(b.peakClipped(4, 2), 0.0);
  EXPECT_EQ(b.peakClipped(0, 0), 0.0);
  EXPECT_TRUE(b.scaleClipped(2, 9, 10.0));
  EXPECT_EQ(valuesOf(b), (std::vector<double>{0.5, -0.25, 1.0, 0.0}));
  EXPECT_TRUE(b.scaleClipped(-9, 3, 10.0));  // no overlap: nothing
  EXPECT_EQ(valuesOf(b), (std::vector<double>{0.5, -0.25, 1.0, 0.0}));
  // Three from -1 are elements 0 and 1 after the cut. Their peak 0.5 gives the factor 2, and
  // element 2 stays outside.
  EXPECT_TRUE(b.normalizeClipped(-1, 3, 1.0));
  EXPECT_EQ(valuesOf(b), (std::vector<double>{1.0, -0.5, 1.0, 0.0}));
  EXPECT_TRUE(b.normalizeClipped(3, 5, 1.0));  // silent: stays 0.0
  EXPECT_EQ(valuesOf(b), (std::vector<double>{1.0, -0.5, 1.0, 0.0}));
}
