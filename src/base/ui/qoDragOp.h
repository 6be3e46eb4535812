#pragma once

#include "qoPoint.h"

class qoCtrlEvent;

// Base of the objects that carry one pointer drag from press to release.
// A press creates the matching kind and starts it with the event record of
// its pointer; the owner then calls move on every move of that pointer and
// end at its release, and deletes the drag afterwards. Deleting a drag does
// not end it. Interface thread only.
//
// Every kind adds one operation after these six: its own start.
class qoDragOp {
public:
  qoDragOp();
  qoDragOp(const qoDragOp&) = delete;
  qoDragOp& operator=(const qoDragOp&) = delete;
  virtual ~qoDragOp();

  // Stores the three; the start point becomes the context's (x, y).
  virtual bool begin(qoCtrlEvent* context, void* target, int itemId);
  virtual bool setContext(qoCtrlEvent* context);
  // The kinds recompute their value from the context's position here.
  virtual bool move();
  // Posts WM_COMMAND(itemId, 0) to the context's window when itemId is not
  // 0, then goes back to idle (no context, no target, itemId 0).
  virtual bool end();
  // Whether the drag acts on object; the base answers false.
  virtual bool isFor(const void* object) const;

  qoCtrlEvent* context;  // the event record of the pointer; not owned; null when idle
  void* target;          // what the drag acts on; not owned; null when idle
  int itemId;            // command id reported at the end; 0 for none
  qoPoint startPoint;    // pointer position when the drag began
};
