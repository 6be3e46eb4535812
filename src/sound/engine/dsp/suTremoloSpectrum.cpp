/*
 * Sums up to six sines into one tremolo factor per sample. setup packs the usable partials of the
 * setting into fixed arrays, resetPhase derives their start phases from those arrays, and tick
 * reads and advances them without going back to the setting. A later edit of the partial list
 * therefore takes effect at the next setup, and resetPhase has to follow setup because the phases
 * are not set there.
 */
#include "suTremoloSpectrum.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suShapeRate.h"
#include "suToneTremolo.h"
#include "suTonePartial.h"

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
  // The limit counts accepted partials, not list positions, so a seventh entry is still used when
  // an earlier one was skipped.
  for (int i = 0; i < list.count() && partialCount < kMaxPartials; ++i) {
    const suTonePartial* p = list.at(i);
    if (!p || !p->enabled || p->level <= 0) continue;
    const int k = partialCount++;
    multiplier[k] = p->multiplier;
    level[k] = p->level;
    ownPhase[k] = p->phase;
    // Each partial gets its own step: a rate of 6 Hz with multiplier 3 asks for 18 Hz, a cycle of
    // 2450 samples at 44100 Hz.
    partialNominalStep[k] = 2.0 * kSpectrumPi * suShapeRate(rate * p->multiplier, fs) / fs;
    partialStep[k] = speed * partialNominalStep[k];
    levelSum += p->level;
  }
  return true;
}

bool suTremoloSpectrum::resetPhase() {
  const double toRadians = kSpectrumPi / 180.0;
  // The start phase is scaled by the multiplier so that the partials shift by the same time: 30
  // degrees of the base cycle are 60 degrees for multiplier 2, before the 90 and the own phase are
  // added.
  for (int i = 0; i < partialCount; ++i) {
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
    sum += std::sin(partialPhase[i]) * level[i];
    // The phase advances after its sine was read, so the first tick after resetPhase uses the
    // start phases unchanged.
    partialPhase[i] += partialStep[i];
  }
  output = (sum / levelSum * halfDepth - 0.5) * depth + 1.0;
  return output;
}

bool suTremoloSpectrum::setSpeed(double x) {
  if (!suTremoloShape::setSpeed(x)) return false;
  // The nominal steps stay untouched, so a speed of 0 holds the partials still and a later speed
  // sets them going again from the same phases.
  for (int i = 0; i < partialCount; ++i) partialStep[i] = x * partialNominalStep[i];
  return true;
}
