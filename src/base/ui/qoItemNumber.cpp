/*
 * Turns a vertical drag on the knob into a whole number kept within limits. onClick notes the
 * start and takes the frame's capture, onMove works the value out from that start, and onRelease
 * gives the capture back. The frame's captured flag is what marks a running drag, so the start
 * fields count only while it is set.
 */
#include "qoItemNumber.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoFrameGroup.h"
#include "qoNumeric.h"
#include "qoWinCtrFrame.h"

// Width of the knob at the left; the number lies right of it.
static const int kKnobWidth = 24;

qoItemNumber::qoItemNumber()
    : value(0), minimum(-100), maximum(100), dragStartY(0), dragStartValue(0) {
  kind = 10;
}

qoItemNumber::~qoItemNumber() {}

qoStr qoItemNumber::valueText() { return strFormat("%d", value); }

bool qoItemNumber::setValueText(qoStr t) {
  value = clampTo(t.toInt(), minimum, maximum);
  return true;
}

bool qoItemNumber::draw(qoDraw& d, int originX, int originY) {
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  if (!skin) return true;
  // The number right-aligned beside the plain knob, as a whole number.
  skin->drawKnobValue(&d, pos.x - originX, pos.y - originY, size.width, size.height, value,
                      minimum, maximum, disabled, 2, 0, 0);
  return true;
}

bool qoItemNumber::onPress(int x, int, int, int) {
  if (!frame || frame->captured || disabled || x < kKnobWidth) return false;
  frame->editItemAt(this, kKnobWidth, 0, size.width - kKnobWidth, size.height);
  return true;
}

bool qoItemNumber::onClick(int x, int y, int, int) {
  if (!frame || frame->captured || disabled || x > kKnobWidth - 1) return false;
  dragStartY = y;
  dragStartValue = value;
  frame->captureMouseOnce();
  return true;
}

bool qoItemNumber::onRelease(int, int, int, int) {
  if (!frame || !frame->captured) return false;
  frame->releaseMouseOnce();
  if (parent) parent->onChildChanged(id, 3, 0);
  return true;
}

bool qoItemNumber::onMove(int, int y) {
  if (!frame || !frame->captured) return false;
  // Counted from the drag's start, not from the last move: from 90 at y 10, y 40 gives 120, kept
  // to 100, and y 15 gives 95. The 64-bit sum cannot overflow before it is clamped.
  value = clampTo((long long)dragStartValue + y - dragStartY, minimum, maximum);
  if (parent) parent->onChildChanged(id, 2, 0);
  return true;
}
