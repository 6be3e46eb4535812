// The glyph and outline operations of qoDraw. They draw through the glyph
// data classes (qoBmpFont, qoVectData, qoOutline), which are built with the
// glyph fonts; until then these bodies draw nothing and answer true, as the
// operations do on a surface that cannot show them.

#include "qoDraw.h"

bool qoDraw::drawGlyphAnchored(int, int, qoBmpFont*, COLORREF, int, int) { return true; }

bool qoDraw::drawVectGlyph(int, int, int, int, qoVectData*, int, COLORREF, char, int, int) {
  return true;
}

bool qoDraw::strokeOutline(int, int, qoOutline*, COLORREF, int) { return true; }

bool qoDraw::strokeOutlineScaled(int, int, qoOutline*, double, COLORREF, int) { return true; }

bool qoDraw::fillOutline(int, int, qoOutline*, COLORREF) { return true; }

bool qoDraw::fillOutlineScaled(int, int, qoOutline*, double, COLORREF) { return true; }
