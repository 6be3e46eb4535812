#pragma once

#include <memory>

#include "suSource.h"

class suToneVibrato;
class suVibratoShape;

// The vibrato panel's preview: a 440 Hz sine whose phase a generator of
// the panel's vibrato setting moves by its value (radians) every frame;
// without a setting (or when the setting makes no generator) a plain sine.
// It sounds until stopped. It owns its generator from setup until reset,
// the next setup or its destruction. Set up on the interface thread before
// the voice set plays it.
class suVibratoTone : public suSource {
public:
  // 44100 Hz, 440 Hz, no generator, phase and increment 0.
  suVibratoTone();
  ~suVibratoTone() override;

  // releaseModulator; 44100 Hz, increment and phase 0. True.
  bool reset() override;
  // Adds sin(m + phase) x g x gain to both sides per frame, m the
  // generator's next value (0 without one).
  bool render(double* left, double* right, int frames, double g) override;

  // increment = 2 pi frequency / sampleRate. True.
  virtual bool updateIncrement();
  // stop; the generator deleted. True.
  virtual bool releaseModulator();
  // reset, then rate (Hz) and half the gain; the generator made by the
  // setting (not kept) for (rate, rate, 440.0, 1.0, 1.0). A rate not above
  // 0 would divide by zero into the increment: refused (logged, false),
  // the tone stays reset and silent.
  virtual bool setup(suToneVibrato* definition, double rate, double gainValue);

  double sampleRate;  // Hz
  double frequency;   // Hz; 440.0, nothing changes it
  std::unique_ptr<suVibratoShape> modulator;
  double phase;       // radians; grows without wrapping
  double increment;   // radians per output frame
};
