#include "imgItemRect.h"

#include "qoDraw.h"

imgItemRect::imgItemRect() : x(0), y(0), width(0), height(0), filled(0) {}

imgItemRect::~imgItemRect() {}

bool imgItemRect::draw(qoDraw* target, int ox, int oy, qocDrawFontBmp*, imgData&) {
  if (!target) return true;
  if (!filled) return target->rectangle(ox + x, oy + y, width, height, RGB(0, 0, 0));
  return target->fillBox(ox + x, oy + y, width, height, 0, 0);
}
