/*
 * Draws a jump mark from two glyphs, a word and a sign, followed by what drawStacked makes of
 * passMask. Cloning builds a fresh item and fills it through copyFrom, which takes passMask only
 * from another qocItemTo.
 */
#include "qocItemTo.h"

#include <new>

#include "imgData.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"

static const int kToCloneFailed = 74;

static const int kToWordGlyph = 196;  // "to"
static const int kToSignGlyph = 195;   // the coda sign

qocItemTo::qocItemTo() : qocItemPassMark("qocItemTo") {
  typeCode = 17;
}

qocItemTo::~qocItemTo() {}

bool qocItemTo::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemTo* from = dynamic_cast<const qocItemTo*>(&source);
  if (from) passMask = from->passMask;
  return true;
}

qocItem* qocItemTo::clone() const {
  qocItemTo* copy = new (std::nothrow) qocItemTo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTo", kToCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemTo::placementGroup() const {
  return 3;
}

int qocItemTo::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  drawing.addGlyph(x, y, font, kToWordGlyph, 1, 6, 0);
  // The sign starts half a unit after the word: with a unit of 10 and a word 30 wide, x1 is x +
  // 35. The stack then sits half a unit plus half the sign's width further right, raised by the
  // sign's height.
  int x1 = x + u / 2 + qocJumpPasses::glyphWidth(font, kToWordGlyph);
  drawing.addGlyph(x1, y, font, kToSignGlyph, 1, 6, 0);
  qocJumpPasses::drawStacked(drawing, x1 + u / 2 + qocJumpPasses::glyphWidth(font, kToSignGlyph) / 2,
                             y - qocJumpPasses::glyphHeight(font, kToSignGlyph), font, passMask);
  return 0;
}

