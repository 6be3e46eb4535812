#include "suTonePartial.h"

#include <new>

suTonePartial::suTonePartial() : enabled(0), multiplier(1.0), level(0), phase(0.0) {}

suTonePartial::~suTonePartial() {}

bool suTonePartial::copyFrom(const suTonePartial& other) {
  enabled = other.enabled;
  multiplier = other.multiplier;
  level = other.level;
  phase = other.phase;
  return true;
}

suTonePartial* suTonePartial::clone() const {
  return new (std::nothrow) suTonePartial(*this);
}
