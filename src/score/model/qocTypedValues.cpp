/*
 * Maps the sparse indexes 1, 2 and 5 onto the inherited start, end and rate; set limits the int
 * before narrowing it, so 40000 at index 2 is stored as 32767.
 */
#include "qocTypedValues.h"

qocTypedValues::qocTypedValues() {}

qocTypedValues::~qocTypedValues() {}

bool qocTypedValues::setBoth(int16_t value) {
  end = value;
  rate = 0;
  return true;
}

bool qocTypedValues::set(int index, int value) {
  switch (index) {
    case 1:
      start = (int16_t)heldToValue(value);
      break;
    case 2:
      end = (int16_t)heldToValue(value);
      break;
    case 5:
      rate = (int8_t)heldToRate(value);
      break;
    default:
      break;
  }
  return true;
}

int qocTypedValues::get(int index) const {
  switch (index) {
    case 1:
      return start;
    case 2:
      return end;
    case 5:
      return rate;
    default:
      return 0;
  }
}
