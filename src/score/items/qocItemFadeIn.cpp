/*
 * Draws the rising master fade, either as a whole span measured in font units or as a piece
 * measured in pixels, with the glyph leading the line.
 */
#include "qocItemFadeIn.h"

#include <new>

#include "imgData.h"
#include "qoGlyphMetrics.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"

static const int kFadeInGlyph = 342;

static int fadeInGlyphWidth(qocDrawFontBase* font) {
  qoGlyphMetrics* glyph = font ? font->glyph(kFadeInGlyph) : nullptr;
  return glyph ? glyph->boxWidth : 0;
}

qocItemFadeIn::qocItemFadeIn() : qocItemFade(0, 127) {
  typeCode = 53;
}

qocItemFadeIn::~qocItemFadeIn() {}

qocItem* qocItemFadeIn::clone() const {
  qocItemFadeIn* copy = new (std::nothrow) qocItemFadeIn();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemFadeIn", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemFadeIn::drawSpan(imgData& drawing, int x, int y, int length, int, qocDrawFontBase* font) {
  drawing.clear();
  if (length == 0) length = defaultSpan(font);
  int u = font ? font->unitWidth() : 0;
  drawing.addGlyph(x, y, font, kFadeInGlyph, 1, 4, 0);
  // With a unit of 4, a glyph 20 wide, x 0 and length 32, the line runs from 24 to 128. A span
  // that the glyph already fills gets no line, nor does a null font, whose unit of 0 puts both
  // ends at x.
  int lineStart = x + fadeInGlyphWidth(font) + u;
  int lineEnd = x + length * u;
  if (lineStart < lineEnd) drawing.addLine(lineStart, y, lineEnd, y, 3 * u, 3 * u);
  return 0;
}

// A piece that continues the fade from an earlier line has no glyph: the
// line runs from its left edge.
void qocItemFadeIn::drawPiece(imgData& drawing, int width, bool startsHere, bool,
                              qocDrawFontBase* font, int dash) {
  int lineStart = 0;
  if (startsHere) {
    int u = font ? font->unitWidth() : 0;
    drawing.addGlyph(0, 0, font, kFadeInGlyph, 1, 4, 0);
    lineStart = fadeInGlyphWidth(font) + u;
  }
  // The end flag is not needed: the line reaches the right edge whether the fade ends here or goes
  // on.
  if (lineStart < width) drawing.addLine(lineStart, 0, width, 0, dash, dash);
}
