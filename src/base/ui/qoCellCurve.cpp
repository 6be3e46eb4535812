#include "qoCellCurve.h"

#include "qoNumeric.h"

qoCellCurve::qoCellCurve(int minimum, int maximum, int style)
    : qoCell(12),
      minimum(minimum),
      maximum(maximum),
      style(style),
      start(clampTo(0, minimum, maximum)),
      end(clampTo(0, minimum, maximum)),
      rate(0),
      handle(kNone),
      pressY(0),
      pressRate(0) {}

qoCellCurve::~qoCellCurve() {}

bool qoCellCurve::setStart(int value) {
  start = clampTo(value, minimum, maximum);
  return true;
}

bool qoCellCurve::setEnd(int value) {
  end = clampTo(value, minimum, maximum);
  return true;
}

bool qoCellCurve::setRate(int value) {
  rate = clampTo(value, -100, 100);
  return true;
}

bool qoCellCurve::press(int px, int py) {
  if (disabled) return false;
  if (px * 3 < width) {
    handle = kStart;
  } else if (px * 3 >= width * 2) {
    handle = kEnd;
  } else {
    handle = kRate;
  }
  pressY = py;
  pressRate = rate;
  return true;
}

bool qoCellCurve::dragTo(int py) {
  if (handle == kNone) return false;
  if (handle == kRate) {
    setRate(pressRate + (pressY - py));
  } else {
    // A graph too low to have a value range keeps its values.
    int span = height - 4;
    if (span <= 0) return false;
    int value = (int)((long long)(maximum - minimum) * (height - py - 2) / span) + minimum;
    if (handle == kStart) {
      setStart(value);
    } else {
      setEnd(value);
    }
  }
  notify(kChanged);
  return true;
}

bool qoCellCurve::release() {
  handle = kNone;
  return true;
}
