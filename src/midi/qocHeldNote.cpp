/*
 * Holds one key's press data; clone makes a default record and fills it through copyFrom, as copy
 * construction is deleted.
 */
#include "qocHeldNote.h"

#include <new>

qocHeldNote::qocHeldNote() : key(60), velocity(0), pressCount(0) {}

qocHeldNote::~qocHeldNote() {}

bool qocHeldNote::copyFrom(const qocHeldNote& other) {
  key = other.key;
  velocity = other.velocity;
  pressCount = other.pressCount;
  return true;
}

qocHeldNote* qocHeldNote::clone() const {
  qocHeldNote* copy = new (std::nothrow) qocHeldNote();
  if (copy) copy->copyFrom(*this);
  return copy;
}
