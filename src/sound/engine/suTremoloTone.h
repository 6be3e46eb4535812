#pragma once

#include <memory>

#include "suSource.h"

class suToneTremolo;
class suTremoloShape;

// The tremolo panel's preview: a 440 Hz sine multiplied every frame by the
// next factor of a generator of the panel's tremolo setting; without a
// setting (or when the setting makes no generator) a plain sine. It sounds
// until stopped. It owns its generator from setup until reset, the next
// setup or its destruction. Set up on the interface thread before the
// voice set plays it.
class suTremoloTone : public suSource {
public:
  // 44100 Hz, 440 Hz, no generator, phase and increment 0.
  suTremoloTone();
  ~suTremoloTone() override;

  // releaseModulator; 44100 Hz, increment and phase 0. True.
  bool reset() override;
  // Adds m x (g x gain x sin(phase)) to both sides per frame, m the
  // generator's next factor (1 without one).
  bool render(double* left, double* right, int frames, double g) override;

  // stop; the generator deleted. True.
  virtual bool releaseModulator();
  // reset, then rate (Hz), half the gain and increment = 2 pi frequency /
  // rate; the generator made by the setting (not kept) for (rate, 1.0). A
  // rate not above 0 would divide by zero into the increment: refused
  // (logged, false), the tone stays reset and silent.
  virtual bool setup(suToneTremolo* definition, double rate, double gainValue);

  double sampleRate;  // Hz
  double frequency;   // Hz; 440.0, nothing changes it
  std::unique_ptr<suTremoloShape> modulator;
  double phase;       // radians; grows without wrapping
  double increment;   // radians per output frame
};
