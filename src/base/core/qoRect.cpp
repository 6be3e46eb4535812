/*
 * Does the integer arithmetic of rectangles made of whole cells: building them from corners or
 * circles, growing, scaling, comparing, moving and clipping. The overlap and inside tests use the
 * inclusive lastCol and lastRow, while clipTo uses the exclusive right and bottom, one further on.
 * Keep the two pairs apart when changing a comparison.
 */
#include "qoRect.h"

#include <cassert>
#include <cmath>

qoRect::qoRect() : x(0), y(0), width(0), height(0) {}

qoRect::qoRect(int x, int y, int width, int height)
    : x(x), y(y), width(width), height(height) {}

qoRect::qoRect(const qoRect& other)
    : x(other.x), y(other.y), width(other.width), height(other.height) {}

qoRect::~qoRect() {}

bool qoRect::set(int newX, int newY, int newWidth, int newHeight) {
  x = newX;
  y = newY;
  width = newWidth;
  height = newHeight;
  return true;
}

bool qoRect::assign(const qoRect& other) {
  return set(other.x, other.y, other.width, other.height);
}

bool qoRect::setCorners(int x1, int y1, int x2, int y2) {
  // Both corner cells belong to the rectangle, hence the + 1: corners 5 and 2 give x 2 and width
  // 4.
  x = x1 < x2 ? x1 : x2;
  width = (x1 < x2 ? x2 - x1 : x1 - x2) + 1;
  y = y1 < y2 ? y1 : y2;
  height = (y1 < y2 ? y2 - y1 : y1 - y2) + 1;
  return true;
}

bool qoRect::setCornersSnapped(int x1, int y1, int x2, int y2, int gx, int gy) {
  assert(gx > 0 && gy > 0);
  // With gx 10, x1 3 and x2 27 snap to 0 and 20; setCorners makes the width 21 and the added 9
  // completes the last grid cell, 30.
  setCorners(gx * (x1 / gx), gy * (y1 / gy), gx * (x2 / gx), gy * (y2 / gy));
  width += gx - 1;
  height += gy - 1;
  return true;
}

int qoRect::setCircle(int cx, int cy, int px, int py) {
  // In doubles: the squares of far-apart points overflow an int.
  double dx = (double)px - cx;
  double dy = (double)py - cy;
  // Truncated, so centre (10, 10) through (13, 14) gives 5 and a square from 5 with side 11, the
  // centre cell included.
  int r = (int)std::sqrt(dx * dx + dy * dy);
  set(cx - r, cy - r, 2 * r + 1, 2 * r + 1);
  return r;
}

bool qoRect::get(int* outX, int* outY, int* outWidth, int* outHeight) const {
  *outX = x;
  *outY = y;
  *outWidth = width;
  *outHeight = height;
  return true;
}

bool qoRect::inflate(qoRect* out, int dx, int dy) const {
  // The arguments are computed before set stores any of them, so out may be this rectangle.
  return out->set(x - dx, y - dy, width + 2 * dx, height + 2 * dy);
}

bool qoRect::getInflated(int* outX, int* outY, int* outWidth, int* outHeight, int d) const {
  *outX = x - d;
  *outY = y - d;
  *outWidth = width + 2 * d;
  *outHeight = height + 2 * d;
  return true;
}

bool qoRect::grow(int d) {
  return set(x - d, y - d, width + 2 * d, height + 2 * d);
}

bool qoRect::scale(int n) {
  return set(x * n, y * n, width * n, height * n);
}

bool qoRect::scaleXY(int sx, int sy) {
  return set(x * sx, y * sy, width * sx, height * sy);
}

bool qoRect::intersects(const qoRect* other) const {
  // Neighbours do not intersect: x 0 with width 5 ends at cell 4 and misses a rectangle starting
  // at 5.
  return lastCol() >= other->x && lastRow() >= other->y &&
         other->lastCol() >= x && other->lastRow() >= y;
}

bool qoRect::intersectsSpan(qoPoint p1, qoPoint p2) const {
  return lastCol() >= p1.x && lastRow() >= p1.y && p2.x >= x && p2.y >= y;
}

bool qoRect::contains(int px, int py) const {
  // A width or height of 0 contains no cell.
  return x <= px && px < x + width && y <= py && py < y + height;
}

bool qoRect::isInside(const qoRect* other) const {
  return x >= other->x && y >= other->y &&
         lastCol() <= other->lastCol() && lastRow() <= other->lastRow();
}

bool qoRect::isInsideSpan(qoPoint p1, qoPoint p2) const {
  return x >= p1.x && y >= p1.y && lastCol() <= p2.x && lastRow() <= p2.y;
}

int qoRect::lastCol() const { return x + width - 1; }

int qoRect::lastRow() const { return y + height - 1; }

int qoRect::right() const { return x + width; }

int qoRect::bottom() const { return y + height; }

int qoRect::centerX() const { return x + width / 2; }

int qoRect::centerY() const { return y + height / 2; }

bool qoRect::moveInside(const qoRect* bounds) {
  // The far edges are corrected first so that the near edges win: width 12 at x 3 in bounds 0 to 9
  // moves to -2, then to 0.
  if (lastCol() > bounds->lastCol()) x = bounds->x + bounds->width - width;
  if (lastRow() > bounds->lastRow()) y = bounds->y + bounds->height - height;
  if (x < bounds->x) x = bounds->x;
  if (y < bounds->y) y = bounds->y;
  return true;
}

bool qoRect::clipTo(int cx, int cy, int cw, int ch) {
  // The new edges are kept in locals because right() and bottom() still read the old members, and
  // nothing is stored until the result is known not to be empty.
  int left = x > cx ? x : cx;
  int top = y > cy ? y : cy;
  int r = right() < cx + cw ? right() : cx + cw;
  int b = bottom() < cy + ch ? bottom() : cy + ch;
  if (r <= left || b <= top) return false;
  return set(left, top, r - left, b - top);
}

bool qoRect::equals(const qoRect* other) const {
  return equalsValues(other->x, other->y, other->width, other->height);
}

bool qoRect::equalsValues(int ox, int oy, int ow, int oh) const {
  return x == ox && y == oy && width == ow && height == oh;
}

bool qoRect::differs(const qoRect* other) const {
  return !equals(other);
}

bool qoRect::differsValues(int ox, int oy, int ow, int oh) const {
  return !equalsValues(ox, oy, ow, oh);
}

bool qoRect::sameSize(const qoRect* other) const {
  return width == other->width && height == other->height;
}

bool qoRect::sizeDiffers(const qoRect* other) const {
  return !sameSize(other);
}
