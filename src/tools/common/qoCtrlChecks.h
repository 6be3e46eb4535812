#pragma once
// Check boxes and radio groups made of drawn controls (the installer's
// page): hit tests over a box and its caption, toggling, and radio groups
// as lists of controls. The controls keep their own checked state.

#include "qoPtrList.h"

class qoCtrl;
class qoPoint;

// The point hits a or b (their own hit tests; a missing control hits nothing).
bool hitEither(qoCtrl* a, qoCtrl* b, const qoPoint& point);
// The control's checked state turned over; true.
bool toggleCheck(qoCtrl* control);
// Every control of the group unchecked; true.
bool clearRadioGroup(const qoPtrList<qoCtrl*>& group);
// The group cleared, then control checked; true.
bool selectRadio(const qoPtrList<qoCtrl*>& group, qoCtrl* control);
