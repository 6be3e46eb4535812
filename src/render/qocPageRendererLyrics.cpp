// Lyrics of a staff row and the edit overlays of the score screen.
#include "qocPageRenderer.h"

#include "imgMusicGlyph.h"
#include "qoDraw.h"
#include "qoRect.h"
#include "qocBar.h"
#include "qocClipBuffer.h"
#include "qocConnectorDrawer.h"
#include "qocCursor.h"
#include "qocDragItem.h"
#include "qocDragLyric.h"
#include "qocDrawData.h"
#include "qocDrawFontBase.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemGrip.h"
#include "qocItemNote.h"
#include "qocLyricSurface.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPasteItem.h"
#include "qocPasteLyric.h"
#include "qocPositionLayout.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocSpanEndHit.h"

// Draws the syllables, hyphens, slurs and connector texts of a staff row, and the cursors, marks,
// dragged items and trial placements laid over the score. Small helpers turn a part, bar, column
// and row into surface points, so that drawings and their frames agree. The lyric font has to be
// selected before text is measured or drawn, and the previous one is put back afterwards. Hyphens
// pass from syllable to syllable, also across bar lines, through a table kept in the renderer,
// which has to be reset at the start of a staff row.
static const int kSyllableKind = 1;
// The state of a continuation entry whose hyphens have still to be drawn, up to the next syllable
// or the row's end.
static const int kHyphensOwed = 2;
// The type code of items that get ledger lines. The code also casts to the note class, so an item
// that is not one just goes without them.
static const int kOverlayNoteType = 67;
// A verse's text line stands this far below the lyric band's top, and the
// verses this far apart.
static const int kLyricTextLine = 24;
static const int kLyricVersePitch = 27;
// Three pixels on either side of the centre one make the 7 x 7 mark: centred on 50 it covers
// 47..53.
static const int kMarkHalfSize = 3;
// Passed as both alignments of drawAligned to put the drawing's own origin on the given point. The
// placement frame counts on this when it measures from the same point with the drawing's extents.
static const int kOverlayOwnOrigin = 12;
// The edit mode in which the input cursor's frame takes the selection colour instead of the mark
// colour.
static const int kEditModeInput = 1;
// Additive fill: white stays white, ink takes the colour.
static const int kFillAdd = 2;

// Gives none without a score, so callers test the result before using it.
static qocPart* overlayPart(int index) {
  qocScore* score = qocScore::instance();
  return score ? score->getPart(index) : nullptr;
}

static qocBar* overlayBar(int index) {
  qocScore* score = qocScore::instance();
  return score ? score->getBar(index) : nullptr;
}

// The lyric font of every lyric text, selected; answers the font that was
// selected before, which restoreFont selects again.
static HFONT pushLyricFont(qoDraw* dc) {
  // The returned handle has to reach restoreFont before the caller returns, on every path after
  // this call.
  return dc->createFontFace("ＭＳ Ｐゴシック", 12, 0, 0, 1);
}

static void restoreFont(qoDraw* dc, HFONT previous) {
  dc->setFontHandle(previous);
}

// The syllable's text box in the current font: at its column, its bottom
// on its verse's text line in the band whose top left is cell.
static qoRect syllableBox(qoDraw* dc, const qoPoint& cell, int column, int verse, qoStr text,
                          qocDrawFontBase* font) {
  // The size depends on the font selected in dc, so the lyric font must be pushed first; the font
  // argument is the music font and gives the column width alone.
  qoSize size = dc->textSize(text);
  // For a band at y = 100, verse 1 has its line at 100 + 24 + 27 = 151; a text 14 high then starts
  // at 137.
  int line = cell.y + kLyricTextLine + kLyricVersePitch * verse;
  return qoRect(cell.x + column * font->unitWidth(), line - size.height, size.width, size.height);
}

// The point of a column and row in a bar of a part on the surface.
static bool staffPoint(int& x, int& y, int x0, int y0, int partIndex, int barIndex, int column,
                       int row, qocDrawFontBase* font) {
  qocPart* part = overlayPart(partIndex);
  qocBar* bar = overlayBar(barIndex);
  // On failure x and y are left as they were, so a caller must not draw with them.
  if (!part || !bar || !font) return false;
  // With x0 = -200, a bar at 500 and column 6 of 5 pixels, x is 330.
  x = x0 + bar->layoutXStart + column * font->unitWidth();
  // Row 0 falls on staffTopA itself, so this field serves as the staff's middle line and negative
  // rows lie above it.
  y = y0 + part->staffTopA + row * font->unitHeight();
  return true;
}

// The lyric band's top left in a bar of a part on the surface.
static bool lyricCell(qoPoint& cell, int x0, int y0, int partIndex, int barIndex) {
  qocPart* part = overlayPart(partIndex);
  qocBar* bar = overlayBar(barIndex);
  if (!part || !bar) return false;
  // The band belongs to the part and the left edge to the bar, so both must exist; cell is
  // unchanged when either is missing.
  cell.set(x0 + bar->layoutXStart, y0 + part->lyricTop);
  return true;
}

bool qocPageRenderer::drawMark(qoDraw* dc, int x, int y, COLORREF colour, bool filled) {
  if (!dc) return true;
  return dc->squareDot(x, y, kMarkHalfSize, colour, filled ? 1 : 0);
}

bool qocPageRenderer::drawEntryMark(qoDraw* dc, int x0, int y0, const qocSpanEndHit* entry,
                                    qocDrawFontBase* font, qocDrawData* data) {
  // A missing entry or colour set means there is nothing to draw and counts as success; a missing
  // part, bar or font answers false.
  if (!entry || !data) return true;
  int x = 0, y = 0;
  if (!staffPoint(x, y, x0, y0, entry->partIndex, entry->bar, entry->position, entry->row, font))
    return false;
  return drawMark(dc, x, y, data->markColour2, true);
}

bool qocPageRenderer::drawPointMark(qoDraw* dc, int x0, int y0, const qocItemGrip* pointer,
                                    qocDrawFontBase*, qocDrawData* data) {
  if (!pointer || !data) return true;
  // The grip's point is already in pixels, so adding the origin is enough and no part or bar is
  // looked up.
  return drawMark(dc, pointer->gripPoint.x + x0, pointer->gripPoint.y + y0, data->markColour2,
                  true);
}

bool qocPageRenderer::drawLyricCursor(qoDraw* dc, int x0, int y0, int part, int bar, int column,
                                      int verse, qocDrawFontBase* font, COLORREF colour) {
  qocEditMgr* manager = qocEditMgr::instance();
  if (manager && manager->editingLyric) return true;
  qoPoint cell;
  // Looked up before the surface is tested: a missing part or bar answers false in any case, and
  // the part used below is known to exist.
  if (!lyricCell(cell, x0, y0, part, bar)) return false;
  if (!dc || !font) return true;
  int verses = overlayPart(part)->lyricLineCount();
  if (verse < 0 || verse >= verses) return true;
  // In a part with three verses, verse 1 shows "2.あ"; the number is left out when there is no
  // other verse to tell apart.
  qoStr text = verses < 2 ? qoStr("あ") : strFormat("%d.あ", verse + 1);
  int x = cell.x + column * font->unitWidth();
  // The top comes from the font's greatest text height, not from measuring this text, in the same
  // way as lyricTextTop.
  int y = cell.y + kLyricTextLine + kLyricVersePitch * verse - font->textWidths.maxHeight;
  HFONT previous = pushLyricFont(dc);
  dc->textOut(x, y, text, colour);
  restoreFont(dc, previous);
  return true;
}

bool qocPageRenderer::drawSelectionBox(qoDraw* dc, int x0, int y0, int x, int y, int width,
                                       int height, qocDrawData* data, qocScaledSize unit) {
  if (!dc || !data) return true;
  // With an 8 x 6 unit, a box at x = 100 that is 40 wide becomes 104..136, four pixels in on both
  // sides.
  int left = x0 + x + unit.x / 2;
  int top = y0 + y + unit.y / 2;
  int w = width - unit.x;
  int h = height - unit.y;
  // A box of one unit or less has nothing left inside.
  if (w <= 0 || h <= 0) return true;
  // The fill comes before the focus frame; in the other order it would add its colour to the
  // frame's pixels.
  dc->fillBox(left, top, w, h, data->selectionColour, kFillAdd);
  return dc->focusRect(left, top, w, h);
}

// A point item at (x, y): its ledger lines when it is a note, then itself.
static void drawPointItem(qocPageRenderer* renderer, qoDraw* dc, int x, int y, int staffY,
                          qocPart* part, int partIndex, int barIndex, int row, qocItem* item,
                          qocDrawFontBase* font, COLORREF colour) {
  // The ledger lines come first, so that the note head is painted over them.
  if (item->typeCode == kOverlayNoteType) {
    qocItemNote* note = dynamic_cast<qocItemNote*>(item);
    if (note) {
      renderer->drawLedgerLines(dc, x, staffY, part, row, note->head, note->writtenValue,
                                note->dir, font, colour);
    }
  }
  qocPagePartRef context;
  context.font = font;
  context.partIndex = partIndex;
  context.barIndex = barIndex;
  // The bar width is refreshed once part and bar are set, and before the item reads the context to
  // draw itself.
  context.refreshBarWidth();
  imgMusicGlyph glyph;
  item->drawInContext(glyph, context);
  glyph.drawAligned(dc, x, y, font, colour, kOverlayOwnOrigin, kOverlayOwnOrigin);
}

bool qocPageRenderer::drawFloatingItems(qoDraw* dc, int x0, int y0, int width, int height,
                                        int firstBar, int lastBar,
                                        qoPtrList<qocDragItem*>& entries, qocDrawData* data,
                                        qocDrawFontBase* font) {
  if (!dc || !data || !font) return true;
  COLORREF colour = data->markColour;
  int v = font->unitHeight();
  // Spans are collected here and drawn in a second pass, so they lie over the point items whatever
  // their order in the list.
  qoPtrList<qocDragItem*> spans;
  for (int i = 0; i < entries.count(); ++i) {
    qocDragItem* entry = entries.get(i);
    qocItem* item = entry->item;
    if (!item) continue;
    if (item->isSpan()) {
      spans.append(entry);
      continue;
    }
    int x = 0, y = 0;
    // An entry whose part or bar is gone is skipped and the others are still drawn.
    if (!staffPoint(x, y, x0, y0, entry->partIndex, entry->barIndex, entry->position, entry->row,
                    font))
      continue;
    qocPart* part = overlayPart(entry->partIndex);
    drawPointItem(this, dc, x, y, y0 + part->staffTopA, part, entry->partIndex, entry->barIndex,
                  entry->row, item, font, colour);
  }
  for (int i = 0; i < spans.count(); ++i) {
    qocDragItem* entry = spans.get(i);
    qocDrawParams params;
    // The span is laid out on the row of bars firstBar..lastBar, so the piece that falls on this
    // row is what gets drawn.
    params.set(font, data, x0, y0, width, height, entry->partIndex, firstBar, lastBar);
    qocPart* part = params.part();
    // The layout gives the conductor part the first shown part's staff.
    if (!part || !entry->item->placeInLine(params)) continue;
    // The held ends must be known before the drawing is made, because drawInContextAlt reads them
    // from the params.
    params.setOverride(entry->startSelected, entry->endSelected);
    imgMusicGlyph glyph;
    entry->item->drawInContextAlt(glyph, params);
    // The x comes from the result placeInLine left in the params; the height follows the entry's
    // row, not the item's own start row.
    glyph.drawAligned(dc, x0 + params.results[0], y0 + part->staffTopA + entry->row * v, font,
                      colour, kOverlayOwnOrigin, kOverlayOwnOrigin);
  }
  return true;
}

// The size and bar range are not used: a lyric is drawn at its entry's part and bar wherever these
// lie.
bool qocPageRenderer::drawFloatingLyrics(qoDraw* dc, int x0, int y0, int, int, int, int,
                                         qoPtrList<qocDragLyric*>& entries, qocDrawData* data,
                                         qocDrawFontBase* font) {
  if (!dc || !data || !font) return true;
  HFONT previous = pushLyricFont(dc);
  for (int i = 0; i < entries.count(); ++i) {
    qocDragLyric* entry = entries.get(i);
    qocScorePositionBase* lyric = entry->lyric;
    qoPoint cell;
    if (!lyric || lyric->kind != kSyllableKind ||
        !lyricCell(cell, x0, y0, entry->partIndex, entry->barIndex))
      continue;
    // Passing no continuation keeps a dragged syllable from drawing hyphens or changing the table
    // that the staff rows use.
    drawLyricSyllable(dc, cell, nullptr, lyric->startTick, lyric->row, lyric, font,
                      data->markColour);
  }
  restoreFont(dc, previous);
  return true;
}

namespace {

// A copied span item drawn at a placement: its start and end are moved
// there for the drawing and put back after it.
class qocPastedSpan {
public:
  // The old values are saved by the initialisers before the body overwrites them. The item is
  // shared with the copy buffer's placement, so it must be laid out and drawn while this object
  // lives. A score must exist, as it is used here without a test.
  qocPastedSpan(qocItem* item, int bar, int column, int row, int extent, int rowSpan)
      : m_item(item),
        m_startBar(item->startBar),
        m_startPos(item->startPos),
        m_startRow(item->startRow),
        m_endBar(item->endBar),
        m_endPos(item->endPos),
        m_endRow(item->endRow),
        m_spanUnits(item->spanUnits),
        m_spanRows(item->spanRows) {
    qocScore* score = qocScore::instance();
    item->startBar = bar;
    item->startPos = column;
    item->startRow = row;
    item->endRow = row + rowSpan;
    item->spanUnits = extent;
    item->spanRows = rowSpan;
    // Past the score's end the span stops at its last column.
    score->advancePosition(&item->endBar, &item->endPos, bar, column, extent);
  }
  // Runs on every way out of the enclosing block, so a span that could not be laid out also gets
  // its own position back.
  ~qocPastedSpan() {
    m_item->startBar = m_startBar;
    m_item->startPos = m_startPos;
    m_item->startRow = m_startRow;
    m_item->endBar = m_endBar;
    m_item->endPos = m_endPos;
    m_item->endRow = m_endRow;
    m_item->spanUnits = m_spanUnits;
    m_item->spanRows = m_spanRows;
  }
  // A copy would put the old values back when it was destroyed, while the first object still
  // needed the moved ones.
  qocPastedSpan(const qocPastedSpan&) = delete;
  qocPastedSpan& operator=(const qocPastedSpan&) = delete;

private:
  // Borrowed: the item must outlive this object, which writes to it when destroyed.
  qocItem* m_item;
  int m_startBar, m_startPos, m_startRow, m_endBar, m_endPos, m_endRow, m_spanUnits, m_spanRows;
};

}  // namespace

// Where one placed item stands on the surface and what it draws there: its
// drawing's origin goes at (x, y) on the staff of its part (staffY). False
// for an item, part or bar that is gone, or a span the line cannot hold.
static bool pastedItemGlyph(const qocPasteItem* placed, int x0, int y0, int width, int height,
                            qocDrawData* data, qocDrawFontBase* font, imgMusicGlyph& glyph,
                            qocPart*& part, int& x, int& y, int& staffY) {
  // The score is not tested here; both callers return early when there is none.
  qocScore* score = qocScore::instance();
  qocItem* item = placed->item;
  // Without an item there is no part either, so the one test below covers both.
  part = item ? score->getPart(placed->partIndex()) : nullptr;
  int bar = placed->bar;
  qocBar* barRecord = score->getBar(bar);
  if (!part || !barRecord) return false;
  staffY = y0 + part->staffTopA;
  if (!item->isSpan()) {
    x = x0 + barRecord->layoutXStart + placed->placedX() * font->unitWidth();
    y = staffY + placed->placedRow() * font->unitHeight();
    qocPagePartRef context;
    context.font = font;
    context.partIndex = part->partIndex;
    context.barIndex = bar;
    context.refreshBarWidth();
    item->drawInContext(glyph, context);
    return true;
  }
  int row = placed->row;
  // A placement without a length of its own, 0 or less, takes the item's default span.
  int extent = placed->extent > 0 ? placed->extent : item->defaultSpan(font);
  // Stays alive to the end of the function, so that layout and drawing both see the moved span.
  qocPastedSpan moved(item, bar, placed->tick, row, extent, placed->rowSpan);
  qocDrawParams params;
  // The bar range is the whole score, so a placement is not cut off at the bars of one row.
  params.set(font, data, x0, y0, width, height, part->partIndex, 0, score->bars.count() - 1);
  if (!item->placeInLine(params)) return false;
  item->drawInContextAlt2(glyph, params);
  x = x0 + params.results[0];
  y = staffY + row * font->unitHeight();
  return true;
}

bool qocPageRenderer::drawPastedItems(qoDraw* dc, int x0, int y0, qocClipBuffer* buffer,
                                      qocDrawData* data, qocDrawFontBase* font) {
  qocScore* score = qocScore::instance();
  if (!dc || !buffer || !data || !font || !score) return true;
  COLORREF colour = data->selectionColour;
  // The glyph is created anew for each item, so that nothing of the previous drawing remains in
  // it.
  for (int i = 0; i < buffer->placedItems.count(); ++i) {
    const qocPasteItem* placed = buffer->placedItems.get(i);
    imgMusicGlyph glyph;
    qocPart* part = nullptr;
    int x = 0, y = 0, staffY = 0;
    if (!pastedItemGlyph(placed, x0, y0, dc->width(), dc->height(), data, font, glyph, part, x, y,
                         staffY))
      continue;
    qocItem* item = placed->item;
    if (!item->isSpan() && item->typeCode == kOverlayNoteType) {
      qocItemNote* note = dynamic_cast<qocItemNote*>(item);
      if (note) {
        // The row is the one that gave the head its y, so the ledger lines match the place where
        // the note is shown.
        drawLedgerLines(dc, x, staffY, part, placed->placedRow(), note->head, note->writtenValue,
                        note->dir, font, colour);
      }
    }
    glyph.drawAligned(dc, x, y, font, colour, kOverlayOwnOrigin, kOverlayOwnOrigin);
  }
  return true;
}

// The placed lyric's text box on the surface, in the selected font; false
// for a lyric that is no syllable or whose part or bar is gone.
static bool pastedLyricBox(const qocPasteLyric* placed, qoDraw* dc, int x0, int y0,
                           qocDrawFontBase* font, qoPoint& cell, qoRect& box) {
  qocScore* score = qocScore::instance();
  qocScorePositionBase* lyric = placed->lyric;
  if (!lyric || lyric->kind != kSyllableKind) return false;
  // An index into the shown parts, not a part number, hence the range check in place of a lookup
  // by number.
  int shown = placed->partPosition;
  qocPart* part =
      shown >= 0 && shown < score->shownParts.count() ? score->shownParts.get(shown) : nullptr;
  qocBar* barRecord = score->getBar(placed->bar);
  if (!part || !barRecord) return false;
  cell = qoPoint(x0 + barRecord->layoutXStart, y0 + part->lyricTop);
  // Measured at the placed column and verse, the same ones drawPastedLyrics draws at, so box and
  // text coincide.
  box = syllableBox(dc, cell, placed->placedTick(), placed->placedLine(), lyric->text(), font);
  return true;
}

bool qocPageRenderer::drawPastedLyrics(qoDraw* dc, int x0, int y0, qocClipBuffer* buffer,
                                       qocDrawData* data, qocDrawFontBase* font) {
  qocScore* score = qocScore::instance();
  if (!dc || !buffer || !data || !font || !score) return true;
  // Selected before the loop because pastedLyricBox already measures text, not just the drawing
  // after it.
  HFONT previous = pushLyricFont(dc);
  for (int i = 0; i < buffer->placedLyrics.count(); ++i) {
    const qocPasteLyric* placed = buffer->placedLyrics.get(i);
    qoPoint cell;
    qoRect box;
    if (!pastedLyricBox(placed, dc, x0, y0, font, cell, box)) continue;
    drawLyricSyllable(dc, cell, nullptr, placed->placedTick(), placed->placedLine(), placed->lyric,
                      font, data->selectionColour);
  }
  restoreFont(dc, previous);
  return true;
}

bool qocPageRenderer::drawPlacementFrame(qoDraw* dc, int x0, int y0, qocClipBuffer* buffer,
                                         qocDrawData* data, qocDrawFontBase* font) {
  qocScore* score = qocScore::instance();
  if (!dc || !buffer || !data || !font || !score) return true;
  bool any = false;
  int left = 0, top = 0, right = 0, bottom = 0;
  // Grows the frame to hold one more box, given by its outermost pixels. The first box sets all
  // four edges; otherwise the starting zeros would stretch the frame to the surface's corner.
  auto take = [&](int l, int t, int r, int b) {
    if (!any || l < left) left = l;
    if (!any || t < top) top = t;
    if (!any || r > right) right = r;
    if (!any || b > bottom) bottom = b;
    any = true;
  };
  for (int i = 0; i < buffer->placedItems.count(); ++i) {
    imgMusicGlyph glyph;
    qocPart* part = nullptr;
    int x = 0, y = 0, staffY = 0;
    // The glyph is built only to read its extents and is not drawn; sharing the helper with
    // drawPastedItems keeps the frame around what that method paints.
    if (!pastedItemGlyph(buffer->placedItems.get(i), x0, y0, dc->width(), dc->height(), data, font,
                         glyph, part, x, y, staffY))
      continue;
    // The drawing's box holds its origin, placed at the point.
    take(x - glyph.leftExtent, y - glyph.topExtent, x + glyph.rightExtent, y + glyph.bottomExtent);
  }
  HFONT previous = pushLyricFont(dc);
  for (int i = 0; i < buffer->placedLyrics.count(); ++i) {
    qoPoint cell;
    qoRect box;
    if (!pastedLyricBox(buffer->placedLyrics.get(i), dc, x0, y0, font, cell, box)) continue;
    // The last pixel is one less than start plus size: a text at 10 that is 20 wide ends at 29.
    take(box.x, box.y, box.x + box.width - 1, box.y + box.height - 1);
  }
  restoreFont(dc, previous);
  // With nothing placed the edges are still zero and must not be drawn. Edges of 10 and 29 give a
  // frame that starts at 8 and is 24 wide, so it covers 8..31.
  if (!any) return true;
  // Two pixels clear of everything placed, so the frame crosses no ink.
  return dc->rectangle(left - 2, top - 2, right - left + 5, bottom - top + 5,
                       data->selectionColour);
}

// The caller goes through a row's bars from left to right after resetting the table. Hyphens still
// owed when one bar ends are drawn in a later call, when the verse's next syllable comes or the
// row's last bar is reached.
bool qocPageRenderer::drawLyrics(qoDraw* dc, int, int, int barX, int lyricTop, int barWidth, int,
                                 bool lastBar, int, int, qocPart* part, qocPartBar* partBar,
                                 qocDrawData* data, qocDrawFontBase* font) {
  if (!dc || !part || !partBar || !data || !font) return true;
  HFONT previous = pushLyricFont(dc);
  int verses = part->lyricLineCount();
  qoPoint cell(barX, lyricTop);
  for (int i = 0; i < partBar->lyrics.count(); ++i) {
    qocScorePositionBase* syllable = partBar->lyrics.get(i);
    int verse = syllable->row;
    // A part that now has fewer verses can still hold entries of the removed ones; these are
    // passed over.
    if (verse < 0 || verse >= verses) continue;
    // A verse beyond the table (more verses than it holds, or a damaged
    // entry) has no continuation to keep: it is not drawn.
    qocLyricContinuation* continuation = lyricContinuation(verse);
    if (!continuation) continue;
    // Entries of other kinds are not drawn and leave the verse's continuation as it stands.
    if (syllable->kind == kSyllableKind) {
      drawLyricSyllable(dc, cell, continuation, syllable->startTick, verse, syllable, font,
                        data->inkColour);
    }
  }
  if (lastBar) {
    // Goes through the whole table, not just the verses met in this bar, since a verse may owe its
    // hyphens from an earlier bar. With barX = 400 and a width of 120 they run to 520.
    for (int v = 0; v < kLyricVerseCount; ++v) {
      qocLyricContinuation& continuation = lyricContinuations[v];
      if (continuation.state == kHyphensOwed) {
        continuation.drawHyphens(dc, barX + barWidth, font, data->inkColour);
      }
    }
  }
  restoreFont(dc, previous);
  return true;
}

// Does not select a font itself: the caller must have pushed the lyric font, once for a whole run
// of syllables.
bool qocPageRenderer::drawLyricSyllable(qoDraw* dc, const qoPoint& cell,
                                        qocLyricContinuation* continuation, int column, int verse,
                                        qocScorePositionBase* syllable, qocDrawFontBase* font,
                                        COLORREF colour) {
  if (!dc || !syllable || !font) return true;
  qoStr text = syllable->text();
  qoRect box = syllableBox(dc, cell, column, verse, text, font);
  dc->textOut(box.x, box.y, text, colour);
  if (!continuation) return true;
  // Comes before the entry is updated, because the hyphens start at the previous syllable's end
  // still kept in it.
  if (continuation->state == kHyphensOwed) continuation->drawHyphens(dc, box.x, font, colour);
  // A box at 120 that is 24 wide leaves 144 as the start of the next hyphens; their height is the
  // middle of the text.
  continuation->x = box.x + box.width;
  continuation->y = box.y + box.height / 2;
  continuation->take(syllable);
  return true;
}

bool qocPageRenderer::drawInputCursor(qoDraw* dc, int x0, int y0, qocDrawFontBase* font,
                                      COLORREF frameColour, COLORREF markColour) {
  qocEditMgr* manager = qocEditMgr::instance();
  // A hidden cursor is tested before the missing item, so it counts as success and not as a
  // failure.
  if (manager && manager->cursorHidden) return true;
  if (!manager || !manager->cursor.item) return false;
  qocItem* item = manager->cursor.item;
  int partIndex = manager->cursor.partIndex;
  int barIndex = manager->cursor.barIndex;
  int x = 0, y = 0;
  // The end handle may lie in another bar than the cursor, so its place comes from the item's end
  // bar; the start uses the cursor's bar.
  if (manager->currentEndPoint == 2) {
    if (!staffPoint(x, y, x0, y0, partIndex, item->endBar, item->endPos, item->endRow, font))
      return false;
    return drawMark(dc, x, y, markColour, true);
  }
  if (!staffPoint(x, y, x0, y0, partIndex, barIndex, item->startPos, item->startRow, font))
    return false;
  if (!dc) return true;
  if (manager->currentEndPoint == 1) return drawMark(dc, x, y, markColour, true);
  qocPagePartRef context;
  context.font = font;
  context.partIndex = partIndex;
  context.barIndex = barIndex;
  context.refreshBarWidth();
  imgMusicGlyph glyph;
  // The item draws into the glyph just to give the frame its size; the glyph is not put on the
  // surface.
  item->drawInContext(glyph, context);
  // One pixel clear of the drawing's box on every side (the box's corners
  // are its outermost pixels).
  return dc->rectangle(x - glyph.leftExtent - 1, y - glyph.topExtent - 1, glyph.size.width + 3,
                       glyph.size.height + 3, frameColour);
}

bool qocPageRenderer::drawCellFrame(qoDraw* dc, int x0, int y0, qocDrawFontBase* font,
                                    COLORREF colour) {
  qocEditMgr* manager = qocEditMgr::instance();
  // No lyric under the pointer is success; a lyric whose part or bar is gone answers false.
  if (!manager || !manager->hoverLyric) return true;
  qoPoint cell;
  if (!lyricCell(cell, x0, y0, manager->hoverLyricPart, manager->hoverLyricBar)) return false;
  return drawLyricBox(dc, cell, manager->hoverLyric, font, colour);
}

// The lyric layouts measure with the screen font: the one drawn with, or
// the program's when another is given.
static qocDrawFontBmp& lyricMeasureFont(qocDrawFontBase* font) {
  // A font of another class makes the cast give null, and the shared screen font is used instead.
  qocDrawFontBmp* bmp = dynamic_cast<qocDrawFontBmp*>(font);
  return bmp ? *bmp : qocScorePositionBase::screenFont();
}

// The top of a verse's text: its line less the lyric font's height.
static int lyricTextTop(int lyricTop, int verse, qocDrawFontBase* font) {
  // With lyricTop = 300, verse 1 and a greatest height of 16 the top is 300 + 24 + 27 - 16 = 335.
  return lyricTop + kLyricTextLine + kLyricVersePitch * verse - font->textWidths.maxHeight;
}

namespace {

// The row's lyrics as the entries see them when they draw their handles:
// the part, its entries, the screen font and the renderer's marks.
class qocPageRendererLyricMarks : public qocLyricSurface {
public:
  qocPageRendererLyricMarks(qocPageRenderer* renderer, qoDraw* dc, qocPart* part,
                            qocDrawFontBmp& font, COLORREF colour)
      : m_renderer(renderer), m_dc(dc), m_part(part), m_font(font), m_colour(colour) {}
  qocScorePositionBase* entryAt(int bar, int position, int line) override {
    // Searches the one part the object was made for, so an entry can reach neighbours in its own
    // part but not in others.
    return m_part->findPositionAt(bar, position, line);
  }
  qocPart* part() override { return m_part; }
  qocDrawFontBmp& font() override { return m_font; }
  bool mark(int x, int y, int flag) override {
    // Handles are drawn by the renderer's own mark, so they look like those of the items; a flag
    // other than 0 fills them.
    return m_renderer->drawMark(m_dc, x, y, m_colour, flag != 0);
  }

private:
  // These members are borrowed. The object lives on the stack of drawRowSpanMarks and must not be
  // kept beyond that call.
  qocPageRenderer* m_renderer;
  qoDraw* m_dc;
  qocPart* m_part;
  qocDrawFontBmp& m_font;
  COLORREF m_colour;
};

}  // namespace

bool qocPageRenderer::drawRowSpanMarks(qoDraw* dc, qocDrawParams& params) {
  qocEditMgr* manager = qocEditMgr::instance();
  qocScore* score = qocScore::instance();
  qocPart* part = params.part();
  if (!dc || !part || !params.data || !params.font || !manager || !score) return true;
  qocScorePositionBase* lyric = manager->hoverLyric;
  if (!lyric || manager->hoverLyricPart != params.partNumber) return true;
  // The start bar decides: a range that began on an earlier row gets its handles there and none on
  // this one.
  if (lyric->startBar < params.firstBar || lyric->startBar > params.lastBar) return true;
  // The handles of the lyric under the pointer, where its hit tests find
  // them: its start letter, the end letter of a range (filled) and its
  // cursor (framed).
  qocPageRendererLyricMarks surface(this, dc, part, lyricMeasureFont(params.font),
                                    params.data->markColour2);
  int w = dc->width(), h = dc->height();
  // The last two arguments choose the handle (1 start letter, 2 end letter, 3 cursor) and whether
  // it is filled.
  score->drawAttachment(params.x0, params.y0, w, h, &surface, lyric, 1, 1);
  if (lyric->isRange()) score->drawAttachment(params.x0, params.y0, w, h, &surface, lyric, 2, 1);
  score->drawAttachment(params.x0, params.y0, w, h, &surface, lyric, 3, 0);
  return true;
}

bool qocPageRenderer::drawLyricBox(qoDraw* dc, const qoPoint& cell, qocScorePositionBase* syllable,
                                   qocDrawFontBase* font, COLORREF colour) {
  if (!dc || !syllable || !font) return true;
  HFONT previous = pushLyricFont(dc);
  // The lyric font is needed for measuring alone and is put back before the frame is drawn. The
  // frame is the text's box itself, with no gap added.
  qoRect box = syllableBox(dc, cell, syllable->startTick, syllable->row, syllable->text(), font);
  restoreFont(dc, previous);
  return dc->rectangle(box.x, box.y, box.width, box.height, colour);
}

bool qocPageRenderer::drawItemCursor(qoDraw* dc, int x0, int y0, qocDrawFontBase* font,
                                     COLORREF colour) {
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager || !manager->endPointItem) return false;
  const qocItem* item = manager->endPointItem;
  // Any mode other than 2 means the start; drawCursorOverlay calls this for modes 1 and 2.
  bool atEnd = manager->endPointMode == 2;
  int x = 0, y = 0;
  if (!staffPoint(x, y, x0, y0, manager->endPointPart, atEnd ? item->endBar : item->startBar,
                  atEnd ? item->endPos : item->startPos, atEnd ? item->endRow : item->startRow,
                  font))
    return false;
  return drawMark(dc, x, y, colour, true);
}

// Works in three passes: slurs of ranges, letter slurs of single syllables, then connector texts.
// Verses outside the part's are passed over in each of them.
bool qocPageRenderer::drawLyricSpans(qoDraw* dc, qocDrawParams& params) {
  qocPart* part = params.part();
  if (!dc || !part || !params.data || !params.font) return true;
  // This font serves the layouts and slur shapes; the finished drawings are still put out with the
  // params' font.
  qocDrawFontBmp& font = lyricMeasureFont(params.font);
  COLORREF ink = params.data->inkColour;
  int lyricTop = params.y0 + part->lyricTop;
  int verses = part->lyricLineCount();
  // Slurs stand over the texts as the syllables draw them, from the left
  // end of the text at its column: a drawing's origin is the start
  // syllable's text start on the top of its verse's text.
  for (int i = 0; i < part->spanningPositions.count(); ++i) {
    qocScorePositionBase* lyric = part->spanningPositions.get(i);
    // spanOnSystem also fills the results and flags of the params that are read below, so it has
    // to run for each lyric before they are used.
    if (lyric->row < 0 || lyric->row >= verses || !lyric->spanOnSystem(params)) continue;
    qocPositionLayout layout;
    lyric->fillLayout(layout, -1, font);
    // With the flag set, the piece starts at the syllable's column and is moved to the left end of
    // its text; otherwise it starts where the row's piece starts.
    int shift = params.resultFlags[0] ? layout.left : 0;
    imgMusicGlyph slur;
    // No slur drawn means that there is nothing to put out for this lyric.
    if (!lyric->drawSlur(slur, params)) continue;
    slur.drawAligned(dc, params.x0 + params.results[0] + shift,
                     lyricTextTop(lyricTop, lyric->row, params.font), params.font, ink,
                     kOverlayOwnOrigin, kOverlayOwnOrigin);
  }
  qocScore* score = qocScore::instance();
  for (int i = 0; i < part->singlePositions.count(); ++i) {
    qocScorePositionBase* lyric = part->singlePositions.get(i);
    qocBar* bar = score ? score->getBar(lyric->startBar) : nullptr;
    // A single syllable does not go through spanOnSystem, so the row's bar range is tested here
    // and the x is worked out from its bar and column.
    if (!bar || lyric->row < 0 || lyric->row >= verses || lyric->startBar < params.firstBar ||
        lyric->startBar > params.lastBar)
      continue;
    qocPositionLayout layout;
    lyric->fillLayout(layout, -1, font);
    imgMusicGlyph slur;
    lyric->drawLetterSlur(slur, layout, font);
    int x = params.x0 + bar->layoutXStart + lyric->startTick * font.cellWidth + layout.left;
    slur.drawAligned(dc, x, lyricTextTop(lyricTop, lyric->row, params.font), params.font, ink,
                     kOverlayOwnOrigin, kOverlayOwnOrigin);
  }
  // A range without its slur is joined by its connector text, from the end
  // of its syllable to the next one's column (or the system's end).
  HFONT previous = pushLyricFont(dc);
  for (int i = 0; i < part->kind1Positions.count(); ++i) {
    qocScorePositionBase* lyric = part->kind1Positions.get(i);
    // Ranges that want a slur are left out, as the first pass deals with them; a range does not
    // get both.
    if (!lyric->isRange() || lyric->slurWanted() || lyric->row < 0 || lyric->row >= verses ||
        !lyric->spanOnSystem(params))
      continue;
    qoSize size = dc->textSize(lyric->text());
    int left = params.x0 + params.results[0];
    // The text starts after the syllable when the piece holds it, and at the piece's start when it
    // carries on from an earlier row.
    if (params.resultFlags[0]) left += size.width;
    qocConnectorDrawer connector;
    connector.setFrom(lyric);
    connector.origin.set(left, lyricTop + kLyricTextLine + kLyricVersePitch * lyric->row -
                                   size.height / 2);
    // The end is counted from the piece's start, not from left: a piece at 100 that is 80 long,
    // with a syllable 20 wide, has its text between 120 and 180.
    connector.draw(dc, params.x0 + params.results[0] + params.results[1], lyric->connectorText(),
                   ink);
  }
  restoreFont(dc, previous);
  return true;
}

bool qocPageRenderer::drawPointCursor(qoDraw* dc, int x0, int y0, qocDrawFontBase* font,
                                      COLORREF colour) {
  qocEditMgr* manager = qocEditMgr::instance();
  if (!manager || !manager->endPointItem) return false;
  const qocItem* item = manager->endPointItem;
  int x = 0, y = 0;
  // The part comes from the cursor, while bar, column and row come from the item; drawItemCursor
  // takes the part from endPointPart instead.
  if (!staffPoint(x, y, x0, y0, manager->cursor.partIndex, item->startBar, item->startPos,
                  item->startRow, font))
    return false;
  return drawMark(dc, x, y, colour, true);
}

bool qocPageRenderer::drawCursorOverlay(qoDraw* dc, int x0, int y0, qocDrawData* data,
                                        qocDrawFontBase* font) {
  if (!data) return true;
  qocEditMgr* manager = qocEditMgr::instance();
  // Without a manager the mode counts as 0, which leads to drawInputCursor and its answer of
  // false.
  int endPointMode = manager ? manager->endPointMode : 0;
  if (endPointMode == 1 || endPointMode == 2) {
    // Each mode returns from its own branch, so one call draws a single kind of cursor.
    return drawItemCursor(dc, x0, y0, font, data->markColour);
  }
  if (endPointMode == 3) return drawPointCursor(dc, x0, y0, font, data->markColour);
  COLORREF frame =
      manager && manager->mode == kEditModeInput ? data->selectionColour : data->markColour;
  return drawInputCursor(dc, x0, y0, font, frame, data->markColour);
}

// The table outlives a row. Without the reset, hyphens owed at the end of one row or part would
// start at that row's place when the next one is drawn.
bool qocPageRenderer::resetLyricContinuations() {
  for (int v = 0; v < kLyricVerseCount; ++v) lyricContinuations[v].reset();
  return true;
}

qocLyricContinuation* qocPageRenderer::lyricContinuation(int verse) {
  // Verse 8 and above have no entry, nor does a negative one; drawLyrics skips such syllables when
  // it gets none.
  if (verse < 0 || verse >= kLyricVerseCount) return nullptr;
  return &lyricContinuations[verse];
}
