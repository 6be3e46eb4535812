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
#include "qocScoreCommands.h"
#include "qocScoreEditor.h"
#include "qocSelection.h"
#include "qofCodec.h"

class qoDraw;
class qoWin;
class qocDragItem;
class qocDragLyric;
class qocDrawFontBmp;
class qocItem;
class qocScorePositionBase;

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
  virtual ~qocEditMgr();
  // The pointer shape of the score screen: 2 in modes 1 and 3, 5 in mode 2,
  // 0 otherwise.
  virtual int pointerShape();
  // Moves what the edit mode works on (mode 1 the cursor's input item, mode
  // 2 the selected items, mode 3 the placed copy, rows only), then refreshes
  // the score and redraws the score screen; true.
  virtual bool moveBy(int dx, int dy);
  // Refreshes the score and redraws the score screen; true.
  virtual bool enterAtCursor();
  // The item (taken over; the one before is deleted) becomes the cursor's
  // input item: an item enters input mode (1), none leaves it (0). True.
  virtual bool setInputItem(qocItem* item);
  // The cursor's input item, still the cursor's; none when there is none.
  virtual qocItem* inputItem();
  // Transposition commands of the tool panels (qocEditMgrTranspose.cpp),
  // each one undo group. Every part after the conductor part but drum parts
  // moves by semitones and fifths over all bars (fifths 0: from the
  // semitones), each with a part-content step; the conductor part's chord
  // names follow. False without a score.
  virtual bool transposeScore(int semitones, int fifths);
  // The score shows the written pitch of transposing parts (on) or the
  // sounding pitch: a display-flag step and, for each transposing part, a
  // part-content step. True without a step when the flag is already so;
  // false without a score.
  virtual bool setWrittenPitchDisplay(int on);
  // The chord-name dialog (qocEditMgrChord.cpp) shown over the score's
  // window; false when no dialog is installed or it cannot be shown.
  virtual bool showChordDialog();

  // Cancels the selection and resets the cursor (the score is about to
  // delete what they point at); true.
  bool dropSelection() override;
  // Cancels the selection: the layout renews the pages it was made on.
  // True.
  bool cancelMarking() override;
  // The selection and the cursor forget the lyric entry; true.
  bool forgetLyric(const qocScorePositionBase* entry) override;

  // The selection gesture ends (the selection is cancelled) and the picked
  // item is dropped; every structural command starts with it. True.
  virtual bool endSelectionEdit();
  // The picked-item marker lets go and both item references are emptied.
  // True.
  virtual bool clearPicked();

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
  qocItemRef hover;   // the item under the pointer
  qocItemRef picked;  // the item picked for editing
  qocDrawFontBmp* musicFont;  // not owned: the screen's music font

  // What the score screen shows of the editing gestures. The screen and the
  // cursor set these; the page renderer only reads them.
  int endPointMode;       // 0 none; 1 start, 2 end of endPointItem; 3 it as the pointer item
  qocItem* endPointItem;  // not owned
  int endPointPart;       // the part index of endPointItem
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
  // Pixels per position unit of the screen's music font (of a default one
  // before the screen has set it).
  int musicUnitX();
};
