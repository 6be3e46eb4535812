/*
 * Places one music glyph by its centre and leaves the drawing itself to the glyph table passed to
 * draw. Clones share the glyph pointer, so the record must outlive every copy. Scaling moves the
 * centre and the corners but not the glyph's size, which scalePercent alone carries to the table.
 */
#include "imgItemGlyph.h"

#include <new>

#include "qoNumeric.h"
#include "qocDrawFontBase.h"

imgItemGlyph::imgItemGlyph() : x(0), y(0), glyph(nullptr), scalePercent(0) {}

imgItemGlyph::~imgItemGlyph() {}

imgItem* imgItemGlyph::clone() {
  imgItemGlyph* item = new (std::nothrow) imgItemGlyph();
  if (!item) return nullptr;
  item->copyFrom(*this);
  return item;
}

bool imgItemGlyph::move(int dx, int dy) {
  x += dx;
  y += dy;
  moveCorners(dx, dy);
  return true;
}

bool imgItemGlyph::scale(double sx, double sy) {
  x = roundScaled(x, sx);
  y = roundScaled(y, sy);
  scaleCorners(sx, sy);
  return true;
}

// Turns an edge position into a centre: with x 20, leftExtent 5 and code 1, x becomes 25 and the
// left ink edge lands on 20. Other codes leave that axis centred. The shift is relative, so a
// second call moves the glyph again, and the corners are not touched.
bool imgItemGlyph::align(int horizontal, int vertical) {
  if (horizontal == 1) x += leftExtent;
  else if (horizontal == 2) x -= rightExtent;
  else if (horizontal == 7) x += cellLeft;
  else if (horizontal == 8) x -= cellRight;
  if (vertical == 5) y += topExtent;
  else if (vertical == 6) y -= bottomExtent;
  else if (vertical == 10) y += cellTop;
  else if (vertical == 11) y -= cellBottom;
  return true;
}

bool imgItemGlyph::draw(qoDraw* target, int ox, int oy, qocDrawFontBase* glyphs, int colour,
                        imgData&) {
  if (!glyphs || !glyph) return true;
  return glyphs->drawGlyphCentred(target, ox + x, oy + y, glyph, colour, scalePercent);
}

bool imgItemGlyph::copyFrom(const imgItemGlyph& other) {
  copyBase(other);
  x = other.x;
  y = other.y;
  glyph = other.glyph;
  scalePercent = other.scalePercent;
  return true;
}
