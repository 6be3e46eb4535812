/*
 * Draws a coda mark as sign, word and pass numbers in one row, the numbers taken from the passMask
 * it gets from qocItemPassMark.
 */
#include "qocItemCoda.h"

#include <new>

#include "imgData.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"

// Ours: the coda has no clone number of its own.
static const int kCodaCloneFailed = 1;

static const int kCodaSignGlyph = 195;
static const int kCodaWordGlyph = 197;  // "coda"

qocItemCoda::qocItemCoda() : qocItemPassMark("qocItemCoda") {
  typeCode = 18;
}

qocItemCoda::~qocItemCoda() {}

bool qocItemCoda::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemCoda* from = dynamic_cast<const qocItemCoda*>(&source);
  // The copy above is the one of qocItem, not of qocItemPassMark, so the mask has to be carried
  // over here.
  if (from) passMask = from->passMask;
  return true;
}

qocItem* qocItemCoda::clone() const {
  qocItemCoda* copy = new (std::nothrow) qocItemCoda();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemCoda", kCodaCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemCoda::placementGroup() const {
  return 1;
}

int qocItemCoda::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  drawing.addGlyph(x, y, font, kCodaSignGlyph, 1, 6, 0);
  // Each part starts half a unit after the one before. With u 10, a sign 20 wide and a word 30
  // wide, the word starts at x + 25 and the numbers at x + 60.
  int x1 = x + u / 2 + qocJumpPasses::glyphWidth(font, kCodaSignGlyph);
  drawing.addGlyph(x1, y, font, kCodaWordGlyph, 1, 6, 0);
  // The numbers after the word stand a full unit apart.
  qocJumpPasses::drawRow(drawing, x1 + u / 2 + qocJumpPasses::glyphWidth(font, kCodaWordGlyph), y,
                         font, passMask, u);
  return 0;
}

