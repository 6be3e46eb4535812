/*
 * Draws a rotary knob by copying one square frame out of a vertical strip, and turns pointer
 * travel into a value. Drawing and the value box both take their layout from the strip's width,
 * fetched through the same lookup. A drag needs beginDrag first: dragValue works from the position
 * and value stored there, not from its own last result.
 */
#include "qocKnobStyle.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qocBitmapStore.h"

static const int kKnobField = 12;  // "knob.bmp"

// The knob strip, or null when the store has none worth drawing.
static qoBitmap* knobStrip(qocBitmapStore* store) {
  qoBitmap* strip = store ? store->bitmaps[kKnobField] : nullptr;
  if (!strip || !strip->pixels() || strip->width() <= 0) return nullptr;
  return strip;
}

qocKnobStyle::qocKnobStyle() : startPosition(0), startValue(0), sensitivity(50) {}

qocKnobStyle::~qocKnobStyle() {}

bool qocKnobStyle::draw(qoDraw* d, qocBitmapStore* store, int x, int y, int w, int h,
                        qoStr caption, int value, int minimum, int maximum) {
  qoBitmap* strip = knobStrip(store);
  // The whole layout hangs on the strip's frame size.
  if (!d || !strip || minimum == maximum) return true;
  int k = strip->width();
  d->setFontFace("ＭＳ Ｐゴシック", 8, 0, 0, 1);
  store->drawValuePopup(d, x + k + (w - k) / 2, y + k / 2, value);
  // Not zero here, as equal ends returned above. With 0..127, value 127 adds 24 to 3220 and 3244 %
  // 32 gives frame 12; value 64 adds 12 and wraps to frame 0.
  int range = maximum - minimum;
  // 3220 is 20 modulo 32: the minimum shows frame 20, and the two divisions
  // truncate separately, as the frames were laid out for.
  int frame = (3220 + value * 24 / range + (-minimum) * 24 / range) % 32;
  d->blit(x + 2, y - 1, strip, 0, frame * k, k, k, 100, 100, 0);
  if (caption.length() > 0) {
    d->fillBox(x, y + k, w, h - k, store->colours[2], 0);
    d->drawText(x, y + k, w, h - k, caption, store->colours[3], 4, 4);
  }
  d->releaseFont();
  return true;
}

void qocKnobStyle::beginDrag(int, int position, int value) {
  startPosition = position;
  startValue = value;
}

int qocKnobStyle::dragValue(int, int position, int minimum, int maximum) {
  // Multiplying before dividing keeps small moves: with 0..127, 10 pixels from a start value of 64
  // give 1270 / 50 = 25, so 89.
  int value = (maximum - minimum) * (position - startPosition) / 50 + startValue;
  if (value < minimum) value = minimum;
  if (value > maximum) value = maximum;
  return value;
}

int qocKnobStyle::dragValue2(int ignored, int position, int minimum, int maximum) {
  return dragValue(ignored, position, minimum, maximum);
}

bool qocKnobStyle::valueBoxRect(qocBitmapStore* store, int x, int y, int w, int,
                                qoPoint* position, qoSize* size) {
  qoBitmap* strip = knobStrip(store);
  int k = strip ? strip->width() : 0;
  if (position) {
    // Half of the 40 x 20 box is taken off, which centres it on the point that draw hands to
    // drawValuePopup.
    position->x = x + k + (w - k) / 2 - 20;
    position->y = y + k / 2 - 10;
  }
  if (size) {
    size->width = 40;
    size->height = 20;
  }
  return true;
}
