#pragma once
// The edit manager's commands that change the score's structure: bar lines,
// inserting, deleting, copying, pasting and widening bars, inserting,
// splitting, joining, copying and deleting pages, and dropping the cursor's
// input item into a bar. A page is a header bar (kind 1, length 8, holding
// the parts' starting clefs), ordinary bars (kind 0) and a closing bar
// (kind 2, length 1).
//
// Every command answers false when refused (nothing changed) and true when
// done or when there was nothing to do; none shows a message. A recorded
// command leaves one undo step, or one group, in the score's history; its
// unrecorded twin (…Raw) makes the same change without checks or step, for
// the undo executor. Commands that take the bar from the pointer refuse
// unless the cursor lies on a bar of a part. Copies go to the score's
// structure clipboard (its snapshot container), which keeps either one part
// or a range of bars; the bar and page commands that change bars first
// discard a copied part, and the part commands that insert, paste or
// delete a part first discard copied bars.
//
// Bars and parts are indices into the score's lists (part 0 the conductor
// part); lengths are position units. The object keeps no state of its own.
// Interface thread only.

#include "qoPtrList.h"

class qocBarSnapshot;
class qocBracketList;
class qocEditMgr;
class qocItem;
class qocPart;
class qocScore;

class qocScoreCommands {
public:
  // The commands work on editor's cursor, selection and references.
  explicit qocScoreCommands(qocEditMgr& editor);
  qocScoreCommands(const qocScoreCommands&) = delete;
  qocScoreCommands& operator=(const qocScoreCommands&) = delete;
  virtual ~qocScoreCommands();

  // The editor forgets what it points at in the part or in bars first..last
  // (hovered and picked items). True.
  virtual bool forgetPart(int part);
  virtual bool forgetBars(int first, int last);

  // The score's item operation with the placement mode (2 replace, 3 add,
  // 5 remove, 6 clear the bar's measure rest, 7 clear its notes) at the
  // item's own position and row; then the part's bar is refreshed and the
  // score redrawn. False without the part's bar or the item.
  virtual bool placeItem(int part, int bar, const qocItem* item, int mode);
  // Every listed item replaces what stands at its place, in one undo group.
  virtual bool placeItems(int part, int bar, const qoPtrList<qocItem*>& items);
  // The cursor's preview items, or else its input item, into the bar; the
  // conductor row places into part 0. Refused unless the pointer lies in a
  // part's bar, or without an input item.
  virtual bool dropInputItem(int part, int bar);

  // Bar-line codes of an ordinary bar (start 0, 1, 3; end 0, 1, 2, 4); the
  // neighbours' lines are joined again. Steps 27 and 28.
  virtual bool setBarStartLine(int bar, int code);
  virtual bool setBarStartLineRaw(int bar, int code);
  virtual bool setBarEndLine(int bar, int code);
  virtual bool setBarEndLineRaw(int bar, int code);

  // A new page (header copying the bar's page header, four ordinary bars of
  // the default length, closing bar) before (after 0) or after the bar's
  // page. Step 21.
  virtual bool insertPage(int bar, int after);
  // Copies the bar's page to the clipboard and deletes it; the only page
  // stays. Step 22 in a group.
  virtual bool deletePage(int bar);
  // Closes the page after the bar and opens a new one whose header holds
  // the clefs in force there; nothing unless an ordinary bar follows the
  // bar in its page. Step 21.
  virtual bool splitPage(int bar);
  // Joins the bar's page with the next one: where a part's clef changes
  // across the join, the next page's clef goes to the end of the last
  // ordinary bar, which grows by 8; then the closing and the header bar
  // between go. One group (4 per clef, 23, 22), so undo restores it all.
  virtual bool joinPages(int bar);
  virtual bool duplicatePage(int bar, int after);
  virtual bool copyPage(int bar);
  virtual bool cutPage(int bar);
  // Pastes copied bars (more than one) before the bar's page or after it.
  virtual bool pastePage(int bar, int after);

  // count ordinary bars of the default length at bar + after; refused at
  // index 0, at a header bar, past the last bar and for a negative count.
  // All of them or none go in: bars that cannot be allocated refuse the
  // whole insertion and record nothing. Step 21.
  virtual bool insertBars(int count, int bar, int after);
  // Asks the count through the installed host, then insertBars; false
  // without a host or when the user cancels.
  virtual bool insertBarsAsk(int bar, int after);
  // The copies' bars at bar (undo of a deletion, redo of an insertion).
  virtual bool insertBarCopiesRaw(int bar, qoPtrList<qocBarSnapshot*> copies);
  // Copies the ordinary bar to the clipboard and deletes it; bar 0 and the
  // last ordinary bar of a page stay. Step 22 in a group.
  virtual bool deleteBar(int bar);
  virtual bool deleteBarsRaw(int first, int last);
  // delta 8 / -8 widens or narrows the bar, 0 resets it to the default
  // length (8 for bar 0); never below 8 nor so narrow that an item or a
  // span end of any part falls off its end. Step 23.
  virtual bool changeBarLength(int bar, int delta);
  virtual bool changeBarLengthRaw(int bar, int delta);
  virtual bool copyBar(int bar);
  virtual bool cutBar(int bar);
  // Pastes the one copied bar at bar + after (not at 0, a header bar or
  // past the last bar).
  virtual bool pasteBar(int bar, int after);

  // ---- Parts and transposition (qocScoreCommandsParts.cpp,
  // qocScoreCommandsTranspose.cpp). The conductor part (index 0) is never
  // inserted, copied or deleted here; parts go in at part + after.
  //
  // Asks for a new part through the installed host and inserts it before
  // (after 0) or after the part; it takes the time signatures, keys and
  // measure rests of the part beside it, and a part transposed by other
  // than whole octaves is written at once when the score shows written
  // pitch. With the host's sound option the part gets a new sound setting
  // named by the template's short name. Steps 25 and 20 in a group. False
  // when cancelled, without a host, or for an index outside 1..part count.
  virtual bool insertNewPart(int part, int after);
  // A copy of part at index + after (undo of a deletion, redo of an
  // insertion); the brackets are left to their own step.
  virtual bool insertPartRaw(int index, int after, const qocPart* part);
  // Copies the part to the clipboard and deletes it, in a bulk change.
  // Refused for part 0, a part outside the list and the only part after
  // the conductor part. Steps 26 and 20 in a group.
  virtual bool deletePart(int part);
  virtual bool deletePartRaw(int part);
  virtual bool duplicatePart(int part, int after);
  // Refused unless the pointer lies on a part row and the part is neither
  // missing nor the conductor part. No step.
  virtual bool copyPart(int part);
  virtual bool cutPart(int part);
  // A copy of the stored part at part + after; true without one. Refused
  // unless the pointer lies on a part row other than the conductor's. The
  // clipboard keeps the part. Steps 25 and 20 in a group.
  virtual bool pastePart(int part, int after);
  // Every part after the conductor part but drum parts moves by semitones
  // and key steps (fifths; 0 derives them from the semitones) over all
  // bars, each with its step 31, and the conductor part's chord names
  // follow; one group.
  virtual bool transposeScore(int semitones, int keySteps);
  // One normal part the same way, one step 31; refused for the conductor
  // part, a drum part or a missing part.
  virtual bool transposePart(int part, int semitones, int keySteps);
  // With apply set the normal part takes the new interval and, while the
  // score shows written pitch, its notes move by old - new semitones.
  // Step 31. True without change when apply is 0.
  virtual bool changePartTransposition(int part, int oldInterval, int newInterval, int apply);
  // on: every transposing part after the conductor part but drum parts is
  // written at written pitch (its notes move by minus its interval); off:
  // back by its interval. Steps 31 per part, then 32, in one group. True
  // without a step when the score already shows that pitch.
  virtual bool setWrittenPitchDisplay(int on);

private:
  // The selection gesture ends and the picked item is cleared before any
  // structural change.
  void endSelectionEdit();
  // The application's bulk change (beginBulk answers whether one was open).
  bool beginBulk();
  void endBulk(bool wasOpen);
  // The default bar length, at least the shortest bar.
  int newBarLength();
  // The pointer lies on a bar of a part.
  bool cursorOnBar();
  // The pointer lies in the staff of a part's bar.
  bool cursorInPartBar();
  // first..last into the clipboard (replacing what it held).
  bool copyRange(int first, int last);
  // Tells the parts, records step 22 when asked and deletes the bars.
  bool removeBars(int first, int last, bool record);
  // The parts shift what lies at index and beyond by count bars.
  void shiftForInsertedBars(int index, int count);
  // Inserts the copies at index with their span items and lyric links,
  // recorded in one group; false when no bar went in.
  bool pasteCopies(int index);
  // Bar lines, numbers and every part's bar contents, then the re-layout.
  void finishStructureChange();
  // The application's refresh, or the score's layout, the cursor looking
  // again under the pointer and a redraw.
  void relayoutScore();
  // The clipboard's bars, span items and lyric entries go; a part stays.
  void discardCopiedBars();
  // The pointer lies on a part row.
  bool cursorOnPartRow();
  // Steps 25 and 20 in a group for a part just inserted beside reference,
  // with the bracket list from before.
  void recordInsertion(int reference, int after, const qocBracketList& before);
  // How far a part of that interval is written above its sounding pitch in
  // the score's current display, in semitones: minus the interval while
  // the score shows written pitch, unless it is whole octaves; else 0.
  int writtenShift(int interval);
  // Every part's bars and keys again, the application's part refresh (or
  // the layout) with the sound setting made for a new part (-1 none).
  void finishPartChange(int soundIndex);
  // Moves the part's notes and keys over all bars, from the key each
  // segment is entered in; false without the part.
  bool transposeNotes(int part, int semitones, int keySteps);
  // Pixels per position unit of the screen's music font (of a default one
  // before the screen has set it).
  int musicUnitX();

  qocEditMgr& m_editor;
};
