#pragma once

#include "qoPoint.h"

class qoCtrlEvent;
class qoDraw;
class qoRect;

// The rectangle a user drags out in a view to select a region: the press
// fixes one corner, moves drag the other, the release ends it. Not a control
// of its own: the view passes its events and draws it over its content.
// Interface thread only.
class suGuiwRubberBand {
public:
  static constexpr int kIdle = 0;
  static constexpr int kDragging = 1;
  static constexpr int kDone = 2;

  suGuiwRubberBand();
  virtual ~suGuiwRubberBand();

  virtual bool reset();
  virtual bool cancel();
  // Both corners at the event's point; dragging; the mouse captured.
  virtual bool begin(qoCtrlEvent* event);
  virtual bool dragTo(qoCtrlEvent* event);
  // Done when the rectangle has a size, else idle; the mouse released.
  virtual bool end(qoCtrlEvent* event);
  virtual bool isDragging() const;
  virtual bool isDone() const;
  // The corners' box, both corners included; false (out untouched) unless
  // dragging or done.
  virtual bool rect(qoRect* out) const;
  // The box moved by minus the origin, blended half with what lies below,
  // while dragging or done.
  virtual bool draw(qoDraw* draw, int originX, int originY, COLORREF colour) const;

  qoPoint start;
  qoPoint end_;
  int state;
};
