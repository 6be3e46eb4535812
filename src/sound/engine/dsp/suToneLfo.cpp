#include "suToneLfo.h"

#include <cmath>

#include "qoTrace.h"

// x mod 2 pi in 0 .. 2 pi for any sign.
static double lfoWrap(double x) {
  const double m = std::fmod(x, suToneLfo::twoPi);
  return m < 0.0 ? m + suToneLfo::twoPi : m;
}

static double lfoLimited(double v, double lo, double hi) {
  if (std::isnan(v)) return 0.0;
  return v < lo ? lo : (v > hi ? hi : v);
}

double suToneLfo::tremoloShapeValue(double x) const {
  const double m = lfoWrap(x);
  const double n = lfoWrap(x + pi);
  switch (tremoloShape) {
    case 1: return std::cos(x) * 0.5 + 0.5;
    case 2: {
      const double a = 2.0 * m / twoPi;
      return a >= 1.0 ? a - 1.0 : 1.0 - a;
    }
    case 3: return m >= pi ? 1.0 : 0.0;
    case 4: return 1.0 - n / twoPi;
    case 5: return n / twoPi;
    default: return 0.0;
  }
}

double suToneLfo::vibratoShapeValue(double x) const {
  const double m = lfoWrap(x);
  switch (vibratoShape) {
    case 1: return std::sin(x);
    case 2: {
      const double c = 4.0 * lfoWrap(x + threeHalfPi) / twoPi;
      return c >= 2.0 ? c - 3.0 : 1.0 - c;
    }
    case 3: return m >= pi ? -1.0 : 1.0;
    case 4: return 1.0 - 2.0 * m / twoPi;
    case 5: return 2.0 * m / twoPi - 1.0;
    default: return 0.0;
  }
}

suToneLfo::suToneLfo()
    : rate(6.0), rateExponent(0.0), depthExponent(0.0), tremoloDepth(0.5), tremoloShape(1),
      vibratoDepth(0.0), vibratoShape(1), sampleRate(44100.0), phaseStep(0.0), phase(pi),
      savedPhase(0.0), tremoloAmount(1.0), vibratoAmount(1.0), amplitudeFactor(1.0),
      pitchRatio(1.0), pitchOffset(0.0) {
  reset();
}

suToneLfo::~suToneLfo() {}

bool suToneLfo::reset() {
  amount.reset();
  amount.start = 0.0;
  amount.end = 0.0;
  amount.rampInEnabled = 1;
  amount.rampOutEnabled = 1;
  rate = 6.0;
  rateExponent = 0.0;
  depthExponent = 0.0;
  tremoloDepth = 0.5;
  tremoloShape = 1;
  vibratoDepth = 0.0;
  vibratoShape = 1;
  return true;
}

bool suToneLfo::setRate(double hz) {
  rate = hz >= 0.5 ? hz : 0.5;
  return true;
}

bool suToneLfo::setRateExponent(double e) {
  rateExponent = lfoLimited(e, -1.0, 1.0);
  return true;
}

bool suToneLfo::setDepthExponent(double e) {
  depthExponent = lfoLimited(e, -1.0, 1.0);
  return true;
}

bool suToneLfo::setTremoloDepth(double depth) {
  tremoloDepth = lfoLimited(depth, 0.0, 1.0);
  return true;
}

bool suToneLfo::setTremoloShape(int code) {
  tremoloShape = code;
  return true;
}

bool suToneLfo::setVibratoDepth(double semitones) {
  vibratoDepth = semitones >= 0.0 ? semitones : 0.0;
  return true;
}

bool suToneLfo::setVibratoShape(int code) {
  vibratoShape = code;
  return true;
}

bool suToneLfo::prepare(double fs) {
  if (!amount.prepare(fs)) {
    traceLog("E:%s:%d\n", "suToneLfo", __LINE__);
    return false;
  }
  sampleRate = fs;
  const double r = std::pow(2.0, rateExponent);
  const double d = std::pow(4.0, depthExponent);
  tremoloAmount = std::fmin(d * tremoloDepth, 1.0);
  vibratoAmount = d * vibratoDepth;
  phaseStep = r * rate * twoPi / fs;
  phase = pi;
  amplitudeFactor = 1.0;
  pitchRatio = 1.0;
  return true;
}

bool suToneLfo::savePhase() {
  savedPhase = phase;
  return true;
}

bool suToneLfo::restorePhase() {
  phase = savedPhase;
  return true;
}

void suToneLfo::factorsAt(double a) {
  if (a != 0.0) {
    if (vibratoAmount != 0.0) {
      pitchOffset = vibratoShapeValue(phase) * a * vibratoAmount;
      pitchRatio = std::pow(2.0, pitchOffset / 12.0);
    } else {
      pitchRatio = 1.0;
    }
    if (tremoloAmount != 0.0)
      amplitudeFactor = 1.0 - tremoloShapeValue(phase) * a * tremoloAmount;
    else
      amplitudeFactor = 1.0;
  } else {
    amplitudeFactor = 1.0;
    pitchRatio = 1.0;
  }
}

bool suToneLfo::tick() {
  factorsAt(amount.tick());
  phase += phaseStep;
  return true;
}

bool suToneLfo::fill(double* amp, double* pitch, int count) {
  // The amounts first (one call); a run at amount 0 only moves the phase.
  amount.fill(amp, count);
  bool flat = true;
  for (int i = 0; i < count; ++i) {
    const double a = amp[i];
    if (a != 0.0) {
      factorsAt(a);
      flat = flat && amplitudeFactor == 1.0 && pitchRatio == 1.0;
    } else {
      amplitudeFactor = 1.0;
      pitchRatio = 1.0;
    }
    amp[i] = amplitudeFactor;
    pitch[i] = pitchRatio;
    phase += phaseStep;
  }
  return flat;
}
