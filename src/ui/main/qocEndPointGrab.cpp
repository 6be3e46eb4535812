/*
 * Resets and copies the record of a grabbed end point field by field, the inherited fields
 * included, so a new field needs a line in both clear and copyFrom; copies share the item pointer.
 */
#include "qocEndPointGrab.h"

#include <new>

qocEndPointGrab::qocEndPointGrab() : active(false) {}

qocEndPointGrab::~qocEndPointGrab() {}

bool qocEndPointGrab::clear() {
  end = 0;
  partIndex = 0;
  bar = 0;
  position = 0;
  row = 0;
  item = nullptr;
  active = false;
  return true;
}

bool qocEndPointGrab::copyFrom(const qocEndPointGrab& other) {
  end = other.end;
  partIndex = other.partIndex;
  bar = other.bar;
  position = other.position;
  row = other.row;
  item = other.item;
  active = other.active;
  return true;
}

qocEndPointGrab* qocEndPointGrab::clone() const {
  qocEndPointGrab* copy = new (std::nothrow) qocEndPointGrab();
  if (copy) copy->copyFrom(*this);
  return copy;
}
