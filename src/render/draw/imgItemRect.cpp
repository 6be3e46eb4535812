/*
 * Draws a rectangle as a plain fill, a solid frame or four dashed edges, from a top-left corner
 * and a size. Hit tests come from the base class and use the corner box, so a point inside an
 * unfilled frame counts as a hit too.
 */
#include "imgItemRect.h"

#include <new>

#include "qoDraw.h"
#include "qoNumeric.h"

imgItemRect::imgItemRect()
    : x(0), y(0), width(0), height(0), frameWidth(1), dashLength(0), gapLength(0),
      filled(false) {}

imgItemRect::~imgItemRect() {}

imgItem* imgItemRect::clone() {
  imgItemRect* item = new (std::nothrow) imgItemRect();
  if (!item) return nullptr;
  item->copyFrom(*this);
  return item;
}

bool imgItemRect::move(int dx, int dy) {
  x += dx;
  y += dy;
  moveCorners(dx, dy);
  return true;
}

// Frame width, dash and gap keep their values; only position, size and corners follow the scale.
bool imgItemRect::scale(double sx, double sy) {
  x = roundScaled(x, sx);
  y = roundScaled(y, sy);
  width = roundScaled(width, sx);
  height = roundScaled(height, sy);
  scaleCorners(sx, sy);
  return true;
}

bool imgItemRect::draw(qoDraw* target, int ox, int oy, qocDrawFontBase*, int colour, imgData&) {
  if (!target) return true;
  COLORREF c = (COLORREF)colour;
  int left = ox + x, top = oy + y;
  if (filled) return target->fillBox(left, top, width, height, c, 0);
  if (frameWidth > 1) target->rectangleWidth(left, top, width, height, c, frameWidth);
  if (gapLength == 0) return target->rectangle(left, top, width, height, c);
  // The last pixel inside the rectangle: left 20 and width 10 give right 29, so the dashed edges
  // stay within the size.
  int right = left + width - 1, bottom = top + height - 1;
  // Each edge begins where the one before ended, and the dash pattern is started afresh at each
  // corner.
  target->dashedLine(left, top, right, top, c, dashLength, gapLength);
  target->dashedLine(right, top, right, bottom, c, dashLength, gapLength);
  target->dashedLine(right, bottom, left, bottom, c, dashLength, gapLength);
  target->dashedLine(left, bottom, left, top, c, dashLength, gapLength);
  return true;
}

bool imgItemRect::copyFrom(const imgItemRect& other) {
  copyBase(other);
  x = other.x;
  y = other.y;
  width = other.width;
  height = other.height;
  frameWidth = other.frameWidth;
  dashLength = other.dashLength;
  gapLength = other.gapLength;
  filled = other.filled;
  return true;
}
