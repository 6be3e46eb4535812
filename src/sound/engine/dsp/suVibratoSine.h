#pragma once

#include "suVibratoShape.h"

// The sine vibrato: per sample a phase deviation s x phaseDeviation, a
// pitch exponent s x depthOctaves and a centre deviation centreDeviation x
// (1 + s), s the sine of the running phase.
// Prepare: setup (setting, sample rate in Hz, scale, pitch in Hz, speed, ratio), which ends in start.
// Reset: start goes back to the start phase (a new random one with the flag); parameters kept.
// Process: tick answers one value per sample and advances; no allocation, no lock.
// Parameters: rate (Hz) in 0.5 steps, 0.5 .. half the sample rate; depth (cents) x range; speed scales the step.
class suVibratoSine : public suVibratoShape {
public:
  suVibratoSine();
  suVibratoShape* clone() const override;
  bool copyFrom(const suVibratoShape& other) override;
  // rate = suShapeRate of the setting's; phaseStep = speed x 2 pi x rate /
  // sampleRate; depthOctaves = depth x range / 1200; phaseDeviation =
  // sampleRate x (pitchHz / 440 x depthOctaves x 0.05946) / (2 pi x rate);
  // centreDeviation = pitchHz x depthOctaves x scale / (2 pi x rate). Then
  // start.
  bool setup(const suToneVibrato* setting, double sampleRate, double scale, double pitchHz,
             double speed, double ratio) override;
  // Without the random-phase flag phase = start phase + 3 pi / 2; with it
  // 3 pi / 2 plus rnd % 360 degrees, turned on by quarter turns while its
  // sine is negative.
  bool start() override;
  // phase += pi / 2.
  bool quarterTurn() override;
  double tick() override;
  // 2 ^ (x x pitchExponent).
  double pitchRatio(double x) override;

  double rate;             // Hz
  double depthOctaves;
  double phaseDeviation;   // samples
  double centreDeviation;
  double startPhaseDeg;
  unsigned char randomPhase;
};
