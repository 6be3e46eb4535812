/*
 * Builds and draws a music font from scalable outlines. load reads seven glyph families and
 * allocates one outline slot per glyph code, and setSize derives the pen widths and gaps from the
 * step. buildGlyph looks a code up in the catalogue and fills both the metrics record and the
 * outline slot, which drawGlyph later fills on the target. Texts go through runs of characters
 * that are walked twice, once to measure and once to place the outlines. Slur-like curves and text
 * widths on the page image are worked out separately from the glyph table.
 */
#include "qocDrawFontVect.h"

#include <windows.h>

#include <cmath>
#include <new>

#include "qoDPoint.h"
#include "qoDraw.h"
#include "qoGlyphMetrics.h"
#include "qoNumeric.h"
#include "qoOutline.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoVectFont.h"
#include "qocCurveTrace.h"
#include "qocGlyphCatalogue.h"
#include "qocNotationFontSet.h"
#include "qocTextRun.h"

static const char* const kVectTag = "qocDrawFontVect";
static const int kCodes = qocGlyphCatalogue::kCodeCount;
// 25.4 / 3: with the print step this makes sy about the resolution / 96 dpi.
static const double kMillimetreFactor = 8.466666666666667;

// Integer division of a small step gives 0; a step of 3 makes x / 4 zero, which becomes a width of
// 1 here.
static int atLeast1(int v) { return v < 1 ? 1 : v; }
static int lowest(int a, int b) { return a < b ? a : b; }
static int highest(int a, int b) { return a > b ? a : b; }

// Starts without an outline table, so glyphs can be neither built nor drawn until load has
// succeeded. setSize itself assigns none of the margins, lyric values and extender values zeroed
// here; they have to be set elsewhere.
qocDrawFontVect::qocDrawFontVect()
    : endChangeIndent(0),
      gapHalf1(0),
      gapHalf2(0),
      boxMargin(0),
      fullBoxMargin(0),
      endMargin(0),
      lyricSpacing(0),
      lyricOffsets{0, 0, 0, 0, 0},
      lyricLineHeight(0),
      lyricSlurHeight(0),
      lyricSlurGap(0),
      extenderWidth(0),
      extenderGap(0),
      extenderEndGap(0),
      m_outlines(nullptr),
      m_loaded(false) {
  kind = kKind;
}

qocDrawFontVect::~qocDrawFontVect() { qocDrawFontVect::release(); }

// Can be called repeatedly, as load and the destructor both do: the table pointer is cleared after
// deletion. Slots that were not used hold null, which delete accepts.
bool qocDrawFontVect::release() {
  if (m_outlines) {
    for (int i = 0; i < kCodes; ++i) delete m_outlines[i];
    delete[] m_outlines;
    m_outlines = nullptr;
  }
  m_loaded = false;
  return qocDrawFontBase::release();
}

bool qocDrawFontVect::setSize(qocScaledSize newSize, double staffHeight) {
  // The staff height divides; a page without one keeps the size it had.
  if (!(staffHeight > 0.0)) {
    // The negated comparison also rejects a NaN height, which a plain test for zero or less would
    // let through.
    traceLog("E:%s:%d\n", kVectTag, 100);
    return false;
  }
  // Glyph records built at the old step would no longer match. The outline slots stay allocated,
  // and the make methods clear and refill them on the next build.
  clearGlyphs();
  size = newSize;
  // Both factors come from y, and y / 4 is an integer division made before the cast: y 18 gives
  // 4.0, not 4.5, and a y below 4 gives 0.
  size.sx = (double)(newSize.y / 4);
  size.sy = (double)(newSize.y / 4) * kMillimetreFactor / staffHeight;
  const int x = newSize.x;
  const int y = newSize.y;
  // The pen widths below are fractions of the step: x for upright strokes, y for lines lying flat.
  // Where a width is a sum, each term is truncated by itself, so with x 7 the heavy barline is 3 +
  // 1 = 4.
  stemWidth = atLeast1(x / 4);
  staffLineWidth = atLeast1(y / 5);
  ledgerLineWidth = atLeast1(2 * y / 5);
  barlineWidth = atLeast1(x / 2);
  heavyBarlineWidth = atLeast1(x / 2 + x / 4);
  thickBarlineWidth = atLeast1(x + x / 8);
  barlineGap = atLeast1(x / 2 + x / 8);
  frameLineWidth = atLeast1(y / 4);
  printLineWidth1 = atLeast1(y / 6);
  printLineWidth2 = atLeast1(y / 8);
  symbolLinePen1.set(atLeast1(x / 3), atLeast1(y / 3));
  symbolLinePen2.set(atLeast1(x / 4), atLeast1(y / 4));
  octaveLinePen.set(atLeast1(x / 4), atLeast1(y / 4));
  symbolLinePen3.set(atLeast1(x / 4), atLeast1(y / 4));
  rendererLinePen.set(atLeast1(x / 4), atLeast1(y / 4));
  // Unlike the pens above, this one has no floor, so a step below 5 gives 0. The same holds for
  // most of the distances that follow.
  hairpinPen.set(x / 5, y / 5);
  repeatDotOffset = x;
  printValue1 = x / 2;
  printValue2 = x / 4;
  // Multiplied before dividing, to lose less to truncation: x 7 gives 5.
  headGap = 3 * x / 4;
  printValue4 = x / 2;
  printValue5 = 8 * x;
  printValue6 = x;
  layoutValue1 = x;
  layoutValue2 = 2 * x;
  layoutValue3 = 0;
  layoutValue4 = 0;
  // layoutValue5..7, the rehearsal fonts, their box height and layoutValue8
  // keep what they had: the print engraver and the rehearsal measuring own
  // them.
  chevronStroke = atLeast1(y / 3);
  chevronArm = 2 * y;
  octaveDash.set(x / 2, y / 2);
  textGap1 = y / 2;
  textGap2 = y;
  textGap3 = x / 2;
  textGap4 = atLeast1(y / 16);
  // Both take the finished size, sx and sy included, and so come after its assignment.
  updateMultiRest(size);
  updateKeySig(size);
  return true;
}

// The order of this array is a contract: load pairs entry i with path i of the font set and with
// error code i, and the catalogue entries select their family by the same number. An index out of
// range gives null, which makeGlyph turns into an empty glyph.
qoVectData* qocDrawFontVect::family(int n) {
  qoVectData* families[] = {&music, &roman, &italic, &sans, &sig, &tempo, &drawing};
  return n >= 0 && n < 7 ? families[n] : nullptr;
}

// Creates the slot's outline on first request. Null means no table yet, a code out of range or no
// memory; the slot stays null in that last case, so a later call tries again.
qoOutline* qocDrawFontVect::outlineOf(int code) {
  if (!m_outlines || code < 0 || code >= kCodes) return nullptr;
  if (!m_outlines[code]) m_outlines[code] = new (std::nothrow) qoOutline();
  return m_outlines[code];
}

bool qocDrawFontVect::buildGlyph(qoGlyphMetrics* glyph) {
  if (!glyph) return false;
  qoOutline* outline = loaded() ? outlineOf(glyph->glyphIndex) : nullptr;
  // Before load, or a code beyond the table: an empty record.
  if (!outline) return false;
  // A copy of the member under another name, needed because the local size declared below hides
  // the member for the rest of the method.
  const qocScaledSize full = size;
  // The reduced steps are truncated to whole pixels: a full x of 10 gives 5 and 7. The half size
  // keeps the full sx, while the three-quarter size scales it.
  const qocScaledSize half(full.x / 2, full.y / 2, full.sx, 1.0);
  const qocScaledSize threeQuarter(3 * full.x / 4, 3 * full.y / 4, full.sx * 3.0 / 4.0, 1.0);
  const qocGlyphCatalogue::Entry e = qocGlyphCatalogue::entry(glyph->glyphIndex);
  const qocScaledSize& size =
      e.size == qocGlyphCatalogue::kHalf
          ? half
          : (e.size == qocGlyphCatalogue::kThreeQuarter ? threeQuarter : full);
  switch (e.make) {
    case qocGlyphCatalogue::kGlyph:
      return makeGlyph(glyph, outline, size, family(e.family), e.index);
    case qocGlyphCatalogue::kText:
      return makeText(glyph, outline, size, family(e.family), e.text1);
    case qocGlyphCatalogue::kTwoTexts:
      return makeTwoTexts(glyph, outline, size, e.text1, e.text2);
    case qocGlyphCatalogue::kVoltaNumber:
      return makeVoltaNumber(glyph, outline, size, e.character);
    case qocGlyphCatalogue::kFramed:
      return makeFramedGlyph(glyph, outline, size, e.character);
    // An unknown kind of entry is treated like a placeholder, so the glyph still gets a defined
    // shape.
    case qocGlyphCatalogue::kPlaceholder:
    default:
      return makePlaceholder(glyph, outline, size);
  }
}

// The record's sizes, box and centre from one family glyph at a size.
static void measureGlyph(qoGlyphMetrics* glyph, const qoVectFont* g, const qocScaledSize& size) {
  g->pixelSize(size.x, size.y, &glyph->mapWidth, &glyph->mapHeight);
  g->pixelBox(size.x, size.y, &glyph->boxLeft, &glyph->boxTop, &glyph->boxWidth,
              &glyph->boxHeight, &glyph->centreX, &glyph->centreY);
}

// Clears the outline first, so that a failure leaves no shape from an earlier size behind.
bool qocDrawFontVect::makeGlyph(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                                qoVectData* family, int index) {
  outline->clear();
  qoVectFont* g = family ? family->glyph(index) : nullptr;
  // A family without the index gives an empty glyph that draws nothing.
  if (!g) return false;
  measureGlyph(glyph, g, size);
  // Anchors are stored in steps and kept in pixels relative to the glyph's centre, so measureGlyph
  // must have set the centre before. The product is truncated before the subtraction: step 10,
  // anchor 1.25 and centre 5 give 12 - 5 = 7.
  glyph->anchor1.set(trunc32(size.x * g->anchor1.x) - glyph->centreX,
                     trunc32(size.y * g->anchor1.y) - glyph->centreY);
  glyph->anchor2.set(trunc32(size.x * g->anchor2.x) - glyph->centreX,
                     trunc32(size.y * g->anchor2.y) - glyph->centreY);
  glyph->computeExtents();
  return g->buildOutline(*outline, size.x, size.y, 8);
}

bool qocDrawFontVect::makePlaceholder(qoGlyphMetrics* glyph, qoOutline* outline,
                                      qocScaledSize size) {
  return makeGlyph(glyph, outline, size, &music, 0);
}

// The frame alone decides the record's sizes, box and anchors; the inner character is added to the
// outline without changing them. If either glyph is missing the outline stays empty and the record
// is not touched.
bool qocDrawFontVect::makeFramedGlyph(qoGlyphMetrics* glyph, qoOutline* outline,
                                      qocScaledSize size, int character) {
  outline->clear();
  qoVectFont* frame = sig.glyph(1);
  // Character codes map to places in the family by subtracting 37, so '1', code 49, is glyph 12.
  // The letter n lies outside that row and has its own place, 2.
  qoVectFont* inner = sig.glyph(character == 'n' ? 2 : character - 37);
  if (!frame || !inner) return false;
  measureGlyph(glyph, frame, size);
  // The anchors move by an eighth of a step towards larger x and y. The shift is added before
  // truncation, so it can still count at steps where a whole-number eighth would be 0.
  glyph->anchor1.set(trunc32(size.x * frame->anchor1.x + size.x / 8.0) - glyph->centreX,
                     trunc32(size.y * frame->anchor1.y + size.y / 8.0) - glyph->centreY);
  glyph->anchor2.set(trunc32(size.x * frame->anchor2.x + size.x / 8.0) - glyph->centreX,
                     trunc32(size.y * frame->anchor2.y + size.y / 8.0) - glyph->centreY);
  glyph->computeExtents();
  frame->buildOutline(*outline, size.x, size.y, 8);
  int w = 0;
  int h = 0;
  inner->pixelSize(size.x, size.y, &w, &h);
  qoOutline inside;
  inner->buildOutline(inside, size.x, size.y, 8);
  // Centres the inner glyph's pixel size within the frame's box. Dividing by 2.0 keeps half
  // pixels: a width of 10 in a box of 15 is moved in by 2.5.
  return outline->appendMoved(glyph->boxLeft + (glyph->boxWidth - w) / 2.0,
                              glyph->boxTop + (glyph->boxHeight - h) / 2.0, inside);
}

// A character followed by a full stop, as two runs because each needs its own first code. 'n' is
// 110 and 110 - 108 gives glyph 2, the same place makeFramedGlyph uses; '.' is 46 and 46 - 36
// gives glyph 10.
bool qocDrawFontVect::makeVoltaNumber(qoGlyphMetrics* glyph, qoOutline* outline,
                                      qocScaledSize size, int character) {
  char text[2] = {(char)character, 0};
  qocTextRun runs[2] = {qocTextRun(&sig, text, character == 'n' ? 108 : 37),
                        qocTextRun(&sig, ".", 36)};
  return buildRuns(glyph, outline, size, runs, 2);
}

bool qocDrawFontVect::makeTwoTexts(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                                   qoStr text1, qoStr text2) {
  qocTextRun runs[2] = {qocTextRun(&italic, text1), qocTextRun(&italic, text2)};
  // The second text hangs from the top of the common box, while the first keeps the default
  // alignment of a run.
  runs[1].align = qocTextRun::kAlignTop;
  return buildRuns(glyph, outline, size, runs, 2);
}

bool qocDrawFontVect::makeText(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                               qoVectData* family, qoStr text) {
  qocTextRun run(family, text);
  return buildRuns(glyph, outline, size, &run, 1);
}

// Starts from an empty state, so it can be called again with another set. The first family that
// fails ends the loading with its own error code, and m_loaded stays false even though earlier
// families have been read.
bool qocDrawFontVect::load(const qocNotationFontSet& set) {
  release();
  resize(kCodes);
  // The trailing parentheses zero the table. outlineOf and release both rely on null marking an
  // unused slot.
  m_outlines = new (std::nothrow) qoOutline*[kCodes]();
  if (!m_outlines) {
    traceLog("E:%s:%d\n", kVectTag, 50);
    return false;
  }
  static const int kErrors[7] = {52, 55, 58, 61, 64, 67, 70};
  for (int i = 0; i < 7; ++i) {
    if (!family(i)->load(set.path(i))) {
      traceLog("E:%s:%d\n", kVectTag, kErrors[i]);
      return false;
    }
  }
  m_loaded = true;
  return true;
}

// Works out how many whole wave glyphs fit along a line and the margin left at each end. The
// period is the distance between the glyph's two anchors, in unrounded pixels. A length of 100 and
// a period of 30 give count 3 and margin 5; a line shorter than one period gives count 0 and half
// its length as margin. Without glyph 59 it answers false and sets nothing.
bool qocDrawFontVect::waveMetrics(qoDPoint& anchor1, qoDPoint& anchor2, int& count,
                                  double& length, double& period, double& margin, double x1,
                                  double y1, double x2, double y2) {
  qoVectFont* g = music.glyph(59);
  if (!g) return false;
  anchor1 = qoDPoint(size.x * g->anchor1.x, size.y * g->anchor1.y);
  anchor2 = qoDPoint(size.x * g->anchor2.x, size.y * g->anchor2.y);
  length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  period = std::sqrt((anchor2.x - anchor1.x) * (anchor2.x - anchor1.x) +
                     (anchor2.y - anchor1.y) * (anchor2.y - anchor1.y));
  // Anchors on one point (or a size of 0) give no whole period to divide by.
  count = period > 0.0 ? trunc32(length / period) : 0;
  margin = (length - count * period) / 2.0;
  return true;
}

// Calls visit(glyph, pen) for every drawn character of the runs in order,
// advancing the pen as measureRuns and buildRuns both must.
template <typename Visit>
static void walkRuns(const qocScaledSize& size, const qocTextRun* runs, int count, Visit visit) {
  // The pen is not reset between runs, so each run continues to the right of the one before.
  int pen = 0;
  for (int r = 0; r < count; ++r) {
    const qocTextRun& run = runs[r];
    const char* text = run.text.text();
    for (int i = 0; text && text[i]; ++i) {
      // Through a signed char, bytes above 127 would turn negative and select a wrong glyph index.
      const int c = (unsigned char)text[i];
      if (c == ' ') {
        // A space moves the pen by one step and is not visited, so a space at the end of a text
        // adds nothing to the measured width.
        pen += size.x;
        continue;
      }
      const qoVectFont* g = run.family ? run.family->glyph(c - run.first) : nullptr;
      // A character the family lacks takes up no room at all.
      if (!g) continue;
      int l = 0, t = 0, w = 0, h = 0, cx = 0, cy = 0;
      g->pixelBox(size.x, size.y, &l, &t, &w, &h, &cx, &cy);
      visit(run, g, pen, l, t, w, h);
      // The advance is the box width plus a quarter step of air: with step 16 and width 10 the
      // next character starts 14 further on.
      pen += size.x / 4 + w;
    }
  }
}

// Keeps two rectangles: the ink, covering the glyphs' full pixel sizes, becomes the map, and the
// cells, covering their boxes, become the box used for alignment. All limits start at 0, so runs
// without a drawable character give a map and a box of 1 by 1.
bool qocDrawFontVect::measureRuns(qoGlyphMetrics* glyph, qocScaledSize size,
                                  const qocTextRun* runs, int count) {
  int inkMinX = 0, inkMinY = 0, inkMaxX = 0, inkMaxY = 0;
  int cellMinX = 0, cellMinY = 0, cellMaxX = 0, cellMaxY = 0;
  walkRuns(size, runs, count,
           [&](const qocTextRun&, const qoVectFont* g, int pen, int l, int t, int w, int h) {
             int pw = 0, ph = 0;
             g->pixelSize(size.x, size.y, &pw, &ph);
             // The glyph's box starts at the pen, so its ink starts l further left. For a single
             // glyph with l 2, w 10 and pixel width 14, the ink runs from -2 to 11, giving
             // mapWidth 14, boxLeft 2 and boxWidth 10.
             inkMinX = lowest(inkMinX, pen - l);
             inkMinY = lowest(inkMinY, -t);
             inkMaxX = highest(inkMaxX, pen - l + pw - 1);
             inkMaxY = highest(inkMaxY, -t + ph - 1);
             cellMinX = lowest(cellMinX, pen);
             cellMaxX = highest(cellMaxX, pen + w - 1);
             cellMaxY = highest(cellMaxY, h - 1);
           });
  glyph->mapWidth = inkMaxX - inkMinX + 1;
  glyph->mapHeight = inkMaxY - inkMinY + 1;
  glyph->boxLeft = -inkMinX;
  glyph->boxTop = -inkMinY;
  glyph->boxWidth = cellMaxX - cellMinX + 1;
  glyph->boxHeight = cellMaxY - cellMinY + 1;
  glyph->centreX = glyph->boxLeft + glyph->boxWidth / 2;
  glyph->centreY = glyph->boxTop + glyph->boxHeight / 2;
  glyph->anchor1.set(0, 0);
  glyph->anchor2.set(0, 0);
  glyph->computeExtents();
  return true;
}

// Measures first and then places, since the position of each character depends on the box of the
// whole text. Both walks must get the same size and runs, or the outline would not fit the record.
bool qocDrawFontVect::buildRuns(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                                const qocTextRun* runs, int count) {
  outline->clear();
  measureRuns(glyph, size, runs, count);
  // Adding these margins shifts the text so that its leftmost and topmost ink does not fall below
  // 0.
  const int left = glyph->boxLeft;
  const int top = glyph->boxTop;
  const int cellHeight = glyph->boxHeight;
  qoOutline piece;
  walkRuns(size, runs, count,
           [&](const qocTextRun& run, const qoVectFont* g, int pen, int l, int t, int, int h) {
             const int x = left + pen;
             if (run.align == qocTextRun::kAlignTop) {
               const_cast<qoVectFont*>(g)->buildOutline(piece, size.x, size.y, 8);
               outline->appendMoved(x - l, top - t, piece);
             } else if (run.align == qocTextRun::kAlignBottom) {
               const_cast<qoVectFont*>(g)->buildOutline(piece, size.x, size.y, 8);
               // Sets the bottom of the character's box on the bottom of the common box: with a
               // cell height of 12 and h 8 the box starts 4 rows down.
               outline->appendMoved(x - l, top + cellHeight - t - h, piece);
             }
           });
  return true;
}

// The alignment moves shared by drawGlyph and drawRuns.
static void alignPoint(int& x, int& y, const qoGlyphMetrics& g, int hAlign, int vAlign) {
  // The callers draw with the record's centre on (x, y), so each move is half a box. For a text 9
  // wide, alignment 1 adds 4 and puts the left edge on x, while 2 subtracts 5 and lets the box end
  // just before x. The vertical values 5 and 6 do the same for top and bottom; other values leave
  // the text centred.
  if (hAlign == 1) x += g.boxWidth / 2;
  if (hAlign == 2) x -= g.boxWidth - g.boxWidth / 2;
  if (vAlign == 5) y += g.boxHeight / 2;
  if (vAlign == 6) y -= g.boxHeight - g.boxHeight / 2;
}

bool qocDrawFontVect::drawGlyph(qoDraw* target, int x, int y, qoGlyphMetrics* glyph, int colour,
                                int hAlign, int vAlign, int scalePercent) {
  if (!target || !glyph || !loaded()) return false;
  if (glyph->glyphIndex < 0 || glyph->glyphIndex >= kCodes) return false;
  // Reads the slot directly instead of through outlineOf, so drawing does not create an empty
  // outline. A code whose glyph has not been built yet answers false.
  qoOutline* outline = m_outlines[glyph->glyphIndex];
  if (!outline) return false;
  alignPoint(x, y, *glyph, hAlign, vAlign);
  // Zero means the size the glyph was built at. Otherwise the centre offset is scaled with the
  // outline, so the centre stays on the point: at 50 percent a centreX of 9 moves x by 4.
  if (scalePercent != 0) {
    const double s = scalePercent / 100.0;
    x -= trunc32(glyph->centreX * s);
    y -= trunc32(glyph->centreY * s);
    return target->fillOutlineScaled(x, y, outline, s, (COLORREF)colour);
  }
  x -= glyph->centreX;
  y -= glyph->centreY;
  return target->fillOutline(x, y, outline, (COLORREF)colour);
}

bool qocDrawFontVect::drawText(qoDraw* target, int x, int y, qocScaledSize size,
                               qoVectData* family, qoStr text, int colour, int hAlign,
                               int vAlign) {
  qocTextRun run(family, text);
  return drawRuns(target, x, y, size, &run, 1, colour, hAlign, vAlign);
}

// Builds the text anew on each call in a local record and outline, leaving the glyph table alone.
// The size is therefore free to differ from the one set by setSize.
bool qocDrawFontVect::drawRuns(qoDraw* target, int x, int y, qocScaledSize size,
                               const qocTextRun* runs, int count, int colour, int hAlign,
                               int vAlign) {
  if (!target || !loaded()) return false;
  qoGlyphMetrics record;
  qoOutline outline;
  buildRuns(&record, &outline, size, runs, count);
  alignPoint(x, y, record, hAlign, vAlign);
  return target->fillOutline(x - record.centreX, y - record.centreY, &outline, (COLORREF)colour);
}

// Traces a filled arch as one closed band between two cubic curves that share their end points.
// Kind 5 bends towards smaller y, and every other kind towards larger y.
bool qocDrawFontVect::traceCurve(qocCurveTrace& out, int width, int height, int kind, int steps) {
  out.clear();
  // Sizes out of range are raised instead of refused, so the arithmetic below has at least one
  // column, a height of 0 or more and one segment.
  if (width < 1) width = 1;
  if (height < 0) height = 0;
  if (steps < 1) steps = 1;
  const int thick = unitHeight() / 2 > 0 ? unitHeight() / 2 : 1;
  const int full = height + thick;
  const bool up = kind == 5;
  // A cubic arch reaches three quarters of its inner controls' offset.
  const int endY = up ? full : 0;
  // Adding 2 rounds the third up, so truncation does not make the arch fall short. A full of 12
  // gives 50 / 3 = 16, and three quarters of that is 12 again.
  const int outer = up ? -(full * 4 + 2) / 3 : (full * 4 + 2) / 3;
  // The inner curve reaches height and the outer one height + thick, so the band is thick in the
  // middle and tapers to nothing at the ends.
  const int inner = up ? -(height * 4 + 2) / 3 : (height * 4 + 2) / 3;
  const int right = width - 1;
  const qoPoint outerCurve[4] = {qoPoint(0, endY), qoPoint(right / 3, endY + outer),
                                 qoPoint(right - right / 3, endY + outer), qoPoint(right, endY)};
  const qoPoint innerCurve[4] = {qoPoint(0, endY), qoPoint(right / 3, endY + inner),
                                 qoPoint(right - right / 3, endY + inner), qoPoint(right, endY)};
  qoPtrList<qoPoint> points;
  // Both edges share one block, which flattenCurve fills as a plain array. With steps 4 it holds
  // 10 points, the second edge starting at index 5.
  if (!points.setCount(2 * (steps + 1))) {
    traceLog("E:%s:%d\n", "qocDrawFontVect", 80);
    return false;
  }
  // The upper edge runs left to right, the lower edge back.
  const qoPoint* upper = up ? outerCurve : innerCurve;
  const qoPoint* lower = up ? innerCurve : outerCurve;
  flattenCurve(upper, steps, points.at(0));
  qoPoint* back = points.at(steps + 1);
  flattenCurve(lower, steps, back);
  // flattenCurve yields left to right, so the second edge is reversed in place to begin at the
  // right end, where the first one stops. Without this the outline would cross itself.
  for (int i = 0, j = steps; i < j; ++i, --j) {
    const qoPoint t = back[i];
    back[i] = back[j];
    back[j] = t;
  }
  out.boxLeft = 0;
  out.boxTop = 0;
  // The box height and the origin are the same for both directions of bend, since the arch fills
  // rows 0 to full either way.
  out.boxBottom = full;
  out.originX = 0;
  out.originY = full;
  return out.addPolyline(points.at(0), 2 * (steps + 1));
}

bool qocDrawFontVect::setPageImage(qoDraw* image, const qoFontSpec& rehearsalText,
                                   const qoFontSpec& rehearsalFigure) {
  // The pointer is kept, not just used during this call: textWidth and measureSampleTexts draw on
  // it later, so the image has to outlive its use here or be replaced.
  pageImage = image;
  rehearsalFont1.copyFrom(&rehearsalText);
  rehearsalFont2.copyFrom(&rehearsalFigure);
  return true;
}

bool qocDrawFontVect::measureSampleTexts() {
  // Zeroed before the check, so that a missing image or lyric font leaves widths of 0 instead of
  // those of an earlier page. Both must be set beforehand for real values.
  openParenWidth = closeParenWidth = 0;
  if (!pageImage || !lyricTextFont) return true;
  openParenWidth = textWidth(*lyricTextFont, lyricTextScale, qoStr(openParenText));
  closeParenWidth = textWidth(*lyricTextFont, lyricTextScale, qoStr(closeParenText));
  return true;
}

int qocDrawFontVect::minNoteDistance() {
  if (!loaded()) return 0;
  // Glyph 60: the black head of quarters and shorter notes.
  qoGlyphMetrics* head = glyph(60);
  // This is the full pixel width of the head at the current step, so it has to be asked for again
  // after setSize.
  return head ? head->mapWidth : 0;
}

int qocDrawFontVect::textWidth(const qoFontSpec& spec, double scale, qoStr text) {
  if (!pageImage) return 0;
  pageImage->setFontScaled(spec, scale);
  const int width = pageImage->textSize(text).width;
  // The font is selected for this one measurement and released again, so the page image is not
  // left holding it. The width must be read before this call.
  pageImage->releaseFont();
  return width;
}
