/*
 * Serves a music font of ready-made bitmap records at a fixed step. load empties the previous
 * state, sizes the glyph table and reads the records; buildGlyph then copies a record's metrics
 * into a glyph, and drawGlyph passes the same record to the target, both looking it up by glyph
 * code. Text measuring runs beside this, on one scratch bitmap kept until destruction.
 */
#include "qocDrawFontBmp.h"

#include <windows.h>

#include <new>

#include "qoBitmap.h"
#include "qoBmpFont.h"
#include "qoDraw.h"
#include "qoGlyphMetrics.h"
#include "qoTrace.h"

// Glyph codes shared by both music fonts.
static const int kGlyphCodes = 353;

qocDrawFontBmp::qocDrawFontBmp()
    : cellWidth(4),
      alignIndent(4),
      textGap(4),
      lineGap(2),
      slurHeight(6),
      textFont("ＭＳ Ｐゴシック", 9),
      m_scratch(nullptr) {
  kind = 1;
}

qocDrawFontBmp::~qocDrawFontBmp() {
  qocDrawFontBmp::release();
  delete m_scratch;
}

bool qocDrawFontBmp::release() {
  glyphSet.clear();
  return qocGlyphTable::release();
}

// The table has a slot for every code in the font, but the file may hold fewer records, so the
// code is checked against the file's own count.
qoBmpFont* qocDrawFontBmp::record(const qoGlyphMetrics* glyph) const {
  if (!glyph) return nullptr;
  int code = glyph->glyphIndex;
  if (code < 0 || code >= glyphSet.glyphs().count()) return nullptr;
  return glyphSet.glyphs().get(code);
}

bool qocDrawFontBmp::load(qoStr folder) {
  release();
  // Measured before the file is read, so a failed load does not skip it.
  textWidths.measureFace(1.0, "ＭＳ Ｐゴシック", 12);
  resize(kGlyphCodes);
  qoStr path = folder;
  path += "\\qomva.qbf";
  if (!glyphSet.load(path)) {
    traceLog("E:%s:%d\n", "qocDrawFontBmp", 38);
    return false;
  }
  // The step is set once the file has been read, and both updates below take it as their argument,
  // so they have to follow.
  size.x = 4;
  size.y = 4;
  updateMultiRest(size);
  updateKeySig(size);
  return true;
}

bool qocDrawFontBmp::buildGlyph(qoGlyphMetrics* glyph) {
  qoBmpFont* r = record(glyph);
  if (!r) return true;
  glyph->mapWidth = r->width;
  glyph->mapHeight = r->height;
  glyph->boxLeft = r->boxLeft;
  glyph->boxTop = r->boxTop;
  glyph->boxWidth = r->boxWidth;
  glyph->boxHeight = r->boxHeight;
  glyph->anchor1 = r->anchor1;
  glyph->anchor2 = r->anchor2;
  glyph->centreX = r->centreX;
  glyph->centreY = r->centreY;
  // Takes no arguments and works from the glyph's own fields, so it comes after all the copies.
  glyph->computeExtents();
  return true;
}

bool qocDrawFontBmp::drawGlyph(qoDraw* target, int x, int y, qoGlyphMetrics* glyph, int colour,
                               int hAlign, int vAlign, int) {
  qoBmpFont* r = record(glyph);
  if (!target || !r) return true;
  return target->drawGlyphAnchored(x, y, r, static_cast<COLORREF>(colour), hAlign, vAlign);
}

qoBitmap* qocDrawFontBmp::measuringSurface() {
  if (!m_scratch) m_scratch = new (std::nothrow) qoBitmap(8, 8);
  if (!m_scratch) {
    traceLog("E:%s:%d\n", "qocDrawFontBmp", 1);
    return nullptr;
  }
  // Selected on every use, so a changed textFont takes effect at once.
  m_scratch->setFont(&textFont);
  return m_scratch;
}

int qocDrawFontBmp::textWidth(qoStr text) {
  qoBitmap* surface = measuringSurface();
  return surface ? surface->textSize(text).width : 0;
}

int qocDrawFontBmp::textAscent() {
  qoBitmap* surface = measuringSurface();
  TEXTMETRICA metrics = {};
  if (!surface || !surface->getTextMetrics(&metrics)) return 0;
  // tmAscent is the part above the baseline; the tmHeight used by textLineHeight adds the descent
  // to it.
  return metrics.tmAscent;
}

int qocDrawFontBmp::textLineHeight() {
  qoBitmap* surface = measuringSurface();
  TEXTMETRICA metrics = {};
  if (!surface || !surface->getTextMetrics(&metrics)) return 0;
  return metrics.tmHeight;
}
