/*
 * Draws a string centred on (x, y) in whatever font the owner holds as currentFont, so a font item
 * must be drawn before it. The stored width and height do not size the letters; they only find the
 * top-left corner from the centre.
 */
#include "imgItemText.h"

#include <new>

#include "imgData.h"
#include "imgItemFont.h"
#include "qoNumeric.h"
#include "qoTrace.h"

imgItemText::imgItemText() : x(0), y(0), width(0), height(0) {}

imgItemText::~imgItemText() {}

imgItem* imgItemText::clone() {
  imgItemText* item = new (std::nothrow) imgItemText();
  if (!item) {
    traceLog("E:%s:%d\n", "imgItemText", 39);
    return nullptr;
  }
  item->copyFrom(*this);
  return item;
}

bool imgItemText::move(int dx, int dy) {
  x += dx;
  y += dy;
  moveCorners(dx, dy);
  return true;
}

bool imgItemText::scale(double sx, double sy) {
  x = roundScaled(x, sx);
  y = roundScaled(y, sy);
  // Scaled by arithmetic, not measured again; the font item scales its own point size.
  width = roundScaled(width, sx);
  height = roundScaled(height, sy);
  scaleCorners(sx, sy);
  return true;
}

bool imgItemText::align(int horizontal, int vertical) {
  if (horizontal == 1) x += leftExtent;
  else if (horizontal == 2) x -= rightExtent;
  if (vertical == 5) y += topExtent;
  else if (vertical == 6) y -= bottomExtent;
  return true;
}

bool imgItemText::draw(qoDraw* target, int ox, int oy, qocDrawFontBase*, int colour,
                       imgData& owner) {
  // No font item has come before this text, so it is skipped and still reports success.
  if (!owner.currentFont) return true;
  // With x 100 and width 41 the text starts at 80, since the half is cut to 20.
  return owner.currentFont->drawText(target, ox + x - width / 2, oy + y - height / 2, text,
                                     colour);
}

bool imgItemText::copyFrom(const imgItemText& other) {
  copyBase(other);
  x = other.x;
  y = other.y;
  width = other.width;
  height = other.height;
  text = other.text;
  return true;
}
