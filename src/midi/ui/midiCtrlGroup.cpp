#include "midiCtrlGroup.h"

#include <new>

#include "qoCtrl.h"
#include "qoCtrlType1.h"
#include "qoTrace.h"

midiCtrlGroup::midiCtrlGroup() {}

midiCtrlGroup::~midiCtrlGroup() { clear(); }

bool midiCtrlGroup::clear() {
  // Out of the list before deleting: a control's destructor must not find
  // itself still listed.
  while (count() > 0) {
    qoCtrl* control = at(count() - 1);
    qoCtrlGroup::removeAt(count() - 1);
    delete control;
  }
  return qoCtrlGroup::clear();
}

bool midiCtrlGroup::removeAt(int i) {
  qoCtrl* control = at(i);
  if (!control) return false;
  qoCtrlGroup::removeAt(i);
  delete control;
  return true;
}

qoCtrl* midiCtrlGroup::insertAt(int i, qoCtrl* control) { return insert(i, control); }

qoCtrl* midiCtrlGroup::findByKind(int kind) { return findKind(kind); }

qoCtrl* midiCtrlGroup::childAt(int i) { return at(i); }

qoCtrl* midiCtrlGroup::addLabel(qoStr text) {
  qoCtrlType1* label = new (std::nothrow) qoCtrlType1();
  if (!label) {
    traceLog("E:%s:%d\n", "midiCtrlGroup", 1);
    return nullptr;
  }
  label->setText(text);
  return add(label);
}

bool midiCtrlGroup::drawAll(qoDraw* draw, int dx, int dy) {
  if (!draw) return false;
  // The controls' draw takes the origin of the visible part: minus the shift.
  for (int i = 0; i < count(); ++i) at(i)->draw(draw, -dx, -dy);
  return true;
}

qoCtrl* midiCtrlGroup::childAtPoint(int x, int y) {
  for (int i = count() - 1; i >= 0; --i) {
    qoCtrl* control = at(i);
    if (!control->disabled && control->hitTest(x, y)) return control;
  }
  return nullptr;
}
