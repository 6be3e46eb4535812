/*
 * Builds the drawing of a score symbol by adding glyphs, lines and polygons to the recorded items
 * of imgData. Dynamics texts are first measured and then laid out through the same letter lookup,
 * so both passes skip the same characters. Curves get their control points from the font, are
 * flattened to a fixed number of segments, and then take the form that the font's kind asks for.
 */
#include "imgMusicGlyph.h"

#include <new>

#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"

// Slurs and ties are smooth enough at ten segments at any print size.
static const int kCurveSteps = 10;

imgMusicGlyph::imgMusicGlyph() : offsetSet(0), savedLeft(0), savedRight(0) {}

imgMusicGlyph::~imgMusicGlyph() {}

// A snapshot: items added later change the extents but not the saved values, which count only
// while offsetSet is 1.
bool imgMusicGlyph::setOffset() {
  savedLeft = leftExtent;
  savedRight = rightExtent;
  offsetSet = 1;
  return true;
}

bool imgMusicGlyph::clearOffset() {
  offsetSet = 0;
  savedLeft = 0;
  savedRight = 0;
  return true;
}

int imgMusicGlyph::dynamicsCode(char c) {
  // The order of the font's dynamics letters, from glyph 86 on.
  static const char kLetters[] = "fmpszinr";
  // The position in the string is the distance from glyph 86, so the order must stay: 'p' at index
  // 2 gives 88.
  for (int i = 0; kLetters[i]; ++i)
    if (kLetters[i] == c) return 86 + i;
  return 0;
}

// The font's glyph of a dynamics letter; none for other characters and for
// codes the font has no record of (the table's empty record).
static qoGlyphMetrics* dynamicsGlyph(qocDrawFontBase* font, char c) {
  int code = imgMusicGlyph::dynamicsCode(c);
  qoGlyphMetrics* glyph = code && font ? font->glyph(code) : nullptr;
  return glyph && glyph->glyphIndex >= 0 ? glyph : nullptr;
}

qoSize imgMusicGlyph::measureDynamics(qoStr text, qocDrawFontBase* font) {
  qoSize measured;
  if (!font) return measured;
  for (const char* p = text.text(); p && *p; ++p) {
    qoGlyphMetrics* glyph = dynamicsGlyph(font, *p);
    if (!glyph) continue;
    measured.width += glyph->boxWidth;
    if (glyph->mapHeight > measured.height) measured.height = glyph->mapHeight;
  }
  return measured;
}

int imgMusicGlyph::drawDynamics(int x, int y, qoStr text, qocDrawFontBase* font, int horizontal,
                                int vertical) {
  // The width is needed before the first glyph is placed: cells of 10 and 6 measure 16, so a
  // centred text starts 8 left of x.
  qoSize measured = measureDynamics(text, font);
  if (horizontal == 2) x -= measured.width;
  else if (horizontal == 4) x -= measured.width / 2;
  if (!font) return 0;
  for (const char* p = text.text(); p && *p; ++p) {
    qoGlyphMetrics* glyph = dynamicsGlyph(font, *p);
    if (!glyph) continue;
    addGlyph(x, y, glyph, 7, vertical, 0);
    x += glyph->boxWidth;
  }
  return 0;
}

bool imgMusicGlyph::drawCurve(int x1, int y1, int x2, int y2, const double controlA[2],
                              const double controlB[2], unsigned char showHandles,
                              unsigned char atStart, unsigned char atEnd, qocDrawFontBase* font) {
  if (!font) return false;
  qoPoint curve[4];
  curve[0] = qoPoint(x1, y1);
  curve[3] = qoPoint(x2, y2);
  // The two ends must be set before this call, which works out the inner points from them.
  font->curveControls(curve[1], curve[2], curve[0], curve[3], controlA, controlB, atStart, atEnd);
  qoPoint flat[kCurveSteps + 1];
  if (font->kind == 1) {
    if (showHandles) {
      if (atStart) {
        addMarker(curve[0].x, curve[0].y, false);
        addMarker(curve[1].x, curve[1].y, false);
      }
      if (atEnd) {
        addMarker(curve[2].x, curve[2].y, false);
        addMarker(curve[3].x, curve[3].y, false);
      }
    }
    if (!qocDrawFontBase::flattenCurve(curve, kCurveSteps, flat)) return false;
    for (int i = 0; i < kCurveSteps; ++i)
      addLine(flat[i].x, flat[i].y, flat[i + 1].x, flat[i + 1].y, 0, 0);
    return true;
  }
  if (font->kind != 2) return true;
  // Print: the inner control points one unit below and above give an
  // outline that is thickest in the middle and meets at the ends.
  const qoPoint lower[4] = {curve[0], qoPoint(curve[1].x, curve[1].y + 1),
                            qoPoint(curve[2].x, curve[2].y + 1), curve[3]};
  const qoPoint upper[4] = {curve[0], qoPoint(curve[1].x, curve[1].y - 1),
                            qoPoint(curve[2].x, curve[2].y - 1), curve[3]};
  qoPoint lowerEdge[kCurveSteps + 1], upperEdge[kCurveSteps + 1];
  if (!qocDrawFontBase::flattenCurve(lower, kCurveSteps, lowerEdge) ||
      !qocDrawFontBase::flattenCurve(upper, kCurveSteps, upperEdge))
    return false;
  // Ten segments on each of two edges, with two points of two coordinates per segment, make 80
  // ints, or the 40 points passed to addPolygon.
  const int points = kCurveSteps + 1;
  const int count = 2 * 4 * (points - 1);
  int* vertices = new (std::nothrow) int[count];
  if (!vertices) {
    traceLog("E:%s:%d\n", "imgMusicGlyph", 1);
    return false;
  }
  int w = 0;
  for (int i = 0; i + 1 < points; ++i) {
    vertices[w++] = lowerEdge[i].x;
    vertices[w++] = lowerEdge[i].y;
    vertices[w++] = lowerEdge[i + 1].x;
    vertices[w++] = lowerEdge[i + 1].y;
  }
  // The upper edge runs backwards, so it starts where the lower one ended and the outline closes
  // at the first point.
  for (int i = points - 1; i > 0; --i) {
    vertices[w++] = upperEdge[i].x;
    vertices[w++] = upperEdge[i].y;
    vertices[w++] = upperEdge[i - 1].x;
    vertices[w++] = upperEdge[i - 1].y;
  }
  addPolygon(0, 0, vertices, count / 2, 0);
  delete[] vertices;
  return true;
}
