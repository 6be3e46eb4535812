/*
 * Holds and fills a flat record about one instrument file. The identifier travels apart from the
 * other fields: reset, copyFrom and fromHeader leave it alone, so a full copy takes copyFrom and
 * setId together.
 */
#include "suInstInfo.h"

#include "suPresetStore.h"

suInstInfo::suInstInfo() {
  // The identifier needs no step here, as its own constructor has cleared it.
  reset();
}

suInstInfo::~suInstInfo() {}

bool suInstInfo::reset() {
  storageArea = 0;
  headerFlag = 1;
  name.clear();
  instKind = 0;
  category = 0;
  group = 0;
  dataState = 0;
  distributable = 0;
  dataFlag = 0;
  space.clear();
  subfolder.clear();
  path.clear();
  return true;
}

bool suInstInfo::copyFrom(const suInstInfo& other) {
  if (&other == this) return true;
  storageArea = other.storageArea;
  headerFlag = other.headerFlag;
  name = other.name;
  instKind = other.instKind;
  category = other.category;
  group = other.group;
  dataState = other.dataState;
  distributable = other.distributable;
  dataFlag = other.dataFlag;
  space = other.space;
  subfolder = other.subfolder;
  path = other.path;
  return true;
}

bool suInstInfo::setId(const suInstId& other) {
  return id.copyFrom(other);
}

bool suInstInfo::fromHeader(const suPresetStore& header) {
  storageArea = header.kind;
  headerFlag = header.nameFromFile ? 1 : 0;
  name = header.name;
  instKind = header.instType;
  // The header's program is this record's category, its category our group.
  category = header.program;
  group = header.category;
  distributable = header.extraFlag ? 1 : 0;
  space = header.space;
  subfolder = header.folder;
  path = header.path;
  return true;
}

bool suInstInfo::setPath(qoStr p) {
  path = p;
  // With headerFlag 0 a moved or renamed file keeps the name it had.
  if (headerFlag != 0) name = p.fileTitle();
  return true;
}

bool suInstInfo::isUsable() const {
  // State 1, to be rebuilt, still counts as usable; only the three named states do not.
  return dataState != dataNoId && dataState != dataUnreadable && dataState != dataTooNew;
}

bool suInstInfo::isKind1() const {
  return instKind == 1;
}
