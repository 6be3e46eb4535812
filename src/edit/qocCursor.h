#pragma once
// The input cursor of the edit manager: where the pointer is on the laid-out
// score and what a click would do there. Every pointer movement is turned
// into a score position (shown part, part, bar, position and row, lyric
// line) with flags and a pointer state; the current input item, which the
// cursor owns, stands there as a ghost snapped by the item itself. The
// arrow keys move it, an insertion advances it. In the lyric band the
// cursor finds the lyric entry or entry end under the pointer and drags it
// with an undo step. The notes held on a MIDI keyboard become a preview
// chord of notes and accidentals at the cursor.
//
// Units: pointer and page values are layout pixels; positions ("ticks")
// are the bar's position units (qocBar.h), rows staff steps from the middle
// line (qocPart.h); the music font gives the pixels of one of each.
//
// Pointer states: 1 nothing to do, 3 the input item can go here, 4 in the
// lyric band, 5 an item already stands here, 6 the bar holds a measure rest
// (or the item would join one), 7 a measure rest cannot go into a bar
// holding notes; 2 is the screen's own (a handle). Bar kinds as qocBar.h:
// 0 ordinary, 1 header, 2 closing.
//
// Threads: everything runs on the interface thread except onMidiNote, which
// the MIDI note entry calls on its input thread. It only copies the held
// notes and wakes the interface thread, which builds the preview there
// (takeHeldNotes). The cursor must be made on the interface thread.
//
// The status line reads where the cursor stands: the flags, positions, page
// and note information at the end are set when the cursor is re-located
// from the screen; the queries look the part, the bar and the row's pitch
// up in the score.

#include "qoLock.h"
#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qocHeldNoteSet.h"
#include "qocPartBarAux.h"
#include "qocPositionLayout.h"
#include "qocScoreRange.h"

class qoRect;
class qocBar;
class qocDrawFontBmp;
class qocHeldNoteRelay;
class qocItem;
class qocItemRef;
class qocPage;
class qocPart;
class qocPartBar;
class qocScorePositionBase;

class qocCursor {
public:
  // Nowhere (every index -1), no input item; makes the window through which
  // held notes reach the interface thread.
  qocCursor();
  qocCursor(const qocCursor&) = delete;
  qocCursor& operator=(const qocCursor&) = delete;

  // Deletes the input item and the preview items.
  virtual ~qocCursor();
  // Forgets every position, flag, drag and hover value and the clicked
  // lyric; keeps the input item. True.
  virtual bool reset();
  // Maps the pointer (x, y) of a page drawn at (pageX, pageY) to the score
  // position. The scroll offsets only go on to the drags; kind-2 bars are
  // found only when admitKind2Bars. A failed search leaves -1 indices and
  // null pointers. False (logged) for a font without a column width or row
  // height; otherwise the preview's answer.
  virtual bool trackPointer(int scrollX, int scrollY, int pageX, int pageY, int x, int y,
                            qocDrawFontBmp* font, bool admitKind2Bars);
  // trackPointer again at the last pointer point, page at (0, 0), kind-2
  // bars not admitted.
  virtual bool retrack(int scrollX, int scrollY, qocDrawFontBmp* font);
  // Forgets the hovered entry and its layout. True.
  virtual bool clearHover();
  // left = bar's left edge + dx, top = part's top + top margin + dy, the
  // bar's width, the part's height. False without the bar or the part.
  virtual bool barRect(qoRect& rect, const qocBar* bar, const qocPart* part, int dx, int dy);
  // Where the item's text is drawn in the bar of the part, less the scroll
  // offsets (secondText picks the item's second text where it has one).
  // False without the item, the bar or the part.
  virtual bool textBoxRect(qoRect& rect, const qocItem* item, int barIndex, int partIndex,
                           int scrollX, int scrollY, bool secondText, qocDrawFontBmp* font);
  // Where a lyric entry's text stands when its anchor tick counts from the
  // bar at barIndex of the part: the text's extents around the anchor and
  // one lyric line high, less the scroll offsets. False without the entry,
  // the bar, the part or the font.
  virtual bool textBoxRect(qoRect& rect, qocScorePositionBase* entry, int barIndex,
                           int partIndex, int scrollX, int scrollY, qocDrawFontBmp* font);
  virtual bool forgetLyricClick();
  // Tells the lyrics panel (when shown) to let go of the clicked entry,
  // then forgets it. True.
  virtual bool releaseLyricClick();
  // The bar index of the content the clicked entry was found in (bars may
  // have moved since); -1 without one.
  virtual int clickedLyricBarIndex() const;
  // An entry is being deleted: the cursor stops pointing at it. True.
  virtual bool forgetObject(const qocScorePositionBase* entry);
  // Remembers the clicked entry with the cursor's bar and part; an entry of
  // kind 1 opens in the lyrics panel. False (nothing kept) while an entry
  // or end is hovered.
  virtual bool clickLyric(qocScorePositionBase* entry);
  // Each entry of the part's two span lists: its end, then its start,
  // against a size x size box at the pointer; the first hit is hovered.
  virtual bool hitSpanHandles(qocPart* part, int pageX, int pageY, int size,
                              qocDrawFontBmp* font);
  // Starts dragging the hovered entry's start (hover kind 1) or end (2).
  // False for any other hover.
  virtual bool beginDrag(qocDrawFontBmp* font);
  // One undo step with the old and the new side, then no drag. False
  // without a drag.
  virtual bool endDrag();
  // The dragged side follows the pointer's bar and lyric column while it
  // stays at or after the entry's anchor (both sides reach forwards).
  virtual bool dragTo(int scrollX, int scrollY, int x, int y, qocDrawFontBmp* font);
  // kind 1 the entry's start, 2 its end; any other kind clears the hover.
  virtual bool setHoverHandle(qocScorePositionBase* entry, int kind);
  // The lyric entries of the cursor's part bar, then the part's kind-1
  // list, against the pointer; a hit is hovered as a whole (kind 3).
  virtual bool hitBarTexts(int pageX, int pageY, qocDrawFontBmp* font);
  virtual bool hitPartTexts(int pageX, int pageY, qocDrawFontBmp* font);
  virtual bool setHover(qocScorePositionBase* entry);
  // Moving a hovered entry as a whole (hover kind 3); endMove records one
  // undo step. False without a hover or without a move.
  virtual bool beginMove(qocDrawFontBmp* font);
  virtual bool endMove();
  // The score is about to change under a drag or move in progress: the
  // entry is put back as the drag found it and the drag ends without a
  // step. True, also without a drag.
  virtual bool cancelDrag();
  // The moved entry takes the pointer's bar and column when it stays in an
  // ordinary bar of its part.
  virtual bool moveTo(int scrollX, int scrollY, int x, int y, qocDrawFontBmp* font);
  // The pointer shape for the state: 2 insert, 3 refused, 6 plain.
  virtual int pointerShapeCode();
  // The input item's type code; 0 without one.
  virtual int inputItemType();
  // Replaces (deletes) the input item; a new one snaps to the cursor's
  // position when the cursor stands in a bar of a part. True.
  virtual bool setItem(qocItem* item);
  // Moves the input item by position units and rows, keeping it inside its
  // bar and the part's rows; false (nothing moved) otherwise.
  virtual bool moveItem(int dx, int dy);
  // One step right (itemStepWidth); at the bar's end the next bar.
  virtual bool advance();
  // To position 4 of the next bar when that is an ordinary bar.
  virtual bool nextBar();
  // A pitched part, and an input item that takes an accidental.
  virtual bool acceptsAccidental();
  // Position units per step of a length code (1, 2, 4, ... 64).
  virtual int stepWidth(int lengthCode);
  // The step of the input item's length, at least 3; 4 without an item.
  virtual int itemStepWidth();
  // The name of the interval between two MIDI notes; empty for some.
  virtual qoStr intervalName(int a, int b);
  // The held note's name, the interval of two, " " for more; empty when
  // MIDI step input is off or nothing is held.
  virtual qoStr heldNotesText();
  // The preview list under its lock; addPreview takes the item.
  virtual bool clearPreview();
  virtual bool addPreview(qocItem* item);
  // The held notes as preview notes and accidentals at the cursor. True
  // also when there is nothing to show.
  virtual bool buildChordPreview();
  virtual bool movePreview(int dx, int dy);
  // Any thread: takes a copy of the held notes (under their lock) and wakes
  // the interface thread. False while MIDI step input is off.
  virtual bool onMidiNote(qocHeldNoteSet& held);
  // Interface thread: the last held notes handed over become the cursor's,
  // the preview is built and the host told. True.
  virtual bool takeHeldNotes();
  // Interface thread: a copy of held (taken under its lock) becomes the
  // cursor's notes, the preview is built and the host told. True.
  virtual bool adoptHeldNotes(qocHeldNoteSet& held);
  // The input item can be dropped here in input mode.
  virtual bool canInsert();
  // The item whose drawing meets the pointer (moved by dx, dy) within a
  // w x h box, filled into receiver; false when none or no position.
  virtual bool hitItemAt(qocItemRef& receiver, qocDrawFontBmp* font, int dx, int dy, int w, int h);
  // In the lyric band of a bar that is not a header, in input mode.
  virtual bool inLyricBand();

  // Status-line queries.
  // Whether the score has a part at partIndex.
  virtual bool hasPart();
  // That part's number and name; -1 and empty without one.
  virtual int partNumber();
  virtual qoStr partName();
  // Display number of the bar at barIndex (1, 2, ...); 0 for head and end
  // bars and without a bar.
  virtual int barNumber();
  // The input item carries a pitch (a note).
  virtual bool onPitchedItem();
  // MIDI note of the row in the part's clef and key at the cursor's place
  // in the bar; -1 without the part or the bar.
  virtual int rowNoteNumber();

  qoPoint pointer;       // of the last trackPointer
  qocPart* part;         // under the pointer; none
  qocPage* line;         // the page record under the pointer; none
  qocBar* bar;           // none
  qocPartBar* partBar;   // the part's content of that bar; none
  qocItem* item;         // the input item, owned; none outside input mode
  qoPtrList<qocItem*> preview;  // owned: the MIDI preview chord
  qoLock previewLock;           // guards preview
  int partPosition;  // position of the part among the shown parts
  int partIndex;
  int barIndex;
  int lineIndex;
  int tick;  // position in the bar
  int row;
  int lyricTick;
  int lyricLine;  // (y - page y - lyric band top) / 27
  unsigned char selectMode;  // set by the screen in select mode
  int pointerState;          // 1..7
  qocPartBarAux barAux;      // scratch context for pitches
  // Flags of the last tracking.
  bool inPart;
  bool inConductorArea;  // the first part's span for a conductor item
  bool inBar;
  bool onHeaderBar;      // kind 1
  bool onOrdinaryBar;    // kind 0
  bool onKind2Bar;
  bool inStaff;
  bool inLyricArea;
  bool barHasMeasureRest;
  bool barExcludesMeasureRest;  // holds notes or note marks
  qocPartBar* clickedLyricBar;
  qocPart* clickedLyricPart;
  qocScorePositionBase* clickedLyric;  // not owned
  qocPositionLayout positionLayout;    // of the hovered entry
  qocScorePositionBase* hovered;       // not owned; none
  int hoverKind;  // 0 none, 1 start, 2 end, 3 whole entry
  int dragPartIndex;
  int dragBarIndex;
  qoPoint dragPoint;  // the hovered side when the drag began
  // Before the drag: anchor, start side, end side; then the new start and
  // end side.
  qocScoreRange dragRanges[5];
  int dragKind;  // 0 none, 1 start, 2 end, 3 whole
  qocPart* dragPart;
  qocScorePositionBase* dragObject;  // not owned
  qocScorePositionBase* dragPeer;    // the entry at its other end; none
  qocScorePositionBase* dragCopy;    // owned: the entry before a move
  qocHeldNoteSet heldNotes;     // interface thread
  qocHeldNoteSet pendingNotes;  // handed over by onMidiNote
  qocHeldNoteRelay* relay;      // owned; none when no window could be made

  bool onHeader;     // on a part's header area
  bool freeMode;     // free-position mode, at (freeX, freeY)
  int freeX;
  int freeY;
  // In a part's staff in a counted bar or a section's end bar, at (editX,
  // editY): the position in the bar and the staff row the input goes to.
  bool editable;
  int editX;
  int editY;
  bool inFooter;     // the bar is a section's end bar
  int pageIndex;     // the page last found under the pointer, from 0
  qoStr noteInfo;    // empty while note names and keyboard entry are off

private:
  // The part at partIndex; none.
  qocPart* indexedPart();
  // The flags, pointers and indices of a search that found nothing.
  void clearPosition();
  // The input item at (position, row) of the cursor's bar, both ends of a
  // two-position item moved alike.
  void placeItem(int position, int row);
  // The input item snaps and binds to the cursor's part and bar, the
  // cursor takes its position and the pointer state follows.
  void snapItem();
  // The page x of a position in a bar; the pointer box meets a rectangle.
  int sideX(int barIndex, int position) const;
  bool boxMeets(int size, int left, int top, int right, int bottom) const;
  // The drawn box of an item at its place in the bar of the part, on a page
  // drawn at origin; false when nothing could be drawn.
  bool itemBox(qoRect& box, qocItem* candidate, int partAt, int barAt, qocDrawFontBmp* font,
               const qoPoint& origin);

  qoPoint m_pageOrigin;  // of the last trackPointer
  int m_unitX;           // pixels per position unit of the last tracking
  int m_unitY;           // pixels per row
  int m_staffAreaTop;    // page y where the found part's span began
};
