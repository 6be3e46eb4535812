#include "qocItemArtSoft.h"

#include <new>

#include "qoTrace.h"

// Check number of a failed clone, shared by the vibrato and mute texts.
static const int kArtSoftCloneFailed = 39;

qocItemArtSoft::qocItemArtSoft() {
  typeCode = 41;
}

qocItemArtSoft::~qocItemArtSoft() {}

qocItem* qocItemArtSoft::clone() const {
  qocItemArtSoft* copy = new (std::nothrow) qocItemArtSoft();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemArtSoft", kArtSoftCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemArtSoft::isFreeIncompatible() const {
  return true;
}

bool qocItemArtSoft::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.clear();
  return true;
}
