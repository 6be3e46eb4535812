/*
 * Turns mouse input into a selected range by running the base class's drag first and its own
 * selecting only when that answers 0. The range and the cursor exclude each other: setting the
 * cursor drops the range, and selecting hides the cursor. During a new press-and-drag hasSelection
 * is false, so selection gives no range until the release.
 */
#include "suWaveSelection.h"

#include <algorithm>
#include <climits>

#include "qoCtrl.h"

suWaveSelection::suWaveSelection()
    : selecting(false), hasSelection(false), cursorShown(false), cursorPosition(0) {
  create(3);
  setActive(1, true);
  setActive(2, true);
}

bool suWaveSelection::isBusy() const { return selecting || dragging; }

bool suWaveSelection::scale(double factor) {
  suWaveMarkerSet::scale(factor);
  cursorPosition = scaledPosition(cursorPosition, factor);
  return true;
}

// The base reset is not called: it would make markers 1 and 2 inactive, and inactive markers
// cannot bound a range.
bool suWaveSelection::reset() {
  hideCursor();
  setPosition(1, 0);
  setPosition(2, 0);
  selecting = false;
  hasSelection = false;
  return true;
}

int suWaveSelection::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  // Tried before reset, which would send both ends to 0 just as one is to be dragged.
  if (suWaveMarkerSet::onMouseDown(event) != 0) return kEndDragged;
  reset();
  int sample = xToSample(event->x);
  setPosition(1, sample);
  setPosition(2, sample);
  selecting = true;
  return kSelectStarted;
}

int suWaveSelection::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  // When nothing is dragged this call drops the old grab; the tries below then grab afresh.
  if (suWaveMarkerSet::onMouseMove(event) != 0) return kEndDragged;
  if (selecting) {
    setVisiblePosition(2, xToSample(event->x));
    return kSelectMoved;
  }
  if (hasSelection) {
    grab(1, event->x, kGrabTolerance);
    grab(2, event->x, kGrabTolerance);
  }
  return 0;
}

int suWaveSelection::onMouseUp(qoCtrlEvent* event) {
  if (suWaveMarkerSet::onMouseUp(event) != 0) return kEndDragged;
  if (!selecting) return 0;
  int a = position(1);
  int b = position(2);
  // A click without movement leaves both ends on one sample and so selects nothing.
  hasSelection = a != b && a >= 0 && b >= 0;
  selecting = false;
  return kSelectEnded;
}

bool suWaveSelection::hasSelectionOrCursor() const { return cursorShown || hasSelection; }

int suWaveSelection::endPosition() const {
  int end = hasSelection ? std::max(lastActivePosition(), 0) : 0;
  if (cursorShown) end = std::max(end, (int)cursorPosition);
  return end;
}

bool suWaveSelection::selection(int* start, int* count) const {
  if (!hasSelection) return false;
  return rangeBetweenInWave(start, count, 1, 2);
}

bool suWaveSelection::select(int start, int count) {
  hideCursor();
  if (count <= 0) {
    hasSelection = false;
    return true;
  }
  setPosition(1, start);
  // The far end of a range reaching past the int range stops at its end.
  setPosition(2, (int)std::min((long long)start + count - 1, (long long)INT_MAX));
  hasSelection = true;
  return true;
}

bool suWaveSelection::moveTo(int value) {
  if (cursorShown) {
    cursorPosition = value;
    return true;
  }
  // Ends at 10 and 50 become 60 and 50 after a move to 60, so the next call moves the second end.
  return setPosition(position(1) < position(2) ? 1 : 2, value);
}

bool suWaveSelection::limit(int low, int high) {
  if (cursorPosition < low || cursorPosition > high) hideCursor();
  // Ends 50 and 150 limited to 0 .. 99 become 50 and 99; ends that both lie beyond 99 meet there,
  // and the range is dropped.
  setPosition(1, std::max(low, std::min(position(1), high)));
  setPosition(2, std::max(low, std::min(position(2), high)));
  if (position(1) == position(2)) hasSelection = false;
  return true;
}

bool suWaveSelection::setCursor(int value) {
  reset();
  cursorShown = true;
  cursorPosition = value;
  return true;
}

bool suWaveSelection::hideCursor() {
  cursorShown = false;
  cursorPosition = 0;
  return true;
}

bool suWaveSelection::drawSelection(qoDraw* draw, COLORREF colour) const {
  if (!draw || (!selecting && !hasSelection)) return false;
  // The colour is added twice where the grabbed end lies on the band, so that end stands out.
  drawRange(draw, 1, 2, colour);
  drawGrabbed(draw, colour);
  return true;
}
