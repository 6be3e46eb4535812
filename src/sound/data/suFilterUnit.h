#pragma once
// One second-order filter made from a partial that describes it (read as:
// enabled, kind, frequency, level as the gain, curve1 as the morph
// curvature, noiseWidth as the bandwidth, and its two modulator factories),
// with its own gain, key tracking and up to two modulators. The three kinds
// below add their frequency and their section.
// Prepare: setup (sample rate in Hz, reference frequency in Hz, frequency scale, filter partial).
// Reset: reset clears the section's history; parameters and modulators stay.
// Process: process answers one sample; the cut-off follows the pitch factor
// and the modulators every sample, and the section's coefficients are
// recomputed whenever it moves (only this unit sets the section's
// parameters, so unmoved they still hold); no allocation, no lock, no log.
// Parameters: cut-off or centre limited by the section to 10 Hz .. 0.49 x rate.

#include <cstdint>
#include <memory>

#include "suBandPass.h"
#include "suHighPass.h"
#include "suLowPass.h"

class suPartial;
class suTremoloShape;
class suVibratoShape;

class suFilterUnit {
public:
  // Filter kinds, as a filter partial's kind holds them.
  static constexpr int32_t kBandPass = 2;
  static constexpr int32_t kHighPass = 3;
  static constexpr int32_t kLowPass = 4;

  // Deletes both modulators (the kinds' sections go with them).
  virtual ~suFilterUnit();
  suFilterUnit(const suFilterUnit&) = delete;
  suFilterUnit& operator=(const suFilterUnit&) = delete;

  // Deletes both modulators. True.
  virtual bool clear();
  // clear, then the parallel flag, rate, gain, morph curvature, depth and a
  // clone of each of the other's modulators; the kinds add their frequency
  // and their section when the other is of the same kind. Copying the unit
  // itself changes nothing. False (logged) when a modulator cannot be
  // cloned (that modulator stays none).
  virtual bool copyFrom(const suFilterUnit& other);
  // A new unit of the same kind holding a copy; none in the base.
  virtual suFilterUnit* clone() const;
  // From the filter partial: the modulators, rate, gain, morph curvature
  // and depth here, the kinds' frequency and section after. False without
  // a partial (the base clears the modulators first, the kinds
  // change nothing) and, logged and unchanged, for a rate that is not a
  // positive finite number.
  virtual bool setup(double rate, double refHz, double scale, const suPartial* spec);
  // Clears the section's history. True.
  virtual bool reset();
  // x filtered at p times the unit's frequency; the base answers x.
  virtual double process(double x, double p);
  // Cut-off between a's and b's at t (0 .. 1) along b's morph curvature;
  // the low-pass and high-pass kinds only, between units of their own kind.
  // False (logged, unchanged) elsewhere.
  virtual bool morph(const suFilterUnit& a, const suFilterUnit& b, double t);

  // Modulators made by setup; none without a setting behind them.
  suTremoloShape* ampModulator() const { return m_ampModulator.get(); }
  suVibratoShape* freqModulator() const { return m_freqModulator.get(); }

  int32_t kind;        // 2, 3 or 4, set by the kind's constructor
  bool parallel;       // set by the bank when the unit is added
  double sampleRate;   // 44100.0
  double gain;         // 1.0, linear
  double morphCurve;   // the partial's curve1 / -100.0
  double modDepth;     // 1.0; log2((refHz + f) / f) after setup

protected:
  explicit suFilterUnit(int32_t kind);
  // Both modulators applied to the section's output: y x gain x the
  // tremolo's value. The caller has stepped the section already.
  double applyGain(double y);
  // p x hz, moved by the vibrato's pitch ratio for the depth (stepped).
  double trackedHz(double hz, double p);

private:
  std::unique_ptr<suTremoloShape> m_ampModulator;
  std::unique_ptr<suVibratoShape> m_freqModulator;
};

// Kind 4.
class suFilterUnitLow : public suFilterUnit {
public:
  suFilterUnitLow();
  ~suFilterUnitLow() override;
  bool copyFrom(const suFilterUnit& other) override;
  suFilterUnit* clone() const override;
  // The base setup, then cut-off = scale x frequency rounded to the nearest
  // 0.5 Hz and the section set to it.
  bool setup(double rate, double refHz, double scale, const suPartial* spec) override;
  bool reset() override;
  double process(double x, double p) override;
  bool morph(const suFilterUnit& a, const suFilterUnit& b, double t) override;

  double cutoff;  // 440.0 Hz
  suLowPass section;
};

// Kind 3.
class suFilterUnitHigh : public suFilterUnit {
public:
  suFilterUnitHigh();
  ~suFilterUnitHigh() override;
  bool copyFrom(const suFilterUnit& other) override;
  suFilterUnit* clone() const override;
  bool setup(double rate, double refHz, double scale, const suPartial* spec) override;
  bool reset() override;
  double process(double x, double p) override;
  bool morph(const suFilterUnit& a, const suFilterUnit& b, double t) override;

  double cutoff;  // 440.0 Hz
  suHighPass section;
};

// Kind 2.
class suFilterUnitBand : public suFilterUnit {
public:
  // A bandwidth at or below this (Hz) has no gain factor: 10 / (log10(bw) +
  // 1) divides by zero at 0.1 Hz and turns negative below.
  static constexpr double kMinBandwidth = 0.1;

  suFilterUnitBand();
  ~suFilterUnitBand() override;
  bool copyFrom(const suFilterUnit& other) override;
  suFilterUnit* clone() const override;
  // The base setup, then centre as the cut-off of the other kinds,
  // bandwidth = the partial's noise width, and the gain multiplied
  // by 10 / (log10(bandwidth) + 1). A bandwidth of kMinBandwidth or less
  // (or not a number) is refused: false, logged, nothing changed.
  bool setup(double rate, double refHz, double scale, const suPartial* spec) override;
  bool reset() override;
  double process(double x, double p) override;

  double centre;     // 440.0 Hz
  double bandwidth;  // 100.0 Hz
  suBandPass section;
};
