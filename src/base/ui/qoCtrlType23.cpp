/*
 * Stores a colour with two shades derived from it and hands drawing on to the inherited drawAt.
 */
#include "qoCtrlType23.h"

#include "qoTextScan.h"

qoCtrlType23::qoCtrlType23() : span(4), inset(2), colour(0), light(0), dark(0) {
  kind = 23;
  // Also fills light and dark, which start at 0.
  setColour(GetSysColor(COLOR_BTNFACE));
}

qoCtrlType23::~qoCtrlType23() {}

bool qoCtrlType23::copyFrom(const qoCtrl* other) {
  const qoCtrlType23* holder = dynamic_cast<const qoCtrlType23*>(other);
  if (!holder) return false;
  span = holder->span;
  inset = holder->inset;
  colour = holder->colour;
  light = holder->light;
  dark = holder->dark;
  return true;
}

bool qoCtrlType23::draw(qoDraw* draw, int originX, int originY) {
  return drawAt(draw, rect.x - originX, rect.y - originY, rect.width, rect.height);
}

bool qoCtrlType23::setColour(COLORREF colour) {
  this->colour = colour;
  // The shades are computed here only, so writing the colour field directly would leave the old
  // ones. A channel of 240 gives 255 and 210.
  light = (COLORREF)colorAddClamped(colour, 30);
  dark = (COLORREF)colorAddClamped(colour, -30);
  return true;
}
