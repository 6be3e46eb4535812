/*
 * Gives a variation record its defaults and copies it into an existing record or a new one. clone
 * relies on copyFrom, so a new field has to be added to copyFrom to reach both.
 */
#include "qocVariationSettings.h"

#include <new>

#include "qoTrace.h"

qocVariationSettings::qocVariationSettings() : firstValue(2), secondValue(0), instrumentCode(0) {}

qocVariationSettings::~qocVariationSettings() {}

bool qocVariationSettings::copyFrom(const qocVariationSettings& other) {
  if (&other == this) return true;
  name = other.name;
  firstValue = other.firstValue;
  secondValue = other.secondValue;
  instrumentCode = other.instrumentCode;
  soundVariationName = other.soundVariationName;
  return true;
}

// The caller owns the returned record.
qocVariationSettings* qocVariationSettings::clone() const {
  qocVariationSettings* copy = new (std::nothrow) qocVariationSettings();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocVariationSettings", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
