/*
 * Stores its four fields as given, with copyFrom going through set, so a copied range points at
 * the same entry as its source and nothing here deletes that entry.
 */
#include "qocScoreRange.h"

qocScoreRange::qocScoreRange() : bar(0), position(0), value(0), entry(nullptr) {}

qocScoreRange::qocScoreRange(int bar, int position, int value, qocScorePositionBase* entry)
    : bar(bar), position(position), value(value), entry(entry) {}

qocScoreRange::~qocScoreRange() {}

bool qocScoreRange::copyFrom(const qocScoreRange& other) {
  return set(other.bar, other.position, other.value, other.entry);
}

bool qocScoreRange::set(int barIndex, int positionValue, int thirdValue,
                        qocScorePositionBase* from) {
  bar = barIndex;
  position = positionValue;
  value = thirdValue;
  entry = from;
  return true;
}
