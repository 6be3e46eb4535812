#pragma once

#include <cstdint>
#include <memory>

#include "qoStr.h"
#include "suTremoloPartials.h"

class suTremoloShape;

// A tone's tremolo setting: the waveform and the values its shape
// generator reads, with the partial list of the spectrum waveform. The
// setters keep every value in its range; the generator counts rates as at
// least 0.5 Hz as well, whatever a field holds.
class suToneTremolo {
public:
  // Type 1, 6.0 Hz, depth 70 %, phase 0, random phase on, pulse width 25 %,
  // not inverted, the six default partials.
  suToneTremolo();
  virtual ~suToneTremolo();
  suToneTremolo(const suToneTremolo&) = delete;
  suToneTremolo& operator=(const suToneTremolo&) = delete;

  // Back to the values of a new setting, the name emptied and the
  // partial list as a new one holds it. False (logged) when a partial
  // cannot be made.
  virtual bool reset();
  // Every field and a clone of every partial of the other. False (logged)
  // when a partial cannot be cloned.
  virtual bool copyFrom(const suToneTremolo& other);
  // A new setting holding this one's values; null (logged) on failure.
  virtual suToneTremolo* clone() const;
  // The setters answer true. A value that is not finite (a NaN or an
  // infinity read from a file) leaves the field as it was, so it never
  // reaches a generator.
  // hz of 0.5 or less become 0.5.
  virtual bool setRate(double hz);
  // Limited to 0 .. 100.
  virtual bool setDepth(int percent);
  // Limited to 0.0 .. 360.0.
  virtual bool setPhase(double degrees);
  // Limited to 0 .. 100.
  virtual bool setPulseWidth(int percent);
  // The shape of the type (3 with invert set: the inverted saw), started
  // with this setting at the sample rate (Hz) and speed; null for another
  // type, or (logged) when the shape refuses the rate.
  virtual std::unique_ptr<suTremoloShape> makeGenerator(double sampleRate, double speed);

  qoStr name;           // shown in the tone editor's lists
  int32_t type;         // 1 sine, 2 square, 3 saw, 4 triangle, 5 pulse, 6 spectrum, 7 fluctuation
  double rate;          // Hz
  int32_t depth;        // percent
  double phase;         // start phase, degrees
  uint8_t randomPhase;  // 1: a random start phase replaces phase
  uint8_t pulseWidth;   // percent
  uint8_t invert;       // 0
  suTremoloPartials partials;
};
