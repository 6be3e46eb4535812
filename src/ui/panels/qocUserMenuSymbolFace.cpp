/*
 * Keeps a score item together with the drawing rendered from it. setItem replaces the owned item
 * but leaves the drawing alone; setRect renders again and derives both glyphRect and the cell's
 * rect, which draw then relies on. After a change of item the cell must therefore be laid out
 * again before it is drawn.
 */
#include "qocUserMenuSymbolFace.h"

#include <new>

#include "qoTrace.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"

static const char* const kSymbolFaceTag = "qocUserMenuSymbolFace";
// The glyph's inset from the cell's left, and the cell's room beyond it.
static const int kGlyphInset = 10;
static const int kCellPadding = 20;

qocUserMenuSymbolFace::qocUserMenuSymbolFace() : qocUserMenuFace(kSymbol), item(nullptr) {}

qocUserMenuSymbolFace::~qocUserMenuSymbolFace() {
  delete item;
}

bool qocUserMenuSymbolFace::copyFrom(const qocUserMenuFace* other) {
  if (!other) return setItem(nullptr);
  qocUserMenuFace::copyFrom(other);
  const qocUserMenuSymbolFace* symbol = static_cast<const qocUserMenuSymbolFace*>(other);
  // The item is cloned because each cell deletes its own; a shared one would be deleted twice.
  return setItem(symbol->item ? symbol->item->clone() : nullptr);
}

qocUserMenuFace* qocUserMenuSymbolFace::clone() const {
  qocUserMenuSymbolFace* copy = new (std::nothrow) qocUserMenuSymbolFace();
  if (!copy) {
    traceLog("E:%s:%d\n", kSymbolFaceTag, 1);
    return nullptr;
  }
  copy->copyFrom(this);
  return copy;
}

bool qocUserMenuSymbolFace::setRect(int x, int y, int width, int height, qocDrawFontBmp* font) {
  render(font);
  int glyphWidth = glyphRect.width;
  glyphRect.x = x + kGlyphInset;
  glyphRect.y = (height - glyphRect.height) / 2;
  int cellWidth = glyphWidth + kCellPadding;
  // With width 20, a glyph 30 wide gives a cell of 50, while a glyph 12 wide moves 4 to the right
  // in a cell of 40.
  if (glyphWidth < width) {
    glyphRect.x += (width - glyphWidth) / 2;
    cellWidth = width + kCellPadding;
  }
  rect.set(x, y, cellWidth, height);
  return true;
}

bool qocUserMenuSymbolFace::draw(qoDraw* d, int ox, int oy, int aw, int ah, qocDrawFontBmp* font,
                                 qoColorSet*) {
  int left = glyphRect.x + ox;
  int top = glyphRect.y + oy;
  // A glyph that ends exactly on the right or bottom edge is refused too: with ox 0 and aw 100, a
  // glyph at 80 that is 20 wide is not drawn.
  if (left < ox || top < oy || left + glyphRect.width >= ox + aw ||
      top + glyphRect.height >= oy + ah)
    return false;
  if (!d || !item) return false;
  glyph.drawAligned(d, left + glyphRect.width / 2, top + glyphRect.height / 2, font, 0, 4, 4);
  return true;
}

bool qocUserMenuSymbolFace::setItem(qocItem* symbol) {
  // Setting the item the cell already holds must not delete it.
  if (symbol != item) delete item;
  item = symbol;
  return true;
}

bool qocUserMenuSymbolFace::render(qocDrawFontBmp* font) {
  glyph.clear();
  if (!item) {
    glyphRect.set(0, 0, 0, 0);
    return true;
  }
  // Drawing comes first because glyph.size is read from its result.
  item->drawWithFont(glyph, font);
  glyphRect.set(0, 0, glyph.size.width, glyph.size.height);
  return true;
}
