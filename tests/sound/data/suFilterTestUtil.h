#pragma once
// What the filter unit and filter bank tests share: the filter partial a
// unit is made from, and a unit's frequency whichever kind it is.

#include <cstdint>
#include <memory>

#include "suFilterUnit.h"
#include "suPartial.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"

// A filter partial as the tone editor leaves one.
inline std::unique_ptr<suPartial> suFilterTestSpec(int32_t kind, double hz, double level = 0.5,
                                                   double width = 100.0) {
  std::unique_ptr<suPartial> spec(new suPartial());
  spec->kind = kind;
  spec->setFrequency(hz);
  spec->setLevel(level);
  spec->width = width;  // unclamped, as a stored value may be
  return spec;
}

// The cut-off of a low-pass or high-pass unit, the centre of a band-pass.
inline double suFilterTestHz(const suFilterUnit& unit) {
  if (const suFilterUnitLow* low = dynamic_cast<const suFilterUnitLow*>(&unit)) return low->cutoff;
  if (const suFilterUnitHigh* high = dynamic_cast<const suFilterUnitHigh*>(&unit))
    return high->cutoff;
  return dynamic_cast<const suFilterUnitBand&>(unit).centre;
}

// A sine tremolo at 7 Hz, depth 60, and a sine vibrato at 5 Hz, depth 100
// over 12 semitones, both starting at phase 0: modulators whose values a
// test can follow sample by sample.
inline void suFilterTestModulators(suToneTremolo& tremolo, suToneVibrato& vibrato) {
  tremolo.type = 1;
  tremolo.setRate(7.0);
  tremolo.setDepth(60);
  tremolo.randomPhase = 0;
  vibrato.type = 1;
  vibrato.setRate(5.0);
  vibrato.setDepth(100);
  vibrato.setRange(12.0);
  vibrato.randomPhase = 0;
}
