/*
 * Holds analysis values together with the factors worked out from them, without running any
 * analysis. setGain and setSensitivity refresh their factor at once, while the frequency window is
 * only settled when fitRange is given a sample rate. The plain setters leave changed alone, so a
 * caller that wants a redraw after one of them calls markChanged.
 */
#include "suAnalysisSettings.h"

#include <cmath>

#include "qoTrace.h"
#include "suValueNames.h"

namespace {

// NaN takes the fallback, so a broken entry never reaches the factors.
double limitSetting(double v, double lo, double hi, double fallback) {
  if (std::isnan(v)) return fallback;
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

suAnalysisSettings::suAnalysisSettings()
    : gain(0.0),
      sensitivity(0.0),
      levelBase(100.0),
      bits(10),
      widthCode(8),
      rangeStart(0.0),
      referenceHz(440.0),
      gainFactor(1.0),
      sensitivityFactor(-1.0),
      fittedStart(0.0),
      rangeWidth(20000.0),
      changed(1) {
  reset();
}

suAnalysisSettings::~suAnalysisSettings() {}

bool suAnalysisSettings::reset() {
  gain = 0.0;
  sensitivity = 0.0;
  levelBase = 100.0;
  bits = 10;
  widthCode = 8;
  rangeStart = 0.0;
  referenceHz = 440.0;
  // Both factors are powers of levelBase, so these calls come after it is set; with 0.0 they give
  // 1 and -1.
  setGain(0.0);
  setSensitivity(0.0);
  changed = 1;
  return true;
}

bool suAnalysisSettings::copyFrom(const suAnalysisSettings& other) {
  if (&other == this) return true;
  gain = other.gain;
  sensitivity = other.sensitivity;
  levelBase = other.levelBase;
  bits = other.bits;
  widthCode = other.widthCode;
  rangeStart = other.rangeStart;
  referenceHz = other.referenceHz;
  gainFactor = other.gainFactor;
  sensitivityFactor = other.sensitivityFactor;
  fittedStart = other.fittedStart;
  rangeWidth = other.rangeWidth;
  changed = other.changed;
  return true;
}

bool suAnalysisSettings::setBits(int n) {
  if (n < 8) n = 8;
  if (n > 12) n = 12;
  bits = n;
  return true;
}

bool suAnalysisSettings::setGain(double value) {
  gain = limitSetting(value, -1.0, 1.0, 0.0);
  // With base 100, a gain of 0.5 gives 10 and a gain of -1 gives 0.01.
  gainFactor = std::pow(levelBase, gain);
  return true;
}

bool suAnalysisSettings::setSensitivity(double value) {
  sensitivity = limitSetting(value, 0.0, 1.0, 0.0);
  // With base 100, 0.5 gives -0.1 and 1 gives -0.01: more sensitivity brings the factor closer to
  // 0.
  sensitivityFactor = -std::pow(levelBase, -sensitivity);
  return true;
}

bool suAnalysisSettings::setRangeStart(double hz) {
  rangeStart = limitSetting(hz, 0.0, 20000.0, 0.0);
  return true;
}

bool suAnalysisSettings::markChanged() {
  changed = 1;
  return true;
}

bool suAnalysisSettings::fitRange(double sampleRate) {
  if (!std::isfinite(sampleRate)) {
    traceLog("E:%s:%d\n", "suAnalysisSettings", __LINE__);
    return false;
  }
  // A sampled signal holds no frequencies above half its rate: 32000 Hz limits the window to
  // 16000.
  double limit = sampleRate / 2.0;
  if (limit > 20000.0) limit = 20000.0;
  fittedStart = rangeStart;
  rangeWidth = suValueNames().filterPointHz(widthCode);
  // With a limit of 16000, a start of 9000 and a width of 10000, the end would be 19000, so the
  // start becomes 6000.
  if (fittedStart + rangeWidth > limit) {
    fittedStart = limit - rangeWidth;
    if (fittedStart < 0.0) fittedStart = 0.0;
  }
  // The requested start is overwritten, so a later call with a higher rate does not bring it back.
  rangeStart = fittedStart;
  return markChanged();
}
