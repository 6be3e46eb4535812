/*
 * Holds one variation set's values and copies them as a whole; clone builds a default set and
 * fills it through copyFrom.
 */
#include "suVarSet.h"

#include <new>

// reset leaves enabled alone, so it needs its first value here.
suVarSet::suVarSet() : enabled(1), code(0), lowNote(0), highNote(127) { reset(); }

suVarSet::~suVarSet() { resetAll(); }

bool suVarSet::resetAll() {
  reset();
  return true;
}

bool suVarSet::reset() {
  code = 0;
  lowNote = 0;
  highNote = 127;
  releaseCurve.init();
  gainCurve.init();
  return true;
}

bool suVarSet::copyFrom(const suVarSet& other) {
  if (&other == this) return true;
  enabled = other.enabled;
  name = other.name;
  code = other.code;
  lowNote = other.lowNote;
  highNote = other.highNote;
  releaseCurve.copyFrom(other.releaseCurve);
  gainCurve.copyFrom(other.gainCurve);
  return true;
}

suVarSet* suVarSet::clone() const {
  suVarSet* copy = new (std::nothrow) suVarSet();
  if (copy) copy->copyFrom(*this);
  return copy;
}
