#pragma once

#include "suTremoloShape.h"

// The tremolo of a spectrum: the level-weighted sum of up to six sines,
// one per enabled partial with a level above 0, each at the rate times its
// multiplier (that product in 0.5 Hz steps as the rate is), swinging the
// output from 1 down to 1 - depth. With no such partial the output is 1.0.
// Prepare: start (setting, sample rate in Hz, speed); the partials are copied at setup.
// Reset: resetPhase puts every partial back at its start phase; parameters kept.
// Process: tick answers one value per sample and advances; no allocation, no lock.
// Parameters: as the base; partial multipliers as stored, levels 0 .. 100 (weights).
class suTremoloSpectrum : public suTremoloShape {
public:
  static constexpr int kMaxPartials = 6;

  suTremoloSpectrum();
  suTremoloShape* clone() const override;
  bool copyFrom(const suTremoloShape& other) override;
  // The base setup, then the partials taken from the setting's list.
  bool setup(const suToneTremolo* setting, double sampleRate, double speed) override;
  // phase_i = (startPhaseDeg x m_i + 90 + ownPhase_i) degrees, or only
  // ownPhase_i with the random-phase flag (no random value is drawn).
  bool resetPhase() override;
  double tick() override;
  // Every partial's step = x times its nominal step.
  bool setSpeed(double x) override;

  int partialCount;  // 0 .. kMaxPartials
  double levelSum;
  double multiplier[kMaxPartials];
  double level[kMaxPartials];
  double ownPhase[kMaxPartials];  // degrees
  double partialNominalStep[kMaxPartials];
  double partialStep[kMaxPartials];
  double partialPhase[kMaxPartials];  // radians
};
