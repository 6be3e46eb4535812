/*
 * Keeps a widened line segment as two end points and a half width, and hands them to the target to
 * paint. Moving and scaling change the ends and the inherited corners together, because drawing
 * reads the ends while hit testing reads the corners.
 */
#include "imgItemThickLine.h"

#include <new>

#include "imgItemLine.h"
#include "qoDraw.h"
#include "qoNumeric.h"

imgItemThickLine::imgItemThickLine() : x1(0), y1(0), x2(0), y2(0), halfWidth(0) {}

imgItemThickLine::~imgItemThickLine() {}

// The caller owns the new item; null means that memory ran out.
imgItem* imgItemThickLine::clone() {
  imgItemThickLine* item = new (std::nothrow) imgItemThickLine();
  if (!item) return nullptr;
  item->copyFrom(*this);
  return item;
}

bool imgItemThickLine::move(int dx, int dy) {
  x1 += dx;
  y1 += dy;
  x2 += dx;
  y2 += dy;
  moveCorners(dx, dy);
  return true;
}

bool imgItemThickLine::scale(double sx, double sy) {
  x1 = roundScaled(x1, sx);
  y1 = roundScaled(y1, sy);
  x2 = roundScaled(x2, sx);
  y2 = roundScaled(y2, sy);
  // One width must serve both axes: factors 2 and 1 turn a half width of 3 into 6.
  halfWidth = roundScaled(halfWidth, sx > sy ? sx : sy);
  scaleCorners(sx, sy);
  return true;
}

// The band of the tolerance, as for a thin line: an axis-parallel band is
// as hittable as a slanted one.
bool imgItemThickLine::hitTest(int ox, int oy, int px, int py, int tolerance) {
  // halfWidth plays no part here.
  return imgLineBandHit(ox + cornerX1, oy + cornerY1, ox + cornerX2, oy + cornerY2, px, py,
                        tolerance);
}

bool imgItemThickLine::draw(qoDraw* target, int ox, int oy, qocDrawFontBase*, int colour,
                            imgData&) {
  if (!target) return true;
  return target->bandLine(ox + x1, oy + y1, ox + x2, oy + y2, (COLORREF)colour, halfWidth);
}

bool imgItemThickLine::copyFrom(const imgItemThickLine& other) {
  copyBase(other);
  x1 = other.x1;
  y1 = other.y1;
  x2 = other.x2;
  y2 = other.y2;
  halfWidth = other.halfWidth;
  return true;
}
