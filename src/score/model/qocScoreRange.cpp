#include "qocScoreRange.h"

qocScoreRange::qocScoreRange() : bar(0), position(0), value(0), entry(nullptr) {}

qocScoreRange::qocScoreRange(int bar, int position, int value, qocScorePositionBase* entry)
    : bar(bar), position(position), value(value), entry(entry) {}

qocScoreRange::~qocScoreRange() {}

bool qocScoreRange::copyFrom(const qocScoreRange& other) {
  bar = other.bar;
  position = other.position;
  value = other.value;
  entry = other.entry;
  return true;
}
