#pragma once

#include "suTremoloShape.h"

// The fluctuation tremolo: straight segments of sampleRate x 0.5 / rate
// samples between random targets, alternately below and above the centre
// of 1 .. 1 - depth; 4 x rate segments make a cycle, whose last segment
// returns to the value the first one started from (the top, 1.0).
// Prepare: start (setting, sample rate in Hz, speed).
// Reset: resetPhase starts the first segment again (new random targets); parameters kept.
// Process: tick answers one value per sample and advances; no allocation, no lock.
// Parameters: as the base; the segments follow the rate, not the speed.
class suTremoloRandom : public suTremoloShape {
public:
  suTremoloRandom();
  suTremoloShape* clone() const override;
  bool copyFrom(const suTremoloShape& other) override;
  // The base setup, then the segment length and the levels.
  bool setup(const suToneTremolo* setting, double sampleRate, double speed) override;
  bool resetPhase() override;
  double tick() override;

  double segmentLength;     // samples
  int segmentsPerCycle;     // trunc(4 x rate)
  double minLevel;          // 1 - depth
  double halfSwing;         // depth / 2
  double centre;            // minLevel + halfSwing
  double sign;              // +1 or -1, flipped by each segment
  double current;           // offset from the centre
  int segmentIndex;         // -1 before the first segment
  double time;              // samples since resetPhase
  double segmentEnd;        // samples
  double firstValue;        // where the first segment started
  double target;
  double slope;             // per sample

private:
  void nextSegment();
};
