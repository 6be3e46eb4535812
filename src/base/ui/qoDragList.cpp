/*
 * Owns the running drags and passes each pointer event to the drag that was started with the same
 * event record. The record's address is the key, so a pointer has to keep one record from press to
 * release. The start methods make a drag, start it and then append it; moveFor and finishFor look
 * it up again. An entry leaves the list before its object is deleted.
 */
#include "qoDragList.h"

#include <new>

#include "qoCtrl.h"
#include "qoDragKinds.h"

qoDragList::qoDragList() {}

// In a destructor this runs the clear of this class, even if a derived class overrides it.
qoDragList::~qoDragList() { clear(); }

bool qoDragList::clear() {
  // Emptied first, so a destructor that reaches the list finds no drag
  // already being deleted.
  qoPtrList<qoDragOp*> old(drags);
  drags.clear();
  for (int i = 0; i < old.count(); ++i) {
    qoDragOp* drag = old.get(i);
    // The same drag may stand in the list twice; delete it once.
    bool seen = false;
    for (int k = 0; k < i && !seen; ++k) seen = old.get(k) == drag;
    if (!seen) delete drag;
  }
  return true;
}

qoDragOp* qoDragList::append(qoDragOp* drag) { return insert(drags.count(), drag); }

qoDragOp* qoDragList::insert(int i, qoDragOp* drag) {
  if (!drag) return nullptr;
  int n = drags.count();
  if (i < 0) i = 0;
  if (i > n) i = n;
  // After a failed insert the drag still belongs to the caller, which is why keep deletes it.
  if (!drags.insert(i, drag)) return nullptr;
  return drag;
}

qoDragOp* qoDragList::findByEvent(const qoCtrlEvent* event) const {
  for (int i = 0; i < drags.count(); ++i) {
    // A null event matches the first drag that has no context, such as one that has already ended.
    if (drags.get(i)->context == event) return drags.get(i);
  }
  return nullptr;
}

int qoDragList::indexOf(const qoDragOp* drag) const {
  for (int i = 0; i < drags.count(); ++i) {
    if (drags.get(i) == drag) return i;
  }
  return -1;
}

// Works from the end because remove takes out every entry of a drag. If the list is A, B, A and A
// matches, i = 2 removes both and leaves B; i = 1 is then past the end and skipped, and i = 0
// looks at B.
bool qoDragList::removeFor(const qoCtrl* element) {
  for (int i = drags.count() - 1; i >= 0; --i) {
    // A deleted drag may have taken others with it; re-check the index.
    if (i >= drags.count()) continue;
    qoDragOp* drag = drags.get(i);
    if (drag->isFor(element)) remove(drag);
  }
  return true;
}

// The pointer is only compared until it is found, so null or a drag that is not in the list
// changes nothing, and the answer is still true.
bool qoDragList::remove(qoDragOp* drag) {
  bool found = false;
  for (int i = drags.count() - 1; i >= 0; --i) {
    if (drags.get(i) == drag) {
      drags.removeAt(i);
      found = true;
    }
  }
  // Deleted once, however often it stood in the list.
  if (found) delete drag;
  return true;
}

bool qoDragList::removeAt(int i) {
  if (i < 0 || i >= drags.count()) return false;
  return remove(drags.get(i));
}

qoDragOp* qoDragList::at(int i) const {
  if (i < 0 || i >= drags.count()) return nullptr;
  return drags.get(i);
}

// Keeps a started drag; one the list cannot hold is deleted.
static qoDragOp* keep(qoDragList& list, qoDragOp* drag) {
  if (list.append(drag)) return drag;
  delete drag;
  return nullptr;
}

qoDragOp* qoDragList::startForward(qoCtrlEvent* event, qoCtrl* element) {
  // The element is asked before anything is allocated: an answer of 0 refuses the press, so no
  // drag exists and nothing captures the mouse here.
  if (!element || element->onMouseDown(event) == 0) return nullptr;
  qoDragForward* drag = new (std::nothrow) qoDragForward();
  if (!drag) return nullptr;
  drag->start(event, element);
  return keep(*this, drag);
}

qoDragOp* qoDragList::startCapture(qoCtrlEvent* event) {
  qoDragForward* drag = new (std::nothrow) qoDragForward();
  if (!drag) return nullptr;
  drag->start(event, nullptr);
  return keep(*this, drag);
}

qoDragOp* qoDragList::startClick(qoCtrlEvent* event, qoCtrl* element, int id) {
  qoDragClick* drag = new (std::nothrow) qoDragClick();
  if (!drag) return nullptr;
  drag->begin(event, element, id);
  return keep(*this, drag);
}

qoDragOp* qoDragList::startInt(qoCtrlEvent* event, qoCtrl* element, int id, int minimum,
                               int maximum, double sensitivity) {
  qoDragInt* drag = new (std::nothrow) qoDragInt();
  if (!drag) return nullptr;
  drag->start(event, element, id, minimum, maximum, sensitivity);
  return keep(*this, drag);
}

qoDragOp* qoDragList::startDouble(qoCtrlEvent* event, qoCtrl* element, int id, double minimum,
                                  double maximum) {
  qoDragDouble* drag = new (std::nothrow) qoDragDouble();
  if (!drag) return nullptr;
  drag->start(event, element, id, minimum, maximum);
  return keep(*this, drag);
}

qoDragOp* qoDragList::startValue(qoCtrlEvent* event, qoCtrl* element, double factor) {
  qoDragValue* drag = new (std::nothrow) qoDragValue();
  if (!drag) return nullptr;
  drag->start(event, element, factor);
  return keep(*this, drag);
}

qoDragOp* qoDragList::startApply(qoCtrlEvent* event, qoCtrl* element) {
  qoDragApply* drag = new (std::nothrow) qoDragApply();
  if (!drag) return nullptr;
  // The answer of start is not used. With a null element it is false, yet the drag is kept,
  // because it has captured the mouse and its end is what releases it.
  drag->start(event, element);
  return keep(*this, drag);
}

qoDragOp* qoDragList::startPress(qoCtrlEvent* event, qoCtrl* element) {
  qoDragPress* drag = new (std::nothrow) qoDragPress();
  if (!drag) return nullptr;
  drag->start(event, element);
  return keep(*this, drag);
}

qoDragOp* qoDragList::startStep(qoCtrlEvent* event, qoCtrl* element) {
  qoDragStep* drag = new (std::nothrow) qoDragStep();
  if (!drag) return nullptr;
  drag->start(event, element);
  return keep(*this, drag);
}

qoDragOp* qoDragList::startNote(qoCtrlEvent* event, qoCtrl* element, int key) {
  qoDragNote* drag = new (std::nothrow) qoDragNote();
  if (!drag) return nullptr;
  drag->start(event, element, key);
  return keep(*this, drag);
}

int qoDragList::moveFor(qoCtrlEvent* event) {
  qoDragOp* drag = findByEvent(event);
  if (!drag) return 0;
  // The answer of move is dropped; the 1 below only says that this pointer has a drag.
  drag->move();
  return 1;
}

int qoDragList::finishFor(qoCtrlEvent* event) {
  qoDragOp* drag = findByEvent(event);
  if (!drag) return 0;
  drag->end();
  // Goes by the pointer, since end normally clears the context that findByEvent would look for.
  remove(drag);
  return 1;
}

bool qoDragList::finishAll() {
  // The count is read again on each pass, so a drag appended while another one ends is ended too.
  for (int i = 0; i < drags.count(); ++i) drags.get(i)->end();
  return clear();
}
