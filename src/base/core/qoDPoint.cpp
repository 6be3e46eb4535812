/*
 * Gives a pair of doubles its construction and copying; assign does the copy, and set overwrites
 * both and answers true.
 */
#include "qoDPoint.h"

qoDPoint::qoDPoint() : x(0.0), y(0.0) {}

qoDPoint::qoDPoint(const qoDPoint& other) : x(other.x), y(other.y) {}

qoDPoint::qoDPoint(double x, double y) : x(x), y(y) {}

qoDPoint::~qoDPoint() {}

qoDPoint& qoDPoint::assign(const qoDPoint& other) {
  x = other.x;
  y = other.y;
  return *this;
}

bool qoDPoint::set(double newX, double newY) {
  x = newX;
  y = newY;
  return true;
}
