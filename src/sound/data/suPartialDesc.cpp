/*
 * A plain record of values: clone makes an empty one without throwing and fills it through
 * copyFrom, so a new field reaches clones only once copyFrom copies it.
 */
#include "suPartialDesc.h"

#include <new>

#include "qoTrace.h"

suPartialDesc::suPartialDesc()
    : enabled(1), frequency(440.0), factor(1.0), level(1.0), noiseWidth(10.0), auxValue(0), filterKind(2) {}

suPartialDesc::~suPartialDesc() {}

bool suPartialDesc::copyFrom(const suPartialDesc& other) {
  enabled = other.enabled;
  frequency = other.frequency;
  factor = other.factor;
  level = other.level;
  noiseWidth = other.noiseWidth;
  auxValue = other.auxValue;
  label = other.label;
  filterKind = other.filterKind;
  return true;
}

// Base 440 with factor 1.5 gives 660.
double suPartialDesc::absoluteFrequency() const { return frequency * factor; }

suPartialDesc* suPartialDesc::clone() const {
  suPartialDesc* copy = new (std::nothrow) suPartialDesc();
  if (!copy) {
    traceLog("E:%s:%d\n", "suPartialDesc", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
