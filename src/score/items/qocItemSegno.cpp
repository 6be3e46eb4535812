/*
 * Draws, copies and clones a segno mark with its set of passes. The set lives in passMask, which
 * copyFrom carries over and draw hands to qocJumpPasses for the numbers.
 */
#include "qocItemSegno.h"

#include <new>

#include "imgData.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"

static const int kSegnoCloneFailed = 74;

static const int kSegnoGlyph = 189;

qocItemSegno::qocItemSegno() : qocItemPassMark("qocItemSegno") {
  typeCode = 16;
}

qocItemSegno::~qocItemSegno() {}

bool qocItemSegno::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemSegno* from = dynamic_cast<const qocItemSegno*>(&source);
  if (from) passMask = from->passMask;
  return true;
}

qocItem* qocItemSegno::clone() const {
  qocItemSegno* copy = new (std::nothrow) qocItemSegno();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSegno", kSegnoCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemSegno::placementGroup() const {
  return 1;
}

int qocItemSegno::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  drawing.addGlyph(x, y, font, kSegnoGlyph, 1, 6, 0);
  // The numbers start half a unit plus half the sign's width right of x, and a full sign height
  // above y: u 10 and width 24 give x + 17.
  qocJumpPasses::drawStacked(drawing, x + u / 2 + qocJumpPasses::glyphWidth(font, kSegnoGlyph) / 2,
                             y - qocJumpPasses::glyphHeight(font, kSegnoGlyph), font, passMask);
  return 0;
}

