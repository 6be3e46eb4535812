/*
 * Computes the amplitude factor of the plain tremolo waveforms and of a weighted sum of sines, one
 * sample per tick. start runs setup, which copies the setting's values and derives the steps, and
 * then resetPhase, which needs those values to place the phase. The plain waveforms share one
 * phase, counted in units of cycle, and differ in how tick maps it to a level. The spectrum shape
 * keeps a phase and a step for each partial instead, so it overrides setup, resetPhase, tick and
 * setSpeed together.
 */
#include "suTremoloShape.h"

#include <cmath>
#include <new>

#include "qoRandom.h"
#include "qoTrace.h"
#include "suShapeRate.h"
#include "suTonePartial.h"
#include "suToneTremolo.h"

static const double kTremoloPi = 3.14159265358979323846;

// The remainder of the division by 1, in 0 .. 1 for any sign.
static double tremoloFrac(double x) {
  // fmod keeps the sign of x, and a negative speed makes the phase negative: -0.25 has to become
  // 0.75.
  const double f = std::fmod(x, 1.0);
  return f < 0.0 ? f + 1.0 : f;
}

suTremoloShape::suTremoloShape() : suTremoloShape(2.0 * kTremoloPi) {}

suTremoloShape::suTremoloShape(double cycleUnits)
    : setting(nullptr), sampleRate(44100.0), rate(1.0), depth(0.0), halfDepth(0.0),
      nominalStep(0.0), startPhaseDeg(0.0), randomPhase(1), phaseStep(0.0), phase(0.0),
      output(1.0), cycle(cycleUnits) {}

suTremoloShape::~suTremoloShape() {}

bool suTremoloShape::copyFrom(const suTremoloShape& other) {
  // The phase unit stays this class's own.
  setting = other.setting;
  sampleRate = other.sampleRate;
  rate = other.rate;
  depth = other.depth;
  halfDepth = other.halfDepth;
  nominalStep = other.nominalStep;
  startPhaseDeg = other.startPhaseDeg;
  randomPhase = other.randomPhase;
  phaseStep = other.phaseStep;
  phase = other.phase;
  output = other.output;
  return true;
}

suTremoloShape* suTremoloShape::clone() const {
  // The base has no waveform to copy, so a caller of clone has to be ready for null.
  return nullptr;
}

bool suTremoloShape::acceptable(const suToneTremolo* s, double fs, double speed) {
  // Written as !(fs > 0.0), the test also refuses a NaN, for which fs <= 0.0 would be false.
  if (!s || !(fs > 0.0) || !std::isfinite(fs) || !std::isfinite(speed)) {
    traceLog("E:%s:%d\n", "suTremoloShape", __LINE__);
    return false;
  }
  return true;
}

bool suTremoloShape::setup(const suToneTremolo* s, double fs, double speed) {
  if (!acceptable(s, fs, speed)) return false;
  // The pointer is kept but not owned; the values needed later are copied below.
  setting = s;
  sampleRate = fs;
  rate = suShapeRate(s->rate, fs);
  depth = s->depth / 100.0;
  halfDepth = s->depth / 200.0;
  startPhaseDeg = s->phase;
  randomPhase = s->randomPhase;
  // The step uses the rate from suShapeRate, not the raw one. With cycle 1, 6 Hz at 44100 Hz gives
  // 6 / 44100, so a cycle takes 7350 samples.
  nominalStep = cycle * rate / fs;
  phaseStep = speed * nominalStep;
  return true;
}

bool suTremoloShape::start(const suToneTremolo* s, double fs, double speed) {
  // setup and resetPhase are virtual, so a derived shape's own versions run here, and a refused
  // setup leaves the phase where it was.
  if (!setup(s, fs, speed)) return false;
  return resetPhase();
}

bool suTremoloShape::resetPhase() {
  // Degrees become phase units: in radians, start phase 0 plus the offset 90 gives pi / 2, the top
  // of the sine.
  phase = (startPhase() + phaseOffset()) * cycle / 360.0;
  return true;
}

double suTremoloShape::startPhase() {
  // Each call draws anew, so two resets of the same shape usually start at different whole
  // degrees.
  if (randomPhase) return qoRandom::shared().next() % 360;
  return startPhaseDeg;
}

double suTremoloShape::phaseOffset() const {
  return 90.0;
}

double suTremoloShape::tick() {
  phase += phaseStep;
  return output;
}

bool suTremoloShape::setSpeed(double x) {
  if (!std::isfinite(x)) {
    traceLog("E:%s:%d\n", "suTremoloShape", __LINE__);
    return false;
  }
  // Working from nominalStep makes speeds replace each other: 2.0 followed by 0.5 gives half the
  // nominal step, not the full one. The phase stays, so the waveform goes on without a jump.
  phaseStep = x * nominalStep;
  return true;
}

suTremoloSine::suTremoloSine() : suTremoloShape(2.0 * kTremoloPi) {}

suTremoloShape* suTremoloSine::clone() const {
  return new (std::nothrow) suTremoloSine(*this);
}

double suTremoloSine::tick() {
  output = (std::sin(phase) * halfDepth - 0.5) * depth + 1.0;
  // Advancing after the output lets the first tick after resetPhase answer the start phase itself.
  phase += phaseStep;
  return output;
}

suTremoloSquare::suTremoloSquare() : suTremoloShape(1.0) {}

suTremoloShape* suTremoloSquare::clone() const {
  return new (std::nothrow) suTremoloSquare(*this);
}

double suTremoloSquare::phaseOffset() const {
  return 0.0;
}

double suTremoloSquare::tick() {
  // The low half includes its border: a phase of exactly 0.5 already gives 1 - depth.
  output = tremoloFrac(phase) >= 0.5 ? 1.0 - depth : 1.0;
  phase += phaseStep;
  return output;
}

suTremoloSaw::suTremoloSaw() : suTremoloShape(1.0) {}

suTremoloShape* suTremoloSaw::clone() const {
  return new (std::nothrow) suTremoloSaw(*this);
}

double suTremoloSaw::phaseOffset() const {
  return 0.0;
}

double suTremoloSaw::tick() {
  // With depth 0.7, a fraction of 0.25 gives 0.825; when the fraction wraps to 0 the level jumps
  // back to 1.
  output = 1.0 - tremoloFrac(phase) * depth;
  phase += phaseStep;
  return output;
}

suTremoloSawInverted::suTremoloSawInverted() : suTremoloShape(1.0) {}

suTremoloShape* suTremoloSawInverted::clone() const {
  return new (std::nothrow) suTremoloSawInverted(*this);
}

double suTremoloSawInverted::phaseOffset() const {
  return 0.0;
}

double suTremoloSawInverted::tick() {
  // The fraction is mirrored: with depth 0.7, phase 0 gives 0.3 and 0.25 gives 0.475.
  output = 1.0 - (1.0 - tremoloFrac(phase)) * depth;
  phase += phaseStep;
  return output;
}

suTremoloTriangle::suTremoloTriangle() : suTremoloShape(2.0) {}

suTremoloShape* suTremoloTriangle::clone() const {
  return new (std::nothrow) suTremoloTriangle(*this);
}

double suTremoloTriangle::phaseOffset() const {
  // 360 degrees are two half cycles, which tick folds back to 0, so start phase 0 begins at level
  // 1.
  return 90.0 + 270.0;
}

double suTremoloTriangle::tick() {
  double a = std::fmod(phase, 2.0);
  if (a < 0.0) a += 2.0;
  // The second half cycle is folded back: with depth 0.7, phases 0.5 and 1.5 both give 0.65, once
  // falling and once rising.
  output = 1.0 - depth * (a < 1.0 ? a : 2.0 - a);
  phase += phaseStep;
  return output;
}

suTremoloPulse::suTremoloPulse() : suTremoloShape(1.0), width(0.125) {}

suTremoloShape* suTremoloPulse::clone() const {
  return new (std::nothrow) suTremoloPulse(*this);
}

bool suTremoloPulse::copyFrom(const suTremoloShape& other) {
  suTremoloShape::copyFrom(other);
  // From a shape of another class just the base values are taken, and this pulse keeps its own
  // width.
  if (const suTremoloPulse* p = dynamic_cast<const suTremoloPulse*>(&other)) width = p->width;
  return true;
}

bool suTremoloPulse::setup(const suToneTremolo* s, double fs, double speed) {
  if (!suTremoloShape::setup(s, fs, speed)) return false;
  // Dividing by 200 makes 100 percent half a cycle, the same as the square; 25 percent gives
  // 0.125.
  width = s->pulseWidth / 200.0;
  return true;
}

double suTremoloPulse::phaseOffset() const {
  return 0.0;
}

double suTremoloPulse::tick() {
  // A width of 0 leaves no high part, since the fraction is never below 0: the level stays at 1 -
  // depth.
  output = tremoloFrac(phase) >= width ? 1.0 - depth : 1.0;
  phase += phaseStep;
  return output;
}

// ---- the tremolo of a spectrum ----

static const double kSpectrumPi = 3.14159265358979323846;

suTremoloSpectrum::suTremoloSpectrum()
    : suTremoloShape(2.0 * kSpectrumPi), partialCount(0), levelSum(0.0), multiplier(),
      level(), ownPhase(), partialNominalStep(), partialStep(), partialPhase() {}

suTremoloShape* suTremoloSpectrum::clone() const {
  return new (std::nothrow) suTremoloSpectrum(*this);
}

bool suTremoloSpectrum::copyFrom(const suTremoloShape& other) {
  suTremoloShape::copyFrom(other);
  const suTremoloSpectrum* s = dynamic_cast<const suTremoloSpectrum*>(&other);
  if (!s) return true;
  partialCount = s->partialCount;
  levelSum = s->levelSum;
  // Whole arrays are copied, running phases included, so the copy goes on from the same point.
  for (int i = 0; i < kMaxPartials; ++i) {
    multiplier[i] = s->multiplier[i];
    level[i] = s->level[i];
    ownPhase[i] = s->ownPhase[i];
    partialNominalStep[i] = s->partialNominalStep[i];
    partialStep[i] = s->partialStep[i];
    partialPhase[i] = s->partialPhase[i];
  }
  return true;
}

bool suTremoloSpectrum::setup(const suToneTremolo* s, double fs, double speed) {
  if (!suTremoloShape::setup(s, fs, speed)) return false;
  partialCount = 0;
  levelSum = 0.0;
  const suTremoloPartials& list = s->partials;
  for (int i = 0; i < list.count() && partialCount < kMaxPartials; ++i) {
    const suTonePartial* p = list.at(i);
    // Skipped partials leave no gap, so index k need not match the position in the list. Dropping
    // levels of 0 or less also keeps levelSum above 0 whenever partialCount is.
    if (!p || !p->enabled || p->level <= 0) continue;
    const int k = partialCount++;
    multiplier[k] = p->multiplier;
    level[k] = p->level;
    ownPhase[k] = p->phase;
    // The product goes through suShapeRate again, because a multiplier can take it out of the
    // range the base rate was held to.
    partialNominalStep[k] = 2.0 * kSpectrumPi * suShapeRate(rate * p->multiplier, fs) / fs;
    partialStep[k] = speed * partialNominalStep[k];
    levelSum += p->level;
  }
  return true;
}

bool suTremoloSpectrum::resetPhase() {
  const double toRadians = kSpectrumPi / 180.0;
  for (int i = 0; i < partialCount; ++i) {
    // With the flag set startPhaseDeg is ignored too, and the partials keep their phases relative
    // to each other.
    if (randomPhase)
      partialPhase[i] = ownPhase[i] * toRadians;
    else
      partialPhase[i] = (startPhaseDeg * multiplier[i] + 90.0) * toRadians + ownPhase[i] * toRadians;
  }
  return true;
}

double suTremoloSpectrum::tick() {
  if (partialCount == 0) {
    // Nothing to weigh: no division by a level sum of 0.
    output = 1.0;
    return output;
  }
  double sum = 0.0;
  for (int i = 0; i < partialCount; ++i) {
    // Dividing by levelSum later keeps the weighted sum within -1 .. 1: levels 100 and 50 weigh
    // two thirds and one third.
    sum += std::sin(partialPhase[i]) * level[i];
    partialPhase[i] += partialStep[i];
  }
  output = (sum / levelSum * halfDepth - 0.5) * depth + 1.0;
  return output;
}

bool suTremoloSpectrum::setSpeed(double x) {
  // The base call does the check and the logging; on a refusal the partial steps keep the old
  // speed.
  if (!suTremoloShape::setSpeed(x)) return false;
  for (int i = 0; i < partialCount; ++i) partialStep[i] = x * partialNominalStep[i];
  return true;
}
