#include "qocFaderStyle.h"

#include <gtest/gtest.h>

#include "../../base/core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qocBitmapStore.h"

namespace {

const COLORREF kFaderPaper = RGB(255, 255, 255);
const COLORREF kKnob = RGB(200, 40, 40);

// A 10 x 8 knob (half sizes 5 and 4) in a fader of height 65 at (0, 0):
// travel 65 - 8 - 5 = 52 from the top 6, centre line x 14.
class qocFaderStyleTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(knob.create(10, 8));
    knob.clear(kKnob);
    store.bitmaps[15] = &knob;
    ASSERT_TRUE(surface.create(40, 80));
    surface.clear(kFaderPaper);
  }
  void TearDown() override { store.bitmaps[15] = nullptr; }

  // Top row of the knob's pixels, or -1.
  int knobTop() {
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (surface.getPixel(x, y) == kKnob) return y;
    return -1;
  }
  int knobLeft() {
    for (int x = 0; x < surface.width(); ++x)
      for (int y = 0; y < surface.height(); ++y)
        if (surface.getPixel(x, y) == kKnob) return x;
    return -1;
  }

  qoBitmap knob;
  qocBitmapStore store;
  qoBitmap surface;
  qocFaderStyle style;
};

TEST_F(qocFaderStyleTest, KnobRidesTheTravelWithTheMaximumAtTheTop) {
  struct Case {
    int h, value, maximum, top;
  };
  const Case cases[] = {
      {65, 100, 100, 2},  // top 6 - half height 4
      {65, 50, 100, 28},  // + 26
      {65, 0, 100, 54},   // + 52
      {65, 30, 0, 54},    // a maximum of 0: at the minimum
      {65, 30, -5, 54},
      {13, 30, 100, 2},   // no travel: at the minimum, the travel's only place
      {10, 30, 100, 2},   // a travel below 0 likewise
  };
  for (const Case& c : cases) {
    surface.clear(kFaderPaper);
    EXPECT_TRUE(style.draw(&surface, &store, 0, 0, 0, c.h, c.value, 0, c.maximum));
    EXPECT_EQ(knobTop(), c.top) << c.h << " " << c.value << "/" << c.maximum;
    EXPECT_EQ(knobLeft(), 9);
  }
}

TEST_F(qocFaderStyleTest, TicksLeftOfTheSlot) {
  style.draw(&surface, &store, 0, 0, 0, 65, 100, 0, 100);
  const COLORREF ink = store.colours[1];
  // Ticks at 6, 19, 32, 45 and 58, lengths 4, 2, 4, 2, 4, ending at x 5.
  struct Tick {
    int y, length;
  };
  const Tick ticks[] = {{6, 4}, {19, 2}, {32, 4}, {45, 2}, {58, 4}};
  for (const Tick& t : ticks) {
    for (int x = 5 - t.length; x <= 5; ++x) EXPECT_EQ(surface.getPixel(x, t.y), ink) << t.y;
    EXPECT_NE(surface.getPixel(5 - t.length - 1, t.y), ink) << t.y;
  }
  // The slot's inside on the centre line below the knob.
  EXPECT_EQ(surface.getPixel(13, 40), ink);
}

TEST_F(qocFaderStyleTest, HitKnobOnlyOnTheKnobAndKeepsTheGrab) {
  struct Case {
    int px, py;
    bool hit;
  };
  // Value 50 of 100: knob centre y 0 + 4 + 26 + 2 = 32, x from 9 to 18.
  const Case cases[] = {
      {8, 32, false}, {9, 32, true},  {18, 32, true},  {19, 32, false},
      {14, 27, false}, {14, 28, true}, {14, 35, true}, {14, 36, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(style.hitKnob(&store, c.px, c.py, 0, 0, 0, 65, 50, 0, 100), c.hit)
        << c.px << "," << c.py;
  ASSERT_TRUE(style.hitKnob(&store, 14, 30, 0, 0, 0, 65, 50, 0, 100));
  EXPECT_EQ(style.grabOffset, 2);
  // Without a maximum the knob is found at the minimum (the bottom).
  EXPECT_FALSE(style.hitKnob(&store, 14, 32, 0, 0, 0, 65, 50, 0, 0));
  EXPECT_TRUE(style.hitKnob(&store, 14, 58, 0, 0, 0, 65, 50, 0, 0));
  EXPECT_TRUE(style.hitKnob(&store, 14, 6, 0, 0, 0, 13, 50, 0, 100));  // no travel
}

TEST_F(qocFaderStyleTest, ValueAtFollowsThePointerFromTheGrab) {
  ASSERT_TRUE(style.hitKnob(&store, 14, 30, 0, 0, 0, 65, 50, 0, 100));  // grab 2
  struct Case {
    int py, value;
  };
  const Case cases[] = {
      {30, 50},   // where the drag began
      {4, 100},   // the top of the travel
      {-20, 100}, // beyond: limited
      {56, 0},    // the bottom
      {60, 0},    // beyond: limited
      {43, 25},   // 100 * (65 - 4 - 2 - 43 - 3) / 52, truncated
  };
  for (const Case& c : cases) {
    EXPECT_EQ(style.valueAt(&store, 0, c.py, 0, 0, 0, 65, 0, 100), c.value) << c.py;
    EXPECT_EQ(style.valueAtForward(&store, 0, c.py, 0, 0, 0, 65, 0, 100), c.value) << c.py;
  }
  // A range that does not start at 0.
  EXPECT_EQ(style.valueAt(&store, 0, 30, 0, 0, 0, 65, 20, 120), 70);
  // No travel: the minimum, nothing divided.
  EXPECT_EQ(style.valueAt(&store, 0, 30, 0, 0, 0, 13, 20, 120), 20);
  EXPECT_EQ(style.valueAt(&store, 0, 30, 0, 0, 0, 2, 20, 120), 20);
}

TEST_F(qocFaderStyleTest, WithoutAKnobImageNothingIsDrawnOrHit) {
  qoTraceCapture log;
  qoBitmap empty;
  for (qoBitmap* image : {static_cast<qoBitmap*>(nullptr), &empty}) {
    store.bitmaps[15] = image;
    EXPECT_TRUE(style.draw(&surface, &store, 0, 0, 0, 65, 50, 0, 100));
    EXPECT_FALSE(style.hitKnob(&store, 14, 32, 0, 0, 0, 65, 50, 0, 100));
    EXPECT_EQ(style.valueAt(&store, 0, 30, 0, 0, 0, 65, 10, 100), 10);
  }
  EXPECT_TRUE(style.draw(&surface, nullptr, 0, 0, 0, 65, 50, 0, 100));
  EXPECT_FALSE(style.hitKnob(nullptr, 14, 32, 0, 0, 0, 65, 50, 0, 100));
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) ASSERT_EQ(surface.getPixel(x, y), kFaderPaper);
  EXPECT_TRUE(log.messages().empty());
}

}  // namespace
