#include "suWaveSelection.h"

#include <gtest/gtest.h>

#include <climits>

#include "suControlTestUtil.h"
#include "suWaveTestUtil.h"

namespace {

using namespace sucontrols;

int press(suWaveSelection& s, WaveView& v, int x) {
  return s.onMouseDown(v.at(qoCtrlEvent::kPress, x));
}
int move(suWaveSelection& s, WaveView& v, int x) {
  return s.onMouseMove(v.at(qoCtrlEvent::kMove, x));
}
int release(suWaveSelection& s, WaveView& v, int x) {
  return s.onMouseUp(v.at(qoCtrlEvent::kRelease, x));
}

TEST(suWaveSelection, StartsWithTwoActiveEndsAndNothingSelected) {
  suWaveSelection s;
  ASSERT_EQ(s.markers.size(), 3u);
  EXPECT_FALSE(s.isActive(0));
  EXPECT_TRUE(s.isActive(1));
  EXPECT_TRUE(s.isActive(2));
  EXPECT_FALSE(s.hasSelectionOrCursor());
  EXPECT_FALSE(s.isBusy());
  EXPECT_EQ(s.endPosition(), 0);
  int start = -1, count = -1;
  EXPECT_FALSE(s.selection(&start, &count));
  EXPECT_EQ(start, -1);
}

// Press, drag and release answer 6, 7 and 8; the range is the samples under
// the press and the last pointer position, the far end held to the visible
// samples. A click selects nothing.
TEST(suWaveSelection, DraggingSelectsTheSamplesBetweenPressAndPointer) {
  struct Drag {
    int from, to;
    bool selected;
    int start, count;
  };
  const Drag drags[] = {
      {10, 60, true, 1100, 501}, {60, 10, true, 1100, 501},
      {30, 30, false, 0, 0},    // a click
      {90, 400, true, 1900, 100},  // past the view: up to the last visible sample
      {5, -30, true, 1000, 51},    // before it: from the first
  };
  for (const Drag& d : drags) {
    WaveView v;
    suWaveSelection s;
    v.attach(s);
    s.setCursor(4000);
    SCOPED_TRACE(testing::Message() << d.from << " -> " << d.to);
    EXPECT_EQ(press(s, v, d.from), 6);
    EXPECT_FALSE(s.cursorShown);  // the press takes the cursor away
    EXPECT_TRUE(s.isBusy());
    EXPECT_EQ(move(s, v, d.to), 7);
    EXPECT_EQ(release(s, v, d.to), 8);
    EXPECT_FALSE(s.isBusy());
    EXPECT_EQ(s.hasSelection, d.selected);
    EXPECT_EQ(s.hasSelectionOrCursor(), d.selected);
    int start = -1, count = -1;
    EXPECT_EQ(s.selection(&start, &count), d.selected);
    if (d.selected) {
      EXPECT_EQ(start, d.start);
      EXPECT_EQ(count, d.count);
    }
    EXPECT_EQ(release(s, v, d.to), 0);  // not selecting any more
  }
  WaveView v;
  suWaveSelection s;
  v.attach(s);
  EXPECT_EQ(press(s, v, 40), 6);  // press and release, no move
  EXPECT_EQ(release(s, v, 40), 8);
  EXPECT_FALSE(s.hasSelection);
  EXPECT_EQ(move(s, v, 40), 0);  // hovering with nothing selected
  EXPECT_EQ(s.grabbed, 0);
}

// Hovering within 5 pixels of an end grabs it (the second end when both are
// that close); the next press drags it and every answer is 1.
TEST(suWaveSelection, HoveringOverAnEndGrabsItForTheNextPress) {
  WaveView v;
  suWaveSelection s;
  v.attach(s);
  s.select(1100, 501);  // columns 10 .. 60
  EXPECT_EQ(move(s, v, 13), 0);
  EXPECT_EQ(s.grabbed, 1);
  EXPECT_EQ(s.grabOffset, -3);
  EXPECT_EQ(move(s, v, 30), 0);  // away from both: the grab is dropped
  EXPECT_EQ(s.grabbed, 0);
  EXPECT_EQ(move(s, v, 65), 0);
  EXPECT_EQ(s.grabbed, 2);
  EXPECT_EQ(move(s, v, 66), 0);
  EXPECT_EQ(s.grabbed, 0);

  EXPECT_EQ(move(s, v, 13), 0);
  EXPECT_EQ(press(s, v, 13), 1);
  EXPECT_TRUE(s.isBusy());
  EXPECT_EQ(move(s, v, 33), 1);
  EXPECT_EQ(s.position(1), 1300);
  EXPECT_EQ(move(s, v, -40), 1);
  EXPECT_EQ(s.position(1), 1000);  // held to the visible samples
  EXPECT_EQ(release(s, v, -40), 1);
  EXPECT_FALSE(s.isBusy());
  EXPECT_TRUE(s.hasSelection);
  EXPECT_EQ(s.position(2), 1600);

  // A narrow selection: both ends within reach, the second is taken.
  s.select(1500, 21);  // columns 50 and 52
  EXPECT_EQ(move(s, v, 51), 0);
  EXPECT_EQ(s.grabbed, 2);
  EXPECT_EQ(s.grabOffset, 1);
  EXPECT_EQ(press(s, v, 51), 1);
  EXPECT_EQ(move(s, v, 79), 1);
  EXPECT_EQ(s.position(2), 1800);
  EXPECT_EQ(s.position(1), 1500);
  EXPECT_EQ(release(s, v, 79), 1);

  // Without a range nothing is grabbed.
  s.select(0, 0);
  s.grabbed = 0;
  EXPECT_EQ(move(s, v, 51), 0);
  EXPECT_EQ(s.grabbed, 0);
}

TEST(suWaveSelection, LimitKeepsTheRangeAndCursorInside) {
  struct Case {
    int a, b;
    bool selected;
    int a2, b2;
  };
  const Case cases[] = {
      {50, 120, true, 50, 99},
      {120, 150, false, 99, 99},  // wholly outside: both ends meet, dropped
      {-20, 30, true, 0, 30},
      {10, 60, true, 10, 60},
  };
  for (const Case& c : cases) {
    suWaveSelection s;
    s.select(c.a, c.b - c.a + 1);
    s.limit(0, 99);
    EXPECT_EQ(s.position(1), c.a2) << c.a << ".." << c.b;
    EXPECT_EQ(s.position(2), c.b2) << c.a << ".." << c.b;
    EXPECT_EQ(s.hasSelection, c.selected) << c.a << ".." << c.b;
  }
  struct Cursor {
    int position;
    bool shown;
  };
  const Cursor cursors[] = {{0, true}, {99, true}, {100, false}, {-1, false}};
  for (const Cursor& c : cursors) {
    suWaveSelection s;
    s.setCursor(c.position);
    s.limit(0, 99);
    EXPECT_EQ(s.cursorShown, c.shown) << c.position;
    EXPECT_EQ(s.cursorPosition, c.shown ? c.position : 0) << c.position;
  }
  suWaveSelection empty;  // a wave of no samples
  empty.select(5, 10);
  empty.limit(0, -1);
  EXPECT_FALSE(empty.hasSelection);
  EXPECT_EQ(empty.position(1), 0);
}

TEST(suWaveSelection, SelectMoveToAndEndPosition) {
  WaveView v;
  suWaveSelection s;
  v.attach(s);
  s.setCursor(300);
  EXPECT_TRUE(s.hasSelectionOrCursor());
  EXPECT_EQ(s.endPosition(), 300);
  s.select(10, 5);
  EXPECT_FALSE(s.cursorShown);
  EXPECT_EQ(s.cursorPosition, 0);
  EXPECT_EQ(s.position(1), 10);
  EXPECT_EQ(s.position(2), 14);
  int start = -1, count = -1;
  ASSERT_TRUE(s.selection(&start, &count));
  EXPECT_EQ(start, 10);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(s.endPosition(), 14);
  s.cursorShown = true;
  s.cursorPosition = 3;
  EXPECT_EQ(s.endPosition(), 14);
  s.cursorPosition = 40;
  EXPECT_EQ(s.endPosition(), 40);

  s.select(INT_MAX - 1, 10);  // the far end stops at the int range's end
  EXPECT_EQ(s.position(2), INT_MAX);
  s.select(-10, 3);
  EXPECT_EQ(s.endPosition(), 0);  // a range before the wave ends at 0
  s.select(10, 0);
  EXPECT_FALSE(s.hasSelection);
  EXPECT_FALSE(s.selection(&start, &count));

  // moveTo: the cursor when shown, else the end at the smaller position.
  struct Move {
    int a, b, cursor;  // cursor -1: hidden
    int to;
    int a2, b2, cursor2;
  };
  const Move moves[] = {
      {30, 10, -1, 5, 30, 5, -1},
      {10, 30, -1, 50, 50, 30, -1},
      {20, 20, -1, 7, 20, 7, -1},  // equal: the second end
      {10, 30, 100, 70, 10, 30, 70},
  };
  for (const Move& m : moves) {
    suWaveSelection t;
    t.setPosition(1, m.a);
    t.setPosition(2, m.b);
    if (m.cursor >= 0) {
      t.cursorShown = true;
      t.cursorPosition = m.cursor;
    }
    t.moveTo(m.to);
    EXPECT_EQ(t.position(1), m.a2) << m.a << " " << m.b << " to " << m.to;
    EXPECT_EQ(t.position(2), m.b2) << m.a << " " << m.b << " to " << m.to;
    if (m.cursor2 >= 0) {
      EXPECT_EQ(t.cursorPosition, m.cursor2);
    }
  }
}

TEST(suWaveSelection, SetCursorResetsTheRangeButNotTheGrab) {
  suWaveSelection s;
  s.select(10, 20);
  s.selecting = true;
  s.grabbed = 2;
  s.grabOffset = 4;
  s.setCursor(55);
  EXPECT_TRUE(s.cursorShown);
  EXPECT_EQ(s.cursorPosition, 55);
  EXPECT_FALSE(s.hasSelection);
  EXPECT_FALSE(s.selecting);
  EXPECT_EQ(s.position(1), 0);
  EXPECT_EQ(s.position(2), 0);
  EXPECT_TRUE(s.isActive(1));  // the ends stay active
  EXPECT_TRUE(s.isActive(2));
  EXPECT_EQ(s.grabbed, 2);
  EXPECT_EQ(s.grabOffset, 4);
  EXPECT_TRUE(s.hasSelectionOrCursor());
  EXPECT_EQ(s.endPosition(), 55);
  s.hideCursor();
  EXPECT_FALSE(s.cursorShown);
  EXPECT_EQ(s.cursorPosition, 0);
  EXPECT_FALSE(s.hasSelectionOrCursor());
}

TEST(suWaveSelection, ScaleMovesTheEndsAndTheCursor) {
  suWaveSelection s;
  s.select(100, 201);
  s.cursorShown = true;
  s.cursorPosition = 33;
  s.scale(0.5);
  EXPECT_EQ(s.position(1), 50);
  EXPECT_EQ(s.position(2), 150);
  EXPECT_EQ(s.cursorPosition, 16);
  s.scale(1e12);
  EXPECT_EQ(s.cursorPosition, INT_MAX);
}

// The band between the ends, then the grabbed end over it, both added onto
// the surface; nothing without a range or a selection under way.
TEST(suWaveSelection, DrawsTheBandAndTheGrabbedEnd) {
  WaveView v;
  suWaveSelection s;
  v.attach(s);
  qoBitmap surface;
  clearSurface(surface, 110, 24, kWaveGround);
  const COLORREF colour = RGB(40, 20, 0);
  s.setPosition(1, 1100);
  s.setPosition(2, 1600);
  EXPECT_FALSE(s.drawSelection(&surface, colour));
  EXPECT_EQ(pixelAt(surface, 30, 5), kWaveGround);

  s.hasSelection = true;
  s.grabbed = 2;
  ASSERT_TRUE(s.drawSelection(&surface, colour));
  EXPECT_EQ(pixelAt(surface, 9, 5), kWaveGround);
  EXPECT_EQ(pixelAt(surface, 10, 5), (Rgb{50, 30, 10}));
  EXPECT_EQ(pixelAt(surface, 59, 19), (Rgb{50, 30, 10}));
  EXPECT_EQ(pixelAt(surface, 60, 0), (Rgb{90, 50, 10}));  // band and grabbed end
  EXPECT_EQ(pixelAt(surface, 61, 5), kWaveGround);
  EXPECT_EQ(pixelAt(surface, 30, 20), kWaveGround);  // below the view

  // While selecting, before any range exists.
  clearSurface(surface, 110, 24, kWaveGround);
  s.grabbed = 0;  // else the press would drag that end
  EXPECT_EQ(press(s, v, 20), 6);
  EXPECT_EQ(move(s, v, 25), 7);
  ASSERT_TRUE(s.drawSelection(&surface, colour));
  EXPECT_EQ(pixelAt(surface, 20, 5), (Rgb{50, 30, 10}));
  EXPECT_EQ(pixelAt(surface, 25, 5), (Rgb{50, 30, 10}));
  EXPECT_EQ(pixelAt(surface, 26, 5), kWaveGround);
  EXPECT_FALSE(s.drawSelection(nullptr, colour));
}

// The view reads the answers; nothing reaches its window.
TEST(suWaveSelection, PostsNothingToTheWindow) {
  PostBox box;
  qoCtrlEvent event;
  WaveView v;
  suWaveSelection s;
  v.attach(s);
  struct Step {
    int kind, x, answer;
  };
  const Step steps[] = {
      {qoCtrlEvent::kPress, 10, 6}, {qoCtrlEvent::kMove, 50, 7}, {qoCtrlEvent::kRelease, 50, 8},
      {qoCtrlEvent::kMove, 52, 0},  // grabs the second end
      {qoCtrlEvent::kPress, 52, 1}, {qoCtrlEvent::kRelease, 52, 1},
  };
  for (const Step& step : steps) {
    pointAt(event, box, step.kind, step.x, 5);
    int answer = step.kind == qoCtrlEvent::kPress  ? s.onMouseDown(&event)
                 : step.kind == qoCtrlEvent::kMove ? s.onMouseMove(&event)
                                                   : s.onMouseUp(&event);
    EXPECT_EQ(answer, step.answer) << step.kind << " at " << step.x;
  }
  EXPECT_TRUE(box.commands().empty());
  EXPECT_EQ(box.captures, 0);
  EXPECT_EQ(box.releases, 0);
}

}  // namespace
