/*
 * Tests and changes checked state through the controls passed in, skipping null ones; selectRadio
 * clears the group before it checks control, so a control that belongs to the group ends up
 * checked.
 */
#include "qoCtrlChecks.h"

#include "qoCtrl.h"
#include "qoPoint.h"

bool hitEither(qoCtrl* a, qoCtrl* b, const qoPoint& point) {
  return (a && a->hitTest(point.x, point.y)) || (b && b->hitTest(point.x, point.y));
}

bool toggleCheck(qoCtrl* control) {
  if (control) control->setState(!control->state());
  return true;
}

bool clearRadioGroup(const qoPtrList<qoCtrl*>& group) {
  for (int i = 0; i < group.count(); ++i) {
    if (group.get(i)) group.get(i)->setState(false);
  }
  return true;
}

bool selectRadio(const qoPtrList<qoCtrl*>& group, qoCtrl* control) {
  clearRadioGroup(group);
  if (control) control->setState(true);
  return true;
}
