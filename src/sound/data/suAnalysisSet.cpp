/*
 * Keeps four spectrum engines in step with one set of display and analysis values. Setters bound
 * the value and store it; transform order and sensitivity are also pushed into every engine, so
 * writing those fields directly would leave the engines behind. Samples take a separate path,
 * through analyseFirst and analyseSecond straight into engines 0 and 1. The constructor ends in
 * reset, so the tables and engine orders are requested before the first block can arrive.
 */
#include "suAnalysisSet.h"

#include <cmath>

#include "qoTrace.h"
#include "suValueNames.h"

namespace {

// NaN takes the fallback, so a broken entry never reaches the engines.
double limitTo(double v, double lo, double hi, double fallback) {
  // NaN compares false with both bounds, so without this test it would fall through and be
  // returned as it is.
  if (std::isnan(v)) return fallback;
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

}  // namespace

suAnalysisSet::suAnalysisSet()
    : state(2),
      sensitivity(0.0),
      bits(10),
      widthCode(7),
      rangeStart(0),
      rangeWidth(0),
      rangeTotal(0),
      grid(1),
      referenceHz(440.0),
      pitch(0.0),
      pitchOn(0),
      logAxis(0),
      logPosition(0.0),
      logOctaves(6.0),
      logLow(8.18),
      logHigh(17.18),
      levelFactor(-1.0) {
  // Called from a constructor, this runs the reset of this class, even when a derived class
  // overrides it.
  reset();
}

suAnalysisSet::~suAnalysisSet() {}

bool suAnalysisSet::reset() {
  state = 2;
  // Every order's tables now, so that setBits never makes one (it may run
  // in a block's drain).
  if (!waveFft::prepareTables(kMinBits, kMaxBits)) traceLog("E:%s:%d\n", "suAnalysisSet", __LINE__);
  for (waveSpectrum& e : engines) {
    e.levelBase = 100.0;
    // The gain factor derives from the base; keep it in step with it.
    e.setInputLevel(e.inputLevel);
  }
  sensitivity = 0.0;
  bits = 10;
  widthCode = 7;
  rangeStart = 0;
  rangeTotal = 0;
  grid = 1;
  referenceHz = 440.0;
  pitch = 0.0;
  pitchOn = 0;
  logAxis = 0;
  logPosition = 0.0;
  logOctaves = 6.0;
  logLow = 8.18;
  logHigh = 17.18;
  // Reads widthCode and rangeStart, so it follows both. Code 7 gives 10000 Hz, and a window of 0
  // to 10000 needs no shift.
  updateWidth();
  const bool ok = setBits(10);
  setSensitivity(0.0);
  return ok;
}

bool suAnalysisSet::analyseSecond(const double* samples, int count) {
  return engines[1].addTyped(samples, 5, count);
}

bool suAnalysisSet::analyseFirst(const double* samples, int count) {
  return engines[0].addTyped(samples, 5, count);
}

bool suAnalysisSet::copyFrom(const suAnalysisSet& other) {
  if (&other == this) return true;
  bool ok = true;
  // The copy stands before "&& ok" so that one failing engine does not stop the rest from being
  // copied. The settings below are taken over in that case too.
  for (int i = 0; i < kEngineCount; ++i) ok = engines[i].copyFrom(other.engines[i]) && ok;
  sensitivity = other.sensitivity;
  bits = other.bits;
  widthCode = other.widthCode;
  rangeStart = other.rangeStart;
  rangeWidth = other.rangeWidth;
  rangeTotal = other.rangeTotal;
  grid = other.grid;
  referenceHz = other.referenceHz;
  pitch = other.pitch;
  pitchOn = other.pitchOn;
  logAxis = other.logAxis;
  logPosition = other.logPosition;
  logOctaves = other.logOctaves;
  logLow = other.logLow;
  logHigh = other.logHigh;
  levelFactor = other.levelFactor;
  if (!ok) traceLog("E:%s:%d\n", "suAnalysisSet", __LINE__);
  return ok;
}

bool suAnalysisSet::setReferenceHz(double hz) {
  referenceHz = limitTo(hz, 1.0, 9999.99, 440.0);
  return true;
}

bool suAnalysisSet::setPitch(double value) {
  pitch = limitTo(value, -1.0, 1.0, 0.0);
  return true;
}

bool suAnalysisSet::setSensitivity(double value) {
  sensitivity = limitTo(value, 0.0, 1.0, 0.0);
  engines[1].setSensitivity(sensitivity);
  engines[0].setSensitivity(sensitivity);
  engines[2].setSensitivity(sensitivity);
  engines[3].setSensitivity(sensitivity);
  // Read back only after engine 0 has taken the new sensitivity; earlier it would still be the old
  // scale.
  levelFactor = engines[0].levelScale;
  return true;
}

bool suAnalysisSet::setBits(int n) {
  if (n < kMinBits) n = kMinBits;
  if (n > kMaxBits) n = kMaxBits;
  bits = n;
  bool ok = true;
  // As in copyFrom, every engine is given the order even after one has failed.
  for (waveSpectrum& e : engines) ok = e.setOrder(n) && ok;
  if (!ok) traceLog("E:%s:%d\n", "suAnalysisSet", __LINE__);
  return ok;
}

bool suAnalysisSet::updateWidth() {
  rangeWidth = suValueNames().filterPointHz(widthCode);
  // With a start of 15000 and a width of 10000 the window would end at 25000, so the start moves
  // down to 10000.
  if (rangeStart + rangeWidth > maximumHz()) {
    rangeStart = maximumHz() - rangeWidth;
    if (rangeStart < 0) rangeStart = 0;
  }
  return true;
}

int suAnalysisSet::minimumHz() const { return 0; }

int suAnalysisSet::maximumHz() const { return 20000; }

int suAnalysisSet::rangeEnd() const { return rangeStart + rangeWidth; }

int suAnalysisSet::rangeStartHz() const { return rangeStart; }

bool suAnalysisSet::setRangeStart(int hz) {
  const int lo = minimumHz();
  // The limit depends on the current width: at 10000 Hz wide, a request for 15000 is held to
  // 10000. After a change of widthCode, updateWidth has to run first.
  int hi = maximumHz() - rangeWidth;
  // A window wider than the axis starts at the bottom.
  if (hi < lo) hi = lo;
  if (hz < lo) hz = lo;
  if (hz > hi) hz = hi;
  rangeStart = hz;
  rangeTotal = maximumHz() - minimumHz();
  return true;
}
