/*
 * Measures the text only after choosing the font, because the vertical centring and the right
 * alignment both depend on its extent.
 */
#include "qoItemLabel.h"

#include "qoDraw.h"

qoItemLabel::qoItemLabel() : text(""), colour(0), alignment(1) { kind = 3; }

qoItemLabel::~qoItemLabel() {}

bool qoItemLabel::draw(qoDraw& d, int originX, int originY) {
  if (alignment != 1 && alignment != 2) return true;
  int x = pos.x - originX;
  int y = pos.y - originY;
  d.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  qoSize extent = d.textSize(text);
  // Text 12 high in an item 20 high starts 4 below the top.
  int ty = y + (size.height - extent.height) / 2;
  if (alignment == 1) {
    d.textOut(x, ty, text, colour);
  } else {
    d.textOut(x + size.width - extent.width, ty, text, colour);
  }
  d.releaseFont();
  return true;
}
