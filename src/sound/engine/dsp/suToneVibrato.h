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

  // Back to the values of a new setting, the name emptied. True.
  virtual bool reset();
  // Every field of the other. True.
  virtual bool copyFrom(const suToneVibrato& other);
  // A new setting holding this one's values; null (logged) on failure.
  virtual suToneVibrato* clone() const;
  // The setters answer true. A value that is not finite (a NaN or an
  // infinity read from a file) leaves the field as it was, so it never
  // reaches a generator.
  // hz below 0.5 become 0.5.
  virtual bool setRate(double hz);
  // Limited to 0 .. 100.
  virtual bool setDepth(int cents);
  // Limited to 0.0 .. 64.0.
  virtual bool setRange(double value);
  // Limited to 0.0 .. 360.0.
  virtual bool setPhase(double degrees);
  // suVibratoSine for type 1, suVibratoRandom for type 2, set up with this
  // setting and the caller's values (see suVibratoShape::setup); null for
  // another type, or (logged) when the shape refuses the rate.
  virtual std::unique_ptr<suVibratoShape> makeGenerator(double sampleRate, double scale,
                                                        double pitchHz, double speed,
                                                        double ratio);

  qoStr name;           // shown in the tone editor's lists
  int32_t type;         // 1 sine, 2 fluctuation
  double rate;          // Hz
  int32_t depth;        // cents
  double range;         // multiplies the depth
  double phase;         // start phase, degrees
  uint8_t randomPhase;  // 1: a random start phase replaces phase
};
