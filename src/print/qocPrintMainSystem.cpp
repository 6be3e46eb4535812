// The systems of a printed page: part names and staves, then bar by bar
// and row by row what the layout pass placed (bar numbers, notes, ties,
// symbols, strokes, multi-bar rests, hooks, bar lines), the system's own
// items and its brackets. Positions
// come from the layout; nothing here moves anything. Staves, bar lines and
// brackets go through the page renderer, which the score screen shares.

#include <windows.h>

#include <algorithm>
#include <vector>

#include "imgMusicGlyph.h"
#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocBracket.h"
#include "qocCurveShape.h"
#include "qocCurveTrace.h"
#include "qocItem.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutLine.h"
#include "qocLayoutLineRecord.h"
#include "qocLayoutMark.h"
#include "qocLayoutStaff.h"
#include "qocLayoutSymbol.h"
#include "qocPageRenderer.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartLayout.h"
#include "qocPrintMain.h"

// Draws one system from finished positions, with drawSystem as the driver. It draws names and
// staves first, then walks the bars from left to right and the rows from top to bottom in each
// bar, and last come the system's own items and brackets. The bar walk stores each row's yOrigin,
// which the last two steps read, so they cannot run before it. Helpers return false for a part
// that lacks what it needs; drawSystem folds that into its result and goes on drawing, so one bad
// record does not blank the page.
static const char* const kSystemTag = "qocPrintMain";

// The result is false whatever the number, so a caller can trace and fail in one statement, either
// by returning it or by storing it in ok and going on. The number is what tells one failing place
// from another in the trace.
static bool systemFailed(int line) {
  traceLog("E:%s:%d\n", kSystemTag, line);
  return false;
}

// The program's renderer; without one (tests, tools) a plain one draws
// staves and bar lines alike, only braces need its loaded glyphs.
static qocPageRenderer& renderer() {
  // The shared renderer is looked up on each call, so one that is set up later takes over from the
  // fallback without a restart.
  static qocPageRenderer fallback;
  qocPageRenderer* global = qocPageRenderer::instance();
  return global ? *global : fallback;
}

// Anchor kinds of a bar layout.
static const int kAnchorFirstNote = 1;
static const int kAnchorFirstNoteUsed = 2;
// Where a multi-bar rest may run: from the bar's start column to its
// note end column.
static const int kAnchorBarStart = 13;
static const int kAnchorBarEnd = 15;
// Alignment of a drawing placed by its own origin.
static const int kPlaceAtOrigin = 12;
// The music font's digit glyphs start here (digit d is glyph 32 + d).
static const int kFirstDigit = 32;

// Hooks are stroked with the print engraver's line width, never thinner
// than a band of one dot to each side.
static int hookHalfWidth(const qocDrawFontVect& font) {
  // Half the line width, rounded up: a width of 5 gives (5 + 1) / 2 = 3, and a width of 0 would
  // give 0 and is raised to 1.
  return std::max(1, (font.printLineWidth1 + 1) / 2);
}

// xSys is where the staves begin: layoutPage has already added both indents, and the names go to
// the left of it. The unnamed last argument is the page width, which is not used because the bars'
// own widths decide where the system ends.
bool qocPrintMain::drawSystem(qocLayoutLine& system, int xSys, int ySys, int) {
  qoDraw* image = &pageImage;
  const COLORREF ink = static_cast<COLORREF>(layout.inkColour);
  qocLayoutStaffSet& rows = system.finalStaves;
  bool ok = drawPartNames(image, xSys, ySys, system, ink);
  // Bar numbers stand in three quarters of the music's size.
  const qocScaledSize& unit = musicFont.size;
  // The x and y units are scaled in whole numbers and round down, so a unit of 10 becomes 30 / 4 =
  // 7, while sx is scaled in floating point and keeps its fraction.
  const qocScaledSize small(unit.x * 3 / 4, unit.y * 3 / 4, unit.sx * 3.0 / 4.0, unit.sy);
  const bool numbers = layout.barNumbersShown() != 0;
  int x = xSys;
  for (int b = system.firstBar; b <= system.lastBar; ++b) {
    // Bar numbers, carried ties and bar lines hang on the line start and line end columns, so a
    // bar without both is not drawn at all and turns the result false.
    qocBarLayout* bar = barLayoutAt(b);
    if (!bar || !bar->fixedColumn(qocLayoutColumn::kLineStart) ||
        !bar->fixedColumn(qocLayoutColumn::kLineEnd)) {
      ok = systemFailed(4200);
      continue;
    }
    int y = ySys;
    // Row 0 is not drawn as a staff, here or in drawPartNames, and bracketSpan refuses a bracket
    // that starts there.
    for (int k = 1; k < rows.count(); ++k) {
      qocLayoutStaff* row = rows.row(k);
      y += row->spaceAbove;
      // y starts again at ySys for every bar, so each bar stores the same value here. With ySys
      // 100 and rows that take 30 above and 20 below, row 1 lands at 130 and row 2 at 130 + 20 +
      // 30 = 180.
      row->yOrigin = y;
      const int upper = y - row->extentAbove;
      const int lower = y + row->extentBelow;
      qocPartLayout* cell = row->bar(b);
      // Only the top row carries the number. It is drawn before the cell is checked, so a missing
      // cell does not cost the bar its number.
      if (k == 1 && numbers)
        ok = drawBarNumber(image, x, upper, small, system, b, bar->creationValue,
                           layout.barNumberPlacement, ink) && ok;
      if (!cell) {
        ok = systemFailed(4201);
        // The row keeps its room even without a cell; otherwise the rows below would move up in
        // this bar only and their stored yOrigin would change.
        y += row->spaceBelow;
        continue;
      }
      renderer().drawGroups(image, x, y, bar->width, row->part, cell->noteGrouper.groups, &musicFont,
                            ink, ink);
      // Only the first bar of a system can receive a tie whose start was drawn on the system
      // before. The tie helpers get xSys instead of x because they add the bar's startX
      // themselves; passing x would count the bar's position twice.
      if (b == system.firstBar)
        ok = (row->isDrumPart() ? drawCarriedDrumTies(image, xSys, y, system, k, b, ink)
                                : drawCarriedTies(image, xSys, y, system, k, b, ink)) && ok;
      ok = drawTies(image, xSys, y, cell->chords, ink) && ok;
      ok = drawPlacedSymbols(image, x, y, *row, b, cell->chordSymbols, ink) && ok;
      ok = drawPlacedSymbols(image, x, y, *row, b, cell->staffSymbols, ink) && ok;
      ok = drawStrokes(&pageImage, x, y, cell->marks, ink) && ok;
      if (cell->multiRest)
        ok = drawMultiBarRest(image, x, y, b, cell->multiRest, cell->firstEndChange, ink) && ok;
      ok = drawSegmentHooks(image, x, y, b, *row, ink) && ok;
      ok = drawBarLines(image, x, y, upper, lower, b, true, ink) && ok;
      y += row->spaceBelow;
    }
    x += bar->width;
  }
  // The system's own items read the rows' drawn y. Their line ends where
  // the bars end (a short last system is narrower than the page), lyrics
  // take the record's lyrics font, and everything is in the ink colour.
  qocPagePartRef context;
  context.font = &musicFont;
  // This stores a pointer into the layout's font table, not a copy, and it stays set after the
  // call. It has to be in place before drawRows, which is handed musicFont.
  musicFont.lyricTextFont = &layout.fonts[qocPrintLayout::fontLyrics];
  rows.drawRows(image, barLayouts, xSys, x - xSys, musicFont, context, ink);
  // The count includes row 0, so more than 2 means at least two staves. drawSystemBrackets treats
  // fewer as a failure, so a single-staff system must be kept away from it here.
  if (rows.count() > 2) ok = drawSystemBrackets(image, xSys, ySys, system, ink) && ok;
  return ok;
}

// Adds up the row spacing by itself, in the same order as drawSystem, because yOrigin is not
// stored yet when it runs. A change to the spacing in one of the two must be made in the other, or
// the notes leave their staves.
bool qocPrintMain::drawPartNames(qoDraw* image, int x, int y, qocLayoutLine& system,
                                 COLORREF colour) {
  if (!image) return systemFailed(4210);
  qocLayoutStaffSet& rows = system.finalStaves;
  // The right edge shared by all names. With x 500, a second indent of 200 and a gap of 20 it is
  // 280, so a name 150 dots wide starts at 130.
  const int right = x - system.secondIndent - layout.partNameGapDots;
  const bool names = layout.showPartNames && system.showsPartNames;
  bool ok = true;
  for (int k = 1; k < rows.count(); ++k) {
    qocLayoutStaff* row = rows.row(k);
    y += row->spaceAbove;
    // With names switched off the text is empty, which skips the font selection and its release
    // together.
    qoStr name = names ? row->partLabel(false) : qoStr("");
    if (name.length() > 0) {
      image->setFontScaled(layout.fonts[qocPrintLayout::fontPartNames],
                           musicFont.bracketNameScale);
      qoSize size = image->textSize(name);
      image->textOut(right - size.width, y - size.height / 2, name, colour);
      image->releaseFont();
    }
    // A row without a part is still drawn, with staff style 1.
    const int style = row->part ? row->part->lineCode : 1;
    // The staff is drawn once per run of bars, not once across the system, so the gap before a run
    // stays free of staff lines. A run whose first bar has startX 400 and gapBefore 60 begins 460
    // dots from x.
    for (int s = 0; s < system.segments.count(); ++s) {
      const qocLayoutLineRecord* run = system.segments.get(s);
      const qocBarLayout* first = barLayoutAt(run->firstBar());
      const qocBarLayout* last = barLayoutAt(run->lastBar());
      if (!first || !last) {
        ok = systemFailed(4211);
        continue;
      }
      const int start = first->startX + first->gapBefore;
      const int end = last->startX + last->width;
      renderer().drawStaffByStyle(image, x + start, y, end - start, style, &musicFont, colour);
    }
    y += row->spaceBelow;
  }
  return ok;
}

// y is the top of the row, not its staff origin. The index bar decides whether a number is shown,
// while the text printed is number, which the caller takes from the bar's creationValue.
bool qocPrintMain::drawBarNumber(qoDraw* image, int x, int y, const qocScaledSize& small,
                                 qocLayoutLine& system, int bar, int number, int placement,
                                 COLORREF colour) {
  qocBarLayout* layoutBar = barLayoutAt(bar);
  if (!image || !layoutBar) return systemFailed(4220);
  const bool first = bar == system.firstBar;
  bool shown = false;
  int kind = qocLayoutColumn::kLineStart;
  // Bar indexes count from 0, so placements 1, 2 and 4 leave out the very first bar. Placement 4
  // shows every tenth bar: index 9 passes because (9 + 1) % 10 is 0. Any other value shows
  // nothing.
  switch (placement) {
    case 1: shown = bar != 0 && first; break;
    case 2: shown = bar != 0; break;
    case 3: shown = true; kind = qocLayoutColumn::kLineEnd; break;
    case 4: shown = bar != 0 && (bar + 1) % 10 == 0; break;
    default: break;
  }
  // A number that is not wanted is a success, so it does not turn the page's result false.
  if (!shown) return true;
  qocLayoutColumn* anchor = layoutBar->fixedColumn(kind);
  // At a system's start the number stands over the first note rather than
  // over the clef and key.
  if (first && kind == qocLayoutColumn::kLineStart) {
    // The column for a note in use wins only while it is enabled; otherwise the plain first note
    // column serves. Placement 3 never comes here, as it hangs on the line end.
    qocLayoutColumn* used = layoutBar->fixedColumn(kAnchorFirstNoteUsed);
    anchor = used && used->enabled ? used : layoutBar->fixedColumn(kAnchorFirstNote);
  }
  if (!anchor) return systemFailed(4221);
  // The text stands three and a half small units above the row's top: with small.y at 8 that is 24
  // + 4 = 28 dots.
  return drawBarNumberText(image, x + anchor->x, y - 3 * small.y - small.y / 2, small,
                           strFormat("%d", number), colour);
}

bool qocPrintMain::drawBarNumberText(qoDraw* image, int x, int y, const qocScaledSize& small,
                                     const qoStr& text, COLORREF colour) {
  // Centred on x (4), standing on y (6).
  musicFont.drawText(image, x, y, small, &musicFont.sans, text, static_cast<int>(colour), 4, 6);
  return true;
}

// Traces the curve as outlines at the wanted size and fills each one as a polygon. x1 and x2 are
// both part of the tie, hence the + 1 in the width: from 100 to 180 it is 81 dots wide.
bool qocPrintMain::drawTie(qoDraw* image, int x1, int x2, int y, int height, int direction,
                           COLORREF colour) {
  if (!image) return systemFailed(4230);
  qocCurveTrace trace;
  if (!musicFont.traceCurve(trace, x2 - x1 + 1, height, direction == 1 ? 6 : 5, 6))
    return systemFailed(4231);
  // The ends sit on y; the arch bows away from the notes.
  if (direction == 1)
    y += trace.boxBottom - trace.originY;
  else
    y -= trace.boxTop + trace.originY;
  // The traced points keep their own coordinates; dx and the shifted y are handed to fillPolygon
  // as the offset that brings them to the page.
  const int dx = x1 + trace.boxLeft - trace.originX;
  for (int line = 0; line < trace.polylineCount(); ++line) {
    const int n = trace.pointCount(line);
    // Fewer than three points enclose no area, so there is nothing to fill.
    if (n < 3) continue;
    std::vector<int> points;
    for (int k = 0; k < n; ++k) {
      const qoPoint p = trace.point(line, k);
      // The points go in flat as x, y, x, y, while the count passed to fillPolygon is n points,
      // not the 2 * n numbers in the list.
      points.push_back(p.x);
      points.push_back(p.y);
    }
    image->fillPolygon(dx, y, points.data(), n, colour);
  }
  return true;
}

// x is the left edge of the system, since each end of a tie names its own bar and column. A tie
// may therefore cross bar lines within the system.
bool qocPrintMain::drawTies(qoDraw* image, int x, int y, const qoPtrList<qocLayoutChord*>& chords,
                            COLORREF colour) {
  bool ok = true;
  for (int c = 0; c < chords.count(); ++c) {
    const qocLayoutChord* chord = chords.get(c);
    for (int t = 0; chord && t < chord->ties.count(); ++t) {
      const qocCurveShape* tie = chord->ties.get(t);
      const qocBarLayout* startBar = barLayoutAt(tie->startEnd.value1);
      const qocBarLayout* endBar = barLayoutAt(tie->endEnd.value1);
      // The start is required, but a missing end is not an error: x2 then equals x1, and the test
      // below lets the tie run to the end of its starting bar.
      if (!startBar || !tie->startEnd.column) {
        ok = systemFailed(4240);
        continue;
      }
      // For example, x 200, a bar at 300, a column at 40 and an offset of 5 put the start at 545.
      const int x1 = x + startBar->startX + tie->startEnd.column->x + tie->startEnd.offset;
      int x2 = endBar && tie->endEnd.column
                   ? x + endBar->startX + tie->endEnd.column->x + tie->endEnd.offset
                   : x1;
      // The end lies on a later system: the tie runs out at its bar's end.
      if (x1 >= x2) {
        const qocLayoutColumn* closing = startBar->fixedColumn(qocLayoutColumn::kLineEnd);
        if (!closing) {
          ok = systemFailed(4241);
          continue;
        }
        x2 = x + startBar->startX + closing->x;
      }
      ok = drawTie(image, x1, x2, y + tie->baseY, tie->height, tie->direction, colour) && ok;
    }
  }
  return ok;
}

// The carried ties of one earlier chord into bar b of the system.
static bool drawCarried(qocPrintMain& service, qoDraw* image, int x, int y, int b,
                        const qocLayoutChord* from, const qoPtrList<qocCurveShape*>& ties,
                        qocPartLayout& cell, COLORREF colour) {
  // Having nothing to carry over is the common case and counts as success. It is tested first, so
  // that a bar without chords fails only when a tie really needs one.
  if (!from || ties.count() == 0) return true;
  const qocBarLayout* bar = service.barLayoutAt(b);
  const qocLayoutColumn* opening = bar ? bar->fixedColumn(qocLayoutColumn::kLineStart) : nullptr;
  // The tie ends at the bar's first chord. The column is taken from that chord, and the tie itself
  // gives only the offset, height and direction.
  const qocLayoutChord* target = cell.chords.count() > 0 ? cell.chords.get(0) : nullptr;
  if (!opening || !target || !target->column) return systemFailed(4250);
  bool ok = true;
  for (int t = 0; t < ties.count(); ++t) {
    const qocCurveShape* tie = ties.get(t);
    const int x1 = x + bar->startX + opening->x;
    const int x2 = x + bar->startX + target->column->x + tie->endEnd.offset;
    ok = service.drawTie(image, x1, x2, y + tie->baseY, tie->height, tie->direction, colour) && ok;
  }
  return ok;
}

// Draws the second part of a tie split by a system break, from this bar's line start to its first
// chord. The first part was drawn by drawTies on the system where the tie starts.
bool qocPrintMain::drawCarriedTies(qoDraw* image, int x, int y, qocLayoutLine& system, int row,
                                   int bar, COLORREF colour) {
  // Without a bar before this one, no tie can come in.
  if (!previousBarLayout(bar)) return true;
  qocLayoutStaff* staff = system.finalStaves.row(row);
  // The cell of the bar before is read through this system's row, although that bar is drawn on
  // the system above.
  qocPartLayout* before = staff ? staff->bar(bar - 1) : nullptr;
  qocPartLayout* cell = staff ? staff->bar(bar) : nullptr;
  if (!before || !cell) return systemFailed(4255);
  if (before->chords.count() == 0) return true;
  const qocLayoutChord* last = before->chords.get(before->chords.count() - 1);
  return drawCarried(*this, image, x, y, bar, last, last->ties, *cell, colour);
}

// A drum staff can have two chords carrying ties into the bar, one for the notes with stems up and
// one for those with stems down, so the last chord of each is looked up separately. If both turn
// out to be the same chord, its two tie lists are still drawn once each.
bool qocPrintMain::drawCarriedDrumTies(qoDraw* image, int x, int y, qocLayoutLine& system,
                                       int row, int bar, COLORREF colour) {
  if (!previousBarLayout(bar)) return true;
  qocLayoutStaff* staff = system.finalStaves.row(row);
  qocPartLayout* before = staff ? staff->bar(bar - 1) : nullptr;
  qocPartLayout* cell = staff ? staff->bar(bar) : nullptr;
  if (!before || !cell) return systemFailed(4256);
  const qocLayoutChord* up = before->lastChordWithStemUpNotes();
  const qocLayoutChord* down = before->lastChordWithStemDownNotes();
  bool ok = true;
  if (up) ok = drawCarried(*this, image, x, y, bar, up, up->tiesNegative, *cell, colour);
  if (down)
    ok = drawCarried(*this, image, x, y, bar, down, down->tiesPositive, *cell, colour) && ok;
  return ok;
}

// The item draws itself into a glyph around its own origin, and the glyph is then set at the
// symbol's column plus its offsets. The context tells the item which row and bar it is in and how
// wide the bar is.
bool qocPrintMain::drawPlacedSymbols(qoDraw* image, int x, int y, qocLayoutStaff& row, int bar,
                                     const qoPtrList<qocLayoutSymbol*>& symbols,
                                     COLORREF colour) {
  const qocBarLayout* layoutBar = barLayoutAt(bar);
  if (!image || !layoutBar) return systemFailed(4260);
  qocPagePartRef context;
  context.font = &musicFont;
  context.partIndex = row.rowIndex;
  context.barIndex = layoutBar->barIndex;
  context.barWidth = layoutBar->width;
  bool ok = true;
  for (int i = 0; i < symbols.count(); ++i) {
    qocLayoutSymbol* symbol = symbols.get(i);
    // Inactive symbols, and below those in a disabled column, are left out without a failure. An
    // active symbol with no column at all is a broken layout and is reported.
    if (!symbol || !symbol->active || !symbol->item) continue;
    if (!symbol->column) {
      ok = systemFailed(4261);
      continue;
    }
    if (!symbol->column->enabled) continue;
    // A new glyph for each symbol, so that what one item drew is not carried into the next.
    imgMusicGlyph glyph;
    symbol->item->drawInContext(glyph, context);
    glyph.drawAligned(image, x + symbol->column->x + symbol->xOffset, y + symbol->yOffset,
                      &musicFont, static_cast<int>(colour), kPlaceAtOrigin, kPlaceAtOrigin);
  }
  return ok;
}

// Draws each mark as a vertical wave line at its column, from lineTop to lineBottom, both measured
// from the row's y. It skips and reports by the same rules as drawPlacedSymbols.
bool qocPrintMain::drawStrokes(imgGlyphAdapter* image, int x, int y,
                               const qoPtrList<qocLayoutMark*>& strokes, COLORREF colour) {
  if (!image) return systemFailed(4290);
  bool ok = true;
  for (int i = 0; i < strokes.count(); ++i) {
    const qocLayoutMark* mark = strokes.get(i);
    if (!mark) continue;
    if (!mark->column) {
      ok = systemFailed(4291);
      continue;
    }
    if (!mark->column->enabled) continue;
    const int sx = x + mark->column->x;
    // A downward arpeggio ends in an arrow.
    const bool arrow = mark->item && mark->item->param(1) == 1;
    if (!image->drawWaveLine(sx, y + mark->lineTop, sx, y + mark->lineBottom, arrow, colour,
                             &musicFont))
      ok = systemFailed(4292);
  }
  return ok;
}

// Draws a thick bar with an upright stroke at each end and the number of bars above its middle.
// following is the change symbol at the bar's end, or null if there is none.
bool qocPrintMain::drawMultiBarRest(qoDraw* image, int x, int y, int bar,
                                    const qocLayoutSymbol* rest, const qocLayoutSymbol* following,
                                    COLORREF colour) {
  qocBarLayout* layoutBar = barLayoutAt(bar);
  const qocLayoutColumn* from = layoutBar ? layoutBar->fixedColumn(kAnchorBarStart) : nullptr;
  const qocLayoutColumn* to = layoutBar ? layoutBar->fixedColumn(kAnchorBarEnd) : nullptr;
  if (!image || !rest || !from || !to) return systemFailed(4300);
  const int inset = musicFont.multiRestValue1;
  const int thickness = musicFont.multiRestValue2;
  const int strokeHalf = musicFont.multiRestValue3;
  const int strokeWidth = musicFont.multiRestValue4;
  // With columns at 20 and 220, x 0 and an inset of 10, the rest runs from 30 to 210. A following
  // symbol reaching 30 to the left pulls the end back to 180, but never to before the start.
  int start = x + from->x + inset;
  int end = x + to->x - inset;
  // A clef, key or time change at the bar's end takes its room from the rest.
  if (following) end = std::max(end - following->left, start);
  const qoStr digits = strFormat("%d", rest->item ? rest->item->param(1) : 0);
  imgMusicGlyph count;
  const int textWidth = count.measureDigits(digits, &musicFont, kFirstDigit).width;
  const int mid = start + (end - start) / 2;
  int span = end - start;
  // A rest narrower than its number is widened evenly about its middle: 100 to 110 with a number
  // 30 wide has its middle at 105 and becomes 90 to 120.
  if (span < textWidth) {
    span = textWidth;
    start = mid - span / 2;
    end = mid + span / 2;
  }
  if (span != 0) {
    // thickness and strokeHalf are half heights around y: a thickness of 3 fills 7 rows, from y -
    // 3 to y + 3.
    image->fillBox(start, y - thickness, span, 2 * thickness + 1, colour, 0);
    image->fillBox(start, y - strokeHalf, strokeWidth, 2 * strokeHalf + 1, colour, 0);
    image->fillBox(end - strokeWidth, y - strokeHalf, strokeWidth, 2 * strokeHalf + 1, colour, 0);
  }
  // The digits are set half their width to the left of the glyph's origin, so placing the origin
  // at the middle of the rest centres them.
  count.addDigits(-textWidth / 2, -4 * musicFont.unitHeight(), digits, &musicFont, kFirstDigit, 1,
                  4);
  // The rest's own offsets move only the number; the bar and its end strokes stay where the
  // columns put them.
  count.drawAligned(image, start + span / 2 + rest->xOffset, y + rest->yOffset, &musicFont,
                    static_cast<int>(colour), kPlaceAtOrigin, kPlaceAtOrigin);
  return true;
}

// Marks at 100 and 300 in a bar ending at 500, with h at 10, give an opening hook at 100, a
// closing one at 290, an opening one at 300 and a last closing one at 480. The pairs come out
// right only if the marks arrive from left to right.
bool qocPrintMain::drawSegmentHooks(qoDraw* image, int x, int y, int bar, qocLayoutStaff& row,
                                    COLORREF colour) {
  qoPtrList<qocLayoutSymbol*> marks;
  row.collectBarMarks(marks, bar);
  if (marks.count() == 0) return true;
  const qocBarLayout* layoutBar = barLayoutAt(bar);
  const qocLayoutColumn* end = layoutBar ? layoutBar->fixedColumn(kAnchorBarEnd) : nullptr;
  if (!image || !end) return systemFailed(4310);
  const int h = musicFont.unitWidth();
  const int top = y - row.extentAbove;
  const int bottom = y + row.extentBelow;
  bool ok = true;
  int drawn = 0;
  for (int i = 0; i < marks.count(); ++i) {
    const qocLayoutSymbol* mark = marks.get(i);
    if (!mark->column) {
      ok = systemFailed(4311);
      continue;
    }
    const int hx = x + mark->column->x + mark->xOffset;
    // Each mark closes the segment before it and opens its own.
    if (drawn++ > 0) drawCloseHook(image, hx - h, top, bottom, colour);
    drawOpenHook(image, hx, top, bottom, colour);
  }
  // Only marks that were really drawn count, so a bar whose marks all lack a column gets no
  // closing hook without a partner.
  if (drawn > 0) drawCloseHook(image, x + end->x - 2 * h, top, bottom, colour);
  return ok;
}

// A hook at x over top..bottom whose end strokes go toward x + reach.
static bool drawHook(qoDraw* image, int x, int top, int bottom, int reach, int step,
                     int halfWidth, COLORREF colour) {
  // With top 100, bottom 140 and step 4 the upright runs from 96 to 144, and the end strokes slope
  // on to 92 and 148. A negative reach turns them to the left.
  image->bandLine(x, top - step, x, bottom + step, colour, halfWidth);
  image->bandLine(x, top - step, x + reach, top - 2 * step, colour, halfWidth);
  image->bandLine(x, bottom + step, x + reach, bottom + 2 * step, colour, halfWidth);
  return true;
}

bool qocPrintMain::drawOpenHook(qoDraw* image, int x, int top, int bottom, COLORREF colour) {
  if (!image) return systemFailed(4320);
  return drawHook(image, x, top, bottom, musicFont.unitWidth(), musicFont.unitHeight(),
                  hookHalfWidth(musicFont), colour);
}

// The same shape as the opening hook with the reach negated, so that both hooks of a pair point
// into their segment.
bool qocPrintMain::drawCloseHook(qoDraw* image, int x, int top, int bottom, COLORREF colour) {
  if (!image) return systemFailed(4321);
  return drawHook(image, x, top, bottom, -musicFont.unitWidth(), musicFont.unitHeight(),
                  hookHalfWidth(musicFont), colour);
}

// Serves two callers: drawSystem for one row at a time, with repeat dots, and drawSystemBrackets
// for lines joined across a bracket's rows, without them. y places only the dots, so it has no
// effect when marks is false.
bool qocPrintMain::drawBarLines(qoDraw* image, int x, int y, int top, int bottom, int bar,
                                bool marks, COLORREF colour) {
  const qocBarLayout* layoutBar = barLayoutAt(bar);
  const qocLayoutColumn* opening =
      layoutBar ? layoutBar->fixedColumn(qocLayoutColumn::kLineStart) : nullptr;
  const qocLayoutColumn* closing =
      layoutBar ? layoutBar->fixedColumn(qocLayoutColumn::kLineEnd) : nullptr;
  if (!image || !opening || !closing) return systemFailed(4270);
  qocPageRenderer& r = renderer();
  const int xOpen = x + opening->x;
  const int xClose = x + closing->x;
  if (marks) {
    r.drawRepeatDots(image, xOpen, y, layoutBar->shownStartBarline, &musicFont, colour);
    r.drawRepeatDots(image, xClose, y, layoutBar->shownEndBarline, &musicFont, colour);
  }
  r.drawBarLine(image, xOpen, top, bottom, layoutBar->shownStartBarline, &musicFont, colour);
  // The closing edge gets a thin line whatever its style, and the line for shownEndBarline is
  // drawn over it.
  r.drawThinLine(image, xClose, top, bottom, &musicFont, colour);
  r.drawBarLine(image, xClose, top, bottom, layoutBar->shownEndBarline, &musicFont, colour);
  return true;
}

// A bracket's rows as laid out, inside the system's part rows.
static bool bracketSpan(const qocLayoutStaffSet& rows, const qocBracket& bracket, int& top,
                        int& bottom) {
  const qocLayoutStaff* first = rows.row(bracket.shownFirst);
  const qocLayoutStaff* last = rows.row(bracket.shownLast);
  // A bracket that is hidden or has no valid rows gets no span, and the caller passes over it
  // without reporting a failure.
  if (!bracket.shown || !first || !last || bracket.shownFirst < 1) return false;
  // These are the yOrigin values stored by drawSystem's bar walk, so the bracket fits the rows as
  // they were just drawn.
  top = first->yOrigin - first->extentAbove;
  bottom = last->yOrigin + last->extentBelow;
  return true;
}

// The unnamed argument is the system's y, which is not needed because the height comes from the
// rows' stored yOrigin.
bool qocPrintMain::drawSystemBrackets(qoDraw* image, int x, int, qocLayoutLine& system,
                                      COLORREF colour) {
  qocLayoutStaffSet& rows = system.finalStaves;
  const qocLayoutStaff* firstRow = rows.row(1);
  const qocLayoutStaff* lastRow = rows.row(rows.count() - 1);
  if (!image || !firstRow || rows.count() < 3) return systemFailed(4280);
  const int top = firstRow->yOrigin - firstRow->extentAbove;
  const int bottom = lastRow->yOrigin + lastRow->extentBelow;
  qocPageRenderer& r = renderer();
  // The part name font stays selected through all passes for the names beside braces. The refusal
  // above comes before this line, and the loops below only continue, so the release at the end is
  // always reached.
  image->setFontScaled(layout.fonts[qocPrintLayout::fontPartNames], musicFont.bracketNameScale);
  const bool names = layout.showPartNames && system.showsPartNames;
  // The same distance that drawPartNames leaves between the staves and the right edge of the
  // names.
  const int labelRoom = system.secondIndent + layout.partNameGapDots;
  bool ok = true;
  // Restarts draw the system line and the brackets again, without joined
  // bar lines.
  for (int pass = -1; pass < system.gapSegments.count(); ++pass) {
    // Pass -1 is the system's left edge, and each later pass is one entry of gapSegments, so two
    // restarts make three passes.
    int hx = x;
    if (pass >= 0) {
      const qocBarLayout* bar = barLayoutAt(system.gapSegments.get(pass)->firstBar());
      if (!bar) {
        ok = systemFailed(4281);
        continue;
      }
      // The same sum that drawPartNames uses for the start of a run, so the line stands exactly
      // where the staff begins again.
      hx = x + bar->startX + bar->gapBefore;
    }
    r.drawThinLine(image, hx, top, bottom, &musicFont, colour);
    for (int i = 0; rows.brackets && i < rows.brackets->count(); ++i) {
      qocBracket* bracket = rows.brackets->at(i);
      int bTop = 0, bBottom = 0;
      if (!bracket || !bracketSpan(rows, *bracket, bTop, bBottom)) continue;
      // Kind 2 is a brace and every other kind a square bracket. The brace's name goes only with
      // the left edge, so a restart does not repeat it.
      if (bracket->kind == 2)
        r.drawBrace(image, hx + bracket->layoutX, bTop, bBottom, labelRoom, bracket, &musicFont,
                    colour, false, names && pass < 0);
      else
        r.drawSquareBracket(image, hx + bracket->layoutX, bTop, bBottom, &musicFont, colour);
      // Joined bar lines already cover every bar of the system in the first pass; drawing them at
      // restarts would only repeat them.
      if (pass >= 0 || !bracket->joinBarLines) continue;
      int bx = x;
      for (int b = system.firstBar; b <= system.lastBar; ++b) {
        const qocBarLayout* bar = barLayoutAt(b);
        if (!bar) {
          ok = systemFailed(4282);
          continue;
        }
        // The y of 0 is a mere filler, as no repeat dots are asked for; the line itself spans bTop
        // to bBottom and so closes the space between the staves.
        ok = drawBarLines(image, bx, 0, bTop, bBottom, b, false, colour) && ok;
        bx += bar->width;
      }
    }
  }
  image->releaseFont();
  return ok;
}
