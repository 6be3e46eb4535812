/*
 * Checks a scroll bar's state of position, total and page, along with its clamped moves, thumb
 * geometry, dragging and painting. Most tests start from stateOf, change one thing and compare the
 * fields. The painters draw into PaintLog, which turns each call into a line of text, so both the
 * order and the arguments of the drawing can be compared.
 */
#include "qoScrollBar.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoDraw.h"

namespace {

// Writes the fields directly, past the setters, so a test can start from a state out of range,
// such as position 90 with a limit of 70.
qoScrollBar stateOf(int total, int page, int position) {
  qoScrollBar s;
  s.total = total;
  s.page = page;
  s.position = position;
  return s;
}

TEST(qoScrollBar, StartsAllZero) {
  qoScrollBar s;
  EXPECT_EQ(0, s.position);
  EXPECT_EQ(0, s.total);
  EXPECT_EQ(0, s.page);
  EXPECT_FALSE(s.flag);
  EXPECT_FALSE(s.dragging);
  EXPECT_EQ(0, s.dragStartPosition);
  EXPECT_EQ(0, s.dragStartPixel);
}

// Moves that keep the position within 0 .. total - page.
struct MoveCase {
  const char* name;
  int total, page, position;
  // A pointer to a member function lets one table drive several different moves.
  bool (qoScrollBar::*move)();
  int expected;
};

TEST(qoScrollBar, MovesClampIntoRange) {
  const MoveCase cases[] = {
      {"to end", 100, 30, 0, &qoScrollBar::toEnd, 70},
      {"to middle", 100, 30, 0, &qoScrollBar::toMiddle, 35},
      {"to start", 100, 30, 50, &qoScrollBar::toStart, 0},
      {"clamp past end", 100, 30, 90, &qoScrollBar::clampPosition, 70},
      {"clamp negative", 100, 30, -5, &qoScrollBar::clampPosition, 0},
      {"clamp in range", 100, 30, 40, &qoScrollBar::clampPosition, 40},
      {"clamp exact end", 100, 30, 70, &qoScrollBar::clampPosition, 70},
      // A page larger than the total: nothing to scroll, the position rests at 0.
      {"to end, page > total", 20, 50, 0, &qoScrollBar::toEnd, 0},
      {"to middle, page > total", 20, 50, 7, &qoScrollBar::toMiddle, 0},
      // (total - page) / 2 truncates toward zero.
      {"to middle odd", 101, 30, 0, &qoScrollBar::toMiddle, 35},
  };
  for (const MoveCase& c : cases) {
    qoScrollBar s = stateOf(c.total, c.page, c.position);
    EXPECT_TRUE((s.*c.move)()) << c.name;
    EXPECT_EQ(c.expected, s.position) << c.name;
    // The moves may change the position only.
    EXPECT_EQ(c.total, s.total) << c.name;
    EXPECT_EQ(c.page, s.page) << c.name;
  }
}

TEST(qoScrollBar, PlainSettersDoNotClamp) {
  qoScrollBar s = stateOf(100, 30, 0);
  EXPECT_TRUE(s.setPosition(90));
  EXPECT_EQ(90, s.position);
  EXPECT_TRUE(s.setPosition(-5));
  EXPECT_EQ(-5, s.position);
  // The total is now below both the page of 30 and what the position would need, yet neither
  // follows; only the clamping calls repair that.
  EXPECT_TRUE(s.setTotal(10));
  EXPECT_EQ(10, s.total);
  EXPECT_EQ(-5, s.position);
  EXPECT_EQ(30, s.page);
}

struct PageCase {
  int total, position, page;
  int expectedPage, expectedPosition;
};

// The order matters: the page is cut to the total first, then the position to total - page. With
// total 20, position 15 and page 50, the page becomes 20, which leaves 0 for the position.
TEST(qoScrollBar, SetPageFitsPageThenPosition) {
  const PageCase cases[] = {
      {20, 0, 50, 20, 0},     // the page is limited to the total
      {20, 15, 50, 20, 0},    // ... and the position follows
      {100, 90, 30, 30, 70},  // a page that fits moves the position back
      {100, 10, 30, 30, 10},
      {0, 3, 10, 0, 0},
  };
  for (const PageCase& c : cases) {
    qoScrollBar s = stateOf(c.total, 0, c.position);
    EXPECT_TRUE(s.setPage(c.page));
    EXPECT_EQ(c.expectedPage, s.page) << c.total << " " << c.page;
    EXPECT_EQ(c.expectedPosition, s.position) << c.total << " " << c.page;
  }
}

TEST(qoScrollBar, FitPageLimitsPageToTotal) {
  // The page of 60 shrinks to 40, which leaves no room to scroll, so position 12 falls to 0.
  qoScrollBar s = stateOf(40, 60, 12);
  EXPECT_TRUE(s.fitPage());
  EXPECT_EQ(40, s.page);
  EXPECT_EQ(0, s.position);
}

TEST(qoScrollBar, ScrollableOnlyWithMoreThanAPage) {
  // The total must exceed the page and also be positive: -5 is more than -10, but there is nothing
  // to scroll.
  struct {
    int total, page;
    bool scrollable;
  } cases[] = {{0, 0, false}, {0, 10, false}, {100, 100, false}, {100, 200, false},
               {100, 99, true}, {100, 0, true}, {-5, -10, false}};
  for (auto& c : cases) {
    qoScrollBar s = stateOf(c.total, c.page, 0);
    EXPECT_EQ(c.scrollable, s.isScrollable()) << c.total << " " << c.page;
  }
}

TEST(qoScrollBar, ThumbOffsetAndLength) {
  // The offset is position * length / total, truncated, so 450 * 200 / 1000 = 90. The thumb is the
  // length less the truncated share outside the page: 200 - 200 * 900 / 1000 = 20. Truncating that
  // share rounds the thumb up, as in 100 - 66 = 34.
  struct {
    int total, page, position, length;
    int offset, thumb;
  } cases[] = {
      {1000, 100, 450, 200, 90, 20},
      {1000, 100, 0, 200, 0, 20},
      {1000, 100, 900, 200, 180, 20},  // the thumb ends at the bar's end
      {300, 100, 0, 100, 0, 34},       // 100 - trunc(66.67)
      {300, 100, 199, 100, 66, 34},    // trunc(66.33)
      {3, 1, 1, 10, 3, 4},             // 10 - trunc(6.67)
  };
  for (auto& c : cases) {
    qoScrollBar s = stateOf(c.total, c.page, c.position);
    EXPECT_EQ(c.offset, s.thumbOffset(c.length)) << c.total << " " << c.position;
    EXPECT_EQ(c.thumb, s.thumbLength(c.length)) << c.total << " " << c.page;
  }
}

TEST(qoScrollBar, ThumbOfAnEmptyStateDoesNotDivideByZero) {
  qoScrollBar s;
  EXPECT_EQ(0, s.thumbOffset(200));
  // With a total of 0 the thumb fills the whole bar.
  EXPECT_EQ(200, s.thumbLength(200));
}

TEST(qoScrollBar, CopyFromTakesRangeButNotFlagOrDrag) {
  qoScrollBar source = stateOf(500, 50, 120);
  source.setFlag(true);
  // Gives the source a live drag, so that copying it by mistake would show in the copy.
  source.beginDrag(33);
  qoScrollBar copy;
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_EQ(120, copy.position);
  EXPECT_EQ(500, copy.total);
  EXPECT_EQ(50, copy.page);
  EXPECT_FALSE(copy.flag);
  EXPECT_FALSE(copy.dragging);
  EXPECT_EQ(0, copy.dragStartPixel);
  EXPECT_EQ(0, copy.dragStartPosition);
}

TEST(qoScrollBar, SetFlagStoresIt) {
  qoScrollBar s;
  EXPECT_TRUE(s.setFlag(true));
  EXPECT_TRUE(s.flag);
  EXPECT_TRUE(s.setFlag(false));
  EXPECT_FALSE(s.flag);
}

TEST(qoScrollBar, BeginAndEndDrag) {
  qoScrollBar s = stateOf(1000, 100, 250);
  EXPECT_TRUE(s.beginDrag(50));
  EXPECT_TRUE(s.dragging);
  EXPECT_EQ(50, s.dragStartPixel);
  // The position at the start is kept beside the pixel, since dragTo measures from both.
  EXPECT_EQ(250, s.dragStartPosition);
  EXPECT_TRUE(s.endDrag());
  EXPECT_FALSE(s.dragging);
}

struct DragCase {
  const char* name;
  int startPosition, startPixel, length, pixel;
  int expected;
};

// The new position is the start position plus total * (pixel - start pixel) / length, truncated
// and then limited to 0 .. 900. Moving 60 pixels on a bar of 200 gives 1000 * 60 / 200 = 300.
TEST(qoScrollBar, DragToFollowsThePointer) {
  // total 1000, page 100.
  const DragCase cases[] = {
      {"down 60 of 200", 0, 50, 200, 110, 300},
      {"far past the end", 0, 50, 200, 5000, 900},
      {"exactly at the end", 0, 50, 200, 230, 900},
      {"back up", 300, 50, 200, 20, 150},
      {"above the start", 300, 50, 200, -400, 0},
      {"not moved", 450, 50, 200, 50, 450},
      // trunc(1000 * 1 / 3) = 333, truncation before the addition.
      {"fraction", 10, 0, 3, 1, 343},
      {"negative fraction", 10, 0, 3, -1, 0},
  };
  for (const DragCase& c : cases) {
    qoScrollBar s = stateOf(1000, 100, c.startPosition);
    // Has to follow the setting of the position, because beginDrag takes that as its start.
    s.beginDrag(c.startPixel);
    EXPECT_TRUE(s.dragTo(c.length, c.pixel)) << c.name;
    EXPECT_EQ(c.expected, s.position) << c.name;
    EXPECT_TRUE(s.dragging) << c.name;
  }
}

TEST(qoScrollBar, DragToIgnoredWithoutDragOrLength) {
  qoScrollBar s = stateOf(1000, 100, 40);
  EXPECT_TRUE(s.dragTo(200, 500));
  EXPECT_EQ(40, s.position);
  s.beginDrag(0);
  // The length is the divisor, so 0 must be turned away before the division; a negative length is
  // ignored as well.
  EXPECT_TRUE(s.dragTo(0, 500));
  EXPECT_EQ(40, s.position);
  EXPECT_TRUE(s.dragTo(-10, 500));
  EXPECT_EQ(40, s.position);
  s.endDrag();
  EXPECT_TRUE(s.dragTo(200, 500));
  EXPECT_EQ(40, s.position);
}

// Writes down the calls the painters make.
class PaintLog : public qoDraw {
public:
  std::vector<std::string> calls;
  // Writes the operation, the box, the colour as six hex digits and a last number, which is the
  // mode for fills and the amount for shaded boxes. A COLORREF keeps red in the lowest byte, so
  // the digits read blue, green, red.
  void note(const char* op, int x, int y, int w, int h, COLORREF c, int n) {
    char line[128];
    snprintf(line, sizeof line, "%s %d %d %d %d %06lX %d", op, x, y, w, h, (unsigned long)c, n);
    calls.push_back(line);
  }
  // Answers true without drawing, so the painter goes on as if the call had succeeded.
  bool fillBox(int x, int y, int w, int h, COLORREF c, int mode) override {
    note("fill", x, y, w, h, c, mode);
    return true;
  }
  bool panel3dShade(int x, int y, int w, int h, COLORREF c, int amount) override {
    note("panel", x, y, w, h, c, amount);
    return true;
  }
  bool frame3dShade(int x, int y, int w, int h, COLORREF c, int amount) override {
    note("frame", x, y, w, h, c, amount);
    return true;
  }
};

const COLORREF kTrack = 0x102030;
const COLORREF kThumb = 0x0A6480;  // red 0x80, green 0x64, blue 0x0A

TEST(qoScrollBar, DrawVerticalTrackThumbAndGrip) {
  // Bar 16 x 200 at (10, 20): thumb at 90, 20 long.
  qoScrollBar s = stateOf(1000, 100, 450);
  PaintLog log;
  EXPECT_TRUE(s.drawVertical(log, 10, 20, 16, 200, kTrack, kThumb));
  // The thumb starts at 20 + 90 = 110. Its edge colour is 0A6480 less 10 in every part: 80 to 76,
  // 64 to 5A, 0A to 00. The five ridges start at the thumb's middle, 110 + 10 = 120, and then
  // spread outwards in steps of 2, centred across the bar at 10 + (16 - 8) / 2 = 14.
  const std::vector<std::string> expected = {
      "fill 10 20 16 200 102030 0",
      "panel 10 110 16 20 005A76 0",  // thumb darkened by 10, blue clamped at 0
      "panel 11 111 15 19 0A6480 100",
      "fill 12 112 6 16 1E1E1E 2",
      "frame 14 120 8 2 0A6480 50",
      "frame 14 118 8 2 0A6480 50",
      "frame 14 122 8 2 0A6480 50",
      "frame 14 116 8 2 0A6480 50",
      "frame 14 124 8 2 0A6480 50",
  };
  EXPECT_EQ(expected, log.calls);
}

TEST(qoScrollBar, DrawHorizontalExchangesTheAxes) {
  qoScrollBar s = stateOf(1000, 100, 450);
  PaintLog log;
  EXPECT_TRUE(s.drawHorizontal(log, 10, 20, 200, 16, kTrack, kThumb));
  // The same boxes with x and y exchanged, except that the edge is darkened by 30: 80 becomes 62
  // and 64 becomes 46. The thumb starts at 10 + 90 = 100.
  const std::vector<std::string> expected = {
      "fill 10 20 200 16 102030 0",
      "panel 100 20 20 16 004662 0",  // darkened by 30
      "panel 101 21 19 15 0A6480 100",
      "fill 102 22 16 6 1E1E1E 2",
      "frame 110 24 2 8 0A6480 50",
      "frame 108 24 2 8 0A6480 50",
      "frame 112 24 2 8 0A6480 50",
      "frame 106 24 2 8 0A6480 50",
      "frame 114 24 2 8 0A6480 50",
  };
  EXPECT_EQ(expected, log.calls);
}

TEST(qoScrollBar, ShortThumbHasNoGrip) {
  // 17 pixels: 170 - trunc(170 * 900 / 1000) = 17.
  qoScrollBar s = stateOf(1000, 100, 0);
  ASSERT_EQ(17, s.thumbLength(170));
  PaintLog vertical;
  s.drawVertical(vertical, 0, 0, 16, 170, kTrack, kThumb);
  // Four calls are the track, the two panels and the fill; the ridges would add five more.
  EXPECT_EQ(4u, vertical.calls.size());
  PaintLog horizontal;
  s.drawHorizontal(horizontal, 0, 0, 170, 16, kTrack, kThumb);
  EXPECT_EQ(4u, horizontal.calls.size());
  // 18 pixels are enough for the five ridges.
  ASSERT_EQ(18, s.thumbLength(180));
  PaintLog grip;
  s.drawVertical(grip, 0, 0, 16, 180, kTrack, kThumb);
  EXPECT_EQ(9u, grip.calls.size());
}

TEST(qoScrollBar, NothingToScrollPaintsNothing) {
  // An empty state, a page equal to the total and a page larger than it. For none of them is even
  // the track drawn, and the painters still answer true.
  const qoScrollBar states[] = {stateOf(0, 0, 0), stateOf(100, 100, 0), stateOf(20, 50, 0)};
  for (const qoScrollBar& state : states) {
    qoScrollBar s;
    s.copyFrom(state);
    PaintLog log;
    EXPECT_TRUE(s.drawVertical(log, 0, 0, 16, 200, kTrack, kThumb));
    EXPECT_TRUE(s.drawHorizontal(log, 0, 0, 200, 16, kTrack, kThumb));
    EXPECT_TRUE(log.calls.empty()) << s.total << " " << s.page;
  }
}

}  // namespace
