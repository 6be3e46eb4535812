/*
 * Copies and clones one tone group, each copy's curve having an address of its own, and turns its
 * gain into a factor.
 */
#include "suToneGroup.h"

#include <cmath>
#include <new>

suToneGroup::suToneGroup() : gain(0.0), enabled(1) {}

suToneGroup::~suToneGroup() {}

bool suToneGroup::copyFrom(const suToneGroup& other) {
  if (&other == this) return true;
  name = other.name;
  gain = other.gain;
  enabled = other.enabled;
  return curve.copyFrom(other.curve);
}

suToneGroup* suToneGroup::clone() const {
  suToneGroup* copy = new (std::nothrow) suToneGroup();
  if (copy) copy->copyFrom(*this);
  return copy;
}

// Gain 0 gives factor 1, gain 1 gives 20 and gain -1 gives 0.05.
double suToneGroup::gainFactor() const { return std::pow(20.0, gain); }
