/*
 * Puts a slot in its unassigned state, where equal limits make it fixed.
 */
#include "qocKeyboardCtrl.h"

qocKeyboardCtrl::qocKeyboardCtrl() {
  reset();
}

qocKeyboardCtrl::~qocKeyboardCtrl() {}

bool qocKeyboardCtrl::reset() {
  name = "";
  minimum = 0;
  maximum = 0;
  defaultValue = 0;
  value = 0;
  type = 0;
  fixed = true;
  return true;
}
