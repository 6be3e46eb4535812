#pragma once

#include "suAllPass.h"

// Phaser of the phaser effect, one per channel: stages pairs of all-pass
// sections in series, the first of each pair swept up and the second down
// from the centre by up to depth octaves along one sine.
// Prepare: setSampleRate(fs in Hz) stores the rate and updates; the constructor prepares 44100 Hz.
// Reset: reset() clears the twelve sections' history; phase and parameters kept.
// Process: doubles, any block length including 1, in place allowed, no allocation, no lock.
// Parameters: setMix(-1..+1: wet (v+1)/2, dry 1-wet); setStages(1..6); setCentre(0.01..20000 Hz, sections 10 Hz..0.49 x rate); setQ(0.01..20, sections 0.1..9); setRate(0.1..10 Hz); setDepth(0..1 octave); then update().
class suDspPhaser {
public:
  // 44100 Hz, 2 stages, 1000 Hz, q 0.7, rate 0.2, depth 0.5, wet 0.5, dry 0;
  // updated.
  suDspPhaser();
  virtual ~suDspPhaser();

  // False (logged, nothing changed) for a rate that is not positive and
  // finite.
  virtual bool setSampleRate(double fs);
  // Nothing to free: the sections are members.
  virtual bool release();
  virtual bool reset();
  virtual bool setMix(double v);
  virtual bool setStages(int n);
  virtual bool setCentre(double hz);
  virtual bool setQ(double v);
  virtual bool setRate(double hz);
  virtual bool setDepth(double octaves);
  virtual bool update();
  virtual bool process(double* out, const double* in, int count);

  double sampleRate;
  int stages;
  double centreHz;
  double q;
  double rate;
  double depth;
  suAllPass sectionsA[6];
  suAllPass sectionsB[6];
  double dry;
  double wet;
  double phase;  // runs on across blocks and parameter changes
  double phaseStep;
  double ratio;  // 2^depth
};
