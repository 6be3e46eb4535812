/*
 * Follows a mouse drag as two corner points and a state that decides whether they count as a
 * rectangle. The calls run begin, dragTo, end; rect and draw read the result during the drag and
 * after it.
 */
#include "suGuiwRubberBand.h"

#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoRect.h"

suGuiwRubberBand::suGuiwRubberBand() : state(kIdle) {}

suGuiwRubberBand::~suGuiwRubberBand() {}

bool suGuiwRubberBand::reset() {
  state = kIdle;
  return true;
}

bool suGuiwRubberBand::cancel() { return reset(); }

bool suGuiwRubberBand::begin(qoCtrlEvent* event) {
  if (!event) return false;
  start = qoPoint(event->x, event->y);
  end_ = start;
  state = kDragging;
  event->captureMouse();
  return true;
}

bool suGuiwRubberBand::dragTo(qoCtrlEvent* event) {
  if (!event) return false;
  end_ = qoPoint(event->x, event->y);
  return true;
}

bool suGuiwRubberBand::end(qoCtrlEvent* event) {
  qoRect box;
  // rect is asked while the state is still dragging, since it refuses an idle band.
  state = rect(&box) && box.width > 0 && box.height > 0 ? kDone : kIdle;
  if (event) event->releaseMouse();
  return true;
}

bool suGuiwRubberBand::isDragging() const { return state == kDragging; }

bool suGuiwRubberBand::isDone() const { return state == kDone; }

bool suGuiwRubberBand::rect(qoRect* out) const {
  if (!out || (state != kDragging && state != kDone)) return false;
  return out->setCorners(start.x, start.y, end_.x, end_.y);
}

bool suGuiwRubberBand::draw(qoDraw* draw, int originX, int originY, COLORREF colour) const {
  qoRect box;
  // Having nothing to show counts as success.
  if (!draw || !rect(&box)) return true;
  // A box at x 120 with an origin of 100 is drawn at 20.
  return draw->fillBox(box.x - originX, box.y - originY, box.width, box.height, colour, 1);
}
