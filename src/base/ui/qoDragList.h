#pragma once

#include "qoPtrList.h"

class qoCtrl;
class qoCtrlEvent;
class qoDragOp;

// The drags in progress of a window or composite element, in the order
// started; owned. Drags are found by their event record, so each pointer
// (the mouse or one touch contact) drives its own drag: a press starts one
// with a start operation, every move goes to moveFor and the release to
// finishFor. Interface thread only; nothing here logs.
class qoDragList {
public:
  qoDragList();
  qoDragList(const qoDragList&) = delete;
  qoDragList& operator=(const qoDragList&) = delete;
  virtual ~qoDragList();

  // Deletes every drag without ending it.
  virtual bool clear();
  // Answer the drag, or null when it is null or the list cannot grow.
  virtual qoDragOp* append(qoDragOp* drag);
  // i limited to 0 .. count.
  virtual qoDragOp* insert(int i, qoDragOp* drag);
  // The first drag whose context is event, or null.
  virtual qoDragOp* findByEvent(const qoCtrlEvent* event) const;
  virtual int indexOf(const qoDragOp* drag) const;
  // Deletes, without ending them, the drags of an element that goes away.
  virtual bool removeFor(const qoCtrl* element);
  // Takes every entry of the drag out of the list and deletes it.
  virtual bool remove(qoDragOp* drag);
  // False when there is no drag at i; else takes it out and deletes it.
  virtual bool removeAt(int i);
  virtual qoDragOp* at(int i) const;

  // Each answers the started drag, appended, or null when it could not be
  // made (out of memory).
  // Null as well when element is null or its onMouseDown answers 0.
  virtual qoDragOp* startForward(qoCtrlEvent* event, qoCtrl* element);
  // A drag without element: it only captures and releases the mouse.
  virtual qoDragOp* startCapture(qoCtrlEvent* event);
  virtual qoDragOp* startClick(qoCtrlEvent* event, qoCtrl* element, int id);
  virtual qoDragOp* startInt(qoCtrlEvent* event, qoCtrl* element, int id, int minimum,
                             int maximum, double sensitivity);
  virtual qoDragOp* startDouble(qoCtrlEvent* event, qoCtrl* element, int id, double minimum,
                                double maximum);
  virtual qoDragOp* startValue(qoCtrlEvent* event, qoCtrl* element, double factor);
  virtual qoDragOp* startApply(qoCtrlEvent* event, qoCtrl* element);
  virtual qoDragOp* startPress(qoCtrlEvent* event, qoCtrl* element);
  virtual qoDragOp* startStep(qoCtrlEvent* event, qoCtrl* element);
  // Holds key for the event's pointer; its release calls element->onNote.
  virtual qoDragOp* startNote(qoCtrlEvent* event, qoCtrl* element, int key);

  // 1 when the event's pointer has a drag (which moved), else 0.
  virtual int moveFor(qoCtrlEvent* event);
  // 1 when the event's pointer had a drag, which is ended and deleted; else 0.
  virtual int finishFor(qoCtrlEvent* event);
  // Ends every drag in order, then deletes them all.
  virtual bool finishAll();

  int count() const { return drags.count(); }

private:
  qoPtrList<qoDragOp*> drags;
};
