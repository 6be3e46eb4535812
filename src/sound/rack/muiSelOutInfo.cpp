/*
 * Holds, copies and compares one device choice. Since equals looks only at kind and deviceName,
 * two records that were just reset count as equal, while assign carries the shown text along too.
 */
#include "muiSelOutInfo.h"

muiSelOutInfo::muiSelOutInfo() : kind(kNone), displayName(""), deviceName("") {}

muiSelOutInfo::~muiSelOutInfo() {}

bool muiSelOutInfo::reset() {
  kind = kNone;
  displayName.clear();
  deviceName.clear();
  return true;
}

bool muiSelOutInfo::assign(const muiSelOutInfo& other) {
  kind = other.kind;
  displayName = other.displayName;
  deviceName = other.deviceName;
  return true;
}

bool muiSelOutInfo::equals(const muiSelOutInfo& other) const {
  return kind == other.kind && deviceName == other.deviceName;
}

muiSelInInfo::muiSelInInfo() {}

muiSelInInfo::~muiSelInInfo() {}
