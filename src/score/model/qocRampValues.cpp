#include "qocRampValues.h"

qocRampValues::qocRampValues() : start(0), end(0), rate(0) {}

qocRampValues::~qocRampValues() {}

bool qocRampValues::reset() {
  start = 0;
  end = 0;
  rate = 0;
  return true;
}

bool qocRampValues::copyFrom(const qocRampValues& other) {
  start = other.start;
  end = other.end;
  rate = other.rate;
  return true;
}

bool qocRampValues::setBoth(int16_t value) {
  start = value;
  end = value;
  rate = 0;
  return true;
}

bool qocRampValues::set(int point, int value) {
  switch (point) {
    case 3:
      start = (int16_t)heldToValue(value);
      break;
    case 4:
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

int qocRampValues::heldToRate(int value) {
  // The rate is one signed byte: a value past it is held at its edge, not
  // cut to its low byte, which would turn a steep curve the other way.
  if (value < -128) return -128;
  if (value > 127) return 127;
  return value;
}

int qocRampValues::heldToValue(int value) {
  // Cutting to the low 16 bits would turn a value past the edge into one of
  // the other sign (40000 a fall to -25536).
  if (value < INT16_MIN) return INT16_MIN;
  if (value > INT16_MAX) return INT16_MAX;
  return value;
}

int qocRampValues::endValue() const {
  return end;
}

int qocRampValues::get(int point) const {
  switch (point) {
    case 3:
      return start;
    case 4:
      return end;
    case 5:
      return rate;
    default:
      return 0;
  }
}
