/*
 * Stores integer pairs and tests how close a point lies to a position, by circle or along one
 * axis; the setters overwrite both members and answer true.
 */
#include "qoPoint.h"

#include "qoTextScan.h"

qoPoint::qoPoint() : x(0), y(0) {}

qoPoint::qoPoint(int x, int y) : x(x), y(y) {}

qoPoint::qoPoint(const qoPoint& other) : x(other.x), y(other.y) {}

qoPoint::~qoPoint() {}

qoPoint& qoPoint::assign(const qoPoint& other) {
  x = other.x;
  y = other.y;
  return *this;
}

bool qoPoint::operator!=(const qoPoint& other) const {
  return x != other.x || y != other.y;
}

bool qoPoint::set(int newX, int newY) {
  x = newX;
  y = newY;
  return true;
}

bool qoPoint::copyFrom(const qoPoint* other) {
  x = other->x;
  y = other->y;
  return true;
}

bool qoPoint::isNear(int px, int py, int radius) const {
  return pointInCircle(x, y, radius, px, py);
}

// Both ends count: v 10 with tolerance 2 accepts 8 to 12, while a negative tolerance accepts
// nothing.
bool qoPoint::xNear(int v, int tolerance) const {
  return v - tolerance <= x && x <= v + tolerance;
}

bool qoPoint::yNear(int v, int tolerance) const {
  return v - tolerance <= y && y <= v + tolerance;
}

qoSize::qoSize() : width(0), height(0) {}

qoSize::~qoSize() {}

bool qoSize::set(int newWidth, int newHeight) {
  width = newWidth;
  height = newHeight;
  return true;
}
