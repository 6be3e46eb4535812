/*
 * Works out where the lyric slurs and extender lines of one verse begin and end, and draws them
 * together with the syllables and hyphens. An x is built from the caller's origin, the bar's
 * start, the column's x and the placement's own point. The resolve methods fill the layouts and
 * set the points, so they have to run before slurs and extenders are drawn. Syllables are borrowed
 * pointers, while slurs and extenders are owned and hold their own placements. Syllables must be
 * sorted before drawing, since each hyphen is carried from one syllable to the next in the same
 * lane.
 */
#include "qocLayoutLyricLine.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoDraw.h"
#include "qoFontDesc.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocCurveTrace.h"
#include "qocDrawFontVect.h"
#include "qocHyphenSpan.h"
#include "qocLayoutColumn.h"
#include "qocLayoutSyllable.h"

static const char* const kLyricLineTag = "qocLayoutLyricLine";

namespace {

const int kHyphensOwed = 2;
const int kDashed = 2;
const int kSlurCurve = 6;  // the curve that bulges down
const int kSlurSteps = 8;
const int kBarLineEnd = 15;  // "NOTE.e"
const int kBoldWeight = 700;

bool isFixed(const qocItemPlacement& p) {
  return p.extra != 0;
}

// The anchor's x on the line (bar x + column x); false when the anchor is
// not valid: no column, or a bar the list lacks.
bool anchorX(const qoPtrList<qocBarLayout*>& bars, const qocItemPlacement& p, int& x) {
  if (!p.column || p.barIndex < 0 || p.barIndex >= bars.count()) return false;
  x = bars.get(p.barIndex)->startX + p.column->x;
  return true;
}

int textWidth(qoDraw* target, const char* text) {
  // A missing target or text measures 0, so an unset parenthesis text shifts nothing.
  return target && text ? target->textSize(qoStr(text)).width : 0;
}

bool fillLayouts(qocItemPlacement& start, qocItemPlacement& end, qocDrawFontVect& font) {
  qocItem* startItem = start.item;
  if (!startItem) return false;
  startItem->fillPrintLayout(start.layout, 0, &font);
  // Without an end item the start item fills both layouts, so both ends can be measured on the
  // same syllable.
  qocItem* endItem = end.item ? end.item : startItem;
  endItem->fillPrintLayout(end.layout, 0, &font);
  return true;
}

int edgeAt(const qocPositionLayout& layout, int index) {
  // An index outside the edges yields 0, which puts the point on the anchor itself.
  if (index < 0 || index >= layout.edgeCount) return 0;
  return layout.edges[index];
}

}  // namespace

const qocLayoutSyllable* qocSyllableOf(const qocItemPlacement& placement) {
  // The cast gives null for a missing item as well as for an item of another type, so callers need
  // only one test.
  return dynamic_cast<const qocLayoutSyllable*>(placement.item);
}

// Slurs ---------------------------------------------------------------

qocLayoutLyricSlur::qocLayoutLyricSlur() : kind(0) {}

qocLayoutLyricSlur::~qocLayoutLyricSlur() {}

bool qocLayoutLyricSlur::copyFrom(const qocLayoutLyricSlur& other) {
  kind = other.kind;
  startPlacement.copyFrom(other.startPlacement);
  return endPlacement.copyFrom(other.endPlacement);
}

qocLayoutLyricSlur* qocLayoutLyricSlur::clone() const {
  qocLayoutLyricSlur* copy = new (std::nothrow) qocLayoutLyricSlur;
  if (!copy) {
    // The last number tells this file's allocation failures apart: 1 and 2 are the clones, 3 a new
    // slur and 4 a new extender.
    traceLog("E:%s:%d\n", kLyricLineTag, 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocLayoutLyricSlur::resolve(qocDrawFontVect& font) {
  // Must come first, as the edges read below belong to the layouts it fills.
  if (!fillLayouts(startPlacement, endPlacement, font)) return false;
  const qocLayoutSyllable* syllable = qocSyllableOf(startPlacement);
  // An item that is not a syllable uses edge 0 for both ends. With edges 0, 5 and 11, a start
  // index of 0 and an end index of 2 give the points 0 and 11.
  const int first = syllable ? syllable->entry.startIndex : 0;
  const int second = syllable ? syllable->entry.endIndex : 0;
  startPlacement.point.x = isFixed(startPlacement) ? 0 : edgeAt(startPlacement.layout, first);
  endPlacement.point.x = isFixed(endPlacement) ? 0 : edgeAt(endPlacement.layout, second);
  return true;
}

int qocLayoutLyricSlur::lane() const {
  return startPlacement.item ? startPlacement.item->placementGroup() : 0;
}

// Extenders -----------------------------------------------------------

qocLayoutLyricExtender::qocLayoutLyricExtender() : value1(0), value2(0) {}

qocLayoutLyricExtender::~qocLayoutLyricExtender() {}

bool qocLayoutLyricExtender::copyFrom(const qocLayoutLyricExtender& other) {
  value1 = other.value1;
  value2 = other.value2;
  startPlacement.copyFrom(other.startPlacement);
  return endPlacement.copyFrom(other.endPlacement);
}

qocLayoutLyricExtender* qocLayoutLyricExtender::clone() const {
  qocLayoutLyricExtender* copy = new (std::nothrow) qocLayoutLyricExtender;
  if (!copy) {
    traceLog("E:%s:%d\n", kLyricLineTag, 2);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocLayoutLyricExtender::resolve(qocDrawFontVect& font) {
  if (!fillLayouts(startPlacement, endPlacement, font)) return false;
  // startGap reads the start layout's right extent, so this has to follow fillLayouts. A fixed
  // start keeps the x it has.
  if (!isFixed(startPlacement)) startPlacement.point.x = startGap(font);
  return resolveEnd(font);
}

bool qocLayoutLyricExtender::resolveEnd(qocDrawFontVect& font) {
  if (!startPlacement.item) return false;
  if (isFixed(endPlacement)) {
    endPlacement.point.x = 0;
    return true;
  }
  const qocPositionLayout& end = endPlacement.layout;
  switch (endMode()) {
    case 1:
      endPlacement.point.x = -end.right;
      if (endPlacement.column && endPlacement.column->kind == kBarLineEnd)
        endPlacement.point.x -= font.size.x;
      break;
    case 2: endPlacement.point.x = end.left; break;
    default: endPlacement.point.x = end.left + font.extenderEndGap; break;
  }
  return true;
}

int qocLayoutLyricExtender::startGap(qocDrawFontVect& font) const {
  // With a right extent of 20, an extender gap of 4 and a text gap of 3, the line starts 27 past
  // the anchor. A closing parenthesis 6 wide makes that 33.
  int gap = startPlacement.layout.right + font.extenderGap + font.textGap();
  const qocLayoutSyllable* syllable = qocSyllableOf(startPlacement);
  if (syllable && syllable->closesParen) gap += font.closeParenWidth;
  return gap;
}

int qocLayoutLyricExtender::lane() const {
  return startPlacement.item ? startPlacement.item->placementGroup() : 0;
}

int qocLayoutLyricExtender::lineStyle() const {
  const qocLayoutSyllable* syllable = qocSyllableOf(startPlacement);
  return syllable ? syllable->lineStyle() : 1;
}

int qocLayoutLyricExtender::endMode() const {
  const qocLayoutSyllable* syllable = qocSyllableOf(startPlacement);
  return syllable ? syllable->endMode() : 3;
}

int qocLayoutLyricExtender::startLimit(qocDrawFontVect&) const {
  return startPlacement.layout.right;
}

int qocLayoutLyricExtender::endLimit(qocDrawFontVect& font) const {
  return -endPlacement.leftLimit(font);
}

// The line ------------------------------------------------------------

qocLayoutLyricLine::qocLayoutLyricLine(int key)
    : key(key), ascent(0), descent(0), baseline(0), top(0), bottom(0) {}

// The syllables are left alone, because the line only borrows them.
qocLayoutLyricLine::~qocLayoutLyricLine() {
  clearSlurs();
  clearExtenders();
}

bool qocLayoutLyricLine::forgetSyllables() {
  syllables.clear();
  return true;
}

bool qocLayoutLyricLine::addSyllable(qocItemPlacement* placement) {
  if (!placement) return false;
  // Only the pointer is kept. The placement must stay alive until forgetSyllables drops it.
  syllables.append(placement);
  return true;
}

bool qocLayoutLyricLine::sortSyllables() {
  std::vector<qocItemPlacement*> sorted;
  for (int i = 0; i < syllables.count(); ++i) sorted.push_back(syllables.get(i));
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const qocItemPlacement* a, const qocItemPlacement* b) {
                     // The bar decides first because a column's x counts from its own bar: x 40 in
                     // bar 3 comes before x 10 in bar 4.
                     if (a->barIndex != b->barIndex) return a->barIndex < b->barIndex;
                     // A placement without a column sorts as if at x 0. It stays in the list, but
                     // drawSyllables skips it.
                     const int ax = a->column ? a->column->x : 0;
                     const int bx = b->column ? b->column->x : 0;
                     return ax < bx;
                   });
  for (int i = 0; i < syllables.count(); ++i) *syllables.at(i) = sorted[i];
  return true;
}

bool qocLayoutLyricLine::clearSlurs() {
  for (int i = 0; i < slurs.count(); ++i) delete slurs.get(i);
  slurs.clear();
  return true;
}

qocLayoutLyricSlur* qocLayoutLyricLine::addSlur(const qocItemPlacement& placement) {
  // Passing the same object twice is what makes addSlurBetween set kind 0.
  return addSlurBetween(placement, placement) ? slurs.last() : nullptr;
}

qocLayoutLyricSlur* qocLayoutLyricLine::addSlurBetween(const qocItemPlacement& start,
                                                       const qocItemPlacement& end) {
  qocLayoutLyricSlur* slur = new (std::nothrow) qocLayoutLyricSlur;
  if (!slur) {
    traceLog("E:%s:%d\n", kLyricLineTag, 3);
    return nullptr;
  }
  // Compares addresses, not contents, so two separate placements with equal values still give kind
  // 1.
  slur->kind = &start == &end ? 0 : 1;
  slur->startPlacement.copyFrom(start);
  slur->endPlacement.copyFrom(end);
  slurs.append(slur);
  return slur;
}

bool qocLayoutLyricLine::clearExtenders() {
  for (int i = 0; i < extenders.count(); ++i) delete extenders.get(i);
  extenders.clear();
  return true;
}

qocLayoutLyricExtender* qocLayoutLyricLine::addExtender(const qocItemPlacement& start,
                                                        const qocItemPlacement& end) {
  qocLayoutLyricExtender* extender = new (std::nothrow) qocLayoutLyricExtender;
  if (!extender) {
    traceLog("E:%s:%d\n", kLyricLineTag, 4);
    return nullptr;
  }
  extender->startPlacement.copyFrom(start);
  extender->endPlacement.copyFrom(end);
  extenders.append(extender);
  return extender;
}

int qocLayoutLyricLine::hyphenOffset() const {
  // The minus applies before the division, so an ascent of 15 gives -7. Added to the baseline, it
  // lifts the hyphen to about half the ascent.
  return -ascent / 2;
}

bool qocLayoutLyricLine::raiseExtents(int newAscent, int newDescent) {
  // The extents only grow here. With ascent 12 and descent 4, a call with 10 and 6 leaves 12 and
  // 6.
  ascent = std::max(ascent, newAscent);
  descent = std::max(descent, newDescent);
  return true;
}

bool qocLayoutLyricLine::drawSyllables(qoDraw* target, const qoPtrList<qocBarLayout*>& bars,
                                       int x, int y, int width, int style, qocDrawFontVect& font,
                                       COLORREF colour) {
  if (!target) return false;
  // The lyrics font when the print service gave one, in the style asked
  // for; the target's own otherwise.
  bool lyricFont = false;
  if (font.lyricTextFont) {
    // The style goes into a local spec, so one call's bold or italic does not stay in the print
    // font.
    qoFontSpec styled(*font.lyricTextFont, 1.0);
    if (style & kBoldStyle) styled.weight = kBoldWeight;
    if (style & kItalicStyle) styled.italic = 1;
    lyricFont = target->setFontScaled(styled, font.lyricTextScale);
  }
  // One hyphen state per lane, living only for this call, so syllables of different lanes can
  // alternate in the list without disturbing each other's hyphens.
  qocHyphenSpan hyphens[kLaneCount];
  const qoStr dash(font.dashText);
  // Measured after the font is set, so that the widths match the text drawn with it.
  const int openWidth = textWidth(target, font.openParenText);
  const int closeWidth = textWidth(target, font.closeParenText);
  for (int i = 0; i < syllables.count(); ++i) {
    const qocItemPlacement& p = *syllables.get(i);
    int ax = 0;
    // A skipped syllable does not touch its lane's state, so a hyphen already owed runs on to the
    // next syllable that is drawn.
    if (!p.item || !anchorX(bars, p, ax)) continue;
    // A lane past the eight (a damaged file, more verses) has no hyphen
    // state: the syllable is not drawn, as on screen.
    const int lane = p.item->placementGroup();
    if (lane < 0 || lane >= kLaneCount) continue;
    const qocLayoutSyllable* syllable = qocSyllableOf(p);
    // With x 100, a bar at 200, a column at 30 and a point of 5, the anchor is 335. A left extent
    // of 10 then starts the text at 325.
    const int w = x + p.point.x + ax;
    const int base = y + p.point.y;
    const int left = w - p.layout.left;
    int right = w + p.layout.right;
    target->textOut(left, base - p.layout.top, p.layout.text, colour);
    const bool opens = syllable && syllable->opensParen;
    if (opens) target->textOut(left - openWidth, base - p.layout.top, qoStr(font.openParenText),
                               colour);
    // A syllable that defers its close gets no parenthesis here; drawExtenders can set one at the
    // end of its line.
    if (syllable && syllable->closesParen && !syllable->defersClose) {
      target->textOut(right, base - p.layout.top, qoStr(font.closeParenText), colour);
      // Moves the right edge past the parenthesis, so that a following hyphen starts after it.
      right += closeWidth;
    }
    qocHyphenSpan& hyphen = hyphens[lane];
    // Drawn before x and y are replaced below, while the span still holds the right edge and
    // height of the lane's previous syllable. It ends before this syllable's opening parenthesis,
    // if there is one.
    if (hyphen.state == kHyphensOwed) hyphen.draw(target, left - (opens ? openWidth : 0), dash,
                                                  colour);
    hyphen.x = right;
    hyphen.y = base + hyphenOffset();
    hyphen.take(p.item);
  }
  for (int lane = 0; lane < kLaneCount; ++lane)
    if (hyphens[lane].state == kHyphensOwed) hyphens[lane].draw(target, x + width, dash, colour);
  // Releases only a font that was set above.
  if (lyricFont) target->releaseFont();
  return true;
}

bool qocLayoutLyricLine::drawSlurs(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x,
                                   int y, qocDrawFontVect& font, COLORREF colour) {
  if (!target) return false;
  for (int i = 0; i < slurs.count(); ++i) {
    const qocLayoutLyricSlur& slur = *slurs.get(i);
    int sx = 0, ex = 0;
    // Both ends need a valid anchor. A slur with only one is left out and the others are still
    // drawn.
    if (!anchorX(bars, slur.startPlacement, sx) || !anchorX(bars, slur.endPlacement, ex))
      continue;
    const int x1 = x + slur.startPlacement.point.x + sx;
    const int x2 = x + slur.endPlacement.point.x + ex;
    // The height comes from the start syllable alone, so the curve stays level even if the end
    // placement has another y.
    const int top = y + slur.startPlacement.point.y + slur.startPlacement.layout.textBottom +
                    font.lyricSlurGap;
    qocCurveTrace curve;
    // The width and height are held to at least 1, so ends that coincide or lie in reverse order
    // still ask for a curve of valid size.
    if (!font.traceCurve(curve, std::max(1, x2 - x1), std::max(1, font.lyricSlurHeight),
                         kSlurCurve, kSlurSteps))
      continue;
    for (int l = 0; l < curve.polylineCount(); ++l) {
      // Joins neighbouring points: four points give three strokes, and a single point gives none.
      for (int k = 0; k + 1 < curve.pointCount(l); ++k) {
        const qoPoint a = curve.point(l, k), b = curve.point(l, k + 1);
        // Taking off the box's left puts that edge of the curve at x1, wherever the trace began.
        target->line(x1 + a.x - curve.boxLeft, top + a.y, x1 + b.x - curve.boxLeft, top + b.y,
                     colour);
      }
    }
  }
  return true;
}

bool qocLayoutLyricLine::drawExtenders(qoDraw* target, const qoPtrList<qocBarLayout*>& bars,
                                       int x, int y, qocDrawFontVect& font, COLORREF colour) {
  if (!target) return false;
  const int h = font.size.x;
  for (int i = 0; i < extenders.count(); ++i) {
    qocLayoutLyricExtender& e = *extenders.get(i);
    const qocItemPlacement& sp = e.startPlacement;
    const qocItemPlacement& ep = e.endPlacement;
    int sx = 0, ex = 0;
    if (!sp.item || !anchorX(bars, sp, sx) || !anchorX(bars, ep, ex)) continue;
    const int start = x + sp.point.x + sx;
    int end = x + ep.point.x + ex;
    // At the text's foot.
    const int lineY = y + sp.point.y + (sp.layout.textBottom - sp.layout.bottom);
    // The limits count from the bare anchors, without the placements' points. The start limit is
    // applied last and wins a conflict: with anchors at 100 and 130, a start limit of 20 and an
    // end limit of -15, the end is first cut to 115 and then set to 120.
    end = std::min(end, x + ex + e.endLimit(font));
    end = std::max(end, x + sx + e.startLimit(font));
    // The closing texts belong to an unfixed end only; a fixed one leaves the line at the limits
    // found above.
    if (!isFixed(ep)) {
      const qocLayoutSyllable* syllable = qocSyllableOf(sp);
      const bool paren = syllable && syllable->closesParen;
      if (paren) {
        // The texts are set from right to left, and end moves back by each width before the text
        // is drawn there. From 300, a parenthesis 6 wide goes at 294, a sub text 20 wide at 274,
        // and an end gap of 3 stops the line at 271.
        end -= textWidth(target, font.closeParenText);
        target->textOut(end, lineY - sp.layout.top, qoStr(font.closeParenText), colour);
      }
      if (sp.layout.subText.length() > 0) {
        // After a parenthesis the sub text sits directly against it, so the text gap is taken only
        // without one.
        if (!paren) end -= font.textGap();
        end -= target->textSize(sp.layout.subText).width;
        target->textOut(end, lineY - sp.layout.top, sp.layout.subText, colour);
        end -= font.extenderEndGap;
      }
    }
    const int pen = font.extenderWidth;
    // The dash lengths follow the font's unit: an h of 3 gives 12 and 6.
    if (e.lineStyle() == kDashed) {
      // From the end back: the dash pattern is anchored at the end.
      if (pen > 1)
        target->dashedBandLine(end, lineY, start, lineY, colour, pen / 2, 4 * h, 2 * h);
      else
        target->dashedLine(end, lineY, start, lineY, colour, 4 * h, 2 * h);
    } else if (pen > 1) {
      // The band calls get half the pen, rounded down, so a pen of 5 passes 2. A pen of 1 or less
      // would pass 0 and takes the plain line instead.
      target->bandLine(start, lineY, end, lineY, colour, pen / 2);
    } else {
      target->line(start, lineY, end, lineY, colour);
    }
  }
  return true;
}
