/*
 * Computes one gain per sample for three level processors from a reduction that moves gradually
 * between 0 and 1. A sample first updates the detector, then sampleGain moves the reduction and
 * turns it into a gain, and makeup and a clamp finish the output. The setters for gains, levels,
 * times and ratios only store limited values; update turns them into steps and linear factors, so
 * a change has no effect until update has run. The mono and stereo paths share detector and
 * reduction, which run on from block to block.
 */
#include "suDspDynamics.h"

#include <cmath>

#include "qoLevel.h"
#include "qoTrace.h"

// A time in ms: below 0 and NaN become 0 (an instant change).
static double dynamicsTime(double ms) {
  // A comparison with NaN is false, so NaN lands in the 0 branch without a test of its own.
  return ms > 0.0 ? ms : 0.0;
}

// A level in dB kept to 0 dB at most; NaN becomes 0 dB.
static double dynamicsCeiling(double db) {
  return db < 0.0 ? db : 0.0;
}

// An unclamped level in dB; only NaN, which would silence every later
// sample, becomes 0 dB.
static double dynamicsDb(double db) {
  // NaN is the one value that differs from itself.
  return db == db ? db : 0.0;
}

static bool dynamicsRateUsable(double sampleRate, const char* tag, int line) {
  // NaN fails the first test and infinity the second; both would spoil the steps computed from the
  // rate.
  if (sampleRate > 0.0 && std::isfinite(sampleRate)) return true;
  traceLog("E:%s:%d\n", tag, line);
  return false;
}

// Per-sample change of r for a time: the whole range 0 .. 1 in that time,
// 1.0 for a time of 0.
static double dynamicsStep(double ms, double sampleRate) {
  // 100 ms at 44100 Hz are 4410 samples, so the step is 1 / 4410, about 0.000227. A time shorter
  // than one sample gives a step above 1, which dynamicsReduction absorbs by clamping r.
  return ms > 0.0 ? 1.0 / (ms * sampleRate / 1000.0) : 1.0;
}

// r after one sample: up by attackStep (to 1 at most) when attacking, else
// down by releaseStep (to 0 at least) when releasing, else unchanged.
static double dynamicsReduction(double r, bool attack, bool release, double attackStep,
                                double releaseStep) {
  // Attack wins when both flags are set, as when a sudden peak passes the threshold while the
  // detected level is still below it.
  if (attack) {
    r += attackStep;
    return r > 1.0 ? 1.0 : r;
  }
  if (release) {
    r -= releaseStep;
    return r < 0.0 ? 0.0 : r;
  }
  return r;
}

// v kept to -limit .. +limit. NaN gives 0: it comes from a NaN input or
// from 0 x infinity (a silent sample under a gain grown without bound, whose
// limit is 0).
static double dynamicsClamp(double v, double limit) {
  // Both range tests are false for NaN, so it falls through to the last line.
  if (v > limit) return limit;
  if (v < -limit) return -limit;
  return v == v ? v : 0.0;
}

// The limiter's and compressor's law: g = 1 - r + r / ratio, then
// thresholdLin + (1 - thresholdLin) x g.
static double dynamicsThresholdLaw(double r, double inverseRatio, double thresholdLin,
                                   double* gain) {
  *gain = 1.0 - r + r * inverseRatio;
  // With r 0 the result is 1 whatever the threshold. With r 1, ratio 2 and thresholdLin 0.1 it is
  // 0.1 + 0.9 x 0.5 = 0.55.
  return thresholdLin + (1.0 - thresholdLin) * *gain;
}

// ---------------------------------------------------------------------------

suDspMaximizer::suDspMaximizer()
    : gainDb(0.0), attackMs(0.0), releaseMs(100.0), reduction(0.0), attackStep(1.0),
      releaseStep(1.0), thresholdDb(0.0), gain(1.0), peakRight(0.0), peak(0.0), makeupLin(1.0),
      ceilingDb(0.0), ratioGain(1.0), level(0.0), thresholdLin(1.0), ceilingLin(1.0) {
  // Replaces the neutral steps above with those of the default times: the release of 100 ms gives
  // 1 / 4410, the attack of 0 ms keeps 1. Another rate needs another update.
  update(44100.0);
}

suDspMaximizer::~suDspMaximizer() {}

bool suDspMaximizer::initDetector(double sampleRate, double holdMs) {
  return detector.init(sampleRate, holdMs);
}

bool suDspMaximizer::setGainDb(double db) {
  gainDb = dynamicsDb(db);
  return true;
}

bool suDspMaximizer::setAttackMs(double ms) {
  attackMs = dynamicsTime(ms);
  return true;
}

bool suDspMaximizer::setReleaseMs(double ms) {
  releaseMs = dynamicsTime(ms);
  return true;
}

bool suDspMaximizer::setCeilingDb(double db) {
  ceilingDb = dynamicsCeiling(db);
  return true;
}

bool suDspMaximizer::update(double sampleRate) {
  if (!dynamicsRateUsable(sampleRate, "suDspMaximizer", __LINE__)) return false;
  attackStep = dynamicsStep(attackMs, sampleRate);
  releaseStep = dynamicsStep(releaseMs, sampleRate);
  // Threshold and makeup mirror each other. A gain of 10 dB gives thresholdLin 0.1 and makeupLin
  // 10, so a signal right at the threshold comes out at 1.0, the limit of the clamp in process.
  thresholdDb = -gainDb;
  makeupLin = dbToPower(gainDb);
  thresholdLin = dbToPower(-gainDb);
  ceilingLin = dbToPower(ceilingDb);
  return true;
}

double suDspMaximizer::sampleGain(double magnitude) {
  // Attack looks at the magnitude of this very sample, release at the detected level. When the
  // sample is below the threshold but the level is not, r holds, so the gain does not flutter
  // between the peaks of a wave.
  reduction = dynamicsReduction(reduction, thresholdLin < magnitude, level < thresholdLin,
                                attackStep, releaseStep);
  if (reduction > 0.0) {
    // ratioGain is the factor that brings the detected level to the threshold: level 0.2 and
    // threshold 0.1 give 0.5. A level of 0 cannot be divided by and leaves the factor at 1.
    ratioGain = level > 0.0 ? thresholdLin / level : 1.0;
    gain = 1.0 - reduction + reduction * ratioGain;
  } else {
    gain = 1.0;
  }
  return gain;
}

bool suDspMaximizer::process(double* out, const double* in, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const double x = in[i];
    // The detector must run before sampleGain, which reads level for this sample.
    level = detector.process(x);
    peak = std::fabs(x);
    const double g = sampleGain(peak);
    // The clamp works at 1.0 and the ceiling scales its result, so ceilingLin 0.5 keeps the output
    // within -0.5 .. 0.5.
    out[i] = ceilingLin * dynamicsClamp(x * g * makeupLin, 1.0);
  }
  return true;
}

bool suDspMaximizer::processStereo(double* outL, double* outR, const double* inL,
                                   const double* inR, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    // Both inputs are read before either output is written, which keeps in-place processing
    // correct.
    const double l = inL[i];
    const double r = inR[i];
    // Opposite channels cancel in this average: L 0.5 and R -0.5 feed 0 to the detector, while the
    // peak below still sees 0.5.
    level = detector.process((l + r) / 2.0);
    peak = std::fabs(l);
    peakRight = std::fabs(r);
    if (peakRight > peak) peak = peakRight;
    // Called once per frame, since each call moves r by a step; a call per channel would double
    // the attack and release speed. The shared gain also keeps the balance between left and right.
    const double g = sampleGain(peak);
    outL[i] = ceilingLin * dynamicsClamp(l * g * makeupLin, 1.0);
    outR[i] = ceilingLin * dynamicsClamp(r * g * makeupLin, 1.0);
  }
  return true;
}

// ---------------------------------------------------------------------------

suDspLimiter::suDspLimiter()
    : thresholdDb(0.0), ratio(0), attackMs(100.0), releaseMs(200.0), makeupDb(0.0),
      reduction(0.0), attackStep(1.0), releaseStep(1.0), gain(1.0), inverseRatio(0.0),
      peakRight(0.0), outputGain(1.0), peak(0.0), makeupLin(1.0), clipDb(0.0), level(0.0),
      thresholdLin(1.0), clipLin(1.0) {
  update(44100.0);
}

suDspLimiter::~suDspLimiter() {}

bool suDspLimiter::initDetector(double sampleRate, double v) {
  // v 10 asks for 0.1 second.
  return detector.init(sampleRate, v / 100.0);
}

bool suDspLimiter::setWindow(double sampleRate, double ms) {
  return detector.setWindow(sampleRate, ms);
}

bool suDspLimiter::setThresholdDb(double db) {
  // At most 0 dB keeps thresholdLin at 1 or below, so 1 - thresholdLin in the threshold law is
  // never negative.
  thresholdDb = dynamicsCeiling(db);
  return true;
}

bool suDspLimiter::setRatio(int32_t value) {
  ratio = value;
  return true;
}

bool suDspLimiter::setAttackMs(double ms) {
  attackMs = dynamicsTime(ms);
  return true;
}

bool suDspLimiter::setReleaseMs(double ms) {
  releaseMs = dynamicsTime(ms);
  return true;
}

bool suDspLimiter::setMakeupDb(double db) {
  makeupDb = dynamicsDb(db);
  return true;
}

bool suDspLimiter::setClipDb(double db) {
  clipDb = dynamicsCeiling(db);
  return true;
}

bool suDspLimiter::update(double sampleRate) {
  if (!dynamicsRateUsable(sampleRate, "suDspLimiter", __LINE__)) return false;
  attackStep = dynamicsStep(attackMs, sampleRate);
  releaseStep = dynamicsStep(releaseMs, sampleRate);
  thresholdLin = dbToPower(thresholdDb);
  // An inverse of 0 stands for the endless ratio and avoids the division by zero. The 1.0 makes
  // this a floating-point division: ratio 4 gives 0.25, not 0.
  inverseRatio = ratio != 0 ? 1.0 / ratio : 0.0;
  makeupLin = dbToPower(makeupDb);
  clipLin = dbToPower(clipDb);
  return true;
}

double suDspLimiter::sampleGain(double magnitude) {
  // The sample's peak starts the attack at once, but r falls only when the RMS level is below the
  // threshold; in between it holds.
  reduction = dynamicsReduction(reduction, thresholdLin < magnitude, level < thresholdLin,
                                attackStep, releaseStep);
  // gain keeps the value before the threshold law, outputGain the factor that process applies.
  outputGain = dynamicsThresholdLaw(reduction, inverseRatio, thresholdLin, &gain);
  return outputGain;
}

bool suDspLimiter::process(double* out, const double* in, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const double x = in[i];
    level = detector.process(x);
    peak = std::fabs(x);
    // Makeup is applied before the clamp, so it cannot lift the output past clipLin.
    out[i] = dynamicsClamp(x * sampleGain(peak) * makeupLin, clipLin);
  }
  return true;
}

bool suDspLimiter::processStereo(double* outL, double* outR, const double* inL,
                                 const double* inR, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const double l = inL[i];
    const double r = inR[i];
    level = detector.process((l + r) / 2.0);
    peak = std::fabs(l);
    peakRight = std::fabs(r);
    if (peakRight > peak) peak = peakRight;
    // One call per frame here too, because it advances r.
    const double g = sampleGain(peak);
    outL[i] = dynamicsClamp(l * g * makeupLin, clipLin);
    outR[i] = dynamicsClamp(r * g * makeupLin, clipLin);
  }
  return true;
}

// ---------------------------------------------------------------------------

suDspCompressor::suDspCompressor()
    : thresholdDb(-30.0), ratio(2.0), attackMs(100.0), releaseMs(100.0), makeupDb(0.0),
      reduction(0.0), attackStep(1.0), releaseStep(1.0), gain(1.0), inverseRatio(0.5),
      outputGain(1.0), makeupLin(1.0), gainDb(0.0), clipDb(0.0), level(0.0),
      thresholdLin(1.0), clipLin(1.0) {
  // Brings in the default threshold of -30 dB as thresholdLin 0.001, in place of the 1.0 above.
  update(44100.0);
}

suDspCompressor::~suDspCompressor() {}

bool suDspCompressor::initDetector(double sampleRate, double v) {
  // The divisor differs from the limiter's: v 100 asks for 0.1 second here.
  return detector.init(sampleRate, v / 1000.0);
}

bool suDspCompressor::setWindow(double sampleRate, double ms) {
  return detector.setWindow(sampleRate, ms);
}

bool suDspCompressor::setThresholdDb(double db) {
  thresholdDb = dynamicsCeiling(db);
  return true;
}

bool suDspCompressor::setRatio(double value) {
  // The bounds keep the inverse in update within 0.0625 .. 1 and rule out a division by zero; NaN
  // fails the first test and gives 1.
  ratio = value > 1.0 ? (value < 16.0 ? value : 16.0) : 1.0;
  return true;
}

bool suDspCompressor::setAttackMs(double ms) {
  attackMs = dynamicsTime(ms);
  return true;
}

bool suDspCompressor::setReleaseMs(double ms) {
  releaseMs = dynamicsTime(ms);
  return true;
}

bool suDspCompressor::setMakeupDb(double db) {
  makeupDb = dynamicsDb(db);
  return true;
}

bool suDspCompressor::setGainDb(double db) {
  gainDb = dynamicsDb(db);
  return true;
}

bool suDspCompressor::setClipDb(double db) {
  clipDb = dynamicsCeiling(db);
  return true;
}

bool suDspCompressor::update(double sampleRate) {
  if (!dynamicsRateUsable(sampleRate, "suDspCompressor", __LINE__)) return false;
  attackStep = dynamicsStep(attackMs, sampleRate);
  releaseStep = dynamicsStep(releaseMs, sampleRate);
  thresholdLin = dbToPower(thresholdDb);
  inverseRatio = 1.0 / ratio;
  // Adding decibels multiplies the factors: a makeup of 10 dB and a gain of -10 dB cancel to 1.
  makeupLin = dbToPower(makeupDb + gainDb);
  clipLin = dbToPower(clipDb);
  return true;
}

double suDspCompressor::sampleGain() {
  // Both tests use the same level, so they exclude each other, and a level exactly at the
  // threshold leaves r as it is. A single loud sample counts only as far as it raises the detected
  // level.
  reduction = dynamicsReduction(reduction, level > thresholdLin, level < thresholdLin,
                                attackStep, releaseStep);
  outputGain = dynamicsThresholdLaw(reduction, inverseRatio, thresholdLin, &gain);
  return outputGain;
}

bool suDspCompressor::process(double* out, const double* in, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const double x = in[i];
    level = detector.process(x);
    out[i] = dynamicsClamp(x * sampleGain() * makeupLin, clipLin);
  }
  return true;
}

bool suDspCompressor::processStereo(double* outL, double* outR, const double* inL,
                                    const double* inR, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const double l = inL[i];
    const double r = inR[i];
    level = detector.process((l + r) / 2.0);
    // No peak is taken here, so a signal that cancels in the average does not raise the level,
    // however loud each channel is.
    const double g = sampleGain();
    outL[i] = dynamicsClamp(l * g * makeupLin, clipLin);
    outR[i] = dynamicsClamp(r * g * makeupLin, clipLin);
  }
  return true;
}
