/*
 * Carries the font through a replay: draw makes this item the owner's currentFont, and the text
 * items that follow call drawText on it. Drawing and measuring each select the font on the target,
 * use it and release it again.
 */
#include "imgItemFont.h"

#include <new>

#include "imgData.h"
#include "qoDraw.h"
#include "qoTrace.h"

imgItemFont::imgItemFont() {}

imgItemFont::~imgItemFont() {}

imgItem* imgItemFont::clone() {
  imgItemFont* item = new (std::nothrow) imgItemFont();
  if (!item) return nullptr;
  item->copyFrom(*this);
  return item;
}

// Only sy counts; an uneven scale does not stretch the letters sideways.
bool imgItemFont::scale(double, double sy) {
  qoFontSpec scaled(font, sy);
  return font.copyFrom(&scaled);
}

bool imgItemFont::draw(qoDraw*, int, int, qocDrawFontBase*, int, imgData& owner) {
  // A plain pointer to this item, which must therefore outlive its turn as current font.
  owner.currentFont = this;
  return true;
}

bool imgItemFont::select(qoDraw* target) { return target ? target->setFont(&font) : false; }

bool imgItemFont::release(qoDraw* target) { return target ? target->releaseFont() : false; }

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

bool imgItemFont::copyFrom(const imgItemFont& other) {
  copyBase(other);
  return font.copyFrom(&other.font);
}
