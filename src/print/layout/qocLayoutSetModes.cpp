/*
 * Holds a record of five mode values; setValues rotates its arguments, so setValues(7, 8, 9)
 * leaves value1 8, value2 9 and value3 7.
 */
#include "qocLayoutSetModes.h"

qocLayoutSetModes::qocLayoutSetModes() : qoPoint(1, 1), value1(0), value2(0), value3(0) {}

qocLayoutSetModes::~qocLayoutSetModes() {}

bool qocLayoutSetModes::copyFrom(const qocLayoutSetModes& other) {
  x = other.x;
  y = other.y;
  value1 = other.value1;
  value2 = other.value2;
  value3 = other.value3;
  return true;
}

bool qocLayoutSetModes::setValues(int a, int b, int c) {
  value1 = b;
  value2 = c;
  value3 = a;
  return true;
}
