#include "suOutputPoint.h"

#include <cmath>
#include <new>

#include "suRoomParams.h"

namespace {

double pointClamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

suOutputPoint::suOutputPoint() : linearGainLeft(1.0), linearGainRight(1.0), sampleRate(440.0) { reset(); }

suOutputPoint::suOutputPoint(const qoStr& pointName, double x, double y, double z)
    : linearGainLeft(1.0), linearGainRight(1.0), sampleRate(440.0) {
  reset();
  name = pointName;
  position.set(x, y, z);
}

suOutputPoint::suOutputPoint(const suOutputPoint& other)
    : linearGainLeft(1.0), linearGainRight(1.0), sampleRate(440.0) {
  reset();
  copyFrom(other);
}

suOutputPoint::~suOutputPoint() {}

bool suOutputPoint::reset() {
  name = "";
  enabled = true;
  position.set(0.0, 0.0, 1.0);
  delayLeft = 0.02;
  delayRight = 0.02;
  spread = 0.0;
  gainLeft = 1.0;
  gainRight = 1.0;
  level = 0.0;
  cutoff1 = 500.0;
  filter1On = false;
  cutoff2 = 1000.0;
  filter2On = false;
  delayCapacity = 2.0;
  flag = false;
  return true;
}

bool suOutputPoint::copyFrom(const suOutputPoint& other) {
  name = other.name;
  enabled = other.enabled;
  position = other.position;
  delayLeft = other.delayLeft;
  delayRight = other.delayRight;
  spread = other.spread;
  gainLeft = other.gainLeft;
  gainRight = other.gainRight;
  level = other.level;
  cutoff1 = other.cutoff1;
  filter1On = other.filter1On;
  cutoff2 = other.cutoff2;
  filter2On = other.filter2On;
  delayCapacity = other.delayCapacity;
  flag = other.flag;
  return true;
}

suOutputPoint* suOutputPoint::clone() const { return new (std::nothrow) suOutputPoint(*this); }

bool suOutputPoint::setSpread(double x) {
  spread = pointClamp(x, -1.0, 1.0);
  return true;
}

bool suOutputPoint::setLevel(double x) {
  level = pointClamp(x, -1.0, 1.0);
  return true;
}

bool suOutputPoint::setCutoff1(double hz) {
  cutoff1 = pointClamp(hz, 10.0, 2000.0);
  return true;
}

bool suOutputPoint::setCutoff2(double hz) {
  cutoff2 = pointClamp(hz, 10.0, 2000.0);
  return true;
}

bool suOutputPoint::prepare(const suRoomParams& room) {
  const double extra = spread * room.extraDistance;
  room.arrivalTimes(&delayLeft, &delayRight, position, extra);
  room.levels(&gainLeft, &gainRight, position, extra);
  const double trim = std::pow(10.0, level * 12.0 / 10.0);
  linearGainLeft = std::pow(10.0, gainLeft / 10.0) * trim;
  linearGainRight = std::pow(10.0, gainRight / 10.0) * trim;
  return true;
}

bool suOutputPoint::setCutoff1Normal(double x) { return setCutoff1(x * 1990.0 + 10.0); }

double suOutputPoint::cutoff1Normal() const { return (cutoff1 - 10.0) / 1990.0; }

bool suOutputPoint::setCutoff2Normal(double x) { return setCutoff2(x * 1990.0 + 10.0); }

double suOutputPoint::cutoff2Normal() const { return (cutoff2 - 10.0) / 1990.0; }
