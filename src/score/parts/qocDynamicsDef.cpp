/*
 * Holds five small numbers that describe a loudness scale and passes them on as a unit, with
 * presets written over the defaults and clones built from a default object that then takes over
 * its source's values.
 */
#include "qocDynamicsDef.h"

#include <new>

qocDynamicsDef::qocDynamicsDef() {
  reset();
}

qocDynamicsDef::~qocDynamicsDef() {}

bool qocDynamicsDef::reset() {
  softSteps = 3;
  loudSteps = 3;
  softestVelocity = 16;
  loudestVelocity = 127;
  curve = 0;
  return true;
}

bool qocDynamicsDef::applyPreset(int preset) {
  // Starting from the defaults means a preset states just its difference: 2 applied after 3 gives
  // 64 to 127.
  reset();
  if (preset == 2) softestVelocity = 64;
  if (preset == 3) softestVelocity = 127;
  return true;
}

bool qocDynamicsDef::copyFrom(const qocDynamicsDef& other) {
  softSteps = other.softSteps;
  loudSteps = other.loudSteps;
  softestVelocity = other.softestVelocity;
  loudestVelocity = other.loudestVelocity;
  curve = other.curve;
  return true;
}

qocDynamicsDef* qocDynamicsDef::clone() const {
  qocDynamicsDef* copy = new (std::nothrow) qocDynamicsDef();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool qocDynamicsDef::equals(const qocDynamicsDef& other) const {
  return softSteps == other.softSteps && loudSteps == other.loudSteps &&
         softestVelocity == other.softestVelocity && loudestVelocity == other.loudestVelocity &&
         curve == other.curve;
}
