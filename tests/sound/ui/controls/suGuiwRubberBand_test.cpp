/*
 * Drives a selection box through press, move and release events and checks the rectangle, mouse
 * capture and blended pixels that result. The event object is refilled by pointAt before begin and
 * dragTo, while end reuses the last move. The box stays readable and drawable after end, until
 * reset clears it.
 */
#include "suGuiwRubberBand.h"

#include <gtest/gtest.h>

#include "qoRect.h"
#include "suControlTestUtil.h"

namespace {

using namespace sucontrols;

struct BandDrag {
  int x1, y1, x2, y2;
  int state;  // after the release
  int rx, ry, rw, rh;
};

TEST(suGuiwRubberBand, ReleaseGivesTheBoxOfBothCornersInclusive) {
  const BandDrag drags[] = {
      {30, 40, 10, 50, 2, 10, 40, 21, 11},
      {5, 5, 5, 5, 2, 5, 5, 1, 1},  // a click: 1 x 1, done
      {0, 9, 3, 0, 2, 0, 0, 4, 10},
  };
  for (const BandDrag& d : drags) {
    PostBox box;
    qoCtrlEvent event;
    suGuiwRubberBand band;
    pointAt(event, box, qoCtrlEvent::kPress, d.x1, d.y1);
    band.begin(&event);
    EXPECT_TRUE(band.isDragging());
    EXPECT_EQ(box.captures, 1);
    pointAt(event, box, qoCtrlEvent::kMove, d.x2, d.y2);
    band.dragTo(&event);
    qoRect r;
    ASSERT_TRUE(band.rect(&r));
    EXPECT_TRUE(r.equalsValues(d.rx, d.ry, d.rw, d.rh));
    band.end(&event);
    EXPECT_EQ(band.state, d.state);
    EXPECT_TRUE(band.isDone());
    EXPECT_EQ(box.releases, 1);
    ASSERT_TRUE(band.rect(&r));
    EXPECT_TRUE(r.equalsValues(d.rx, d.ry, d.rw, d.rh)) << r.x << " " << r.y << " " << r.width
                                                        << " " << r.height;
  }
}

TEST(suGuiwRubberBand, IdleAnswersNoBoxAndLeavesTheOutputAlone) {
  suGuiwRubberBand band;
  qoRect r(1, 2, 3, 4);
  EXPECT_FALSE(band.rect(&r));
  // A caller must test the result, since a refused call leaves old values in r.
  EXPECT_TRUE(r.equalsValues(1, 2, 3, 4));
  PostBox box;
  qoCtrlEvent event;
  pointAt(event, box, qoCtrlEvent::kPress, 3, 3);
  band.begin(&event);
  band.cancel();
  EXPECT_FALSE(band.isDragging());
  EXPECT_FALSE(band.rect(&r));
}

// Drawn half blended while dragging or done, shifted by the origin; nothing
// after a reset.
TEST(suGuiwRubberBand, DrawsAHalfBlendUntilReset) {
  PostBox box;
  qoCtrlEvent event;
  suGuiwRubberBand band;
  pointAt(event, box, qoCtrlEvent::kPress, 12, 14);
  band.begin(&event);
  pointAt(event, box, qoCtrlEvent::kMove, 15, 16);
  band.dragTo(&event);
  qoBitmap surface;
  clearSurface(surface, 20, 20, Rgb{0, 0, 0});
  band.draw(&surface, 10, 10, RGB(200, 100, 50));
  // The band covers x 12..15 and y 14..16; less the origin (10, 10) that is columns 2..5, rows
  // 4..6. Over black, half of 200, 100, 50 is 100, 50, 25.
  EXPECT_EQ(pixelAt(surface, 2, 4), (Rgb{100, 50, 25}));
  EXPECT_EQ(pixelAt(surface, 5, 6), (Rgb{100, 50, 25}));
  EXPECT_EQ(pixelAt(surface, 6, 6), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixelAt(surface, 1, 4), (Rgb{0, 0, 0}));
  band.end(&event);
  band.reset();
  // Wipes the earlier blend, so any colour found now would come from this draw.
  clearSurface(surface, 20, 20, Rgb{0, 0, 0});
  band.draw(&surface, 10, 10, RGB(200, 100, 50));
  EXPECT_EQ(pixelAt(surface, 2, 4), (Rgb{0, 0, 0}));
}

}  // namespace
