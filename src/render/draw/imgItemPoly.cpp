#include "imgItemPolygon.h"

#include <cstring>
#include <new>

#include "qoDraw.h"
#include "qoTrace.h"

imgItemPolygon::imgItemPolygon() : x(0), y(0), points(nullptr), pointCount(0), mode(0) {}

imgItemPolygon::~imgItemPolygon() {
  delete[] points;
}

bool imgItemPolygon::setPoints(const int* coords, int count) {
  delete[] points;
  points = nullptr;
  pointCount = 0;
  if (!coords || count <= 0) return true;
  points = new (std::nothrow) int[2 * count];
  if (!points) {
    traceLog("E:%s:%d\n", "imgItemPolygon", 1);
    return false;
  }
  memcpy(points, coords, sizeof(int) * 2 * count);
  pointCount = count;
  return true;
}

bool imgItemPolygon::draw(qoDraw* target, int ox, int oy, qocDrawFontBmp*, imgData&) {
  if (!target || !points || pointCount < 3) return true;
  return target->fillPolygon(ox + x, oy + y, points, pointCount, 0);
}
