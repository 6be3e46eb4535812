#include "qocFaderStyle.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qocBitmapStore.h"

static const int kFaderKnobField = 15;  // no file fills it yet

// The fader knob, or null when the store has none worth drawing.
static qoBitmap* faderKnob(qocBitmapStore* store) {
  qoBitmap* knob = store ? store->bitmaps[kFaderKnobField] : nullptr;
  if (!knob || !knob->pixels() || knob->width() <= 0 || knob->height() <= 0) return nullptr;
  return knob;
}

// How far below the top of the travel the knob's centre lies for value.
// Without a travel or a positive maximum there is nothing to divide by:
// the knob rests at the minimum, the bottom.
static int knobOffset(int travel, int value, int maximum) {
  if (travel <= 0) return 0;
  if (maximum <= 0) return travel;
  return (maximum - value) * travel / maximum;
}

qocFaderStyle::qocFaderStyle() : grabOffset(0) {}

qocFaderStyle::~qocFaderStyle() {}

bool qocFaderStyle::draw(qoDraw* d, qocBitmapStore* store, int x, int y, int, int h, int value,
                         int, int maximum) {
  qoBitmap* knob = faderKnob(store);
  if (!d || !knob) return true;
  static const double fractions[5] = {0, 0.25, 0.5, 0.75, 1.0};
  static const int lengths[5] = {4, 2, 4, 2, 4};
  int kw = knob->width() / 2, kh = knob->height() / 2;
  int centreX = x + kw + 9, top = y + kh + 2;
  int travel = h - 2 * kh - 5;
  for (int i = 0; i < 5; ++i) {
    int t = top + static_cast<int>(travel * fractions[i]);
    d->line(x + 5, t, x + 5 - lengths[i], t, store->colours[1]);
  }
  d->fillBox(centreX - 2, top - 1, 4, travel + 2, store->colours[1], 0);
  d->frame3d(centreX - 2, top - 1, 4, travel + 2, 1);
  d->frame3d(centreX - kw - 2, y, 2 * kw + 4, h, 1);
  d->blit(centreX - kw, top + knobOffset(travel, value, maximum) - kh, knob, 0, 0, knob->width(),
          knob->height(), 0, 100, 0);
  return true;
}

bool qocFaderStyle::hitKnob(qocBitmapStore* store, int px, int py, int x, int y, int, int h,
                            int value, int, int maximum) {
  qoBitmap* knob = faderKnob(store);
  if (!knob) return false;
  int kw = knob->width() / 2, kh = knob->height() / 2;
  if (px < x + 9 || px >= x + 2 * kw + 9) return false;
  int centre = y + kh + knobOffset(h - 2 * kh - 5, value, maximum) + 2;
  if (py < centre - kh || py >= centre + kh) return false;
  grabOffset = centre - py;
  return true;
}

int qocFaderStyle::valueAt(qocBitmapStore* store, int, int py, int, int y, int, int h,
                           int minimum, int maximum) {
  qoBitmap* knob = faderKnob(store);
  int kh = knob ? knob->height() / 2 : 0;
  int travel = h - 2 * kh - 5;
  // No knob or no travel: nothing to move along, so the minimum.
  if (!knob || travel <= 0) return minimum;
  int value = minimum + (maximum - minimum) * (y + h - kh - grabOffset - py - 3) / travel;
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}

int qocFaderStyle::valueAtForward(qocBitmapStore* store, int ignored, int py, int ignored2,
                                  int y, int ignored3, int h, int minimum, int maximum) {
  return valueAt(store, ignored, py, ignored2, y, ignored3, h, minimum, maximum);
}
