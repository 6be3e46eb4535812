#include "qocItemArtVib.h"

#include <new>

#include "qoTrace.h"

// Check number of a failed clone, shared by the vibrato and mute texts.
static const int kArtVibCloneFailed = 39;

qocItemArtVib::qocItemArtVib() {
  typeCode = 42;
}

qocItemArtVib::~qocItemArtVib() {}

qocItem* qocItemArtVib::clone() const {
  qocItemArtVib* copy = new (std::nothrow) qocItemArtVib();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemArtVib", kArtVibCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemArtVib::isFreeIncompatible() const {
  return true;
}

bool qocItemArtVib::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.clear();
  return true;
}
