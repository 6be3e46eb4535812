#include "imgItemText.h"

#include "imgData.h"
#include "imgItemFont.h"

imgItemText::imgItemText() : x(0), y(0), width(0), height(0), colour(0) {}

imgItemText::~imgItemText() {}

bool imgItemText::draw(qoDraw* target, int ox, int oy, qocDrawFontBmp*, imgData& owner) {
  if (!owner.currentFont) return true;
  return owner.currentFont->drawText(target, ox + x - width / 2, oy + y - height / 2, text, colour);
}
