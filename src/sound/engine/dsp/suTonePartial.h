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

  // ---- Setters of the tremolo harmonics list
  // Each answers true. A value that is not finite leaves the field as it
  // was, so it never reaches a generator.
  // x of 0.5 or less becomes 0.5.
  virtual bool setMultiplier(double x);
  // Limited to 0 .. 100.
  virtual bool setLevel(int v);
  // Limited to -180.0 .. 180.0.
  virtual bool setPhase(double degrees);

  uint8_t enabled;    // 0
  double multiplier;  // of the tremolo rate; at least 0.5
  int32_t level;      // 0 .. 100
  double phase;       // degrees
};
