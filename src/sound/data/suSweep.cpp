/*
 * Holds a performance's pitch offset and turns it into a frequency factor; reset repeats the
 * constructor's values, so a changed default has to be changed in both.
 */
#include "suSweep.h"

#include <cmath>

suSweep::suSweep() : enabled(1), semitones(0), fine(0.0), flagA(0), flagB(0), mode(2), extra(0) {}

suSweep::~suSweep() {}

bool suSweep::reset() {
  enabled = 1;
  semitones = 0;
  fine = 0.0;
  flagA = 0;
  flagB = 0;
  mode = 2;
  extra = 0;
  return true;
}

bool suSweep::copyFrom(const suSweep& other) {
  enabled = other.enabled;
  semitones = other.semitones;
  fine = other.fine;
  flagA = other.flagA;
  flagB = other.flagB;
  mode = other.mode;
  extra = other.extra;
  return true;
}

double suSweep::ratio() const {
  if (!enabled) return 1.0;
  // 3 semitones and fine 0.5 give 2^(3.5 / 12), about 1.224; -12 and 0.0 give 0.5.
  return std::pow(2.0, (static_cast<double>(semitones) + fine) / 12.0);
}

bool suSweep::isMode12() const { return mode == 1 || mode == 2; }

bool suSweep::isMode34() const { return mode == 3 || mode == 4; }
