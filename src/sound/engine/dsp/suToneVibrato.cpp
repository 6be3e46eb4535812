/*
 * Holds the values of a tone's vibrato and turns them into a running shape generator. The setters
 * limit what they store, but the fields are public, so a value written straight to a field or
 * taken over by copyFrom is not limited again. makeGenerator picks the shape class by type and
 * hands it this setting; the caller owns the shape it gets.
 */
#include "suToneVibrato.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suVibratoRandom.h"
#include "suVibratoSine.h"

suToneVibrato::suToneVibrato()
    : type(1), rate(6.0), depth(100), range(1.0), phase(0.0), randomPhase(1) {}

suToneVibrato::~suToneVibrato() {}

bool suToneVibrato::reset() {
  name = qoStr();
  type = 1;
  rate = 6.0;
  depth = 100;
  range = 1.0;
  phase = 0.0;
  randomPhase = 1;
  return true;
}

bool suToneVibrato::setRate(double hz) {
  if (!std::isfinite(hz)) return true;
  rate = hz >= 0.5 ? hz : 0.5;
  return true;
}

bool suToneVibrato::setDepth(int cents) {
  depth = cents < 0 ? 0 : (cents > 100 ? 100 : cents);
  return true;
}

bool suToneVibrato::setRange(double value) {
  if (!std::isfinite(value)) return true;
  range = value >= 0.0 ? (value > 64.0 ? 64.0 : value) : 0.0;
  return true;
}

bool suToneVibrato::setPhase(double degrees) {
  if (!std::isfinite(degrees)) return true;
  phase = degrees >= 0.0 ? (degrees > 360.0 ? 360.0 : degrees) : 0.0;
  return true;
}

std::unique_ptr<suVibratoShape> suToneVibrato::makeGenerator(double sampleRate, double scale,
                                                             double pitchHz, double speed,
                                                             double ratio) {
  std::unique_ptr<suVibratoShape> shape;
  if (type == 1)
    shape.reset(new (std::nothrow) suVibratoSine());
  else if (type == 2)
    shape.reset(new (std::nothrow) suVibratoRandom());
  else
    return nullptr;
  // A failed allocation and a refused setup share this exit; in the second case shape deletes the
  // generator on return.
  if (!shape || !shape->setup(this, sampleRate, scale, pitchHz, speed, ratio)) {
    traceLog("E:%s:%d\n", "suToneVibrato", __LINE__);
    return nullptr;
  }
  return shape;
}

bool suToneVibrato::copyFrom(const suToneVibrato& other) {
  if (&other == this) return true;
  name = other.name;
  type = other.type;
  rate = other.rate;
  depth = other.depth;
  range = other.range;
  phase = other.phase;
  randomPhase = other.randomPhase;
  return true;
}

suToneVibrato* suToneVibrato::clone() const {
  suToneVibrato* copy = new (std::nothrow) suToneVibrato();
  if (!copy) {
    traceLog("E:%s:%d\n", "suToneVibrato", __LINE__);
    return nullptr;
  }
  // The result can be ignored: the new object is a plain suToneVibrato, whose copyFrom has no
  // failing path.
  copy->copyFrom(*this);
  return copy;
}
