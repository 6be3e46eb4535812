/*
 * Draws a switch onto a small surface and reads single pixels and colour counts back to check the
 * lamp, frame and label. The fixture lends flat coloured pictures to the bitmap store: slot 7
 * holds the lit lamp, slot 8 its glow and slot 9 the lamp for off. As each picture has its own
 * colour, a count tells which one was drawn and how much of it shows.
 */
#include "qocSwitchStyle.h"

#include <gtest/gtest.h>

#include "../../base/core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qocBitmapStore.h"

namespace {

const COLORREF kSwitchBack = RGB(100, 100, 100);
const COLORREF kSwitchLed = RGB(20, 20, 200);
const COLORREF kSwitchLed2 = RGB(20, 150, 20);

// 6 x 6 lamps and a 4 x 4 glow, all opaque; a switch of 80 x 20 at (0, 0)
// puts the lamp at (8, (20 - 6) / 2 = 7).
class qocSwitchStyleTest : public ::testing::Test {
protected:
  void SetUp() override {
    led.create(6, 6);
    led.clear(kSwitchLed);
    // No picture contains this key colour, so all 36 pixels of a lamp are copied.
    led.setKeyColour(RGB(255, 0, 255));
    glow.create(4, 4);
    glow.clear(RGB(0, 50, 0));
    led2.create(6, 6);
    led2.clear(kSwitchLed2);
    led2.setKeyColour(RGB(255, 0, 255));
    store.bitmaps[7] = &led;
    store.bitmaps[8] = &glow;
    store.bitmaps[9] = &led2;
    ASSERT_TRUE(surface.create(100, 30));
    surface.clear(kSwitchBack);
  }
  void TearDown() override {
    // The store must not keep pointers to bitmaps it did not allocate, nor to the local one a test
    // may have put in slot 8.
    for (int f : {7, 8, 9}) store.bitmaps[f] = nullptr;
  }

  // The right and bottom limits are exclusive: 0, 0, 100, 30 covers the whole surface.
  int count(COLORREF colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (surface.getPixel(x, y) == colour) ++n;
    return n;
  }

  qoBitmap led, glow, led2;
  qocBitmapStore store;
  qoBitmap surface;
  qocSwitchStyle style;
};

TEST_F(qocSwitchStyleTest, OffShowsTheSecondLedInARaisedFrame) {
  EXPECT_TRUE(style.draw(&surface, &store, 0, 0, 80, 20, "Solo", false));
  EXPECT_EQ(count(kSwitchLed2, 0, 0, 100, 30), 36);
  EXPECT_EQ(surface.getPixel(8, 7), kSwitchLed2);
  EXPECT_EQ(count(kSwitchLed, 0, 0, 100, 30), 0);
  // Raised: the top edge of (4, 0, 72, 20) is light, the bottom dark.
  EXPECT_EQ(surface.getPixel(30, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(surface.getPixel(30, 19), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(surface.getPixel(3, 10), kSwitchBack);
  // The label in colour 1 from x + 20.
  EXPECT_GT(count(store.colours[1], 20, 1, 76, 19), 5);
  // The strip left of the lamp holds no label pixel; it stops at x 7 because the lamp starts at 8.
  EXPECT_EQ(count(store.colours[1], 1, 1, 8, 19), 0);
}

TEST_F(qocSwitchStyleTest, OnShowsTheLitLedInASunkenFrame) {
  EXPECT_TRUE(style.draw(&surface, &store, 0, 0, 80, 20, "Solo", true));
  EXPECT_EQ(surface.getPixel(30, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(surface.getPixel(30, 19), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(count(kSwitchLed2, 0, 0, 100, 30), 0);
  // The glow added at (5, 6): over the background at (5..7, 6) and over the
  // led where they meet (8, 7..9).
  const COLORREF glowOnBack = RGB(100, 150, 100);
  // Each channel is summed: the lamp's 20, 20, 200 plus the glow's 0, 50, 0 gives 20, 70, 200.
  const COLORREF glowOnLed = RGB(20, 70, 200);
  EXPECT_EQ(surface.getPixel(5, 6), glowOnBack);
  // The glow spans x 5 to 8 and y 6 to 9, the lamp starts at (8, 7), so they share one column of
  // three pixels.
  EXPECT_EQ(count(glowOnBack, 0, 0, 100, 30), 16 - 3);
  EXPECT_EQ(count(glowOnLed, 0, 0, 100, 30), 3);
  EXPECT_EQ(count(kSwitchLed, 0, 0, 100, 30), 36 - 3);
}

TEST_F(qocSwitchStyleTest, MissingLampPicturesAreLeftOut) {
  qoTraceCapture log;
  // A bitmap that was never created is a different case from a null slot, and both must be passed
  // over.
  qoBitmap empty;
  store.bitmaps[7] = nullptr;
  store.bitmaps[8] = &empty;
  store.bitmaps[9] = nullptr;
  EXPECT_TRUE(style.draw(&surface, &store, 0, 0, 80, 20, "Solo", true));
  EXPECT_TRUE(style.draw(&surface, &store, 0, 0, 80, 20, "Solo", false));
  EXPECT_EQ(count(kSwitchLed, 0, 0, 100, 30) + count(kSwitchLed2, 0, 0, 100, 30), 0);
  // The lamp's place keeps the background; frame and label are there.
  EXPECT_EQ(surface.getPixel(8, 7), kSwitchBack);
  // The off state was drawn last, so the top edge is the light one of a raised frame.
  EXPECT_EQ(surface.getPixel(30, 0), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_GT(count(store.colours[1], 20, 1, 76, 19), 5);
  EXPECT_TRUE(style.draw(&surface, nullptr, 0, 0, 80, 20, "Solo", true));
  // Missing pictures and a missing store are normal input, so no trace message may appear.
  EXPECT_TRUE(log.messages().empty());
}

TEST(qocSwitchStyle, ToggleAnswersTheOtherState) {
  qocSwitchStyle style;
  EXPECT_FALSE(style.toggle(true));
  EXPECT_TRUE(style.toggle(false));
}

}  // namespace
