/*
 * Derives a line's centre, half length and direction from its two end points. One compute call
 * refreshes all six values together, so they describe the same line until a field is written
 * directly.
 */
#include "qocSegmentGeometry.h"

#include <cmath>

#include "qoPoint.h"

static const double kSegmentPi = 3.14159265358979323846;

qocSegmentGeometry::qocSegmentGeometry()
    : dx(0), dy(0), halfLength(0), centreX(0), centreY(0), angle(0) {}

qocSegmentGeometry::~qocSegmentGeometry() {}

bool qocSegmentGeometry::compute(const qoPoint& first, const qoPoint& second) {
  // The cast makes the subtraction run in double, so distant integer coordinates cannot overflow.
  dx = static_cast<double>(second.x) - first.x;
  dy = static_cast<double>(second.y) - first.y;
  halfLength = sqrt(dx * dx + dy * dy) / 2;
  centreX = first.x + dx / 2;
  centreY = first.y + dy / 2;
  // Measured from the centre to the second point, which is the direction of the whole line: (0,0)
  // to (10,10) gives atan2(5, 5), 45 degrees. Swapping the points turns the angle by 180 degrees.
  angle = atan2(second.y - centreY, second.x - centreX) / (kSegmentPi / 180);
  return true;
}

bool qocSegmentGeometry::copyFrom(const qocSegmentGeometry& other) {
  dx = other.dx;
  dy = other.dy;
  halfLength = other.halfLength;
  centreX = other.centreX;
  centreY = other.centreY;
  angle = other.angle;
  return true;
}
