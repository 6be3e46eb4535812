#include "qoCtrlGroup.h"

#include "qoCtrl.h"

qoCtrlGroup::qoCtrlGroup() {}

qoCtrlGroup::~qoCtrlGroup() { clear(); }

bool qoCtrlGroup::clear() {
  elements.clear();
  return true;
}

qoCtrl* qoCtrlGroup::addWithId(qoCtrl* element, int id) {
  if (!element) return nullptr;
  element->setId(id);
  return insert(count(), element);
}

qoCtrl* qoCtrlGroup::add(qoCtrl* element) { return insert(count(), element); }

qoCtrl* qoCtrlGroup::insert(int i, qoCtrl* element) {
  // Every offer calls the elements, so the list never holds a null.
  if (!element) return nullptr;
  if (i < 0) i = 0;
  if (i > count()) i = count();
  elements.insert(i, element);
  return element;
}

qoCtrl* qoCtrlGroup::findKind(int kind) {
  for (int i = 0; i < count(); ++i) {
    qoCtrl* element = elements.get(i);
    if (element->kind == kind) return element;
  }
  return nullptr;
}

int qoCtrlGroup::indexOf(qoCtrl* element) {
  for (int i = 0; i < count(); ++i) {
    if (elements.get(i) == element) return i;
  }
  return -1;
}

bool qoCtrlGroup::removeAt(int i) {
  if (i < 0 || i >= count()) return false;
  elements.removeAt(i);
  return true;
}

qoCtrl* qoCtrlGroup::at(int i) {
  if (i < 0 || i >= count()) return nullptr;
  return elements.get(i);
}

qoDragOp* qoCtrlGroup::startForward(qoCtrlEvent* event, qoCtrl* element) {
  return drags.startForward(event, element);
}

qoCtrl* qoCtrlGroup::elementAt(int x, int y) {
  for (int i = count() - 1; i >= 0; --i) {
    qoCtrl* element = elements.get(i);
    if (element->hitTest(x, y)) return element;
  }
  return nullptr;
}

bool qoCtrlGroup::drawAll(qoDraw* draw) {
  for (int i = 0; i < count(); ++i) elements.get(i)->draw(draw, 0, 0);
  return true;
}

// The offers read the count anew on every step: an element's handler may
// add or remove elements.

bool qoCtrlGroup::onCommand(int source, unsigned command, int code) {
  for (int i = 0; i < count(); ++i) {
    if (elements.get(i)->onCommand(source, command, code)) return true;
  }
  return false;
}

int qoCtrlGroup::onCommandText(int a, int b, qoStr text) {
  for (int i = 0; i < count(); ++i) {
    if (elements.get(i)->onCommandText(a, b, text) != 0) return 1;
  }
  return 0;
}

bool qoCtrlGroup::onKeyDown(uint8_t key) {
  for (int i = 0; i < count(); ++i) {
    if (elements.get(i)->onKeyDown(key)) return true;
  }
  return false;
}

bool qoCtrlGroup::onKeyUp(uint8_t key) {
  for (int i = 0; i < count(); ++i) {
    if (elements.get(i)->onKeyUp(key)) return true;
  }
  return false;
}

int qoCtrlGroup::onMouseDown(qoCtrlEvent* event) {
  for (int i = 0; i < count(); ++i) {
    qoCtrl* element = elements.get(i);
    // Only an element under the pointer may take the press; the forward
    // drag remembers it, so the release goes to it alone.
    if (!element->hitTest(event->x, event->y)) continue;
    if (drags.startForward(event, element)) return 1;
  }
  return 0;
}

int qoCtrlGroup::onMouseMove(qoCtrlEvent* event) {
  for (int i = 0; i < count(); ++i) {
    if (elements.get(i)->onMouseMove(event) != 0) return 1;
  }
  return drags.moveFor(event);
}

int qoCtrlGroup::onMouseUp(qoCtrlEvent* event) {
  // Offered to every element, a release would click elements the pointer
  // never pressed; the drag of this pointer knows the one it pressed.
  return drags.finishFor(event);
}

int qoCtrlGroup::scrollTo(int v) {
  for (int i = 0; i < count(); ++i) {
    if (elements.get(i)->scrollTo(v) != 0) return 1;
  }
  return 0;
}
