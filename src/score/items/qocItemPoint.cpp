/*
 * Holds a place in the score as bar, position and row, changed by plain assignment with no range
 * check.
 */
#include "qocItemPoint.h"

qocItemPoint::qocItemPoint() : bar(0), position(0), row(0) {}

qocItemPoint::~qocItemPoint() {}

// The row keeps its earlier value.
bool qocItemPoint::set(int bar, int position) {
  this->bar = bar;
  this->position = position;
  return true;
}

bool qocItemPoint::set(int bar, int position, int row) {
  this->bar = bar;
  this->position = position;
  this->row = row;
  return true;
}

bool qocItemPoint::copyFrom(const qocItemPoint& other) {
  bar = other.bar;
  position = other.position;
  row = other.row;
  return true;
}
