/*
 * Keeps a private array of points and passes it to the target as a filled polygon. The array and
 * pointCount change together in setPoints and freePoints, so the loops here can trust the count,
 * and null with 0 stands for no points.
 */
#include "imgItemPoly.h"

#include <cstring>
#include <new>

#include "qoDraw.h"
#include "qoNumeric.h"
#include "qoTrace.h"

imgItemPoly::imgItemPoly() : x(0), y(0), flag(0), points(nullptr), pointCount(0) {}

imgItemPoly::~imgItemPoly() { delete[] points; }

imgItem* imgItemPoly::clone() {
  imgItemPoly* item = new (std::nothrow) imgItemPoly();
  if (!item) return nullptr;
  // Copying can fail for want of memory, and a clone that lost its points would silently draw
  // nothing, so it is discarded.
  if (!item->copyFrom(*this)) {
    delete item;
    return nullptr;
  }
  return item;
}

bool imgItemPoly::move(int dx, int dy) {
  x += dx;
  y += dy;
  moveCorners(dx, dy);
  return true;
}

bool imgItemPoly::scale(double sx, double sy) {
  x = roundScaled(x, sx);
  y = roundScaled(y, sy);
  scaleCorners(sx, sy);
  for (int i = 0; i < pointCount; ++i) {
    points[2 * i] = roundScaled(points[2 * i], sx);
    points[2 * i + 1] = roundScaled(points[2 * i + 1], sy);
  }
  return true;
}

bool imgItemPoly::draw(qoDraw* target, int ox, int oy, qocDrawFontBase*, int colour, imgData&) {
  // The fill starts from the first point, so a polygon without points
  // draws nothing.
  if (!target || !points || pointCount < 1) return true;
  return target->fillPolygon(ox + x, oy + y, points, pointCount, (COLORREF)colour);
}

bool imgItemPoly::freePoints() {
  delete[] points;
  points = nullptr;
  pointCount = 0;
  return true;
}

bool imgItemPoly::setPoints(const int* coords, int count) {
  // The old array goes first, so coords must not point into it; copying an item onto itself is
  // ruled out for the same reason.
  freePoints();
  if (!coords || count <= 0) return true;
  points = new (std::nothrow) int[2 * count];
  if (!points) {
    traceLog("E:%s:%d\n", "imgItemPoly", 41);
    return false;
  }
  memcpy(points, coords, sizeof(int) * 2 * count);
  // Set only once the array is filled, so a failed allocation leaves a valid empty polygon. Three
  // points take six ints.
  pointCount = count;
  return true;
}

bool imgItemPoly::copyFrom(const imgItemPoly& other) {
  copyBase(other);
  x = other.x;
  y = other.y;
  flag = other.flag;
  return setPoints(other.points, other.pointCount);
}

bool imgItemPoly::pointBounds(int& minX, int& minY, int& maxX, int& maxY) {
  minX = minY = maxX = maxY = 0;
  for (int i = 0; i < pointCount; ++i) {
    int px = points[2 * i], py = points[2 * i + 1];
    // The first point seeds all four bounds. Without that, the starting 0 would stay as the
    // minimum of points such as (5,5) and (8,9). The results are relative to (x, y).
    if (i == 0 || px < minX) minX = px;
    if (i == 0 || py < minY) minY = py;
    if (i == 0 || px > maxX) maxX = px;
    if (i == 0 || py > maxY) maxY = py;
  }
  return true;
}
