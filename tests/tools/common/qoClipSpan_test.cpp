#include <gtest/gtest.h>

#include "qoClipSpan.h"

namespace {

TEST(qoClipSpan, Spans) {
  // Window [10, 40).
  struct Case {
    int start, index, length;
    int answer;
    int newStart, newIndex, newLength;
  } cases[] = {
      {15, 0, 10, 1, 15, 0, 10},    // inside
      {10, 0, 30, 1, 10, 0, 30},    // exactly the window
      {0, 0, 10, 0, 0, 0, 10},      // ends at low
      {40, 3, 5, 0, 40, 3, 5},      // starts at the end
      {5, 2, 10, -1, 10, 7, 5},     // cut at the start
      {35, 2, 10, -1, 35, 2, 5},    // cut at the end
      {0, 1, 100, -1, 10, 11, 30},  // both ends
      {20, 0, 0, 0, 20, 0, 0},      // nothing to clip
      {20, 0, -5, 0, 20, 0, -5},
  };
  for (const Case& c : cases) {
    int start = c.start, index = c.index, length = c.length;
    EXPECT_EQ(clipSpan(10, 30, start, index, length), c.answer) << c.start << "+" << c.length;
    EXPECT_EQ(start, c.newStart) << c.start << "+" << c.length;
    EXPECT_EQ(index, c.newIndex) << c.start << "+" << c.length;
    EXPECT_EQ(length, c.newLength) << c.start << "+" << c.length;
  }
}

TEST(qoClipSpan, Areas) {
  struct Case {
    int x, w, y, h;
    int answer;
  } cases[] = {
      {15, 5, 15, 5, 1},   {5, 10, 15, 5, -1}, {15, 5, 35, 10, -1},
      {50, 5, 15, 5, 0},   {5, 10, 60, 5, 0},  {0, 100, 0, 100, -1},
  };
  for (const Case& c : cases) {
    int x = c.x, ix = 0, w = c.w, y = c.y, iy = 0, h = c.h;
    EXPECT_EQ(clipArea(10, 30, x, ix, w, 10, 30, y, iy, h), c.answer) << c.x << "," << c.y;
  }
}

TEST(qoClipSpan, SteppedSpans) {
  // Window [10, 40) unless the case says otherwise.
  struct Case {
    int low, len;
    int start, index, count, step;
    int answer;
    int newStart, newIndex, newCount, head, tail;
  } cases[] = {
      // Cells of width 10 from 5, three of them.
      {10, 30, 5, 0, 3, 10, -1, 10, 0, 2, 5, 0},
      {10, 30, 10, 0, 3, 10, 1, 10, 0, 3, 0, 0},
      {10, 30, 40, 0, 3, 10, 0, 40, 0, 3, 0, 0},
      {10, 30, -20, 0, 3, 10, 0, -20, 0, 3, 0, 0},
      {10, 30, 20, 0, 0, 10, 0, 20, 0, 0, 0, 0},
      // Past the end: 35 + 30 = 65 is 25 too far, two whole cells gone,
      // the third cut to 5.
      {10, 30, 35, 4, 3, 10, -1, 35, 4, 0, 0, 5},
      // Whole cells before low are skipped with the index.
      {10, 30, -25, 0, 6, 10, -1, 10, 3, 2, 5, 0},
      // A head wider than the window: only the head is left.
      {10, 4, 5, 0, 1, 10, -1, 10, 0, 0, 4, 0},
  };
  for (const Case& c : cases) {
    int start = c.start, index = c.index, count = c.count, head = -1, tail = -1;
    EXPECT_EQ(clipSteppedSpan(c.low, c.len, start, index, count, c.step, head, tail), c.answer)
        << c.start << " x" << c.count;
    EXPECT_EQ(start, c.newStart) << c.start << " x" << c.count;
    EXPECT_EQ(index, c.newIndex) << c.start << " x" << c.count;
    EXPECT_EQ(count, c.newCount) << c.start << " x" << c.count;
    EXPECT_EQ(head, c.head) << c.start << " x" << c.count;
    EXPECT_EQ(tail, c.tail) << c.start << " x" << c.count;
  }
}

TEST(qoClipSpan, SteppedSpanWithoutAStepChangesNothing) {
  for (int step : {0, -10}) {
    int start = 5, index = 2, count = 3, head = 7, tail = 8;
    EXPECT_EQ(clipSteppedSpan(10, 30, start, index, count, step, head, tail), 0) << step;
    EXPECT_EQ(start, 5);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(head, 7);
    EXPECT_EQ(tail, 8);
  }
}

TEST(qoClipSpan, SteppedAreas) {
  int x = 5, ix = 0, cx = 3, hx = 0, tx = 0;
  int y = 15, iy = 0, cy = 2, hy = 0, ty = 0;
  EXPECT_EQ(clipSteppedArea(10, 30, x, ix, cx, 10, hx, tx, 10, 30, y, iy, cy, 10, hy, ty), -1);
  EXPECT_EQ(cx, 2);
  EXPECT_EQ(hx, 5);
  EXPECT_EQ(cy, 2);
  y = 15, cy = 2;
  x = 15, cx = 2;
  EXPECT_EQ(clipSteppedArea(10, 30, x, ix, cx, 10, hx, tx, 10, 30, y, iy, cy, 10, hy, ty), 1);
  EXPECT_EQ(clipSteppedArea(10, 30, x, ix, cx, 10, hx, tx, 10, 30, y, iy, cy, 0, hy, ty), 0);
}

}  // namespace
