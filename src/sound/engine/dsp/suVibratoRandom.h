#pragma once

#include "suVibratoShape.h"

// The fluctuation vibrato: a sine at the rate whose amplitude glides in
// straight segments of sampleRate x 0.5 / rate samples between random
// targets 0 .. maxDeviation. It gives a phase deviation only (pitchRatio
// 1.0).
// Prepare: setup (setting, sample rate in Hz, scale, pitch in Hz, speed, ratio), which ends in start.
// Reset: start begins again at phase 3 pi with new random targets; parameters kept.
// Process: tick answers one value per sample and advances; no allocation, no lock.
// Parameters: rate (Hz) in 0.5 steps, 0.5 .. half the sample rate; depth 0 .. 100 cents; speed unused.
class suVibratoRandom : public suVibratoShape {
public:
  suVibratoRandom();
  suVibratoShape* clone() const override;
  bool copyFrom(const suVibratoShape& other) override;
  // rate = suShapeRate of the setting's; segmentLength = sampleRate x 0.5 /
  // rate; phaseStep = 2 pi x rate / sampleRate; maxDeviation = sampleRate x
  // 0.05946 x depth / 600 / (2 pi x rate). Then start.
  bool setup(const suToneVibrato* setting, double sampleRate, double scale, double pitchHz,
             double speed, double ratio) override;
  bool start() override;
  double tick() override;
  double pitchRatio(double x) override;
  // The next segment: its end, and a glide from the last target to a new
  // one.
  virtual bool newSegment();

  double rate;           // Hz
  double segmentLength;  // samples
  double maxDeviation;   // samples
  double previous;
  double target;
  double amplitude;
  double slope;          // per sample
  double counter;        // samples since start
  double segmentEnd;     // samples
};
