#pragma once

#include <cstdint>

// One partial of a tremolo setting's spectrum: a sine at a multiple of the
// tremolo rate with its own level and phase. The spectrum tremolo takes the
// enabled partials with a level above 0.
class suTonePartial {
public:
  // Disabled, multiplier 1.0, level 0, phase 0.
  suTonePartial();
  virtual ~suTonePartial();
  suTonePartial(const suTonePartial&) = default;
  suTonePartial& operator=(const suTonePartial&) = delete;

  // Every field. True.
  virtual bool copyFrom(const suTonePartial& other);
  // A new partial with the same fields; the caller owns it.
  virtual suTonePartial* clone() const;

  uint8_t enabled;    // 0
  double multiplier;  // of the tremolo rate; at least 0.5
  int32_t level;      // 0 .. 100
  double phase;       // degrees
};
