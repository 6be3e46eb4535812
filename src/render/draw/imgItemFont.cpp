#include "imgItemFont.h"

#include "imgData.h"
#include "qoDraw.h"

imgItemFont::imgItemFont() {}

imgItemFont::~imgItemFont() {}

bool imgItemFont::draw(qoDraw*, int, int, qocDrawFontBmp*, imgData& owner) {
  owner.currentFont = this;
  return true;
}

bool imgItemFont::select(qoDraw* target) {
  return target ? target->setFont(&font) : false;
}

bool imgItemFont::release(qoDraw* target) {
  return target ? target->releaseFont() : false;
}

bool imgItemFont::drawText(qoDraw* target, int x, int y, qoStr text, int colour) {
  if (!target) return true;
  select(target);
  target->textOut(x, y, text, (COLORREF)colour);
  release(target);
  return true;
}

qoSize imgItemFont::measureText(qoDraw* target, qoStr text) {
  if (!target) return qoSize();
  select(target);
  qoSize size = target->textSize(text);
  release(target);
  return size;
}
