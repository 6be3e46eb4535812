/*
 * Draws the falling master fade, working back from the right end so that the glyph closes the span
 * and the line takes what remains.
 */
#include "qocItemFadeOut.h"

#include <new>

#include "imgData.h"
#include "qoGlyphMetrics.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"

static const int kFadeOutGlyph = 343;

static int fadeOutGlyphWidth(qocDrawFontBase* font) {
  qoGlyphMetrics* glyph = font ? font->glyph(kFadeOutGlyph) : nullptr;
  return glyph ? glyph->boxWidth : 0;
}

qocItemFadeOut::qocItemFadeOut() : qocItemFade(127, 0) {
  typeCode = 54;
}

qocItemFadeOut::~qocItemFadeOut() {}

qocItem* qocItemFadeOut::clone() const {
  qocItemFadeOut* copy = new (std::nothrow) qocItemFadeOut();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemFadeOut", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemFadeOut::drawSpan(imgData& drawing, int x, int y, int length, int, qocDrawFontBase* font) {
  drawing.clear();
  if (length == 0) length = defaultSpan(font);
  int u = font ? font->unitWidth() : 0;
  // With a unit of 4, a glyph 20 wide, x 0 and length 32, the line ends at 128 - 20 - 4 = 104 and
  // the glyph starts at 108.
  int lineEnd = x + length * u - fadeOutGlyphWidth(font) - u;
  if (x < lineEnd) drawing.addLine(x, y, lineEnd, y, 3 * u, 3 * u);
  drawing.addGlyph(lineEnd + u, y, font, kFadeOutGlyph, 1, 4, 0);
  return 0;
}

void qocItemFadeOut::drawPiece(imgData& drawing, int width, bool, bool endsHere,
                               qocDrawFontBase* font, int dash) {
  int u = font ? font->unitWidth() : 0;
  // From here width is the line's end, and the glyph is placed from it: a piece 100 wide with
  // those sizes leaves a line to 76 and the glyph at 80.
  if (endsHere) width -= fadeOutGlyphWidth(font) + u;
  if (width > 0) drawing.addLine(0, 0, width, 0, dash, dash);
  if (endsHere) drawing.addGlyph(width + u, 0, font, kFadeOutGlyph, 1, 4, 0);
}
