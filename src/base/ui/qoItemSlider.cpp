/*
 * Maps the pointer's x to a whole number over the track and leaves the drawing to the control
 * skin. A drag runs from onClick through onMove to onRelease, and the frame's captured flag is
 * what the last two test before acting. Typed text and dragging both clamp to the same limits.
 */
#include "qoItemSlider.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoFrameGroup.h"
#include "qoNumeric.h"
#include "qoTextScan.h"
#include "qoWinCtrFrame.h"

// The track starts this far inside either end of the slider.
static const int kTrackInset = 4;

qoItemSlider::qoItemSlider()
    : value(0),
      minimum(-100),
      maximum(100),
      lineColour(0xFFFFFF),
      grooveColour(0xA0A0A0),
      tickColour(0xB4B4B4),
      dragStartX(0),
      dragStartValue(0) {
  kind = 9;
  // The initial colours above remain in use when no skin exists yet.
  if (qoCtrlSkin* skin = qoCtrlSkin::instance()) {
    lineColour = skin->highlightColour;
    grooveColour = skin->shadowColour;
    tickColour = (COLORREF)colorAddClamped(skin->baseColour, -60);
  }
}

qoItemSlider::~qoItemSlider() {}

qoStr qoItemSlider::valueText() { return strFormat("%d", value); }

bool qoItemSlider::setValueText(qoStr t) {
  value = clampTo(t.toInt(), minimum, maximum);
  return true;
}

bool qoItemSlider::draw(qoDraw& d, int originX, int originY) {
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  if (!skin) return true;
  skin->drawSlider(&d, pos.x - originX, pos.y - originY, size.width, size.height, value,
                   minimum, maximum, disabled, 1, lineColour, grooveColour, tickColour);
  return true;
}

bool qoItemSlider::onPress(int, int, int, int) { return false; }

bool qoItemSlider::onClick(int x, int, int, int) {
  if (!frame || frame->captured || disabled) return false;
  dragStartX = x;
  dragStartValue = value;
  frame->captureMouseOnce();
  // The press itself leaves the value as it was; the first move sets it from x.
  if (parent) parent->onChildChanged(id, 0, 0);
  return true;
}

bool qoItemSlider::onRelease(int, int, int, int) {
  if (!frame || !frame->captured) return false;
  frame->releaseMouseOnce();
  if (parent) parent->onChildChanged(id, 3, 0);
  return true;
}

bool qoItemSlider::onMove(int x, int) {
  if (!frame || !frame->captured) return false;
  // A slider no wider than its insets has a track of one pixel rather than
  // none, so the division below always has a divisor.
  int track = size.width - 2 * kTrackInset;
  if (track < 1) track = 1;
  // With width 208 the track is 200, so x 104 gives 100 * 200 / 200 - 100 = 0 for the default
  // limits. At x 0 the result is -104, which the clamp brings to -100. The range is widened first
  // because maximum - minimum may not fit 32 bits.
  long long v = (long long)(x - kTrackInset) * ((long long)maximum - minimum) / track + minimum;
  value = clampTo(v, minimum, maximum);
  if (parent) parent->onChildChanged(id, 2, 0);
  return true;
}
