#include "mdefCodeMap.h"

static int keepOneOrTwo(int code) {
  return code == 1 || code == 2 ? code : 0;
}

mdefCodeMap::~mdefCodeMap() {}

int mdefCodeMap::storeNoteOffMode(int code) const {
  return keepOneOrTwo(code);
}

int mdefCodeMap::readNoteOffMode(int stored) const {
  return stored == 2 ? 2 : 1;
}

int mdefCodeMap::storeTemperOutMode(int code) const {
  return keepOneOrTwo(code);
}

int mdefCodeMap::readTemperOutMode(int stored) const {
  return keepOneOrTwo(stored);
}

int mdefCodeMap::storeVendorFlag(int code) const {
  return code == 1 ? 1 : 0;
}

int mdefCodeMap::readVendorFlag(int stored) const {
  return stored == 1 ? 1 : 0;
}

int mdefCodeMap::storeKind(int code) const {
  return keepOneOrTwo(code);
}

int mdefCodeMap::readKind(int stored) const {
  return keepOneOrTwo(stored);
}

int mdefCodeMap::storeOutFormKind(int code) const {
  return code >= 3 && code <= 15 ? code - 2 : 0;
}

int mdefCodeMap::readOutFormKind(int stored) const {
  return stored >= 1 && stored <= 13 ? stored + 2 : 0;
}

int mdefCodeMap::storeCategory(int code) const {
  return code >= 1 && code <= 18 ? code : 0;
}

int mdefCodeMap::readCategory(int stored) const {
  return stored >= 1 && stored <= 18 ? stored : 0;
}

int mdefCodeMap::storeInstrumentCode(int code) const {
  return code >= 1 && code <= 192 ? code : 0;
}

int mdefCodeMap::readInstrumentCode(int stored) const {
  return stored >= 1 && stored <= 192 ? stored : 0;
}

int mdefCodeMap::codeKeep12(int code) const {
  return keepOneOrTwo(code);
}
