// The score's layout: one horizontal strip of bars cut into page records at
// section heads, a band for every shown part stacked under the title area,
// the brackets beside them and a chip per part. X is the font's pixels per
// position unit, Y its pixels per staff step; every result is in pixels.
#include "qocScore.h"

#include <new>

#include "qoBitmap.h"
#include "qoFontDesc.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocBracket.h"
#include "qocDrawFontBase.h"
#include "qocLyricSurface.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocPartChipSource.h"
#include "qocScoreEditor.h"
#include "qocScorePosition.h"
#include "qocScoreRange.h"
#include "qocScoreView.h"

// Height of one lyric line in the band, whatever the font.
static const int kLyricLineHeight = 27;
// The part chip picture's size while the application has none to give.
static const int kNeutralChipWidth = 16;
static const int kNeutralChipHeight = 32;

// The band of one shown part from y on; the formulas of the layout block
// (qocPart.h).
static void layoutPartBand(qocPart* part, int y, int unitY) {
  part->ledgerSpaceAbove = (part->ledgerAbove * 2 + 1) * unitY;
  part->ledgerSpaceBelow = (part->ledgerBelow * 2 + 1) * unitY;
  part->staffSpaceAbove = part->extentAbove * 2 * unitY;
  part->staffSpaceBelow = part->extentBelow * 2 * unitY;
  part->lyricHeight = part->showLyrics ? part->lyricLines * kLyricLineHeight : 0;
  part->totalHeight = part->ledgerSpaceAbove + part->staffSpaceAbove + part->staffSpaceBelow +
                      part->ledgerSpaceBelow + 2 * unitY + part->lyricHeight;
  part->middleOffset = unitY + part->ledgerSpaceAbove + part->staffSpaceAbove;
  part->topLineOffset = part->middleOffset - part->staffSpaceAbove;
  part->bottomLineOffset = part->middleOffset + part->staffSpaceBelow;
  part->lyricOffset = part->bottomLineOffset + part->ledgerSpaceBelow + unitY;
  part->pageTop = y;
  part->pageLast = y + part->totalHeight - 1;
  part->staffTopA = y + part->middleOffset;
  part->marginTopA = part->staffTopA - part->staffSpaceAbove - part->ledgerSpaceAbove;
  part->belowStaffA = part->staffTopA + part->staffSpaceBelow + part->ledgerSpaceBelow;
  part->lyricTop = y + part->lyricOffset;
  part->topLineA = y + part->topLineOffset;
  part->bottomLineA = y + part->bottomLineOffset;
}

// Conductor items (tempo, rehearsal marks, repeats) are drawn against the
// first staff: the conductor part takes its vertical values, with no band
// of its own. Without a staff shown it stands at the parts top.
static void placeConductor(qocPart* conductor, const qocPart* firstStaff, int partsTop) {
  conductor->totalHeight = 0;
  conductor->lyricOffset = 0;
  if (!firstStaff) {
    conductor->middleOffset = conductor->topLineOffset = conductor->bottomLineOffset = 0;
    conductor->pageTop = conductor->pageLast = conductor->staffTopA = partsTop;
    conductor->topLineA = conductor->bottomLineA = partsTop;
    return;
  }
  conductor->middleOffset = firstStaff->middleOffset;
  conductor->topLineOffset = firstStaff->topLineOffset;
  conductor->bottomLineOffset = firstStaff->bottomLineOffset;
  conductor->pageTop = firstStaff->pageTop;
  conductor->pageLast = firstStaff->pageLast;
  conductor->staffTopA = firstStaff->staffTopA;
  conductor->topLineA = firstStaff->topLineA;
  conductor->bottomLineA = firstStaff->bottomLineA;
}

bool qocScore::clearPages() {
  ::deleteOwnedItems(pages);
  return true;
}

bool qocScore::layout(qocDrawFontBase* font) {
  int unitX = font ? font->unitWidth() : 0;
  int unitY = font ? font->unitHeight() : 0;
  m_layoutUnitY = unitY;
  qoaSettings* settings = qoaSettings::instance();
  int viewOffset = settings ? settings->layoutOffset : 100;
  qocScoreEditor* editor = qocScoreEditor::instance();
  if (editor) editor->cancelMarking();
  clearPages();
  shownParts.clear();
  partChips.clear();

  topMargin = unitY * 24 / 4;
  bottomMargin = unitY * 24 / 4;
  pageHeadWidth = unitX * 32 / 4;
  pageTailWidth = unitX * 32 / 4;
  headGap = unitX * 32 / 4;

  for (int p = 0; p < parts.count(); ++p) parts.get(p)->partIndex = p;
  for (int p = 1; p < parts.count(); ++p) {
    if (parts.get(p)->shown) shownParts.append(parts.get(p));
  }
  mapBracketsToShownParts();
  // Bracket widths run across the page: they take the horizontal unit.
  bracketColumnWidth = brackets.layout(unitX);
  measureHeader(font);

  // Horizontal pass. A bar before the first section head (a file that
  // does not start with one) has no page: its extent is laid out, but no
  // page record counts it.
  int x = 0;
  qocPage* page = nullptr;
  for (int b = 0; b < bars.count(); ++b) {
    qocBar* bar = bars.get(b);
    if (bar->kind == 1) {
      if (page) {
        page->lastBar = b - 1;
        page->extent += pageTailWidth + 2;
        x += pageTailWidth + 2;
      }
      page = new (std::nothrow) qocPage();
      if (!page) {
        // The bars still get their extents; they only lack the page.
        traceLog("E:%s:%d\n", "qocScore", 930);
      } else {
        pages.append(page);
        page->firstBar = b;
        page->startOffset = x;
        page->reserved = 0;
        page->headerExtent = pageHeadWidth + partNameWidth + bracketColumnWidth;
        page->extent = page->headerExtent;
        page->contentEnd = page->headerExtent;
        x += page->headerExtent;
      }
    }
    bar->layoutWidth = bar->kind == 2 ? 1 : bar->length * unitX;
    bar->layoutXStart = x;
    bar->layoutXEnd = x + bar->layoutWidth - 1;
    bar->viewXStart = bar->layoutXStart - viewOffset;
    bar->viewXEnd = bar->layoutXEnd - viewOffset;
    if (page) {
      page->extent += bar->layoutWidth;
      page->contentEnd += bar->layoutWidth;
    }
    x += bar->layoutWidth;
  }
  if (page) {
    page->lastBar = bars.count() - 1;
    page->extent += pageTailWidth + 2;
  }

  // Vertical pass.
  partsTop = topMargin + titleHeight + headGap;
  int y = partsTop;
  qocPart* firstStaff = nullptr;
  for (int i = 0; i < shownParts.count(); ++i) {
    qocPart* part = shownParts.get(i);
    layoutPartBand(part, y, unitY);
    y += part->totalHeight;
    if (!firstStaff && (part->kind == 2 || part->kind == 3)) firstStaff = part;
  }
  qocPart* conductor = firstPart();
  if (conductor && conductor->kind == 1) placeConductor(conductor, firstStaff, partsTop);

  shownPartsHeight = y - partsTop;
  partsBottom = partsTop + shownPartsHeight;
  layoutBottom = partsBottom + bottomMargin + 2;
  if (shownParts.count() > 0) {
    firstStaffTop = shownParts.get(0)->topLineA;
    lastStaffBottom = shownParts.get(shownParts.count() - 1)->bottomLineA;
  } else {
    firstStaffTop = partsTop;
    lastStaffBottom = partsBottom;
  }

  placeBrackets(unitX);

  pagesWidth = 0;
  for (int i = 0; i < pages.count(); ++i) {
    qocPage* each = pages.get(i);
    each->layoutValue = layoutBottom;
    each->layoutValue2 = partsTop - headGap;
    each->layoutValue3 = partsTop;
    each->layoutValue4 = partsBottom;
    pagesWidth += each->extent;
  }

  int chipWidth = kNeutralChipWidth;
  int pictureHeight = kNeutralChipHeight;
  qocPartChipSource* chipSource = qocPartChipSource::instance();
  int givenWidth = 0;
  int givenHeight = 0;
  if (chipSource && chipSource->partChipBitmapSize(&givenWidth, &givenHeight)) {
    chipWidth = givenWidth;
    pictureHeight = givenHeight;
  }
  for (int i = 0; i < shownParts.count(); ++i) {
    qocPart* part = shownParts.get(i);
    partChips.addChip(part->partIndex, pageHeadWidth + partNameWidth - chipWidth - 1,
                      part->staffTopA + 4 * unitY, chipWidth, pictureHeight / 2);
  }
  return true;
}

bool qocScore::measureHeader(qocDrawFontBase* font) {
  int unitY = font ? font->unitHeight() : 0;
  // The title block is measured in the font's title scale on a scratch
  // surface (only its text extents matter here).
  qoBitmap scratch(8, 8);
  titleBlock.measure(&scratch, font ? font->titleScale : 1.0);
  titleBlock.computeHeights();
  titleHeight = titleBlock.height() + 2 * unitY;
  partNameWidth = partNameColumnWidth(font);
  nameColumnCopy = partNameWidth;
  return true;
}

int qocScore::partNameColumnWidth(qocDrawFontBase* font) {
  double scale = font ? font->bracketNameScale : 1.0;
  qoFontSpec nameFont("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  qoFontSpec shortFont("ＭＳ Ｐゴシック", 8, 0, 0, 1);
  qoBitmap surface(8, 8);
  surface.setFontScaled(nameFont, scale);
  drumLabelWidth = surface.textSize("DR").width + 10;
  int widest = 0;
  for (int i = 0; i < shownParts.count(); ++i) {
    qocPart* part = shownParts.get(i);
    qoStr longName = part->displayName(transposedDisplay != 0, false, false);
    if (longName.length() > 0) {
      surface.setFontScaled(nameFont, scale);
      int w = surface.textSize(longName).width + 10;
      if (w > widest) widest = w;
    }
    surface.setFontScaled(shortFont, scale);
    int w = surface.textSize(part->displayName(false, true, true)).width + 4;
    if (w > widest) widest = w;
  }
  surface.setFontScaled(nameFont, scale);
  for (int i = 0; i < brackets.count(); ++i) {
    qocBracket* bracket = brackets.at(i);
    if (bracket->kind != 2) continue;
    int w = surface.textSize(bracket->label(bracket->abbreviation.length() > 0 ? 1 : 0)).width;
    if (w > widest) widest = w;
  }
  return widest;
}

bool qocScore::mapBracketsToShownParts() {
  if (shownParts.count() <= 1) return brackets.clearLayout();
  for (int i = 0; i < brackets.count(); ++i) {
    qocBracket* bracket = brackets.at(i);
    int first = -1;
    for (int p = bracket->firstPart; p <= bracket->lastPart && first < 0; ++p) {
      first = shownPartIndex(p);
    }
    if (first < 0) {
      // Nothing of its range is shown (or its range is empty after a
      // removed part).
      bracket->clearShown();
      continue;
    }
    int last = -1;
    for (int p = bracket->lastPart; p >= bracket->firstPart && last < 0; --p) {
      last = shownPartIndex(p);
    }
    if (last < 0) {
      bracket->clearShown();
      continue;
    }
    bracket->shown = 1;
    bracket->shownFirst = first;
    bracket->shownLast = last;
  }
  return true;
}

bool qocScore::placeBrackets(int) {
  for (int i = 0; i < brackets.count(); ++i) {
    qocBracket* bracket = brackets.at(i);
    if (!bracket->shown) continue;
    qocPart* top = shownParts.count() > bracket->shownFirst && bracket->shownFirst >= 0
                       ? shownParts.get(bracket->shownFirst)
                       : nullptr;
    qocPart* bottom = shownParts.count() > bracket->shownLast && bracket->shownLast >= 0
                          ? shownParts.get(bracket->shownLast)
                          : nullptr;
    // A bracket copied in from elsewhere may name positions this layout
    // does not have: it keeps its old extent rather than reading past the
    // list.
    if (top) bracket->layoutA = top->topLineA;
    if (bottom) bracket->layoutB = bottom->bottomLineA;
  }
  return true;
}

int qocScore::shownPartIndex(int partIndex) {
  for (int i = 0; i < shownParts.count(); ++i) {
    if (shownParts.get(i)->partIndex == partIndex) return i;
  }
  return -1;
}

int qocScore::countPrintedParts() {
  // The part's second display flag is the one printing reads.
  int count = 0;
  for (int p = 1; p < parts.count(); ++p) {
    if (parts.get(p)->shown2) ++count;
  }
  return count;
}

bool qocScore::barStaffOrigin(int* x, int* y, int partIndex, int barIndex) {
  if (x) *x = 0;
  if (y) *y = 0;
  qocPart* part = getPart(partIndex);
  if (!part) return false;
  if (y) *y = part->staffTopA;
  qocBar* bar = getBar(barIndex);
  if (!bar) return false;
  if (x) *x = bar->layoutXStart;
  return true;
}

bool qocScore::itemDrawPosition(qoRect* rect, int xOffset, int row, int partIndex, int barIndex) {
  qocPart* part = getPart(partIndex);
  qocBar* bar = getBar(barIndex);
  if (!part || !bar || !rect) return false;
  // A row is one staff step high and starts at its step below the middle
  // line, as the editor places items.
  rect->y = part->staffTopA + row * m_layoutUnitY;
  rect->height = m_layoutUnitY;
  return bar->xAt(&rect->x, &rect->width, xOffset);
}

// Lyric fields: the anchor is (startBar, startTick) with its value in
// startIndex, the start side (endBar, endTick) with its value in endIndex.
bool qocScore::drawLinkedObject(int x0, int y0, int x1, int y1, qocLyricSurface* surface,
                                const qocScoreRange& range, int flag) {
  qocBar* bar = getBar(range.bar);
  if (!range.entry || !bar) return false;
  return range.entry->draw(x0, y0, x1, y1, surface, bar, range.value, flag);
}

bool qocScore::drawAttachment(int x0, int y0, int x1, int y1, qocLyricSurface* surface,
                              qocScorePositionBase* entry, int kind, int flag) {
  if (!entry) return false;
  switch (kind) {
    // An entry draws against its bar record: without the bar, as for a
    // linked object, nothing is drawn.
    case 1: {
      qocBar* anchorBar = getBar(entry->startBar);
      if (!anchorBar) return false;
      return entry->draw(x0, y0, x1, y1, surface, anchorBar, entry->startIndex, flag);
    }
    case 2: {
      qocScorePositionBase* shown =
          surface ? surface->entryAt(entry->endBar, entry->endTick, entry->row) : nullptr;
      qocBar* startBar = getBar(entry->endBar);
      if (!shown || !startBar) return false;
      return shown->draw(x0, y0, x1, y1, surface, startBar, entry->endIndex, flag);
    }
    case 3:
      return entry->drawSecond(x0, y0, x1, y1, surface, flag);
    default:
      return false;
  }
}

bool qocScore::setAutoLyricSlurs(unsigned char flag) {
  autoLyricSlurs = flag;
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
  return true;
}
