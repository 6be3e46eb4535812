#pragma once
// The page renderer: paints the laid-out score onto a drawing surface with
// the screen's music font and the shared colours of qocDrawData. It keeps
// no copy of the score: every call reads the score's current layout
// (pages, bars, shown parts, brackets, title block) and the edit manager's
// state. The score screen calls drawScreen on every paint; the print layout
// calls the staff-line, bar-line, bracket and measuring operations with its
// own coordinates and font; the part settings panel its part preview. One
// program-wide instance (createGlobal, instance()), made at start-up;
// interface thread only.
//
// Coordinates: every drawing operation takes the surface and an origin
// offset (x0, y0); a layout coordinate plus the offset is a surface
// coordinate (the score screen passes the negated scroll position). The
// music font's step size gives the grid unit u x v: an item at column ix and
// row iy of a bar stands at x0 + bar x + ix * u, y0 + staff centre + iy * v.
// Rows count steps downwards from the staff's middle line.
//
// Colours are 0x00BBGGRR. Every font an operation selects is released
// before it returns. Operations answer true unless said otherwise.
//
// The bodies live in one source per concern: qocPageRenderer.cpp (object,
// screen and page), qocPageRendererStaff.cpp (staff rows, bar lines,
// brackets), qocPageRendererSymbols.cpp (items, note groups, beams),
// qocPageRendererLyrics.cpp (lyrics and edit overlays) and
// qocPageRendererExtent.cpp (note-group extents, part preview).

#include <windows.h>

#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoVectData.h"
#include "qocLyricContinuation.h"
#include "qocScaledSize.h"

class qoDraw;
class qocBar;
class qocBeamGroup;
class qocBeamSegment;
class qocBracket;
class qocClipBuffer;
class qocDrawData;
class qocDrawFontBase;
class qocDrawParams;
class qocItem;
class qocLyricContinuation;
class qocNoteChord;
class qocNoteChordMember;
class qocPart;
class qocPartBar;
class qocScorePositionBase;

// What the edit overlays read (the edit layer and the score model).
class qocDragItem;
class qocDragLyric;
class qocItemGrip;
class qocSpanEndHit;

class qocPageRenderer {
public:
  qocPageRenderer();
  qocPageRenderer(const qocPageRenderer&) = delete;
  qocPageRenderer& operator=(const qocPageRenderer&) = delete;

  // --- Object (qocPageRenderer.cpp) ---
  virtual bool ready();
  virtual ~qocPageRenderer();
  // "dwk-draw.qvf" of the font folder into the glyph set (glyph 4 is the
  // brace). False when it cannot be read: the set stays empty and braces
  // draw nothing.
  virtual bool loadVectorFont();

  // --- Marks (qocPageRendererLyrics.cpp) ---
  // A 7 x 7 square centred on (x, y).
  virtual bool drawMark(qoDraw* dc, int x, int y, COLORREF colour, bool filled);
  // A filled mark in the second mark colour at the span end's place (its
  // bar and column, its part's staff and row). False, nothing drawn,
  // without the part or the bar.
  virtual bool drawEntryMark(qoDraw* dc, int x0, int y0, const qocSpanEndHit* entry,
                             qocDrawFontBase* font, qocDrawData* data);
  // A filled mark in the second mark colour at the grip's point, which is
  // kept in layout coordinates (x0 and y0 are the negated scroll position).
  virtual bool drawPointMark(qoDraw* dc, int x0, int y0, const qocItemGrip* pointer,
                             qocDrawFontBase* font, qocDrawData* data);

  // --- Items (qocPageRendererSymbols.cpp) ---
  // Items at their column and row in bar `bar` of part `part`, drawn by
  // themselves (notes with their ledger lines first). False, nothing
  // drawn, for a part or bar outside the score.
  virtual bool drawItemList(qoDraw* dc, int x0, int y0, int part, int bar,
                            qoPtrList<qocItem*>& items, qocDrawFontBase* font, COLORREF colour);
  virtual bool drawItem(qoDraw* dc, int x0, int y0, int part, int bar, qocItem* item,
                        qocDrawFontBase* font, COLORREF colour);
  // The edit manager's paste list when it holds items, else the cursor's
  // input item, in part `part`, bar `bar` (the cursor's).
  virtual bool drawInputItems(qoDraw* dc, int x0, int y0, int part, int bar,
                              qocDrawFontBase* font, COLORREF colour);
  // The ledger lines of one head at (x, staffY + row * v): flagA is the
  // head kind and flagB the note value (as for the font's note glyph);
  // flagC is not read.
  virtual bool drawLedgerLines(qoDraw* dc, int x, int staffY, qocPart* part, int row, int flagA,
                               int flagB, int flagC, qocDrawFontBase* font, COLORREF colour);

  // --- Lyric cursor and edit overlays (qocPageRendererLyrics.cpp) ---
  // "あ" (or "%d.あ" with verse + 1 when the part has two verses or more) in
  // the lyric font at the column and verse of the part's lyric band; nothing
  // while a lyric is being typed or for a verse outside the part's.
  virtual bool drawLyricCursor(qoDraw* dc, int x0, int y0, int part, int bar, int column,
                               int verse, qocDrawFontBase* font, COLORREF colour);
  // The layout box inset by half a unit, added in the selection colour
  // (white stays white, ink takes the colour), with a focus frame.
  virtual bool drawSelectionBox(qoDraw* dc, int x0, int y0, int x, int y, int width, int height,
                                qocDrawData* data, qocScaledSize unit);
  // The items and lyrics being dragged, in the mark colour; the span items
  // over firstBar..lastBar with their held handles.
  virtual bool drawFloatingItems(qoDraw* dc, int x0, int y0, int width, int height, int firstBar,
                                 int lastBar, qoPtrList<qocDragItem*>& entries,
                                 qocDrawData* data, qocDrawFontBase* font);
  virtual bool drawFloatingLyrics(qoDraw* dc, int x0, int y0, int width, int height,
                                  int firstBar, int lastBar, qoPtrList<qocDragLyric*>& entries,
                                  qocDrawData* data, qocDrawFontBase* font);
  // The copy buffer's trial placement, in the selection colour; nothing
  // without one.
  virtual bool drawPastedItems(qoDraw* dc, int x0, int y0, qocClipBuffer* buffer,
                               qocDrawData* data, qocDrawFontBase* font);
  virtual bool drawPastedLyrics(qoDraw* dc, int x0, int y0, qocClipBuffer* buffer,
                                qocDrawData* data, qocDrawFontBase* font);
  // The frame around the whole trial placement: one rectangle in the
  // selection colour, two pixels clear of every placed item's drawing and
  // every placed syllable's text. Nothing without a placement.
  virtual bool drawPlacementFrame(qoDraw* dc, int x0, int y0, qocClipBuffer* buffer,
                                  qocDrawData* data, qocDrawFontBase* font);

  // --- Screen and page (qocPageRenderer.cpp) ---
  // The switch icon of every part header (upper half: sound on), then
  // drawPartNames at the header column's right. Both answer false when a
  // header names a part that is gone (the others are drawn).
  virtual bool drawPartSwitches(qoDraw* dc, int y0, qocDrawFontBase* font);
  // Every part header's display name right-aligned at x - 2.
  virtual bool drawPartNames(qoDraw* dc, int x, int y0, qocDrawFontBase* font);
  // Every page on the surface, the cursor overlay, the frozen label column
  // (scrolled view only), the row numbers (when asked) and the part
  // switches. spare is handed on to drawPage and drawStaffRow.
  virtual bool drawScreen(qoDraw* dc, int x0, int y0, int width, int height, bool rowNumbers,
                          void* spare, qocDrawData* data, qocDrawFontBase* font);
  virtual bool drawFrozenLabels(qoDraw* dc, int x0, int y0, qocDrawData* data,
                                qocDrawFontBase* font);
  virtual bool drawRowNumbers(qoDraw* dc, int x0, int y0, qocDrawData* data);
  // A white 19 x 19 box centred in the given box, framed, with the number;
  // nothing for a number below 1.
  virtual bool drawNumberBox(qoDraw* dc, int x, int y, int width, int height, int number);
  // One page: paper and shadow, title block, "Page %d", staff rows, bar
  // numbers, system line and brackets. False, nothing drawn, for a page
  // index outside the current layout; false, the page drawn without it,
  // when a bracket names shown parts the layout no longer has.
  virtual bool drawPage(qoDraw* dc, int x0, int y0, int width, int height, int page, void* spare,
                        qocDrawData* data, qocDrawFontBase* font);

  // --- Staff rows (qocPageRendererStaff.cpp) ---
  // One shown part (row -1: the conductor part on the first shown part's
  // staff) over bars firstBar..lastBar. False, nothing drawn, for a row or
  // a bar range outside the current layout.
  virtual bool drawStaffRow(qoDraw* dc, int x0, int y0, int width, int height, int row,
                            int firstBar, int lastBar, void* spare, qocDrawData* data,
                            qocDrawFontBase* font);
  // The part's label right-aligned at x - 2 (marked: left of a small
  // triangle), vertically centred on staffY; nothing for an empty label.
  virtual bool drawRowLabel(qoDraw* dc, int x, int staffY, qocPart* part,
                            unsigned char labelMode, unsigned char labelKind,
                            unsigned char marked, qocDrawData* data, qocDrawFontBase* font);

  // --- Bar content and span items (qocPageRendererSymbols.cpp) ---
  virtual bool drawSpanItems(qoDraw* dc, qocDrawParams& params);
  virtual bool drawBarContent(qoDraw* dc, int x, int centreY, int width, int partNumber,
                              int barIndex, qocPartBar* partBar, qocPart* part, qocBar* bar,
                              void* spare, qocDrawData* data, qocDrawFontBase* font);

  // --- Region brackets (qocPageRendererStaff.cpp) ---
  // The "x" items (type 23) of the part bar as open and close brackets
  // over the part's staff.
  virtual bool drawBarRegions(qoDraw* dc, int y0, int x, int width, qocPartBar* partBar,
                              qocPart* part, qocDrawFontBase* font, COLORREF colour);

  // --- Lyrics of a bar (qocPageRendererLyrics.cpp) ---
  // The syllables of the part bar in the lyric font, verse by verse, with
  // the hyphens owed from the syllable before; at the row's last bar the
  // hyphens still owed run to the bar's end. barX and lyricTop are surface
  // coordinates (the origin already added). A syllable of a verse outside
  // the part's verses, or outside the continuation table, is not drawn.
  virtual bool drawLyrics(qoDraw* dc, int x0, int y0, int barX, int lyricTop, int barWidth,
                          int lineHeight, bool lastBar, int row, int barIndex, qocPart* part,
                          qocPartBar* partBar, qocDrawData* data, qocDrawFontBase* font);

  // --- Brackets, staff lines and bar lines (qocPageRendererStaff.cpp) ---
  // The print layout calls these with its own coordinates and font.
  virtual bool drawSquareBracket(qoDraw* dc, int x, int top, int bottom, qocDrawFontBase* font,
                                 COLORREF colour);
  // Glyph 4 of the vector glyph set stretched over top..bottom in the
  // bracket's column, and its name (for the parity flag) left of the label
  // gap when showName is set.
  virtual bool drawBrace(qoDraw* dc, int x, int top, int bottom, int labelGap,
                         qocBracket* bracket, qocDrawFontBase* font, COLORREF colour,
                         bool parity, bool showName);
  // Style 1 five lines, 2 one line, 3 six lines in the spaces; others none.
  virtual bool drawStaffByStyle(qoDraw* dc, int x, int y, int width, int style,
                                qocDrawFontBase* font, COLORREF colour);
  // The middle line and `above` / `below` lines two rows apart; with
  // halfSpace no middle line and the lines one row off the line rows.
  virtual bool drawStaffLines(qoDraw* dc, int x, int y, int width, int above, int below,
                              bool halfSpace, qocDrawFontBase* font, COLORREF colour);
  virtual bool drawThinLine(qoDraw* dc, int x, int top, int bottom, qocDrawFontBase* font,
                            COLORREF colour);
  // The number centred on the bar line at x, standing on y.
  virtual bool drawBarNumber(qoDraw* dc, int x, int y, int number, qocDrawFontBase* font,
                             COLORREF colour);
  // Kind 1 double, 2 and 4 thin-thick ending at x, 3 thick-thin from x,
  // 5 and 6 one medium line; 0 and others nothing.
  virtual bool drawBarLine(qoDraw* dc, int x, int top, int bottom, int kind,
                           qocDrawFontBase* font, COLORREF colour);
  // The repeat dots beside a bar line of kind 3 to 6; nothing for others.
  virtual bool drawRepeatDots(qoDraw* dc, int x, int y, int kind, qocDrawFontBase* font,
                              COLORREF colour);
  virtual bool drawRegionOpen(qoDraw* dc, int x, int top, int bottom, qocDrawFontBase* font,
                              COLORREF colour);
  virtual bool drawRegionClose(qoDraw* dc, int x, int top, int bottom, qocDrawFontBase* font,
                               COLORREF colour);

  // --- Bar items (qocPageRendererSymbols.cpp) ---
  virtual bool drawBarItems(qoDraw* dc, int x, int centreY, int width, int partNumber,
                            int barIndex, qoPtrList<qocItem*>& items, qocItem* current,
                            qocDrawData* data, qocDrawFontBase* font);

  // --- Lyric syllables and cursors (qocPageRendererLyrics.cpp) ---
  // The syllable's text with its bottom on its verse's text line, at the
  // column of the cell point (the lyric band's top left in the bar); the
  // owed hyphens of `continuation` (may be none) run up to it, and the
  // entry then takes the syllable's right end and join.
  virtual bool drawLyricSyllable(qoDraw* dc, const qoPoint& cell,
                                 qocLyricContinuation* continuation, int column, int verse,
                                 qocScorePositionBase* syllable, qocDrawFontBase* font,
                                 COLORREF colour);
  // The frame around the cursor's input item at the cursor's part and bar
  // (frameColour), or the mark on its start or end handle (markColour) when
  // the edit manager shows one. Nothing while the cursor is hidden; false
  // without an input item or without the cursor's part or bar.
  virtual bool drawInputCursor(qoDraw* dc, int x0, int y0, qocDrawFontBase* font,
                               COLORREF frameColour, COLORREF markColour);
  // A frame around the text of the lyric under the pointer.
  virtual bool drawCellFrame(qoDraw* dc, int x0, int y0, qocDrawFontBase* font,
                             COLORREF colour);
  // The handles of the lyric under the pointer when it stands on the
  // params' row and bars: its start letter and the end letter of its range
  // filled, its cursor framed, in the second mark colour, drawn by the
  // entry where its hit tests find them.
  virtual bool drawRowSpanMarks(qoDraw* dc, qocDrawParams& params);
  // A frame around the syllable's text.
  virtual bool drawLyricBox(qoDraw* dc, const qoPoint& cell, qocScorePositionBase* syllable,
                            qocDrawFontBase* font, COLORREF colour);
  // A filled mark at the start (end-point mode 1) or end (mode 2) of the
  // edit manager's end-point item; false when its bar or part is missing.
  virtual bool drawItemCursor(qoDraw* dc, int x0, int y0, qocDrawFontBase* font,
                              COLORREF colour);
  // The lyrics' slurs over the params' row: each slurred range's piece on
  // it, the letter slur of each slurred single syllable, and the connector
  // text from a range's syllable on to its end where it has no slur; in
  // the ink colour, the slurs over their verse's text.
  virtual bool drawLyricSpans(qoDraw* dc, qocDrawParams& params);
  // A filled mark at the start point of the edit manager's pointer item in
  // the cursor's part; false when its bar or the part is missing.
  virtual bool drawPointCursor(qoDraw* dc, int x0, int y0, qocDrawFontBase* font,
                               COLORREF colour);

  // --- Note groups (qocPageRendererSymbols.cpp) ---
  virtual bool drawGroups(qoDraw* dc, int x, int y, int width, qocPart* part,
                          qoPtrList<qocBeamGroup*>& groups, qocDrawFontBase* font, COLORREF ink,
                          COLORREF line);
  virtual bool drawNoteGroup(qoDraw* dc, int x, int y, int width, qocPart* part,
                             qocBeamGroup* group, qocDrawFontBase* font, COLORREF ink,
                             COLORREF line);
  virtual bool drawStem(qoDraw* dc, int x, int y, const qocNoteChord& chord, int tupletNumber,
                        int direction, qocDrawFontBase* font, COLORREF ink, COLORREF line);
  virtual bool drawBeamQuad(qoDraw* dc, int x1, int y1, int x2, int y2, int direction,
                            int thickness, COLORREF colour);
  virtual bool drawTupletBracket(qoDraw* dc, int x1, int y1, int x2, int y2, int number,
                                 int direction, bool bracket, qocDrawFontBase* font,
                                 COLORREF colour);
  virtual bool drawStemLine(qoDraw* dc, int x, int y1, int y2, int direction,
                            qocDrawFontBase* font, COLORREF colour);
  virtual bool drawChordLedgers(qoDraw* dc, int x, int y, qocPart* part,
                                const qocNoteChordMember& head, int value, int direction,
                                qocDrawFontBase* font, COLORREF colour);
  virtual bool drawLedgerStub(qoDraw* dc, int x, int y, int row, int restValue, qocPart* part,
                              qocDrawFontBase* font, COLORREF colour);
  virtual bool measureNumber(qoSize& size, qoStr text, qocDrawFontBase* font, int firstGlyph);
  virtual bool drawNumber(qoDraw* dc, int x, int y, qoStr text, qocDrawFontBase* font,
                          int firstGlyph, COLORREF colour, int alignment, int vertical);

  // --- Note-group extents (qocPageRendererExtent.cpp) ---
  // Pixels a note group needs above and below its staff's middle line; the
  // print layout spaces its systems by them. Both start at 0.
  virtual bool measureGroupExtent(int& above, int& below, const qocBeamGroup& group,
                                  qocDrawFontBase* font);
  // With d = row * v and e = |d| + v: a row above the middle line raises
  // above to e, a row below raises below to e; row 0 changes nothing.
  virtual bool widenExtent(int& above, int& below, int row, qocScaledSize unit);
  // The chord's two extreme rows for the stem direction.
  virtual bool widenExtentByNote(int& above, int& below, const qocNoteChord& chord,
                                 int direction, qocScaledSize unit);
  // The beam's two end rows.
  virtual bool widenExtentByBeam(int& above, int& below, const qocBeamSegment& beam,
                                 qocScaledSize unit);
  // The bracket's two end rows, each two rows further from the notes.
  virtual bool widenExtentByTuplet(int& above, int& below, const qocBeamSegment& tuplet,
                                   qocScaledSize unit);

  // --- Ledger ranges (qocPageRendererSymbols.cpp) ---
  virtual bool ledgerRangeAbove(int& firstY, int& lastY, int staffY, int row, int limitRow,
                                bool halfSpace, int unit);
  virtual bool ledgerRangeBelow(int& firstY, int& lastY, int staffY, int row, int limitRow,
                                bool halfSpace, int unit);

  // --- Part preview (qocPageRendererExtent.cpp) ---
  // The whole surface in the background colour, then label, staff (kind 2
  // five lines, 3 one, 4 six), clef (kinds 1..8) and key signature in
  // colour, with the screen's music font. x and y receive the point after
  // the clef column, on the middle line. With transposed set the label
  // names the transposition and the key is shown as written.
  virtual bool drawPartPreview(qoDraw* dc, int& x, int& y, qoStr label, int staffKind,
                               int clefKind, int clefRow, int transposition, int key,
                               bool transposed, COLORREF background, COLORREF colour,
                               qocDrawFontBase* font);

  // None before createGlobal and after destroyGlobal.
  static qocPageRenderer* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  // --- Fields of the object (qocPageRenderer.cpp) ---
  qoVectData vectorGlyphs;  // "dwk-draw.qvf"; only the brace draws from it

protected:
  // --- Helpers of the edit overlays (qocPageRendererLyrics.cpp) ---
  // The one cursor overlay of the score screen, by the edit manager's
  // end-point mode.
  bool drawCursorOverlay(qoDraw* dc, int x0, int y0, qocDrawData* data, qocDrawFontBase* font);
  // Every entry of the lyric continuation table back to its start; each
  // staff row begins with it.
  bool resetLyricContinuations();
  // The table's entry of a verse; none outside it.
  qocLyricContinuation* lyricContinuation(int verse);

  // --- Lyric continuation table (qocPageRendererLyrics.cpp) ---
  // One entry per verse 0..7.
  static const int kLyricVerseCount = 8;
  qocLyricContinuation lyricContinuations[kLyricVerseCount];
};
