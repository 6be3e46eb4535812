#include "suToneLfo.h"

#include <cmath>
#include <cstring>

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

// The phase is wrapped only by the shapes that need it: the sine and cosine
// take any phase, and a wrap costs a division.
double suToneLfo::tremoloShapeValue(double x) const {
  switch (tremoloShape) {
    case 1: return std::cos(x) * 0.5 + 0.5;
    case 2: {
      const double a = 2.0 * lfoWrap(x) / twoPi;
      return a >= 1.0 ? a - 1.0 : 1.0 - a;
    }
    case 3: return lfoWrap(x) >= pi ? 1.0 : 0.0;
    case 4: return 1.0 - lfoWrap(x + pi) / twoPi;
    case 5: return lfoWrap(x + pi) / twoPi;
    default: return 0.0;
  }
}

double suToneLfo::vibratoShapeValue(double x) const {
  switch (vibratoShape) {
    case 1: return std::sin(x);
    case 2: {
      const double c = 4.0 * lfoWrap(x + threeHalfPi) / twoPi;
      return c >= 2.0 ? c - 3.0 : 1.0 - c;
    }
    case 3: return lfoWrap(x) >= pi ? -1.0 : 1.0;
    case 4: return 1.0 - 2.0 * lfoWrap(x) / twoPi;
    case 5: return 2.0 * lfoWrap(x) / twoPi - 1.0;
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

// 2^x within a few units in the last place for |x| up to 1000 (beyond,
// the power itself): 2^n for the nearest whole n from the exponent bits,
// times e^(f ln 2) for the rest |f| <= 1/2 from its series to the 13th
// power (the next term is below 1e-17).
static double lfoExp2(double x) {
  if (!(std::fabs(x) <= 1000.0)) return std::pow(2.0, x);
  const double n = std::floor(x + 0.5);
  const double y = (x - n) * 0.69314718055994530942;
  double p = 1.0 / 6227020800.0;  // 1 / 13!
  static const double kInverseFactorials[13] = {
      1.0 / 479001600.0, 1.0 / 39916800.0, 1.0 / 3628800.0, 1.0 / 362880.0, 1.0 / 40320.0,
      1.0 / 5040.0,      1.0 / 720.0,      1.0 / 120.0,     1.0 / 24.0,     1.0 / 6.0,
      0.5,               1.0,              1.0};
  for (double c : kInverseFactorials) p = p * y + c;
  const uint64_t bits = static_cast<uint64_t>(static_cast<int64_t>(n) + 1023) << 52;
  double scale;
  std::memcpy(&scale, &bits, sizeof scale);
  return p * scale;
}

// The sine and cosine of the phases phase, phase + step, ... (n of them) by
// turning a pair exact at the first by the step's exact pair: within about
// n x 1e-16 of the functions, instead of two calls a sample.
static void lfoSineRun(double phase, double step, double* s, double* c, int n) {
  const double ds = std::sin(step);
  const double dc = std::cos(step);
  double x = std::sin(phase);
  double y = std::cos(phase);
  for (int i = 0; i < n; ++i) {
    s[i] = x;
    c[i] = y;
    const double nx = x * dc + y * ds;
    y = y * dc - x * ds;
    x = nx;
  }
}

// The amounts come as one run from the ramp. Without depth, or at amount 0
// through the run, every factor is 1 and only the phase moves (summed as
// tick sums it). Otherwise the sine shapes come from lfoSineRun and the
// vibrato's power of 2 from lfoExp2: within 1e-9 of tick's factors at the
// same amounts (the phase sums round a little differently from the turned
// pair).
bool suToneLfo::fill(double* amp, double* pitch, int count) {
  if (count <= 0) return true;
  amount.fill(amp, count);
  bool moved = false;
  if (tremoloAmount != 0.0 || vibratoAmount != 0.0)
    for (int i = 0; i < count; ++i) moved = moved || amp[i] != 0.0;
  if (!moved) {
    double p = phase;
    for (int i = 0; i < count; ++i) {
      amp[i] = 1.0;
      pitch[i] = 1.0;
      p += phaseStep;
    }
    phase = p;
    amplitudeFactor = 1.0;
    pitchRatio = 1.0;
    return true;
  }
  bool flat = true;
  const int kRun = 64;
  double sine[kRun];
  double cosine[kRun];
  const bool sines = (vibratoAmount != 0.0 && vibratoShape == 1) || (tremoloAmount != 0.0 && tremoloShape == 1);
  for (int done = 0; done < count; done += kRun) {
    const int n = count - done < kRun ? count - done : kRun;
    if (sines) lfoSineRun(phase, phaseStep, sine, cosine, n);
    for (int k = 0; k < n; ++k) {
      const int i = done + k;
      const double a = amp[i];
      if (a != 0.0) {
        if (vibratoAmount != 0.0) {
          const double shape = vibratoShape == 1 ? sine[k] : vibratoShapeValue(phase);
          pitchOffset = shape * a * vibratoAmount;
          pitchRatio = lfoExp2(pitchOffset / 12.0);
        } else {
          pitchRatio = 1.0;
        }
        if (tremoloAmount != 0.0) {
          const double shape = tremoloShape == 1 ? cosine[k] * 0.5 + 0.5 : tremoloShapeValue(phase);
          amplitudeFactor = 1.0 - shape * a * tremoloAmount;
        } else {
          amplitudeFactor = 1.0;
        }
        flat = flat && amplitudeFactor == 1.0 && pitchRatio == 1.0;
      } else {
        amplitudeFactor = 1.0;
        pitchRatio = 1.0;
      }
      amp[i] = amplitudeFactor;
      pitch[i] = pitchRatio;
      phase += phaseStep;
    }
  }
  return flat;
}
