#include "qocKnobStyle.h"

#include <gtest/gtest.h>

#include "../../base/core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qocBitmapStore.h"

namespace {

const int kSide = 32;
const COLORREF kKnobPaper = RGB(255, 255, 255);

COLORREF frameColour(int frame) {
  return RGB(10 + 7 * frame, 200, 100);
}

// A store whose knob strip has 32 frames, each one flat colour of its own.
class qocKnobStyleTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(strip.create(kSide, 32 * kSide));
    for (int f = 0; f < 32; ++f) strip.fillBox(0, f * kSide, kSide, kSide, frameColour(f), 0);
    strip.setKeyColour(RGB(255, 0, 255));
    store.bitmaps[12] = &strip;
    ASSERT_TRUE(surface.create(120, 80));
    surface.clear(kKnobPaper);
  }
  void TearDown() override { store.bitmaps[12] = nullptr; }

  // The frame shown: the colour at a pixel of the frame's cell away from
  // the value pop-up, which lies to its right.
  int shownFrame(int x, int y) {
    COLORREF c = surface.getPixel(x + 2 + 3, y - 1 + 3);
    for (int f = 0; f < 32; ++f)
      if (c == frameColour(f)) return f;
    return -1;
  }

  int countNot(COLORREF colour) {
    int n = 0;
    for (int y = 0; y < surface.height(); ++y)
      for (int x = 0; x < surface.width(); ++x)
        if (surface.getPixel(x, y) != colour) ++n;
    return n;
  }

  qoBitmap strip;
  qocBitmapStore store;
  qoBitmap surface;
  qocKnobStyle style;
};

TEST_F(qocKnobStyleTest, ValueTurnsThroughTwentyFourFramesFromFrameTwenty) {
  struct Case {
    int value, minimum, maximum, frame;
  };
  const Case cases[] = {
      {0, 0, 100, 20},    {50, 0, 100, 0},   // 20 + 12 = 32
      {100, 0, 100, 12},  // 20 + 24 = 44, minus 32
      {25, 0, 100, 26},   {75, 0, 100, 6},
      {-50, -50, 50, 20}, {0, -50, 50, 0},  {50, -50, 50, 12},
      {3, 0, 7, 30},  // 72 / 7 truncated to 10
  };
  for (const Case& c : cases) {
    surface.clear(kKnobPaper);
    EXPECT_TRUE(style.draw(&surface, &store, 10, 20, 60, 50, "", c.value, c.minimum, c.maximum));
    EXPECT_EQ(shownFrame(10, 20), c.frame) << c.value << " of " << c.minimum << ".." << c.maximum;
  }
  // The cell lies at (x + 2, y - 1): its corners carry the frame's colour
  // and the pixels just outside do not.
  surface.clear(kKnobPaper);
  style.draw(&surface, &store, 10, 20, 60, 50, "", 0, 0, 100);
  EXPECT_EQ(surface.getPixel(12, 19), frameColour(20));
  EXPECT_EQ(surface.getPixel(12 + kSide - 1, 19 + kSide - 1), frameColour(20));
  EXPECT_EQ(surface.getPixel(11, 19), kKnobPaper);
  EXPECT_EQ(surface.getPixel(12, 18), kKnobPaper);
}

TEST_F(qocKnobStyleTest, ValuePopupBesideAndCaptionBelow) {
  EXPECT_TRUE(style.draw(&surface, &store, 10, 20, 60, 50, "音量", 7, 0, 100));
  // The pop-up's black box is centred at (x + k + (w - k) / 2, y + k / 2),
  // right of the knob cell.
  int black = 0;
  for (int y = 20; y < 52; ++y)
    for (int x = 10 + 2 + kSide; x < 100; ++x)
      if (surface.getPixel(x, y) == RGB(0, 0, 0)) ++black;
  EXPECT_GT(black, 40);
  // The caption's box (x, y + k, w, h - k) filled with colour 2, the text
  // in colour 3 inside it.
  EXPECT_EQ(surface.getPixel(10, 20 + kSide), store.colours[2]);
  EXPECT_EQ(surface.getPixel(69, 69), store.colours[2]);
  EXPECT_EQ(surface.getPixel(70, 60), kKnobPaper);
  int text = 0;
  for (int y = 20 + kSide; y < 70; ++y)
    for (int x = 10; x < 70; ++x)
      if (surface.getPixel(x, y) != store.colours[2]) ++text;
  EXPECT_GT(text, 10);
}

TEST_F(qocKnobStyleTest, NothingDrawnWithoutARangeOrAStrip) {
  qoTraceCapture log;
  EXPECT_TRUE(style.draw(&surface, &store, 10, 20, 60, 50, "cap", 5, 5, 5));
  EXPECT_EQ(countNot(kKnobPaper), 0);

  qoBitmap empty;
  store.bitmaps[12] = &empty;
  EXPECT_TRUE(style.draw(&surface, &store, 10, 20, 60, 50, "cap", 5, 0, 10));
  store.bitmaps[12] = nullptr;
  EXPECT_TRUE(style.draw(&surface, &store, 10, 20, 60, 50, "cap", 5, 0, 10));
  EXPECT_TRUE(style.draw(&surface, nullptr, 10, 20, 60, 50, "cap", 5, 0, 10));
  EXPECT_EQ(countNot(kKnobPaper), 0);
  EXPECT_TRUE(log.messages().empty());
}

TEST(qocKnobStyle, DragMovesTheFullRangePerFiftyPixelsWithinLimits) {
  struct Case {
    int position, value;
  };
  // From value 60 at pointer 100 over 0..127.
  const Case cases[] = {
      {100, 60},  {125, 123},  // 60 + 127 * 25 / 50
      {150, 127},            // 187, limited
      {90, 35},              // 127 * -10 / 50 = -25 (truncated)
      {75, 0},               // -3, limited
  };
  qocKnobStyle style;
  style.beginDrag(0, 100, 60);
  for (const Case& c : cases) {
    EXPECT_EQ(style.dragValue(0, c.position, 0, 127), c.value) << c.position;
    EXPECT_EQ(style.dragValue2(0, c.position, 0, 127), c.value) << c.position;
  }
}

TEST_F(qocKnobStyleTest, ValueBoxBesideTheKnob) {
  qoPoint position;
  qoSize size;
  EXPECT_TRUE(style.valueBoxRect(&store, 0, 0, 60, 0, &position, &size));
  EXPECT_EQ(position.x, 26);
  EXPECT_EQ(position.y, 6);
  EXPECT_EQ(size.width, 40);
  EXPECT_EQ(size.height, 20);
}

}  // namespace
