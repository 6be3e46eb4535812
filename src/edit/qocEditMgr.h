#pragma once
// The edit manager: the one object through which editing gestures on the
// score pass. It keeps the edit mode, the cursor, the selection and the copy
// buffer, draws the marks of the hovered and the picked item, and joins the
// copy buffer to the Windows clipboard through tagged text lines:
//
//   "qomva0900.item" TAB hex CR LF   one copied item
//   "qomva0900.lyc"  TAB hex CR LF   one copied lyric
//
// hex is every byte of the binary record as two upper-case digits. Item
// record (little-endian): flag (1), part offset (1), tick offset (4), row
// (1), extent (4), row span (1), stored item kind (2), payload length n
// (4), byteSum16 of the payload (4), payload (the item's own record).
// Lyric record: number (2), link number (2), line value (2), part offset
// (1), tick offset (4), line (1), kind (2), n (4), checksum (4), payload.
// Item lines come first. A line that does not decode (a damaged or short
// record, an unknown kind, a wrong checksum) is dropped on paste without a
// log line; the other lines still paste.
//
// Edit modes: 0 none, 1 input, 2 select, 3 paste. Interface thread only.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qocClipBuffer.h"
#include "qocCursor.h"
#include "qocItemRef.h"
#include "qocLyricRef.h"
#include "qocScoreCommands.h"
#include "qocScoreEditor.h"
#include "qocSelection.h"
#include "qocUndoExec.h"
#include "qofCodec.h"

class qoDraw;
class qoWin;
class qocDragItem;
class qocDragLyric;
class qocDrawFontBmp;
class qocItem;
class qocItemGrip;
class qocScorePositionBase;
class qocSpanEndHit;

class qocEditMgr : public qocScoreEditor {
public:
  qocEditMgr();
  qocEditMgr(const qocEditMgr&) = delete;
  qocEditMgr& operator=(const qocEditMgr&) = delete;

  // drawReference for the picked reference, then for the hovered one; true.
  virtual bool drawReferences(qoDraw* target, int a, int b, int c, int d, int e);
  // Draws the referenced item as a glyph image at its place, (b, c) being
  // the score strip's origin on the target and (d, e) the surface size.
  // Nothing is drawn for an empty reference, a negative or unknown index, or
  // a span item without a piece in the reference's bar range; true.
  virtual bool drawReference(int a, int b, int c, int d, int e, qocItemRef& ref, qoDraw* target);
  // Asked for every item before it is written; true holds the item back and
  // clears the settings value. The base holds nothing back.
  virtual bool copyFilterItem(qoWin* owner, qocItem* item, int value);
  // Asked once before the lyrics are written; true holds them all back.
  virtual bool copyFilterLyric(qoWin* owner, int value);
  // The clipboard setting is on and the Windows clipboard holds text.
  virtual bool clipboardHasText();
  // Replaces the Windows clipboard's content with the copy buffer's lines.
  // False when the setting is off (the clipboard is not touched) or when
  // the text could not be placed.
  virtual bool copyToSystemClipboard(qoWin* owner);
  // Appends one line per item entry whose item has a stored kind. False when
  // an entry's record could not be written: its line is left out, the
  // others are still appended.
  virtual bool copyItemsText(qoWin* owner, qoStr& text, int unused);
  // Appends one line per lyric entry of kind 1; false as copyItemsText.
  virtual bool copyLyricsText(qoWin* owner, qoStr& text, int unused);
  // Empties the copy buffer, decodes every tagged line of the Windows
  // clipboard's text into it and places it at the cursor. False when the
  // setting is off.
  virtual bool pasteText();
  // Decode the record after a tag; each answers the position after its line.
  virtual const char* readItemRecord(const char* pos);
  virtual const char* readLyricRecord(const char* pos);
  // The item (taken over, none too) becomes the cursor's input item; the
  // one before is deleted. True.
  virtual bool setCursorItem(qocItem* item);
  // The cursor gets a copy of the chord-name dialog's chord; false when the
  // dialog holds none.
  virtual bool takeChordForCursor();
  // The symbol edit window forgets its item, or shows the picked one. True.
  virtual bool clearItemEditWindow();
  virtual bool showInItemEditWindow(qocItem* item, int bar, int part);
  // The symbol parameter window forgets its item, or shows the cursor's
  // input item. True.
  virtual bool clearCursorWindow();
  virtual bool showCursorItem();
  // The chord-name dialog drops its chord (deleting one it wrote). True.
  virtual bool releaseChordDialogItem();
  // The dialog takes a new chord over for writing; false (deleted) for an
  // item that is not a chord.
  virtual bool setChordDialogItem(qocItem* item);
  // The dialog edits a chord of the score in place.
  virtual bool editChordInDialog(qocItem* item);
  virtual ~qocEditMgr();
  // The screen's music font (not owned), shared with the selection and the
  // copy buffer; the program sets it once at start-up. True.
  virtual bool setMusicFont(qocDrawFontBmp* font);
  // The pointer shape of the score screen: 2 in modes 1 and 3, 5 in mode 2,
  // 0 otherwise.
  virtual int pointerShape();
  // An item just built elsewhere (the chord builder; stays the caller's):
  // the cursor gets a copy, a chord keeping the dialog's own, any other
  // item releasing it; the symbol parameter window shows it. False for
  // none.
  virtual bool adoptItemForCursor(qocItem* item);
  // The item (taken over) becomes the input item and input mode (1) is
  // entered; none enters mode 0. A chord stays with the chord-name dialog
  // and the cursor gets a copy; any other item goes to the cursor and the
  // dialog's chord is dropped. True.
  virtual bool setInputItem(qocItem* item);
  // Select mode (2), the reference's item picked: the selection holds it
  // alone, its page's bars are kept, the picked-item marker offers its
  // handles, the cursor gets a copy and the edit windows show it (a chord
  // opens in the chord-name dialog for editing). A reference without an
  // item enters mode 0 instead. True.
  virtual bool pickItem(qocItemRef& ref);
  // Modes: 0 none, 1 input, 2 select, 3 paste. The same mode changes
  // nothing. Leaving select mode ends the selection gesture, releases the
  // clicked lyric and the dialog's chord; mode 0 deletes the input item;
  // mode 3 reloads the copy buffer from the Windows clipboard when that
  // holds text and the setting is on. Then the edit commands are updated
  // and the score screen redrawn. True.
  virtual bool setMode(int newMode);
  // The symbol edit window is cleared, the chord-name dialog closed, the
  // picked-item marker lets go and both item references are emptied. True.
  virtual bool clearPicked();
  // The selection gesture ends (the selection is cancelled), the picked
  // item is dropped and the pointer lets go (cancelPointerHolds); every
  // structural command, undo and redo start with it. True.
  virtual bool endSelectionEdit();
  // The cursor forgets the lyric last clicked and the lyrics panel lets it
  // go. True.
  virtual bool releaseLyricPick();
  // Shows the chord-name dialog over the main window. True.
  virtual bool showChordDialog();
  virtual bool hasSelection();
  // The setting is on and the Windows clipboard holds text, or else the
  // copy buffer holds an item copy.
  virtual bool canPaste();
  // The selection's items and lyrics become the copy buffer's content (and
  // the Windows clipboard's), then paste mode; true. With nothing selected
  // both keep what they hold and the mode stays (false).
  virtual bool copy(qoWin* owner);
  // With a selection: copies it as copy does, deletes it and stays in
  // select mode. Without one: removes the lyric under the pointer, or else
  // the one last clicked, from the part and bar it was found in; true with
  // neither, else the score's answer.
  virtual bool deleteSelection(qoWin* owner);
  // deleteSelection, then paste mode; true. With nothing selected nothing
  // is cut and the mode stays (false).
  virtual bool cut(qoWin* owner);
  // Moves what the edit mode works on (mode 1 the cursor's input item, mode
  // 2 the selected items, mode 3 the placed copy, rows only) and redraws the
  // score screen; true. The score is refreshed (and so marked changed) only
  // when an input item or selected items moved.
  virtual bool moveBy(int dx, int dy);
  // In input mode the held-notes chord, or else the input item, goes into
  // the cursor's part bar and the cursor advances one step; in every mode
  // the score is then refreshed and redrawn. True; false when the
  // insertion was refused.
  virtual bool enterAtCursor();
  // The cursor's input item, still the cursor's; none when there is none.
  virtual qocItem* inputItem();
  // Interface thread: the keys held on the MIDI input (copied under the
  // set's lock) become the cursor's preview chord and note-name text, and
  // the host redraws. False, nothing done, while note names and keyboard
  // entry are off.
  virtual bool heldNotesChanged(qocHeldNoteSet& held);
  // Transposition commands of the tool panels (qocEditMgrTranspose.cpp):
  // the score commands' transposeScore and setWrittenPitchDisplay, each
  // one undo group. False without a score.
  virtual bool transposeScore(int semitones, int fifths);
  virtual bool setWrittenPitchDisplay(int on);
  // The part settings' interval change: the score commands'
  // changePartTransposition (nothing without apply; one step otherwise).
  virtual bool changePartTransposition(int part, int oldInterval, int newInterval, int apply);
  // What the score screen shows of the pointer (qocEditMgrPointer.cpp): the
  // marks below, which the page renderer draws.
  // The pointer moved to the document point (x, y) of a screen scrolled by
  // (scrollX, scrollY): the cursor finds its place there (page at (0, 0),
  // closing bars admitted); the lyric it hovers as a whole is framed and in
  // input mode a two-position input item shows its start, the point it is
  // dropped by; no end point or handle is shown until findSpanEnd,
  // showSpanEnd or showHandle names one. The cursor's answer.
  virtual bool trackPointer(int scrollX, int scrollY, int x, int y);
  // The span item end at the cursor's bar, tick and row into hit (on part 1
  // the conductor part's items first, as they stand there), shown as the
  // item cursor. False, nothing shown, when none lies there.
  virtual bool findSpanEnd(qocSpanEndHit& hit);
  // The end point the record names (end 0: none) shown as the item cursor:
  // the screen's drag moves it. True.
  virtual bool showSpanEnd(const qocSpanEndHit& hit);
  // The grip's item shown as the pointer item while the pointer is on one
  // of its handles (its row not 0); otherwise no pointer item. True.
  virtual bool showHandle(const qocItemGrip& grip);
  // No end point, pointer item, hovered lyric or input handle shown. True.
  virtual bool clearPointerMarks();
  // The score is about to change under what the pointer holds: the score
  // view abandons its drags (which keep items between mouse messages), the
  // cursor its drag of a lyric entry (both put back as they were found),
  // and the marks are cleared. Every structural command, undo and redo reach
  // it through endSelectionEdit, a deleted selection and the score's reset
  // directly. True.
  virtual bool cancelPointerHolds();

  // Cancels the selection, lets go of what the pointer holds and resets
  // the cursor (the score is about to delete what they point at); true.
  bool dropSelection() override;
  // Cancels the selection: the layout renews the pages it was made on.
  // True.
  bool cancelMarking() override;
  // The selection, the cursor and the hover frame forget the lyric entry;
  // true.
  bool forgetLyric(const qocScorePositionBase* entry) override;

  // None until set.
  static qocEditMgr* instance();
  // The object stays the caller's and becomes the score's editor; answers
  // the one set before.
  static qocEditMgr* setInstance(qocEditMgr* manager);

  int mode;
  qofCodec codec;  // the stored numbering of item and lyric kinds
  qocCursor cursor;
  qocScoreCommands commands;  // the structural commands on the score
  qocSelection selection;
  qocClipBuffer clipBuffer;
  // Undo and redo of the main window.
  qocUndoExec undoExec;
  qocItemRef hover;   // the item under the pointer
  qocItemRef picked;  // the item picked for editing
  // Companions of the two references; emptied with them.
  qocLyricRef hoverLyricRef;
  qocLyricRef pickedLyricRef;
  qocDrawFontBmp* musicFont;  // not owned: the screen's music font

  // What the score screen shows of the editing gestures, set as the
  // pointer moves (trackPointer and the operations after it) and cleared
  // before the score changes under them; the page renderer only reads them.
  int endPointMode;       // 0 none; 1 start, 2 end of endPointItem; 3 it as the pointer item
  qocItem* endPointItem;  // not owned
  int endPointPart;       // the part whose staff endPointItem stands on
  bool cursorHidden;      // the input cursor is not drawn
  qocScorePositionBase* editingLyric;  // the lyric being typed into; not owned
  int currentEndPoint;    // the input item's handle shown: 0 none, 1 start, 2 end
  // Items shown together at the cursor in place of the input item (a held
  // chord); not owned.
  qoPtrList<qocItem*> pasteList;
  qocScorePositionBase* hoverLyric;  // the lyric under the pointer; not owned
  int hoverLyricPart;
  int hoverLyricBar;
  qoPtrList<qocDragItem*> dragItems;    // owned: the items being dragged
  qoPtrList<qocDragLyric*> dragLyrics;  // owned: the lyrics being dragged

private:
  bool refreshScore();
  bool loadSelection(qoWin* owner);
  // The lyric under the pointer, or else the one last clicked, removed with
  // an undo step.
  bool deletePointedLyric();
};
