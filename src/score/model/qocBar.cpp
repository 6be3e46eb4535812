/*
 * Keeps one bar's musical data beside its layout results, and copies the former without the
 * latter. A clone therefore starts with zero layout and rehearsal fields, while copying onto an
 * existing bar leaves that bar's own in place.
 */
#include "qocBar.h"

#include <new>

qocBar::qocBar()
    : kind(0),
      length(50),
      start(0),
      end(0),
      leftBarLine(0),
      rightBarLine(0),
      conductorValues(),
      displayNumber(0),
      rehearsalFlag(0),
      rehearsalLetterCount(0),
      rehearsalSubNumber(0),
      layoutWidth(0),
      layoutXStart(0),
      layoutXEnd(0),
      viewXStart(0),
      viewXEnd(0) {}

qocBar::~qocBar() {}

bool qocBar::copyFrom(const qocBar& other) {
  kind = other.kind;
  length = other.length;
  start = other.start;
  end = other.end;
  leftBarLine = other.leftBarLine;
  rightBarLine = other.rightBarLine;
  for (int i = 0; i < kConductorValueCount; ++i) conductorValues[i] = other.conductorValues[i];
  displayNumber = other.displayNumber;
  return true;
}

qocBar* qocBar::clone() const {
  // The caller logs the failure under its own check.
  qocBar* copy = new (std::nothrow) qocBar();
  if (copy) copy->copyFrom(*this);
  return copy;
}

// The length field itself stays set for uncounted bars, so sums over the counted axis need this
// method instead.
int qocBar::countedLength() const {
  return kind == 0 ? length : 0;
}

// Both pointers are written unconditionally, so neither may be null. With layoutXStart 120, an
// offset of 8 gives x 128.
bool qocBar::xAt(int* x, int* width, int offset) const {
  *x = offset + layoutXStart;
  *width = layoutWidth;
  return true;
}
