/*
 * Answers each query in closed form from the stored fields. arrivalTimes and levels build both
 * ears from earSpacing and listenerHeight, take the distance from the source to each, add the
 * caller's extra path and convert the sum to seconds or dB. highCuts looks at x alone. The
 * listener stays at x 0, y 0, so toScreen, fromScreen and clampSource work around that point.
 */
#include "suRoomParams.h"

#include <cmath>
#include <new>

#include "qoGeometry.h"

namespace {

double roomClamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Closer than this a source counts as this far: log10 (0) is -infinity.
const double kNearestDistance = 0.01;

}  // namespace

// Inside a constructor the virtual call runs this class's reset, not an override in a derived
// class.
suRoomParams::suRoomParams() { reset(); }

suRoomParams::suRoomParams(const suRoomParams& other) { copyFrom(other); }

suRoomParams::~suRoomParams() {}

bool suRoomParams::reset() {
  earSpacing = 1.0;
  listenerHeight = 1.0;
  radius = 20.0;
  speedOfSound = 340.0;
  extraValueA = 4.0;
  referenceLevel = -1.0;
  referenceDistance = 2.0;
  extraDistance = 20.0;
  extraValueB = 12.0;
  // Has to come last, since it is derived from the fields above: (20 + 20) / 340 is about 0.118 s.
  maxDelay = maxDelayTime();
  return true;
}

bool suRoomParams::copyFrom(const suRoomParams& other) {
  earSpacing = other.earSpacing;
  listenerHeight = other.listenerHeight;
  radius = other.radius;
  speedOfSound = other.speedOfSound;
  extraValueA = other.extraValueA;
  referenceLevel = other.referenceLevel;
  referenceDistance = other.referenceDistance;
  extraDistance = other.extraDistance;
  extraValueB = other.extraValueB;
  maxDelay = other.maxDelay;
  return true;
}

suRoomParams* suRoomParams::clone() const { return new (std::nothrow) suRoomParams(*this); }

double suRoomParams::maxDelayTime() const {
  // Written as a negated test so that NaN also takes this exit, as does a speed of 0 that would
  // divide below.
  if (!(speedOfSound > 0.0)) return 0.1;
  double t = (radius + extraDistance) / speedOfSound;
  // The floor matters for small rooms or fast sound: 40 m at 3400 m/s is 0.012 s and becomes 0.1.
  return t < 0.1 ? 0.1 : t;
}

bool suRoomParams::setEarSpacing(double v) {
  earSpacing = roomClamp(v, 0.01, 800.0);
  return true;
}

bool suRoomParams::setRoomRadius(double v) {
  radius = roomClamp(v, 1.0, 800.0);
  return true;
}

double suRoomParams::roomRadius() const { return radius; }

bool suRoomParams::setSpeedOfSound(double v) {
  speedOfSound = roomClamp(v, 100.0, 3400.0);
  return true;
}

bool suRoomParams::setExtraValueA(double v) {
  extraValueA = v < 0.5 ? 0.5 : v;
  return true;
}

bool suRoomParams::setReferenceLevel(double v) {
  referenceLevel = v > 0.0 ? 0.0 : v;
  return true;
}

bool suRoomParams::setReferenceDistance(double v) {
  referenceDistance = v < 0.01 ? 0.01 : v;
  return true;
}

bool suRoomParams::setExtraDistance(double v) {
  extraDistance = roomClamp(v, 0.0, 100.0);
  return true;
}

bool suRoomParams::setExtraValueB(double v) {
  extraValueB = v < 0.0 ? 0.0 : v;
  return true;
}

suPoint3d suRoomParams::listenerCentre() const { return suPoint3d(0.0, 0.0, listenerHeight); }

suPoint3d suRoomParams::leftEar() const { return suPoint3d(-earSpacing / 2.0, 0.0, listenerHeight); }

suPoint3d suRoomParams::rightEar() const { return suPoint3d(earSpacing / 2.0, 0.0, listenerHeight); }

bool suRoomParams::arrivalTimes(double* left, double* right, const suPoint3d& source, double extra) const {
  if (speedOfSound == 0.0) {
    *left = 0.0;
    *right = 0.0;
    return false;
  }
  const suPoint3d ears[2] = {leftEar(), rightEar()};
  double* out[2] = {left, right};
  for (int i = 0; i < 2; ++i) {
    // For a source at (3, 0, 1) and the default ears, left is 3.5 m and right 2.5 m, about 10.3 ms
    // and 7.4 ms. A negative extra shortens the path, hence the limit at 0.
    double d = distance3d(source, ears[i]) + extra;
    if (d < 0.0) d = 0.0;
    double t = d / speedOfSound;
    *out[i] = t > maxDelay ? maxDelay : t;
  }
  return true;
}

bool suRoomParams::levels(double* left, double* right, const suPoint3d& source, double extra) const {
  const suPoint3d ears[2] = {leftEar(), rightEar()};
  double* out[2] = {left, right};
  for (int i = 0; i < 2; ++i) {
    double d = distance3d(source, ears[i]) + extra;
    // Tested before the lower limit below; otherwise a negative d would be raised to 0.01 and give
    // a large level instead of 0.
    if (d < 0.0) {
      *out[i] = 0.0;
      continue;
    }
    // With the defaults d = 2 gives -1 dB, d = 20 gives -11 dB, and this smallest distance about
    // +22 dB, so results can exceed referenceLevel.
    if (d < kNearestDistance) d = kNearestDistance;
    *out[i] = referenceLevel - 10.0 * std::log10(d / referenceDistance);
  }
  return true;
}

// A source at x = 3 with ears at -0.5 and 0.5 gives left -3.5 x 4000 + 20000 = 6000 Hz; right
// works out at 30000 and is limited to 20000.
bool suRoomParams::highCuts(double* left, double* right, const suPoint3d& source) const {
  *left = roomClamp((leftEar().x - source.x) * 4000.0 + 20000.0, 4000.0, 20000.0);
  *right = roomClamp((source.x - rightEar().x) * 4000.0 + 20000.0, 4000.0, 20000.0);
  return true;
}

bool suRoomParams::toScreen(int* outX, int* outY, int centreX, int centreY, int pixels, double metres,
                            const suPoint3d& point) const {
  if (pixels == 0 || metres == 0.0) {
    *outX = centreX;
    *outY = centreY;
    return false;
  }
  *outX = int(centreX + 0.5 + pixels * point.x / metres);
  *outY = int(centreY + 0.5 + pixels * point.y / metres);
  // Points outside still get coordinates; only the answer tells them apart.
  return std::fabs(point.x) <= metres && std::fabs(point.y) <= metres;
}

bool suRoomParams::fromScreen(suPoint3d* point, int centreX, int centreY, int pixels, double metres, int x,
                              int y) const {
  if (pixels == 0 || metres == 0.0) {
    point->x = 0.0;
    point->y = 0.0;
    return false;
  }
  // The product with metres makes this a floating-point division, so fractions of a metre survive:
  // 20 pixels off centre at 20 m over 80 pixels is 5 m.
  point->x = (x - centreX) * metres / pixels;
  point->y = metres * (y - centreY) / pixels;
  return std::fabs(point->x) <= metres && std::fabs(point->y) <= metres;
}

bool suRoomParams::clampSource(suPoint3d* point) const {
  const suPoint3d origin;
  // The distance includes z, while the move rewrites only x and y.
  if (distance3d(*point, origin) > radius) {
    double deg = angleDegrees(0.0, 0.0, point->x, point->y);
    placePolar(&point->x, &point->y, 0.0, 0.0, deg, radius);
  }
  // Done after the move: setting y to 0 can only bring the point nearer the origin, so the radius
  // step need not be repeated.
  if (point->y > 0.0) point->y = 0.0;
  return true;
}
