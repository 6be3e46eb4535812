/*
 * Checks how a set of wave markers maps samples to pixel columns and back, and what it does with
 * them: measuring ranges, drawing and dragging. Markers store sample positions; the view given by
 * setView() or attach() turns them into columns, so the mapping tests come first and the drawing
 * and grab tests rely on the same numbers. Output arguments start at sentinels such as -1 or 7 to
 * show whether a refused call wrote to them. A drag needs grab() first, then press, move and
 * release, and the set carries the grabbed index, the offset and the busy state between those
 * calls.
 */
#include "suWaveMarkerSet.h"

#include <gtest/gtest.h>

#include <climits>

#include "suControlTestUtil.h"
#include "suWaveTestUtil.h"

namespace {

using namespace sucontrols;

// Three markers: 1 active at a, 2 active at b, 0 left inactive.
void twoMarkers(suWaveMarkerSet& set, int a, int b) {
  // Three entries are needed for two usable markers, because grab() refuses index 0. create() also
  // drops earlier positions and flags, so marker 0 starts inactive at 0.
  set.create(3);
  set.setActive(1, true);
  set.setPosition(1, a);
  set.setActive(2, true);
  set.setPosition(2, b);
}

// One row of a mapping table: in is a column and out a sample for xToSample(), and the other way
// round for sampleToX().
struct Pair {
  int in, out;
};

// The attached view shows samples 1000 to 1999 on 100 columns, ten samples a column, so x 50 gives
// 1000 + 50 * 10 = 1500. Results may leave the view but not the wave: x -10 still gives 900, while
// x -200 would give -1000 and is held to 0.
TEST(suWaveMarkerSet, PixelsAndSamplesMapThroughTheVisibleRange) {
  WaveView v;
  suWaveMarkerSet set;
  v.attach(set);
  const Pair toSample[] = {
      {50, 1500}, {-10, 900}, {0, 1000}, {99, 1990}, {100, 2000},
      {-200, 0},      // before the wave: its first sample
      {1000, 4999},   // past the wave: its last sample
  };
  for (const Pair& p : toSample) EXPECT_EQ(set.xToSample(p.in), p.out) << "x " << p.in;
  // Division has to round down, not towards zero: sample 999 is -1 / 10 of a column from the
  // start, and truncation would put it on the visible column 0 instead of -1.
  const Pair toX[] = {
      {1500, 50}, {1000, 0}, {1999, 99}, {2000, 100}, {900, -10}, {1009, 0},
      {999, -1},  // just before the first visible sample: left of the view
  };
  for (const Pair& p : toX) EXPECT_EQ(set.sampleToX(p.in), p.out) << "sample " << p.in;

  // Zoomed in at x 30: 200 pixels over samples 0 .. 49, four pixels a sample.
  v.showSamples(0, 50, 50);
  set.setView(30, 0, 200, 20, &v.range);
  // x 33 is three pixels into sample 0 and x 34 starts sample 1, since (34 - 30) / 4 = 1. x 29
  // would be sample -1 and is held to the start of the wave.
  const Pair zoomedToSample[] = {{30, 0}, {33, 0}, {34, 1}, {229, 49}, {29, 0}, {400, 49}};
  for (const Pair& p : zoomedToSample) EXPECT_EQ(set.xToSample(p.in), p.out) << "x " << p.in;
  const Pair zoomedToX[] = {
      {0, 30}, {1, 34}, {49, 226}, {-1, 26},
      {INT_MAX, INT_MAX}, {INT_MIN, INT_MIN},  // far off: held to the int range
  };
  for (const Pair& p : zoomedToX) EXPECT_EQ(set.sampleToX(p.in), p.out) << "sample " << p.in;
  // The last column belonging to the view is 30 + 200 - 1 = 229, so 230 is already outside.
  EXPECT_EQ(set.limitX(10), 30);
  EXPECT_EQ(set.limitX(230), 229);
  EXPECT_EQ(set.limitX(100), 100);
}

// A view that shows nothing (no visible samples, no width or no range
// record) maps everything to 0 and shows no marker or range; an empty wave
// has no sample to point at.
TEST(suWaveMarkerSet, AViewShowingNothingAnswersZero) {
  struct Case {
    int first, total, visible, width;
    bool record;
  };
  const Case cases[] = {
      {1000, 5000, 0, 100, true}, {1000, 5000, -5, 100, true}, {1000, 5000, 1000, 0, true},
      {0, 5000, 1000, -4, true},  {1000, 5000, 1000, 100, false},
  };
  for (const Case& c : cases) {
    WaveView v;
    v.showSamples(c.first, c.total, c.visible);
    suWaveMarkerSet set;
    set.setView(0, 0, c.width, 20, c.record ? &v.range : nullptr);
    twoMarkers(set, 1000, 1500);
    SCOPED_TRACE(testing::Message() << c.first << " " << c.total << " " << c.visible << " "
                                    << c.width << " " << c.record);
    EXPECT_EQ(set.xToSample(50), 0);
    EXPECT_EQ(set.xToSample(-10), 0);
    EXPECT_EQ(set.sampleToX(1000), 0);
    EXPECT_EQ(set.sampleToX(1500), 0);
    // The markers are active, so markerX() still writes the mapped 0 while answering false;
    // pixelRange() refuses without touching the width.
    int x = 7;
    int w = 7;
    EXPECT_FALSE(set.markerX(1, &x));
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(set.pixelRange(&x, &w, 1, 2));
    EXPECT_EQ(w, 7);
  }
  WaveView v;
  v.showSamples(0, 0, 1000);
  suWaveMarkerSet set;
  v.attach(set);
  EXPECT_EQ(set.xToSample(50), 0);
  // Without a range record the wave's length is unknown too, so rangeBetweenInWave() below fails
  // although both markers are active and differ.
  set.setView(0, 0, 100, 20, nullptr);
  EXPECT_EQ(set.limitToVisible(1500), 0);
  twoMarkers(set, 10, 3);
  int start = -1, count = -1;
  EXPECT_FALSE(set.rangeBetweenInWave(&start, &count, 1, 2));
}

TEST(suWaveMarkerSet, RangeBetweenTwoActiveMarkers) {
  struct Case {
    int a, b, total;
    bool ok;
    int start, count;
  };
  // Both ends count: 3 to 10 is 10 - 3 + 1 = 8 samples, in either marker order. Equal positions
  // are refused, but the comparison comes before the limit: 150 and 200 both land on 99 and still
  // give one sample. A wave of a single sample is refused even for different positions.
  const Case cases[] = {
      {10, 3, 100, true, 3, 8},   {3, 10, 100, true, 3, 8}, {10, 3, 1, false, 0, 0},
      {0, 1, 2, true, 0, 2},      {10, 10, 100, false, 0, 0},
      {-5, 200, 100, true, 0, 100},  // both ends held to the wave
      {150, 200, 100, true, 99, 1},  // different before the limit, one sample after
  };
  for (const Case& c : cases) {
    suWaveMarkerSet set;
    twoMarkers(set, c.a, c.b);
    int start = -1, count = -1;
    EXPECT_EQ(set.rangeBetween(&start, &count, c.total, 1, 2), c.ok)
        << c.a << " " << c.b << " " << c.total;
    if (c.ok) {
      EXPECT_EQ(start, c.start);
      EXPECT_EQ(count, c.count);
    } else {
      EXPECT_EQ(start, -1);
      EXPECT_EQ(count, -1);
    }
  }
  suWaveMarkerSet set;
  twoMarkers(set, 10, 3);
  int start = -1, count = -1;
  EXPECT_FALSE(set.rangeBetween(&start, &count, 100, 0, 1));  // marker 0 inactive
  EXPECT_FALSE(set.rangeBetween(&start, &count, 100, 1, 3));  // no marker 3
  WaveView v;
  v.attach(set);
  // The wave holds 5000 samples, so 6000 is held to 4999 and the count is 4999 - 10 + 1 = 4990.
  set.setPosition(2, 6000);
  ASSERT_TRUE(set.rangeBetweenInWave(&start, &count, 1, 2));
  EXPECT_EQ(start, 10);
  EXPECT_EQ(count, 4990);
}

TEST(suWaveMarkerSet, MissingMarkersAnswerFalseOrZero) {
  suWaveMarkerSet set;
  set.create(2);
  EXPECT_EQ(set.markers.size(), 2u);
  EXPECT_NE(set.marker(1), nullptr);
  // The indices just outside a set of two. Unlike an active marker that is merely out of view, a
  // missing one leaves the caller's x untouched.
  for (int index : {-1, 2}) {
    EXPECT_EQ(set.marker(index), nullptr);
    EXPECT_FALSE(set.setActive(index, true));
    EXPECT_FALSE(set.isActive(index));
    EXPECT_FALSE(set.setPosition(index, 5));
    EXPECT_FALSE(set.setVisiblePosition(index, 5));
    EXPECT_EQ(set.position(index), 0);
    int x = 7;
    EXPECT_FALSE(set.markerX(index, &x));
    EXPECT_EQ(x, 7);
  }
  set.setPosition(1, 40);
  // A refused create() must leave the existing markers alone, whereas a successful one, as with 4
  // below, starts over and keeps no position or flag.
  EXPECT_FALSE(set.create(0));  // nothing for a count of none
  EXPECT_EQ(set.position(1), 40);
  set.create(4);
  EXPECT_EQ(set.markers.size(), 4u);
  EXPECT_EQ(set.position(1), 0);
  EXPECT_FALSE(set.isActive(1));
  set.clear();
  EXPECT_EQ(set.marker(0), nullptr);
}

TEST(suWaveMarkerSet, CopyScaleLastActiveAndReset) {
  suWaveMarkerSet set;
  twoMarkers(set, 1000, 333);
  set.setPosition(0, 9000);  // inactive: not the last active position
  // The answer is the largest position among active markers, not that of the highest index: marker
  // 2 stands at 333.
  EXPECT_EQ(set.lastActivePosition(), 1000);
  set.scale(1.5);
  EXPECT_EQ(set.position(1), 1500);
  // 333 * 1.5 = 499.5 loses its fraction. Inactive markers are scaled as well, as marker 0 shows.
  EXPECT_EQ(set.position(2), 499);
  EXPECT_EQ(set.position(0), 13500);
  set.scale(1e12);  // held to the int range
  EXPECT_EQ(set.position(1), INT_MAX);

  suWaveMarkerSet copy;
  copy.create(1);
  copy.copyFrom(set);
  ASSERT_EQ(copy.markers.size(), 3u);
  EXPECT_TRUE(copy.isActive(2));
  EXPECT_EQ(copy.position(2), set.position(2));
  copy.setPosition(2, 1);
  EXPECT_NE(set.position(2), 1);  // an independent copy

  suWaveMarkerSet negative;
  twoMarkers(negative, -20, -7);
  // With only negative positions the larger one must win; a search starting from 0 would answer 0,
  // which is reserved for no active marker.
  EXPECT_EQ(negative.lastActivePosition(), -7);
  negative.setActive(1, false);
  negative.setActive(2, false);
  EXPECT_EQ(negative.lastActivePosition(), 0);

  set.grabbed = 2;
  set.grabOffset = 3;
  set.dragging = true;
  // reset() keeps the number of markers but clears their flags and positions and also ends a drag
  // under way.
  set.reset();
  EXPECT_EQ(set.markers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(set.isActive(i));
    EXPECT_EQ(set.position(i), 0);
  }
  EXPECT_FALSE(set.dragging);
  EXPECT_FALSE(set.isBusy());
  EXPECT_EQ(set.grabbed, 0);
  EXPECT_EQ(set.grabOffset, 0);
}

// A marker is drawn as one column over the view's height only while the
// view shows its sample; a range as the band of the columns it covers.
TEST(suWaveMarkerSet, MarkersAndRangesAreAddedAtTheirPixels) {
  WaveView v;
  suWaveMarkerSet set;
  v.attach(set);
  // The view starts at row 2 and covers rows 2 to 21 of 24, and 100 of the surface's 110 columns,
  // so drawing outside it would show on the spare pixels.
  set.setView(0, 2, 100, 20, &v.range);
  twoMarkers(set, 1500, 1200);
  qoBitmap surface;
  clearSurface(surface, 110, 24, kWaveGround);
  const COLORREF colour = RGB(100, 50, 0);
  // Drawing adds to the ground instead of replacing it, so each channel is the ground's 10 plus
  // the colour's: 100 + 10, 50 + 10, 0 + 10.
  const Rgb added{110, 60, 10};

  int x = -1;
  ASSERT_TRUE(set.markerX(1, &x));
  EXPECT_EQ(x, 50);
  ASSERT_TRUE(set.drawMarker(&surface, 1, colour));
  for (int y : {2, 12, 21}) EXPECT_EQ(pixelAt(surface, 50, y), added) << y;
  EXPECT_EQ(pixelAt(surface, 50, 1), kWaveGround);
  EXPECT_EQ(pixelAt(surface, 50, 22), kWaveGround);
  EXPECT_EQ(pixelAt(surface, 49, 12), kWaveGround);
  EXPECT_EQ(pixelAt(surface, 51, 12), kWaveGround);

  // Outside the visible samples: nothing changes; x is still written.
  struct Hidden {
    int position, x;
  };
  // 2000 and 999 are the samples directly after and before the visible ones, so they catch a limit
  // that is off by one.
  const Hidden hidden[] = {{2000, 100}, {999, -1}, {900, -10}, {4000, 300}};
  for (const Hidden& h : hidden) {
    clearSurface(surface, 110, 24, kWaveGround);
    set.setPosition(1, h.position);
    EXPECT_FALSE(set.markerX(1, &x));
    EXPECT_EQ(x, h.x);
    EXPECT_FALSE(set.drawMarker(&surface, 1, colour));
    for (int py = 0; py < 24; ++py)
      for (int px = 0; px < 110; ++px)
        ASSERT_EQ(pixelAt(surface, px, py), kWaveGround) << h.position << " at " << px << "," << py;
  }
  set.setPosition(1, 1500);
  set.setActive(1, false);
  x = 7;
  EXPECT_FALSE(set.markerX(1, &x));
  EXPECT_EQ(x, 7);
  EXPECT_FALSE(set.drawMarker(&surface, 1, colour));

  // Ranges: the covered columns held to the view.
  struct Band {
    int a, b;
    bool ok;
    int x, width;
  };
  // Samples 1200 to 1500 cover columns 20 to 50, both included, hence width 31. A band is refused
  // only when it lies wholly outside the view. Equal positions give one column here, although
  // rangeBetween() refuses them.
  const Band bands[] = {
      {1500, 1200, true, 20, 31}, {900, 1200, true, 0, 21},  {1800, 2500, true, 80, 20},
      {500, 3000, true, 0, 100},  {990, 995, false, 0, 0},   {2000, 2500, false, 0, 0},
      {1500, 1500, true, 50, 1},
  };
  set.setActive(1, true);
  for (const Band& b : bands) {
    set.setPosition(1, b.a);
    set.setPosition(2, b.b);
    int bx = -1, bw = -1;
    EXPECT_EQ(set.pixelRange(&bx, &bw, 1, 2), b.ok) << b.a << " " << b.b;
    if (b.ok) {
      EXPECT_EQ(bx, b.x);
      EXPECT_EQ(bw, b.width);
    } else {
      EXPECT_EQ(bx, -1);
    }
  }
  set.setPosition(1, 1500);
  set.setPosition(2, 1200);
  clearSurface(surface, 110, 24, kWaveGround);
  ASSERT_TRUE(set.drawRange(&surface, 1, 2, colour));
  for (int px : {20, 35, 50}) {
    EXPECT_EQ(pixelAt(surface, px, 2), added) << px;
    EXPECT_EQ(pixelAt(surface, px, 21), added) << px;
    EXPECT_EQ(pixelAt(surface, px, 22), kWaveGround) << px;
  }
  EXPECT_EQ(pixelAt(surface, 19, 10), kWaveGround);
  EXPECT_EQ(pixelAt(surface, 51, 10), kWaveGround);
  set.setActive(2, false);
  EXPECT_FALSE(set.drawRange(&surface, 1, 2, colour));
  // Marker 1 is active and visible at this point, so only the null surface can cause the refusal.
  EXPECT_FALSE(set.drawMarker(nullptr, 1, colour));
}

TEST(suWaveMarkerSet, GrabNeedsAnActiveMarkerWithinTheTolerance) {
  WaveView v;
  suWaveMarkerSet set;
  v.attach(set);
  twoMarkers(set, 1500, 1200);  // columns 50 and 20
  int offset = 0;
  // The offset is the marker's column minus the pointer's, 50 - 55 = -5. The tolerance is
  // inclusive, and the offset is written even when the answer is false.
  EXPECT_TRUE(set.isNear(1500, 55, 5, &offset));
  EXPECT_EQ(offset, -5);
  EXPECT_TRUE(set.isNear(1500, 45, 5, &offset));
  EXPECT_EQ(offset, 5);
  EXPECT_FALSE(set.isNear(1500, 56, 5, &offset));
  EXPECT_EQ(offset, -6);

  EXPECT_FALSE(set.grab(1, 56, 5));
  EXPECT_EQ(set.grabbed, 0);
  EXPECT_TRUE(set.grab(1, 53, 5));
  EXPECT_EQ(set.grabbed, 1);
  EXPECT_EQ(set.grabOffset, -3);
  EXPECT_FALSE(set.grab(2, 53, 5));  // too far: the grab stays
  EXPECT_EQ(set.grabbed, 1);
  // Marker 0 is made active and placed exactly under the pointer, so nothing but its index can
  // make grab() refuse. The failed attempts here must leave marker 1 grabbed.
  set.setPosition(0, 1500);
  set.setActive(0, true);
  EXPECT_FALSE(set.grab(0, 50, 5));  // index 0 stands for "none"
  set.setActive(2, false);
  EXPECT_FALSE(set.grab(2, 20, 5));
  EXPECT_FALSE(set.grab(7, 20, 5));
  EXPECT_EQ(set.grabbed, 1);
}

// Press 14, moves 14 within the visible samples keeping the grab offset,
// release 15; without a grab every answer is 0 and a move drops the grab.
TEST(suWaveMarkerSet, AGrabbedMarkerIsDraggedWithinTheVisibleSamples) {
  WaveView v;
  suWaveMarkerSet set;
  v.attach(set);
  twoMarkers(set, 1500, 1200);
  EXPECT_EQ(set.onMouseDown(v.at(qoCtrlEvent::kPress, 50)), 0);
  EXPECT_FALSE(set.isBusy());

  // Grabbing at 53 stores the offset 50 - 53 = -3, which keeps the marker from jumping to the
  // pointer when the drag starts.
  ASSERT_TRUE(set.grab(1, 53, 5));
  EXPECT_EQ(set.onMouseDown(v.at(qoCtrlEvent::kPress, 53)), 14);
  EXPECT_TRUE(set.isBusy());
  struct Step {
    int x, position;
  };
  // Each move adds the offset before mapping: x 83 becomes column 80, sample 1800. Far pointers
  // stop at the visible samples 1000 and 1999, not at the ends of the wave.
  const Step steps[] = {{83, 1800}, {33, 1300}, {400, 1999}, {-50, 1000}};
  for (const Step& s : steps) {
    EXPECT_EQ(set.onMouseMove(v.at(qoCtrlEvent::kMove, s.x)), 14);
    EXPECT_EQ(set.position(1), s.position) << s.x;
  }
  EXPECT_EQ(set.position(2), 1200);
  EXPECT_EQ(set.onMouseUp(v.at(qoCtrlEvent::kRelease, -50)), 15);
  EXPECT_FALSE(set.isBusy());
  EXPECT_EQ(set.onMouseUp(v.at(qoCtrlEvent::kRelease, -50)), 0);

  EXPECT_EQ(set.grabbed, 1);  // kept until the pointer moves on
  // With no drag running, this move only forgets the grab; the marker stays at 1000, and the press
  // that follows finds nothing to drag.
  EXPECT_EQ(set.onMouseMove(v.at(qoCtrlEvent::kMove, 70)), 0);
  EXPECT_EQ(set.grabbed, 0);
  EXPECT_EQ(set.position(1), 1000);
  EXPECT_EQ(set.onMouseDown(v.at(qoCtrlEvent::kPress, 0)), 0);
}

}  // namespace
