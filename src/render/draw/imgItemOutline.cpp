/*
 * Holds a vector outline and hands it to the target, filled or stroked. Two scales exist side by
 * side: scale rewrites the position, corners and outline points for good, while scaleFactor is
 * left alone and passed to the target at each draw.
 */
#include "imgItemOutline.h"

#include <new>

#include "qoDraw.h"
#include "qoNumeric.h"

imgItemOutline::imgItemOutline() : x(0), y(0), lineWidth(1), filled(false), scaleFactor(1.0) {}

imgItemOutline::~imgItemOutline() {}

imgItem* imgItemOutline::clone() {
  imgItemOutline* item = new (std::nothrow) imgItemOutline();
  if (!item) return nullptr;
  item->copyFrom(*this);
  return item;
}

bool imgItemOutline::move(int dx, int dy) {
  x += dx;
  y += dy;
  moveCorners(dx, dy);
  return true;
}

// lineWidth is not scaled, so a stroke keeps its recorded width at any size.
bool imgItemOutline::scale(double sx, double sy) {
  x = roundScaled(x, sx);
  y = roundScaled(y, sy);
  scaleCorners(sx, sy);
  return outline.scale(sx, sy);
}

bool imgItemOutline::draw(qoDraw* target, int ox, int oy, qocDrawFontBase*, int colour,
                          imgData&) {
  if (!target) return true;
  COLORREF c = (COLORREF)colour;
  int left = ox + x, top = oy + y;
  // Exactly 1.0 selects the target's unscaled calls; any other value, however close, takes the
  // scaled ones. lineWidth matters to the stroked forms only.
  if (scaleFactor == 1.0) {
    if (filled) return target->fillOutline(left, top, &outline, c);
    return target->strokeOutline(left, top, &outline, c, lineWidth);
  }
  if (filled) return target->fillOutlineScaled(left, top, &outline, scaleFactor, c);
  return target->strokeOutlineScaled(left, top, &outline, scaleFactor, c, lineWidth);
}

bool imgItemOutline::copyFrom(const imgItemOutline& other) {
  copyBase(other);
  x = other.x;
  y = other.y;
  lineWidth = other.lineWidth;
  filled = other.filled;
  scaleFactor = other.scaleFactor;
  return outline.assign(other.outline);
}
