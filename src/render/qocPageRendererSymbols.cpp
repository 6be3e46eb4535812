// Items, note groups, stems, flags, beams and ledger lines of the page
// renderer.
#include "qocPageRenderer.h"

#include "imgMusicGlyph.h"
#include "qoDraw.h"
#include "qoGlyphMetrics.h"
#include "qocBar.h"
#include "qocBeamGroup.h"
#include "qocBeamShape.h"
#include "qocCursor.h"
#include "qocDrawData.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocNoteChord.h"
#include "qocNoteColumn.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"

// Draws the contents of a bar and the items under the pointer onto a qoDraw, turning rows and
// horizontal positions into pixels with the font's unit sizes. drawBarContent paints staff lines,
// then note groups, then the remaining items, so later layers cover earlier ones. drawNoteGroup
// paints a group's heads first, then gives each chord its own stem or joins chords with beams, all
// from the group's precomputed shape. Rows and y grow downwards, and direction -1 means stems up.
// The drawing methods keep no state between calls, and most treat a missing device or font as
// nothing to do and return true.
static const int kSymbolRestType = 66;
static const int kSymbolNoteType = 67;
static const int kRestHead = 1;
static const int kOneLineStaff = 2;
static const int kDotGlyph = 57;
static const int kParenLeft = 336;
static const int kParenRight = 337;
static const int kStrokeParenLeft = 340;
static const int kStrokeParenRight = 341;
// Digits are taken as consecutive glyphs from here: '0' is 203 and '7' is 210.
static const int kFirstDigitGlyph = 203;
// The alignment pair that places a drawing by its own origin.
static const int kSymbolOwnOrigin = 12;

static qocPart* symbolPart(int index) {
  qocScore* score = qocScore::instance();
  return score ? score->getPart(index) : nullptr;
}

static qocBar* symbolBar(int index) {
  qocScore* score = qocScore::instance();
  return score ? score->getBar(index) : nullptr;
}

// The rows of the part's top and bottom staff line (the lines in the
// spaces on a half-space staff).
static void staffRows(int& top, int& bottom, qocPart* part, qocDrawFontBase* font) {
  font->doubledStepSpan(top, bottom, part->linesAbove, part->linesBelow, part->staffFlag);
}

// The chord's outer heads as the font's stem geometry reads them.
static qocNoteColumn columnOf(const qocNoteChord& chord) {
  // The top head goes in as first and the bottom head as second. The chord's columnX travels in
  // offset, so callers hand stemAttachPoint the group's x and not the chord's.
  qocNoteColumn column;
  column.firstHeadKind = chord.topHeadKind;
  column.secondHeadKind = chord.bottomHeadKind;
  column.firstStep = chord.highestRow;
  column.secondStep = chord.lowestRow;
  column.value = chord.writtenValue;
  column.offset = chord.columnX;
  return column;
}

// Rests stand without a stem, as do whole notes.
static bool hasStem(const qocNoteChord& chord) {
  // The value counts as the note's denominator, so 1 is a whole note and fails the test, while 2
  // and 4 pass unless noStem() objects.
  return chord.writtenValue > 1 && !chord.noStem();
}

// y of the line (x1, y1)-(x2, y2) at x; level when both ends share an x.
static int lineYAt(int x1, int y1, int x2, int y2, int x) {
  int run = x2 - x1;
  // Multiplying before dividing keeps the slope in integer arithmetic; the quotient drops its
  // fraction. For (0, 10)-(40, 20) at x = 10 this gives 10 + 100 / 40 = 12. An x outside the two
  // ends extends the same line.
  return run == 0 ? y1 : y1 + (y2 - y1) * (x - x1) / run;
}

// The ledger lines from firstY towards the staff (step +2v above it, -2v
// below it) while they stay short of lastY, each centred on x - offset +
// length / 2.
static void fillLedgers(qoDraw* dc, int x, int offset, int length, int firstY, int lastY,
                        int step, qocDrawFontBase* font, COLORREF colour) {
  // Each box starts half a thickness above its y, so the line is centred on the row. The sign of
  // step picks the loop condition; a zero step would never leave the second loop if firstY lay
  // below lastY.
  int t = font->ledgerLineWidth;
  if (step > 0) {
    for (int y = firstY; y < lastY; y += step) dc->fillBox(x - offset, y - t / 2, length, t, colour, 0);
  } else {
    for (int y = firstY; y > lastY; y += step) dc->fillBox(x - offset, y - t / 2, length, t, colour, 0);
  }
}

// Ledger lines of a head of pixel width headWidth on row, centred on x.
static void drawLedgersOfRow(qocPageRenderer* renderer, qoDraw* dc, int x, int staffY,
                             qocPart* part, int row, int headWidth, qocDrawFontBase* font,
                             COLORREF colour) {
  int top = 0, bottom = 0;
  staffRows(top, bottom, part, font);
  int v = font->unitHeight();
  // The line sticks out three quarters of a unit on each side of the head, rounded down. With a
  // head of 12 and a unit of 5 that is 12 + 2 * 3 = 18 pixels, starting 9 left of x.
  int length = headWidth + 2 * (3 * font->unitWidth() / 4);
  bool halfSpace = part->staffFlag != 0;
  int firstY = 0, lastY = 0;
  // Rows from top to bottom inclusive need no ledgers. A head in the space just outside the staff
  // enters a branch but draws none: on a staff of lines with top 0, row -1 rounds to row 0, so
  // firstY equals lastY and the loop does not run.
  if (row < top) {
    renderer->ledgerRangeAbove(firstY, lastY, staffY, row, top, halfSpace, v);
    fillLedgers(dc, x, length / 2, length, firstY, lastY, 2 * v, font, colour);
  } else if (row > bottom) {
    renderer->ledgerRangeBelow(firstY, lastY, staffY, row, bottom, halfSpace, v);
    fillLedgers(dc, x, length / 2, length, firstY, lastY, -2 * v, font, colour);
  }
}

bool qocPageRenderer::drawItemList(qoDraw* dc, int x0, int y0, int part, int bar,
                                   qoPtrList<qocItem*>& items, qocDrawFontBase* font,
                                   COLORREF colour) {
  bool drawn = true;
  for (int i = 0; i < items.count(); ++i) {
    // A failed item does not stop the list; the remaining ones are still drawn and the failure is
    // only reported at the end. An empty list counts as drawn.
    if (!drawItem(dc, x0, y0, part, bar, items.get(i), font, colour)) drawn = false;
  }
  return drawn;
}

bool qocPageRenderer::drawItem(qoDraw* dc, int x0, int y0, int part, int bar, qocItem* item,
                               qocDrawFontBase* font, COLORREF colour) {
  qocPart* p = symbolPart(part);
  qocBar* b = symbolBar(bar);
  // A stale index after a layout change draws nothing.
  if (!p || !b) return false;
  // These cases return true because there is nothing to draw, which keeps false for a part or bar
  // that could not be found.
  if (!dc || !item || !font) return true;
  int x = x0 + b->layoutXStart + item->startPos * font->unitWidth();
  int y = y0 + p->staffTopA + item->startRow * font->unitHeight();
  // Ledger lines go down before the glyph so that the head lies over them. They are measured from
  // the staff's y, not the item's y, because the row is passed separately.
  if (item->typeCode == kSymbolNoteType) {
    qocItemNote* note = dynamic_cast<qocItemNote*>(item);
    if (note) {
      drawLedgerLines(dc, x, y0 + p->staffTopA, p, item->startRow, note->head, note->writtenValue,
                      note->dir, font, colour);
    }
  }
  qocPagePartRef context;
  context.font = font;
  context.partIndex = part;
  context.barIndex = bar;
  context.refreshBarWidth();
  // The item follows the pointer: it learns the cursor's place.
  qocEditMgr* manager = qocEditMgr::instance();
  // Without an edit manager the item is laid out as if the cursor stood at tick 0 and row 0.
  int pointerTick = manager ? manager->cursor.tick : 0;
  int pointerRow = manager ? manager->cursor.row : 0;
  imgMusicGlyph glyph;
  item->drawForLayout(glyph, context, pointerTick, pointerRow);
  glyph.drawAligned(dc, x, y, font, colour, kSymbolOwnOrigin, kSymbolOwnOrigin);
  return true;
}

bool qocPageRenderer::drawInputItems(qoDraw* dc, int x0, int y0, int part, int bar,
                                     qocDrawFontBase* font, COLORREF colour) {
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager) return true;
  // A filled paste list takes precedence over the cursor's own item, so the two are not drawn
  // together.
  if (manager->pasteList.count() > 0) {
    qoPtrList<qocItem*> items = manager->pasteList;
    return drawItemList(dc, x0, y0, part, bar, items, font, colour);
  }
  if (!manager->cursor.item) return true;
  return drawItem(dc, x0, y0, part, bar, manager->cursor.item, font, colour);
}

bool qocPageRenderer::drawLedgerLines(qoDraw* dc, int x, int staffY, qocPart* part, int row,
                                      int flagA, int flagB, int, qocDrawFontBase* font,
                                      COLORREF colour) {
  if (!dc || !part || !font) return true;
  // flagA is the head kind and flagB the written value, as noteGlyph expects them. If the font has
  // no such glyph the width falls to 0, and the ledgers shrink to the two overhangs.
  qoGlyphMetrics* head = font->noteGlyph(flagA, flagB);
  drawLedgersOfRow(this, dc, x, staffY, part, row, head ? head->mapWidth : 0, font, colour);
  return true;
}

bool qocPageRenderer::drawSpanItems(qoDraw* dc, qocDrawParams& params) {
  qocPart* part = params.part();
  qocDrawFontBase* font = params.font;
  if (!dc || !part || !font) return true;
  // Without draw data the spanning items fall back to black.
  COLORREF ink = params.data ? params.data->inkColour : RGB(0, 0, 0);
  for (int i = 0; i < part->spanItems.count(); ++i) {
    qocItem* item = part->spanItems.get(i);
    // An item that cannot be placed is skipped. The x offset is read from params.results[0] below,
    // so that read has to stay behind this call and inside the same pass of the loop, since all
    // items share params.
    if (!item->placeInLine(params)) continue;
    imgMusicGlyph glyph;
    item->drawInContextAlt(glyph, params);
    int x = params.x0 + params.results[0];
    int y = params.y0 + part->staffTopA + item->startRow * font->unitHeight();
    glyph.drawAligned(dc, x, y, font, ink, kSymbolOwnOrigin, kSymbolOwnOrigin);
  }
  return true;
}

bool qocPageRenderer::drawBarContent(qoDraw* dc, int x, int centreY, int width, int partNumber,
                                     int barIndex, qocPartBar* partBar, qocPart* part, qocBar*,
                                     void* spare, qocDrawData* data, qocDrawFontBase* font) {
  if (!dc || !part || !partBar || !data || !font) return true;
  // The results of the staff and group calls are dropped; the returned value is that of
  // drawBarItems alone.
  drawStaffByStyle(dc, x, centreY, width, part->lineCode, font, data->lineColour);
  drawGroups(dc, x, centreY, width, part, partBar->grouping.groups, font, data->inkColour,
             data->lineColour);
  // spare must hold a pointer that was a qocItem* when it became void*, or null for no current
  // item. The cast does not check this, and a pointer to another type would be misread.
  return drawBarItems(dc, x, centreY, width, partNumber, barIndex, partBar->items,
                      static_cast<qocItem*>(spare), data, font);
}

bool qocPageRenderer::drawBarItems(qoDraw* dc, int x, int centreY, int, int partNumber,
                                   int barIndex, qoPtrList<qocItem*>& items, qocItem* current,
                                   qocDrawData* data, qocDrawFontBase* font) {
  if (!dc || !data || !font) return true;
  int u = font->unitWidth();
  int v = font->unitHeight();
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    // Notes and rests come from the bar's note groups.
    if (item->typeCode == kSymbolRestType || item->typeCode == kSymbolNoteType) continue;
    COLORREF colour = data->inkColour;
    // The match is by pointer identity, and it wins over the print-control colour when both apply.
    if (item == current) {
      colour = data->markColour2;
    } else if (item->isPrintControl()) {
      colour = data->printControlColour;
    }
    // A new context and a new glyph are built for each item, so nothing drawn for one item carries
    // over to the next.
    qocPagePartRef context;
    context.font = font;
    context.partIndex = partNumber;
    context.barIndex = barIndex;
    context.refreshBarWidth();
    imgMusicGlyph glyph;
    item->drawInContext(glyph, context);
    glyph.drawAligned(dc, x + item->startPos * u, centreY + item->startRow * v, font, colour,
                      kSymbolOwnOrigin, kSymbolOwnOrigin);
  }
  return true;
}

bool qocPageRenderer::drawGroups(qoDraw* dc, int x, int y, int width, qocPart* part,
                                 qoPtrList<qocBeamGroup*>& groups, qocDrawFontBase* font,
                                 COLORREF ink, COLORREF line) {
  for (int i = 0; i < groups.count(); ++i) {
    // Null groups need no test here because drawNoteGroup returns early on them.
    drawNoteGroup(dc, x, y, width, part, groups.get(i), font, ink, line);
  }
  return true;
}

// The heads, rests, parentheses, ledger lines and dots of one chord.
static void drawChordHeads(qocPageRenderer* renderer, qoDraw* dc, int x, int y, qocPart* part,
                           const qocNoteChord& chord, int direction, qocDrawFontBase* font,
                           COLORREF ink, COLORREF line) {
  int u = font->unitWidth();
  int v = font->unitHeight();
  // y is the position of row 0, and hx is the chord's column. Displaced heads move away from hx,
  // while ledgers and parentheses stay tied to it.
  int hx = x + chord.columnX;
  int parenWidth = 0;
  for (int m = 0; m < chord.members.count(); ++m) {
    const qocNoteChordMember& head = *chord.members.get(m);
    if (head.headKind == kRestHead) {
      qoGlyphMetrics* rest = font->restGlyph(chord.writtenValue);
      if (!rest) continue;
      // On a one-line staff a whole rest is drawn one unit below its row and without a stub. Other
      // rests are drawn one unit above their row, after any stub: with v = 4 and row 0, that is y
      // + 4 against y - 4.
      if (part->lineCode == kOneLineStaff && chord.isWholeRest()) {
        font->drawGlyph(dc, hx, y + head.row * v + v, rest, ink, 0, 0, 0);
      } else {
        renderer->drawLedgerStub(dc, hx, y, head.row, chord.writtenValue, part, font, line);
        font->drawGlyph(dc, hx, y + head.row * v - v, rest, ink, 0, 0, 0);
      }
      // Rests skip the ledgers and parentheses of notes but still reach the dots after the loop.
      continue;
    }
    renderer->drawChordLedgers(dc, hx, y, part, head, chord.writtenValue, direction, font, line);
    qoGlyphMetrics* glyph = font->noteGlyph(head.headKind, chord.writtenValue);
    int headX = hx;
    // A displaced head moves a full head width to the far side of the stem: right for an up stem,
    // left otherwise. With hx = 100 and a box width of 12 it lands at 112 or 88.
    if (head.displaced && glyph) headX += direction == -1 ? glyph->boxWidth : -glyph->boxWidth;
    int headY = y + head.row * v;
    if (glyph) font->drawGlyph(dc, headX, headY, glyph, ink, 0, 0, 0);
    if (head.bracket) {
      bool stroke = head.headKind == 4 || head.headKind == 5;
      qoGlyphMetrics* left = font->glyph(stroke ? kStrokeParenLeft : kParenLeft);
      qoGlyphMetrics* right = font->glyph(stroke ? kStrokeParenRight : kParenRight);
      // The stroke pair stands lowered by its own ink offset.
      int leftY = headY + (stroke ? left->boxTop : 0);
      int rightY = headY + (stroke ? right->boxTop : 0);
      // Without a head glyph both extents are 0, so each parenthesis stands one unit from hx.
      int leftExtent = glyph ? glyph->leftExtent : 0;
      int rightExtent = glyph ? glyph->rightExtent : 0;
      font->drawGlyph(dc, hx - leftExtent - u, leftY, left, ink, 0, 0, 0);
      font->drawGlyph(dc, hx + rightExtent + u, rightY, right, ink, 0, 0, 0);
      // The right parenthesis widens the space before the dots. One value serves the whole chord,
      // and the last bracketed head sets it.
      parenWidth = right->boxWidth + u;
    }
  }
  if (chord.dotCount <= 0) return;
  qoGlyphMetrics* dot = font->glyph(kDotGlyph);
  qoGlyphMetrics* end =
      font->noteGlyph(direction == -1 ? chord.bottomHeadKind : chord.topHeadKind,
                      chord.writtenValue);
  // The dots share one x for all heads of the chord, so they form columns. With hx = 100, u = 8, a
  // right extent of 6 and no parentheses, the first dot is at 114.
  int dotX = hx + u + (end ? end->rightExtent : 0) + parenWidth;
  // Heads beside an up stem push the dots past them.
  if (chord.displacedHeads && direction == -1 && end) dotX += end->boxWidth;
  for (int m = 0; m < chord.members.count(); ++m) {
    // The dot has its own row, so it can sit on a different row from its head.
    int dotY = y + chord.members.get(m)->dotRow * v;
    for (int k = 0; k < chord.dotCount; ++k) {
      // Further dots follow at half a unit plus a dot width: with u = 8 and a dot 3 wide, every 7
      // pixels.
      font->drawGlyph(dc, dotX + k * (u / 2 + dot->boxWidth), dotY, dot, ink, 0, 0, 0);
    }
  }
}

// The x of the stems at the two ends of chords first..last of the group
// drawn at (x, y), as the beam between them meets them.
static bool stemSpan(int& startX, int& endX, const qocBeamGroup& group, int first, int last,
                     int direction, int x, int y, qocDrawFontBase* font) {
  // A temporary segment lets beamEnds work out the stem positions for a partial beam too. Only the
  // x values are kept, because the caller takes y from the main beam. On failure the outputs are
  // left unchanged.
  qocBeamSegment span;
  span.firstChord = first;
  span.lastChord = last;
  span.direction = direction;
  qoPoint start, end;
  if (!group.beamEnds(start, end, x, y, span, font)) return false;
  startX = start.x;
  endX = end.x;
  return true;
}

// One beamed segment: the main beam shifted for short values, the stems
// reaching into it, then its secondary beams and stubs.
static void drawBeamedSegment(qocPageRenderer* renderer, qoDraw* dc, int x, int y,
                              const qocBeamGroup& group, const qocBeamSegment& segment,
                              qocDrawFontBase* font, COLORREF line) {
  qoPoint start, end;
  if (!group.beamEnds(start, end, x, y, segment, font)) return;
  int thickness = 0, gap = 0, shift = 0;
  // The metrics depend on the largest value in the whole group, so all its segments get the same
  // thickness and gap.
  font->beamMetrics(thickness, gap, shift, group.largestValue);
  int direction = segment.direction;
  bool up = direction == -1;
  int x1 = start.x, x2 = end.x;
  // The shift moves the beam away from the heads. It must be applied before the stems and partial
  // beams are worked out, because both read their y from this shifted line.
  int y1 = start.y + (up ? -shift : shift);
  int y2 = end.y + (up ? -shift : shift);
  renderer->drawBeamQuad(dc, x1, y1, x2, y2, direction, thickness, line);

  int v = font->unitHeight();
  for (int i = segment.firstChord; i <= segment.lastChord; ++i) {
    const qocNoteChord* chord = group.chords.get(i);
    // Chords without a stem, such as rests under the beam, are passed over while the beam runs on
    // above or below them.
    if (!chord || chord->noStem()) continue;
    int stemX = 0, headY = 0;
    if (!font->stemAttachPoint(stemX, headY, x, y, columnOf(*chord), direction)) continue;
    int beamY = lineYAt(x1, y1, x2, y2, stemX);
    bool outer = i == segment.firstChord || i == segment.lastChord;
    // beamY is on the beam's outer edge, so the stem stops a little inside it and does not poke
    // through. With v = 8, stems up and the edge at 40, an end stem stops at 41 and an inner one
    // at 42.
    int into = outer ? 1 : v / 4;
    beamY += up ? into : -into;
    renderer->drawStemLine(dc, stemX, headY, beamY, direction, font, line);
  }

  int u = font->unitWidth();
  for (int l = 0; l < segment.lines.count(); ++l) {
    const qocBeamLine& partial = *segment.lines.get(l);
    int px1 = 0, px2 = 0;
    if (!stemSpan(px1, px2, group, partial.firstChord, partial.lastChord, direction, x, y, font))
      continue;
    // Kind 1 is a stub reaching left from the last chord's stem, and kind 2 one reaching right
    // from the first chord's stem. Both are two units long: with u = 6 and px2 = 120, kind 1
    // starts at 108. Other kinds keep the full span.
    if (partial.kind == 1) px1 = px2 - 2 * u;
    if (partial.kind == 2) px2 = px1 + 2 * u;
    // Each level lies one thickness and one gap nearer the heads. With 5 and 3, level 1 is 8
    // pixels lower for up stems and 8 higher for down stems. Both ends read the main beam's line,
    // so the beams stay parallel.
    int offset = (thickness + gap) * partial.level;
    if (!up) offset = -offset;
    renderer->drawBeamQuad(dc, px1, lineYAt(x1, y1, x2, y2, px1) + offset, px2,
                           lineYAt(x1, y1, x2, y2, px2) + offset, direction, thickness, line);
  }
}

bool qocPageRenderer::drawNoteGroup(qoDraw* dc, int x, int y, int, qocPart* part,
                                    qocBeamGroup* group, qocDrawFontBase* font, COLORREF ink,
                                    COLORREF line) {
  if (!dc || !part || !group || !font) return true;
  const qocBeamShape& shape = group->shape;
  int direction = shape.direction;
  for (int i = 0; i < group->chords.count(); ++i) {
    // Heads use the direction of the whole shape, while the stems below use that of their segment.
    drawChordHeads(this, dc, x, y, part, *group->chords.get(i), direction, font, ink, line);
  }
  // Without segments each chord gets its own stem and flag, and the method returns before the
  // bracket is considered.
  if (shape.segments.count() == 0) {
    for (int i = 0; i < group->chords.count(); ++i) {
      drawStem(dc, x, y, *group->chords.get(i), 0, direction, font, ink, line);
    }
    return true;
  }
  if (shape.bracket) {
    qoPoint start, end;
    // The bracket is stored as a segment, so its ends come from beamEnds as a beam's do. If they
    // cannot be found, the bracket and its number are left out.
    if (group->beamEnds(start, end, x, y, *shape.bracket, font)) {
      drawTupletBracket(dc, start.x, start.y, end.x, end.y, group->division,
                        shape.bracket->direction, shape.bracket->bracketShown != 0, font, ink);
    }
  }
  for (int s = 0; s < shape.segments.count(); ++s) {
    const qocBeamSegment& segment = *shape.segments.get(s);
    if (segment.unbeamed) {
      for (int i = segment.firstChord; i <= segment.lastChord; ++i) {
        const qocNoteChord* chord = group->chords.get(i);
        // The tuplet number is passed as 0 because the bracket above already carries it.
        if (chord) drawStem(dc, x, y, *chord, 0, segment.direction, font, ink, line);
      }
    } else {
      drawBeamedSegment(this, dc, x, y, *group, segment, font, line);
    }
  }
  return true;
}

bool qocPageRenderer::drawStem(qoDraw* dc, int x, int y, const qocNoteChord& chord,
                               int tupletNumber, int direction, qocDrawFontBase* font,
                               COLORREF ink, COLORREF line) {
  if (!dc || !font) return true;
  int stemX = 0, headY = 0;
  // A head kind without a glyph has nowhere to put its stem.
  if (!font->stemAttachPoint(stemX, headY, x, y, columnOf(chord), direction)) return true;
  int v = font->unitHeight();
  // The tip is worked out even for a chord without a stem, since a tuplet number is placed by it.
  int endY = y + chord.stemEnd(direction) * v;
  bool stem = hasStem(chord);
  if (stem) drawStemLine(dc, stemX, headY, endY, direction, font, line);
  // The number stands half a unit beyond the tip: with endY = 60 and v = 8 it is placed at 56 for
  // an up stem and at 64 otherwise.
  if (tupletNumber > 1) {
    qoStr digits = strFormat("%d", tupletNumber);
    if (direction == -1) {
      drawNumber(dc, stemX, endY - v / 2, digits, font, kFirstDigitGlyph, ink, 4, 6);
    } else {
      drawNumber(dc, stemX, endY + v / 2, digits, font, kFirstDigitGlyph, ink, 4, 5);
    }
  }
  if (!stem) return true;
  qoGlyphMetrics* flag = font->flagGlyph(chord.writtenValue, direction, chord.flagVariant());
  if (flag) {
    // Subtracting the anchor puts that point of the flag glyph exactly on the stem tip. Each
    // direction has its own anchor: with stemX = 50 and anchor.x = 2, the glyph is drawn at 48.
    const qoPoint& anchor = direction == 1 ? flag->anchor2 : flag->anchor1;
    font->drawGlyph(dc, stemX - anchor.x, endY - anchor.y, flag, ink, 0, 0, 0);
  }
  return true;
}

bool qocPageRenderer::drawBeamQuad(qoDraw* dc, int x1, int y1, int x2, int y2, int direction,
                                   int thickness, COLORREF colour) {
  if (!dc) return true;
  // The given line is the beam's outer edge and the thickness grows towards the heads. With y = 40
  // and thickness 5, the beam covers 40 to 45 for up stems and 35 to 40 for down stems. Callers
  // rely on this when they end stems just inside the edge.
  if (direction == -1) {
    const int points[8] = {x1, y1, x2, y2, x2, y2 + thickness, x1, y1 + thickness};
    return dc->fillPolygon(0, 0, points, 4, colour);
  }
  const int points[8] = {x1, y1 - thickness, x2, y2 - thickness, x2, y2, x1, y1};
  return dc->fillPolygon(0, 0, points, 4, colour);
}

bool qocPageRenderer::drawTupletBracket(qoDraw* dc, int x1, int y1, int x2, int y2, int number,
                                        int direction, bool bracket, qocDrawFontBase* font,
                                        COLORREF colour) {
  if (!dc || !font) return true;
  int u = font->unitWidth();
  int v = font->unitHeight();
  bool up = direction == -1;
  // The distance from the notes is two units for a bare number and three with a bracket, upwards
  // for up stems. With v = 8 a bracket above moves 24 pixels up.
  int away = (2 + (bracket ? 1 : 0)) * v;
  if (up) away = -away;
  y1 += away;
  y2 += away;
  int mid = (x1 + x2) / 2;
  int numberY = lineYAt(x1, y1, x2, y2, mid);
  if (bracket) {
    int penWidth = font->rendererLinePen.width;
    int penHeight = font->rendererLinePen.height;
    int hook = penHeight + v;
    // The hooks point back to the notes.
    dc->fillBox(x1, up ? y1 : y1 - v, penWidth, hook, colour, 0);
    // The extra 1 makes the hook's last column fall on x2: with a pen 3 wide and x2 = 200 it
    // covers 198 to 200.
    dc->fillBox(x2 - penWidth + 1, up ? y2 : y2 - v, penWidth, hook, colour, 0);
    int gapLeft = mid - 2 * u;
    int gapRight = mid + 2 * u;
    // Each arm beside the four-unit gap must be at least one unit long. With u = 6 and a bracket
    // from 100 to 130, mid is 115 and the left arm is 3 pixels, so the bracket is drawn unbroken.
    if (gapLeft - x1 < u || x2 - gapRight < u) {
      // No room for the number inside: it moves out and the bracket stays whole.
      numberY += up ? -v : v;
      const int whole[8] = {x1, y1, x2, y2, x2, y2 + penHeight, x1, y1 + penHeight};
      dc->fillPolygon(0, 0, whole, 4, colour);
    } else {
      // The inner ends are taken from the sloping line, so both arms keep the bracket's slant on
      // either side of the gap.
      int leftY = lineYAt(x1, y1, x2, y2, gapLeft);
      int rightY = lineYAt(x1, y1, x2, y2, gapRight);
      const int left[8] = {x1, y1, gapLeft, leftY, gapLeft, leftY + penHeight, x1, y1 + penHeight};
      const int right[8] = {gapRight, rightY,           x2,       y2,
                            x2,       y2 + penHeight,   gapRight, rightY + penHeight};
      dc->fillPolygon(0, 0, left, 4, colour);
      dc->fillPolygon(0, 0, right, 4, colour);
    }
  }
  if (number > 1) {
    drawNumber(dc, mid, numberY, strFormat("%d", number), font, kFirstDigitGlyph, colour, 4, 4);
  }
  return true;
}

bool qocPageRenderer::drawStemLine(qoDraw* dc, int x, int y1, int y2, int, qocDrawFontBase* font,
                                   COLORREF colour) {
  if (!dc || !font) return true;
  // The ends may come in either order, because up and down stems reach the tip from opposite
  // sides. x is the stem's left edge.
  int top = y1 < y2 ? y1 : y2;
  int bottom = y1 < y2 ? y2 : y1;
  return dc->fillBox(x, top, font->stemWidth, bottom - top, colour, 0);
}

bool qocPageRenderer::drawChordLedgers(qoDraw* dc, int x, int y, qocPart* part,
                                       const qocNoteChordMember& head, int value, int,
                                       qocDrawFontBase* font, COLORREF colour) {
  if (!dc || !part || !font) return true;
  qoGlyphMetrics* glyph = font->noteGlyph(head.headKind, value);
  // The row is the member's own, so each head of a chord gets its own run of ledgers, and those of
  // neighbouring heads can overlap.
  drawLedgersOfRow(this, dc, x, y, part, head.row, glyph ? glyph->mapWidth : 0, font, colour);
  return true;
}

bool qocPageRenderer::drawLedgerStub(qoDraw* dc, int x, int y, int row, int restValue,
                                     qocPart* part, qocDrawFontBase* font, COLORREF colour) {
  if (!dc || !part || !font) return true;
  // A whole rest hangs from the line two rows above its own; a half rest
  // sits on its row's line. Shorter rests need no line.
  if (restValue == 1) {
    row -= 2;
  } else if (restValue != 2) {
    return true;
  }
  int top = 0, bottom = 0;
  staffRows(top, bottom, part, font);
  // Inside the staff the rest already has a line to sit on. A whole rest on row 0 with top 0 looks
  // at row -2 and so gets a stub.
  if (row >= top && row <= bottom) return true;
  qoGlyphMetrics* rest = font->restGlyph(restValue);
  int advance = rest ? rest->boxWidth : 0;
  int t = font->ledgerLineWidth;
  return dc->fillBox(x - (t / 2 + advance / 2), y + row * font->unitHeight() - t / 2, advance, t,
                     colour, 0);
}

bool qocPageRenderer::measureNumber(qoSize& size, qoStr text, qocDrawFontBase* font,
                                    int firstGlyph) {
  // The size is cleared before the font test, so a missing font gives 0 by 0 and not a leftover
  // value.
  size.set(0, 0);
  if (!font) return true;
  for (const char* p = text.text(); p && *p; ++p) {
    // Characters other than digits take no space. Widths add up and the height is that of the
    // tallest digit: digits 5 and 7 wide measure 12.
    if (*p < '0' || *p > '9') continue;
    qoGlyphMetrics* glyph = font->glyph(firstGlyph + (*p - '0'));
    size.width += glyph->boxWidth;
    if (glyph->mapHeight > size.height) size.height = glyph->mapHeight;
  }
  return true;
}

bool qocPageRenderer::drawNumber(qoDraw* dc, int x, int y, qoStr text, qocDrawFontBase* font,
                                 int firstGlyph, COLORREF colour, int alignment, int vertical) {
  if (!dc || !font) return true;
  qoSize size;
  measureNumber(size, text, font, firstGlyph);
  // Alignment 2 ends the number at x and 4 centres it there; other values start it at x. With x =
  // 100 and a width of 12, centring starts at 94.
  if (alignment == 2) {
    x -= size.width;
  } else if (alignment == 4) {
    x -= size.width / 2;
  }
  for (const char* p = text.text(); p && *p; ++p) {
    // This must skip the same characters as measureNumber, or the drawn width would differ from
    // the one used for aligning.
    if (*p < '0' || *p > '9') continue;
    qoGlyphMetrics* glyph = font->glyph(firstGlyph + (*p - '0'));
    font->drawGlyph(dc, x, y, glyph, colour, 1, vertical, 0);
    x += glyph->boxWidth;
  }
  return true;
}

// Ledger lines lie on line rows: even rows on a staff of lines, odd rows
// on a half-space staff.
static int lineRowAbove(int row, bool halfSpace) {
  // The remainder is compared with 0 because a negative odd row, common above the staff, gives -1
  // and not 1.
  bool odd = row % 2 != 0;
  // A row that carries no line is rounded down the page, towards the staff. Row -3 becomes -2 on a
  // staff of lines but stays -3 on a half-space staff, where -4 becomes -3.
  return odd != halfSpace ? row + 1 : row;
}

bool qocPageRenderer::ledgerRangeAbove(int& firstY, int& lastY, int staffY, int row,
                                       int limitRow, bool halfSpace, int unit) {
  // firstY is the ledger farthest from the staff and lastY the staff's limit, which fillLedgers
  // leaves out. With staffY = 100, unit 4, row -4 and limit 0 the range is 84 to 100, giving lines
  // at 84 and 92.
  firstY = staffY + lineRowAbove(row, halfSpace) * unit;
  lastY = staffY + limitRow * unit;
  return true;
}

bool qocPageRenderer::ledgerRangeBelow(int& firstY, int& lastY, int staffY, int row,
                                       int limitRow, bool halfSpace, int unit) {
  bool odd = row % 2 != 0;
  // Below the staff the rounding goes the other way, up the page: on a staff of lines row 11
  // becomes 10. The caller then steps by a negative amount up to lastY.
  if (odd != halfSpace) row -= 1;
  firstY = staffY + row * unit;
  lastY = staffY + limitRow * unit;
  return true;
}
