/*
 * Filters one sample at a time through a low-pass, high-pass or band-pass section whose frequency
 * and level can be modulated. Setup stores the shared values and modulators in the base first,
 * then the kind derives its frequency and sets its section from them. For each sample, process
 * finds the moved frequency, updates the coefficients if needed, filters, and applies the gain.
 * Both modulators advance as a side effect of that path, so a unit must be processed exactly once
 * per sample.
 */
#include "suFilterUnit.h"

#include <cmath>
#include <new>

#include "qoCurve.h"
#include "qoTrace.h"
#include "suPartial.h"
#include "suRounding.h"
#include "suTremoloShape.h"
#include "suVibratoShape.h"

namespace {
// The octaves from f up to refHz + f, the span a full vibrato swing moves
// the cut-off over. A frequency of 0 (or a sum below 0) has no such span:
// 0, so the vibrato cannot drive the cut-off to infinity or NaN.
double filterUnitDepth(double refHz, double hz) {
  // With refHz 440 and hz 440 the ratio is 2, so the depth is 1 octave; with hz 110 it is 5, about
  // 2.32 octaves.
  const double depth = std::log10((refHz + hz) / hz) / std::log10(2.0);
  return std::isfinite(depth) ? depth : 0.0;
}

// What the low-pass and high-pass kinds share, U being the kind: a cut-off
// and a section of their own.
template <class U>
void cutoffUnitCopy(U& unit, const suFilterUnit& other) {
  const U* same = dynamic_cast<const U*>(&other);
  // A unit of another kind has no matching section, so the frequency and section here stay as they
  // were.
  if (!same) return;
  unit.cutoff = same->cutoff;
  unit.section.copyFrom(same->section);
}

// Needs the base setup to have run, since the section is set from the sample rate stored there. A
// scale of 2 and a frequency of 220.3 give 440.6, rounded to 440.5 Hz.
template <class U>
bool cutoffUnitSetup(U& unit, double scale, const suPartial& spec) {
  unit.cutoff = suHalfHz(scale * spec.frequency());
  unit.section.setCutoff(unit.sampleRate, unit.cutoff);
  return unit.section.updateCoefficients();
}

template <class U>
bool cutoffUnitMorph(U& unit, const suFilterUnit& a, const suFilterUnit& b, double t,
                     const char* owner) {
  const U* from = dynamic_cast<const U*>(&a);
  const U* to = dynamic_cast<const U*>(&b);
  // Both ends must be of this unit's kind; the owner text makes the trace name that kind.
  if (!from || !to) {
    traceLog("E:%s:%d\n", owner, __LINE__);
    return false;
  }
  const double u = curveValue(0.0, 1.0, to->morphCurve, 0.0, 1.0, t);
  // With cut-offs of 200 and 1000 and u at 0.25 this gives 150 + 250 = 400 Hz. The section is not
  // touched here: the next process call sees the moved cut-off and recomputes the coefficients.
  unit.cutoff = (1.0 - u) * from->cutoff + u * to->cutoff;
  return true;
}
}  // namespace

suFilterUnit::suFilterUnit(int32_t k)
    : kind(k),
      parallel(false),
      sampleRate(44100.0),
      gain(1.0),
      morphCurve(0.0),
      modDepth(1.0) {}

suFilterUnit::~suFilterUnit() {}

bool suFilterUnit::clear() {
  m_ampModulator.reset();
  m_freqModulator.reset();
  return true;
}

// The kind is not copied, because the constructor fixes it along with the type of section.
bool suFilterUnit::copyFrom(const suFilterUnit& other) {
  if (&other == this) return true;
  clear();
  parallel = other.parallel;
  sampleRate = other.sampleRate;
  gain = other.gain;
  morphCurve = other.morphCurve;
  modDepth = other.modDepth;
  bool ok = true;
  if (other.m_ampModulator) {
    m_ampModulator.reset(other.m_ampModulator->clone());
    if (!m_ampModulator) {
      traceLog("E:%s:%d\n", "suFilterUnit", __LINE__);
      ok = false;
    }
  }
  if (other.m_freqModulator) {
    m_freqModulator.reset(other.m_freqModulator->clone());
    if (!m_freqModulator) {
      traceLog("E:%s:%d\n", "suFilterUnit", __LINE__);
      ok = false;
    }
  }
  return ok;
}

suFilterUnit* suFilterUnit::clone() const {
  return nullptr;
}

bool suFilterUnit::setup(double rate, double refHz, double scale, const suPartial* spec) {
  // Written as a negated comparison so that NaN is refused too; isfinite then catches infinity.
  // The test comes before clear, so a refused rate leaves the old modulators in place.
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "suFilterUnit", __LINE__);
    return false;
  }
  clear();
  if (!spec) return false;
  m_ampModulator = spec->makeAmpModulator(rate, 1.0);
  m_freqModulator = spec->makePitchModulator(rate * scale, rate, refHz, 1.0, 1.0);
  sampleRate = rate;
  gain = spec->level();
  // A curve1 of -50 becomes 0.5: the sign turns and the range shrinks by 100.
  morphCurve = spec->curve1 / -100.0;
  modDepth = filterUnitDepth(refHz, spec->frequency());
  return true;
}

bool suFilterUnit::reset() {
  return true;
}

double suFilterUnit::process(double x, double) {
  return x;
}

// The band-pass kind does not override this, so morphing one is refused here.
bool suFilterUnit::morph(const suFilterUnit&, const suFilterUnit&, double) {
  traceLog("E:%s:%d\n", "suFilterUnit", __LINE__);
  return false;
}

// Advances the vibrato one step per call, so it may be called only once for each sample. A factor
// of 2 on 440 Hz gives 880 Hz, which the vibrato's ratio then multiplies.
double suFilterUnit::trackedHz(double hz, double p) {
  double f = p * hz;
  if (m_freqModulator) {
    m_freqModulator->tick();
    f *= m_freqModulator->pitchRatio(modDepth);
  }
  return f;
}

double suFilterUnit::applyGain(double y) {
  y *= gain;
  // The tremolo also steps here, once per call; without one the gain alone applies.
  if (m_ampModulator) y *= m_ampModulator->tick();
  return y;
}

// ---- low-pass

suFilterUnitLow::suFilterUnitLow() : suFilterUnit(kLowPass), cutoff(440.0) {}

suFilterUnitLow::~suFilterUnitLow() {}

bool suFilterUnitLow::copyFrom(const suFilterUnit& other) {
  if (&other == this) return true;
  bool ok = suFilterUnit::copyFrom(other);
  // A source of another kind still passes on the shared values and modulators, and the answer
  // reports only on those.
  cutoffUnitCopy(*this, other);
  return ok;
}

suFilterUnit* suFilterUnitLow::clone() const {
  suFilterUnitLow* copy = new (std::nothrow) suFilterUnitLow();
  if (!copy) {
    traceLog("E:%s:%d\n", "suFilterUnitLow", __LINE__);
    return nullptr;
  }
  // copyFrom brings over the cut-off and section as well as the shared values. The caller owns the
  // new unit.
  copy->copyFrom(*this);
  return copy;
}

bool suFilterUnitLow::setup(double rate, double refHz, double scale, const suPartial* spec) {
  // Tested before the base setup, which would clear the modulators before refusing a missing
  // partial.
  if (!spec) return false;
  if (!suFilterUnit::setup(rate, refHz, scale, spec)) return false;
  return cutoffUnitSetup(*this, scale, *spec);
}

bool suFilterUnitLow::reset() {
  return section.reset();
}

double suFilterUnitLow::process(double x, double p) {
  // The old value must be read before setCutoff overwrites it. The negated equality also treats
  // NaN as a change, so the coefficients are then recomputed.
  const double was = section.normalisedCutoff;
  section.setCutoff(sampleRate, trackedHz(cutoff, p));
  if (!(section.normalisedCutoff == was)) section.updateCoefficients();
  return applyGain(section.processSample(x));
}

bool suFilterUnitLow::morph(const suFilterUnit& a, const suFilterUnit& b, double t) {
  return cutoffUnitMorph(*this, a, b, t, "suFilterUnitLow");
}

// ---- high-pass

suFilterUnitHigh::suFilterUnitHigh() : suFilterUnit(kHighPass), cutoff(440.0) {}

suFilterUnitHigh::~suFilterUnitHigh() {}

bool suFilterUnitHigh::copyFrom(const suFilterUnit& other) {
  if (&other == this) return true;
  bool ok = suFilterUnit::copyFrom(other);
  cutoffUnitCopy(*this, other);
  return ok;
}

suFilterUnit* suFilterUnitHigh::clone() const {
  suFilterUnitHigh* copy = new (std::nothrow) suFilterUnitHigh();
  if (!copy) {
    traceLog("E:%s:%d\n", "suFilterUnitHigh", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

// Same sequence as the low-pass: the base values have to be in place before the section is set
// from them.
bool suFilterUnitHigh::setup(double rate, double refHz, double scale, const suPartial* spec) {
  if (!spec) return false;
  if (!suFilterUnit::setup(rate, refHz, scale, spec)) return false;
  return cutoffUnitSetup(*this, scale, *spec);
}

bool suFilterUnitHigh::reset() {
  return section.reset();
}

double suFilterUnitHigh::process(double x, double p) {
  const double was = section.normalisedCutoff;
  // The frequency is moved before the sample is filtered, so the vibrato acts on this sample and
  // not on the next.
  section.setCutoff(sampleRate, trackedHz(cutoff, p));
  if (!(section.normalisedCutoff == was)) section.updateCoefficients();
  return applyGain(section.processSample(x));
}

bool suFilterUnitHigh::morph(const suFilterUnit& a, const suFilterUnit& b, double t) {
  return cutoffUnitMorph(*this, a, b, t, "suFilterUnitHigh");
}

// ---- band-pass

suFilterUnitBand::suFilterUnitBand() : suFilterUnit(kBandPass), centre(440.0), bandwidth(100.0) {}

suFilterUnitBand::~suFilterUnitBand() {}

bool suFilterUnitBand::copyFrom(const suFilterUnit& other) {
  if (&other == this) return true;
  bool ok = suFilterUnit::copyFrom(other);
  const suFilterUnitBand* band = dynamic_cast<const suFilterUnitBand*>(&other);
  // Another kind has no centre or bandwidth to give, so these stay unchanged while the answer
  // still reflects the shared part.
  if (band) {
    centre = band->centre;
    bandwidth = band->bandwidth;
    section.copyFrom(band->section);
  }
  return ok;
}

suFilterUnit* suFilterUnitBand::clone() const {
  suFilterUnitBand* copy = new (std::nothrow) suFilterUnitBand();
  if (!copy) {
    traceLog("E:%s:%d\n", "suFilterUnitBand", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suFilterUnitBand::setup(double rate, double refHz, double scale, const suPartial* spec) {
  if (!spec) return false;
  const double width = spec->noiseWidth();
  // The gain factor 10 / (log10(width) + 1) has no value at 0.1 Hz and
  // turns the band upside down below it.
  if (!(width > kMinBandwidth)) {
    traceLog("E:%s:%d\n", "suFilterUnitBand", __LINE__);
    return false;
  }
  // The width has already passed its test here, so a refusal for bandwidth leaves the unit and its
  // modulators untouched.
  if (!suFilterUnit::setup(rate, refHz, scale, spec)) return false;
  centre = suHalfHz(scale * spec->frequency());
  bandwidth = width;
  // A width of 10 Hz gives a factor of 5 and 100 Hz gives 3.33, so wider bands are raised less.
  // The base setup has just set the gain from the partial's level, so repeated setups do not
  // multiply the factor up.
  gain *= 10.0 / (std::log10(bandwidth) + 1.0);
  section.setBand(sampleRate, centre, bandwidth);
  return section.updateCoefficients();
}

bool suFilterUnitBand::reset() {
  return section.reset();
}

double suFilterUnitBand::process(double x, double p) {
  // setBand sets both values, so both are kept for the comparison; a change in either one calls
  // for new coefficients.
  const double wasCentre = section.normalisedCentre;
  const double wasWidth = section.relativeBandwidth;
  section.setBand(sampleRate, trackedHz(centre, p), bandwidth);
  if (!(section.normalisedCentre == wasCentre && section.relativeBandwidth == wasWidth)) section.updateCoefficients();
  return applyGain(section.processSample(x));
}
