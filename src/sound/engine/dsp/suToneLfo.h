#pragma once

#include <cstdint>

#include "suParamRamp.h"

// The voice's low-frequency oscillator: its strength follows the amount
// ramp; per sample it gives the layers a tremolo amplitude factor
// (1 - shape x amount x tremolo depth) and a vibrato pitch ratio
// (2 ^ (shape x amount x vibrato depth / 12)). Shapes by code: 1 sine,
// 2 triangle, 3 square, 4 and 5 the two saws; any other code is flat.
// Prepare: prepare (rate in Hz) derives the amounts and step, prepares the amount ramp, phase pi.
// Reset: prepare goes back to phase pi and time 0; reset restores the default settings.
// Process: tick advances one sample, leaving amplitudeFactor and pitchRatio; no allocation, no lock.
// Parameters: rate (Hz) 0.5 or more; exponents -1 .. 1; tremolo depth 0 .. 1; vibrato depth (semitones) 0 or more.
class suToneLfo {
public:
  static constexpr double pi = 3.14159265358979323846;
  static constexpr double twoPi = 2.0 * pi;
  static constexpr double threeHalfPi = 1.5 * pi;

  // 0 .. 1 by the tremolo shape code at phase x.
  virtual double tremoloShapeValue(double x) const;
  // -1 .. 1 by the vibrato shape code at phase x.
  virtual double vibratoShapeValue(double x) const;
  // The defaults of reset.
  suToneLfo();
  virtual ~suToneLfo();
  suToneLfo(const suToneLfo&) = delete;
  suToneLfo& operator=(const suToneLfo&) = delete;

  // Amount ramp reset with start 0, end 0 and both parts enabled; rate 6 Hz,
  // exponents 0, tremolo depth 0.5, vibrato depth 0, shapes 1. True.
  virtual bool reset();
  // Hz; below 0.5 (and NaN) become 0.5. True.
  virtual bool setRate(double hz);
  // Each limited to -1 .. 1 (NaN gives 0). True.
  virtual bool setRateExponent(double e);
  virtual bool setDepthExponent(double e);
  // Limited to 0 .. 1 (NaN gives 0). True.
  virtual bool setTremoloDepth(double depth);
  // Any code; codes other than 1 .. 5 give a flat shape. True.
  virtual bool setTremoloShape(int code);
  // Semitones; below 0 (and NaN) become 0. True.
  virtual bool setVibratoDepth(double semitones);
  virtual bool setVibratoShape(int code);
  // r = 2^rateExponent, d = 4^depthExponent: tremoloAmount = min(d x
  // tremoloDepth, 1), vibratoAmount = d x vibratoDepth, phaseStep = r x
  // rate x 2 pi / sampleRate, phase pi, factors 1.0. A rate not above 0 or
  // not finite is refused (logged) and nothing changes.
  virtual bool prepare(double sampleRate);
  virtual bool savePhase();
  virtual bool restorePhase();
  // The amount ramp ticks; amplitudeFactor and pitchRatio follow it at the
  // current phase (both 1.0 while it is 0); then the phase advances. True.
  virtual bool tick();
  // count ticks in one call, for a layer rendering a run of samples: the
  // amplitude factors into amp, the pitch ratios into pitch: the ticks'
  // within 1e-9 besides what the amount's fill leaves (curves within 1e-7);
  // the phase exactly. Answers true
  // when every one of them is 1.0 (no modulation in the run), so the caller
  // may pass over them.
  virtual bool fill(double* amp, double* pitch, int count);

  suParamRamp amount;
  double rate;            // Hz
  double rateExponent;
  double depthExponent;
  double tremoloDepth;
  int32_t tremoloShape;
  double vibratoDepth;    // semitones
  int32_t vibratoShape;
  double sampleRate;      // 44100
  double phaseStep;       // radians per sample
  double phase;           // radians
  double savedPhase;
  double tremoloAmount;   // 1.0
  double vibratoAmount;   // 1.0
  double amplitudeFactor; // 1.0
  double pitchRatio;      // 1.0
  double pitchOffset;     // semitones, 0

private:
  // tick's factors for an amount a at the current phase.
  void factorsAt(double a);
};
