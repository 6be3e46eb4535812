/*
 * Empties and copies a record of a lyric's place; a copy points at the same entries as its source.
 */
#include "qocLyricRef.h"

#include <new>

#include "qoTrace.h"

qocLyricRef::qocLyricRef() {
  reset();
}

qocLyricRef::~qocLyricRef() {}

qocLyricRef* qocLyricRef::clone() const {
  qocLyricRef* copy = new (std::nothrow) qocLyricRef();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocLyricRef", 18);
    return nullptr;
  }
  // Copied one by one to leave out screenRect, which stays zeroed from the constructor's reset. A
  // new field needs its own line here.
  copy->rowIndex = rowIndex;
  copy->partIndex = partIndex;
  copy->barIndex = barIndex;
  copy->position = position;
  copy->line = line;
  copy->extent = extent;
  copy->lyric = lyric;
  copy->linkedLyric = linkedLyric;
  return copy;
}

bool qocLyricRef::reset() {
  rowIndex = 0;
  partIndex = 0;
  barIndex = 0;
  position = 0;
  line = 0;
  extent = 0;
  lyric = nullptr;
  linkedLyric = nullptr;
  screenRect.set(0, 0, 0, 0);
  return true;
}
