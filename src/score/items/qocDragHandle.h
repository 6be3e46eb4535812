#pragma once
// The drag handle under the pointer or, while the user drags it, the handle
// being dragged: what the owning part reported of it. The part fills it
// (qocPart::findDragHandle); the score screen holds one, marks it active
// for the drag and hands the handle's start and end to the undo history.
// A value record: it owns nothing.

#include "qocItemPoint.h"

class qocPart;

class qocDragHandle {
public:
  // The handle kinds: the control point a span item shapes from its start
  // side (1) and from its end side (2). Each is its own undo step kind.
  static const int kStartControl = 1;
  static const int kEndControl = 2;

  // Every value 0, no part, not active.
  qocDragHandle();
  virtual ~qocDragHandle();
  // Kind, number and point 0, no part, not active. True.
  virtual bool reset();
  // Kind, number, point and part; active stays as it is. True.
  virtual bool copyFrom(const qocDragHandle& other);
  // A new record with copyFrom's values, so never active; none when it
  // cannot be made (logged).
  virtual qocDragHandle* clone() const;

  int kind;            // 0 in an empty record
  int number;          // which handle of its kind: the span item's serial
  qocItemPoint point;  // where the part last reported the handle's item
  qocPart* part;       // the owning part; not owned
  bool active;         // being dragged
};
