/*
 * Holds the settings of a tremolo and builds the generator that plays them. Setters store limited
 * values; makeGenerator picks a class by type and starts it with a pointer to this object. reset,
 * copyFrom and clone carry the partials along and pass on their failure.
 */
#include "suToneTremolo.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suTremoloRandom.h"
#include "suTremoloShape.h"

suToneTremolo::suToneTremolo()
    : type(1), rate(6.0), depth(70), phase(0.0), randomPhase(1), pulseWidth(25), invert(0) {}

suToneTremolo::~suToneTremolo() {}

bool suToneTremolo::reset() {
  name = qoStr();
  type = 1;
  rate = 6.0;
  depth = 70;
  phase = 0.0;
  randomPhase = 1;
  pulseWidth = 25;
  invert = 0;
  if (!partials.reset()) {
    traceLog("E:%s:%d\n", "suToneTremolo", __LINE__);
    return false;
  }
  return true;
}

bool suToneTremolo::setRate(double hz) {
  if (!std::isfinite(hz)) return true;
  rate = hz > 0.5 ? hz : 0.5;
  return true;
}

bool suToneTremolo::setDepth(int percent) {
  depth = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  return true;
}

bool suToneTremolo::setPhase(double degrees) {
  if (!std::isfinite(degrees)) return true;
  // Limited, not wrapped: 450 becomes 360 and -90 becomes 0.
  phase = degrees >= 0.0 ? (degrees > 360.0 ? 360.0 : degrees) : 0.0;
  return true;
}

bool suToneTremolo::setPulseWidth(int percent) {
  // Limited before the narrowing to uint8_t, where 300 would otherwise wrap to 44.
  pulseWidth = uint8_t(percent < 0 ? 0 : (percent > 100 ? 100 : percent));
  return true;
}

// The caller owns the result, and null means there is no generator to run.
std::unique_ptr<suTremoloShape> suToneTremolo::makeGenerator(double sampleRate, double speed) {
  std::unique_ptr<suTremoloShape> shape;
  switch (type) {
    case 1: shape.reset(new (std::nothrow) suTremoloSine()); break;
    case 2: shape.reset(new (std::nothrow) suTremoloSquare()); break;
    case 3:
      // The saw is the one type for which invert selects a different class here.
      if (invert)
        shape.reset(new (std::nothrow) suTremoloSawInverted());
      else
        shape.reset(new (std::nothrow) suTremoloSaw());
      break;
    case 4: shape.reset(new (std::nothrow) suTremoloTriangle()); break;
    case 5: shape.reset(new (std::nothrow) suTremoloPulse()); break;
    case 6: shape.reset(new (std::nothrow) suTremoloSpectrum()); break;
    case 7: shape.reset(new (std::nothrow) suTremoloRandom()); break;
    // An unknown type gives null without a log entry, unlike a failed allocation or start.
    default: return nullptr;
  }
  // A generator that refuses to start is freed by the unique_ptr on return.
  if (!shape || !shape->start(this, sampleRate, speed)) {
    traceLog("E:%s:%d\n", "suToneTremolo", __LINE__);
    return nullptr;
  }
  return shape;
}

bool suToneTremolo::copyFrom(const suToneTremolo& other) {
  if (&other == this) return true;
  name = other.name;
  type = other.type;
  rate = other.rate;
  depth = other.depth;
  phase = other.phase;
  randomPhase = other.randomPhase;
  pulseWidth = other.pulseWidth;
  invert = other.invert;
  // The plain fields are already overwritten when this fails, so false means a partly copied
  // setting; clone discards its copy in that case.
  if (!partials.copyFrom(other.partials)) {
    traceLog("E:%s:%d\n", "suToneTremolo", __LINE__);
    return false;
  }
  return true;
}

suToneTremolo* suToneTremolo::clone() const {
  suToneTremolo* copy = new (std::nothrow) suToneTremolo();
  if (!copy) {
    traceLog("E:%s:%d\n", "suToneTremolo", __LINE__);
    return nullptr;
  }
  // A copy missing partials would sound different from its source.
  if (!copy->copyFrom(*this)) {
    traceLog("E:%s:%d\n", "suToneTremolo", __LINE__);
    delete copy;
    return nullptr;
  }
  return copy;
}
