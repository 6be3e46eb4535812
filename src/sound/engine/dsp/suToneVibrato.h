#pragma once

#include <cstdint>
#include <memory>

#include "qoStr.h"

class suVibratoShape;

// A tone's vibrato setting: the waveform and the values its shape generator
// reads. The setters keep every value in its range; the generator counts
// rates as at least 0.5 Hz as well, whatever a field holds.
class suToneVibrato {
public:
  // Type 1, 6.0 Hz, depth 100 cents, range 1.0, phase 0, random phase on.
  suToneVibrato();
  virtual ~suToneVibrato();
  suToneVibrato(const suToneVibrato&) = delete;
  suToneVibrato& operator=(const suToneVibrato&) = delete;

  // hz below 0.5 (and NaN) become 0.5. True.
  virtual bool setRate(double hz);
  // Limited to 0 .. 100. True.
  virtual bool setDepth(int cents);
  // Limited to 0.0 .. 64.0 (NaN gives 0). True.
  virtual bool setRange(double value);
  // Limited to 0.0 .. 360.0 (NaN gives 0). True.
  virtual bool setPhase(double degrees);
  // suVibratoSine for type 1, suVibratoRandom for type 2, set up with this
  // setting and the caller's values (see suVibratoShape::setup); null for
  // another type, or (logged) when the shape refuses the rate.
  virtual std::unique_ptr<suVibratoShape> makeGenerator(double sampleRate, double scale,
                                                        double pitchHz, double speed,
                                                        double ratio);
  // Every field of the other. True.
  virtual bool copyFrom(const suToneVibrato& other);
  // A new setting holding this one's values; null (logged) on failure.
  virtual suToneVibrato* clone() const;

  qoStr name;           // shown in the tone editor's lists
  int32_t type;         // 1 sine, 2 fluctuation
  double rate;          // Hz
  int32_t depth;        // cents
  double range;         // multiplies the depth
  double phase;         // start phase, degrees
  uint8_t randomPhase;  // 1: a random start phase replaces phase
};
