/*
 * Keeps polygons as contours of x, y pairs and copies, moves, scales and measures them. qoOutline
 * holds pointers to qoOutlineData objects, and each of those owns its array of doubles, so a clone
 * shares no memory with its source. Point k sits at points[2 * k] and points[2 * k + 1]. A contour
 * from addData stays with the outline: the caller fills it but must not delete it.
 */
#include "qoOutline.h"

#include <cstring>
#include <new>

#include "qoTrace.h"

qoOutlineData::qoOutlineData() : points(nullptr), count(0) {}

qoOutlineData::~qoOutlineData() { delete[] points; }

bool qoOutlineData::clear() {
  delete[] points;
  points = nullptr;
  count = 0;
  return true;
}

bool qoOutlineData::allocate(int n) {
  // Cleared first, so an early return or a failed allocation leaves points null and count 0
  // together. The old points are gone even when the call fails.
  clear();
  if (n <= 0) return true;
  // n is widened to size_t first, so the doubling is not done in int.
  points = new (std::nothrow) double[(size_t)n * 2];
  if (!points) {
    traceLog("E:%s:%d\n", "qoOutlineData", 36);
    return false;
  }
  count = n;
  return true;
}

bool qoOutlineData::assign(const qoOutlineData& other) {
  // Without this test allocate would free the very points about to be copied.
  if (&other == this) return true;
  if (!allocate(other.count)) return false;
  if (count > 0) memcpy(points, other.points, (size_t)count * 2 * sizeof(double));
  return true;
}

qoOutlineData* qoOutlineData::clone() const {
  qoOutlineData* copy = new (std::nothrow) qoOutlineData();
  if (!copy) {
    traceLog("E:%s:%d\n", "qoOutlineData", 59);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

qoOutline::qoOutline() {}

qoOutline::~qoOutline() { clear(); }

bool qoOutline::clear() { return ::deleteOwnedItems(contours); }

bool qoOutline::assign(const qoOutline& other) {
  if (&other == this) return true;
  clear();
  for (int i = 0; i < other.contours.count(); ++i) {
    qoOutlineData* copy = other.contours.get(i)->clone();
    if (copy) contours.append(copy);
  }
  return true;
}

qoOutlineData* qoOutline::addData(int n) {
  qoOutlineData* data = new (std::nothrow) qoOutlineData();
  if (!data) {
    traceLog("E:%s:%d\n", "qoOutline", 52);
    return nullptr;
  }
  if (!data->allocate(n)) {
    delete data;
    return nullptr;
  }
  const int before = contours.count();
  contours.append(data);
  if (contours.count() == before) {
    // The list could not grow: the contour was never added.
    traceLog("E:%s:%d\n", "qoOutline", 52);
    delete data;
    return nullptr;
  }
  return data;
}

bool qoOutline::appendMoved(double dx, double dy, const qoOutline& other) {
  // Counted once: other may be this outline, which grows as we go.
  const int n = other.contours.count();
  // An outline of 2 contours appended to itself visits 0 and 1 and ends with 4.
  for (int i = 0; i < n; ++i) {
    qoOutlineData* copy = other.contours.get(i)->clone();
    if (!copy) continue;
    for (int k = 0; k < copy->count; ++k) {
      copy->points[2 * k] += dx;
      copy->points[2 * k + 1] += dy;
    }
    contours.append(copy);
  }
  return true;
}

bool qoOutline::addRect(double x, double y, double w, double h) {
  qoOutlineData* data = addData(4);
  if (!data) return false;
  // With x = 10, y = 20, w = 30, h = 5 the points are (10, 20), (40, 20), (40, 25), (10, 25). The
  // first point is not repeated at the end; the eight doubles exactly fill the four points asked
  // for.
  const double corners[8] = {x, y, x + w, y, x + w, y + h, x, y + h};
  memcpy(data->points, corners, sizeof corners);
  return true;
}

bool qoOutline::scale(double sx, double sy) {
  for (int i = 0; i < contours.count(); ++i) {
    qoOutlineData* data = contours.get(i);
    for (int k = 0; k < data->count; ++k) {
      // Scaling is about the origin, so a contour away from it also moves: x = 10 with sx = 2
      // becomes 20. A negative factor mirrors.
      data->points[2 * k] *= sx;
      data->points[2 * k + 1] *= sy;
    }
  }
  return true;
}

bool qoOutline::bounds(double* maxX, double* maxY, double* minX, double* minY) const {
  *maxX = *maxY = *minX = *minY = 0.0;
  // The very first point starts the box; every later one, in any contour,
  // only widens it, so the box spans all contours.
  bool started = false;
  for (int i = 0; i < contours.count(); ++i) {
    const qoOutlineData* data = contours.get(i);
    for (int k = 0; k < data->count; ++k) {
      const double x = data->points[2 * k];
      const double y = data->points[2 * k + 1];
      // Comparing against the zeros set above would pull the origin into the box: points with x
      // from 5 to 9 would report a minimum of 0.
      if (!started) {
        *maxX = *minX = x;
        *maxY = *minY = y;
        started = true;
        continue;
      }
      if (x > *maxX) *maxX = x;
      if (y > *maxY) *maxY = y;
      if (x < *minX) *minX = x;
      if (y < *minY) *minY = y;
    }
  }
  return true;
}
