#pragma once
// The undo history of the score: at most 32 entries, oldest first, and the
// position between what can be undone and what can be redone. An entry is a
// step or a group of steps (kind 1) that one user command recorded. The
// history only records; the edit manager's undo applier replays entries by
// kind. Positions in steps are position units, rows staff rows.

#include "qoPoint.h"
#include "qoPtrList.h"
#include "qocIntQuad.h"
#include "qocItemPoint.h"
#include "qocScoreRange.h"

class qocBracket;
class qocBracketList;
class qocItem;
class qocListTriple;
class qocScorePositionBase;

class qocUndoStep {
public:
  // Every field zero or empty.
  qocUndoStep();
  qocUndoStep(const qocUndoStep&) = delete;
  qocUndoStep& operator=(const qocUndoStep&) = delete;
  // Deletes every copy the step holds.
  virtual ~qocUndoStep();

  int kind;  // 1 group, 2..34 the recorded change
  int part;
  int partOffset;
  int bar;
  int lastBar;
  qoPoint point;  // x position, y row or lyric line
  int delta;
  int paramNumber;
  int paramKind;
  int oldValue;
  int newValue;
  int spanSerial;
  qocItem* itemBefore;  // owned
  qocItem* itemAfter;   // owned
  qocItemPoint pointBefore;
  qocItemPoint pointAfter;
  int lyricPosBefore;
  int lyricLineBefore;
  int lyricPosAfter;
  int lyricLineAfter;
  qocScorePositionBase* lyricBefore;  // owned
  qocScorePositionBase* lyricAfter;   // owned
  int bracketIndex;
  qocBracket* bracketBefore;       // owned
  qocBracket* bracketAfter;        // owned
  qocBracketList* bracketsBefore;  // owned
  qocBracketList* bracketsAfter;   // owned
  qocScoreRange rangeABefore;  // a lyric entry's anchor side
  qocScoreRange rangeAAfter;
  qocScoreRange rangeBBefore;  // its start side (kind 17) or end side (kind 18)
  qocScoreRange rangeBAfter;
  qocListTriple* snapshotBefore;   // owned
  qocListTriple* snapshotAfter;    // owned
  // A dragged handle's control point when the drag began and ended, as
  // the item keeps it (kinds 33 and 34).
  qocIntQuad shapeBefore;
  qocIntQuad shapeAfter;
};

class qocUndoGroup : public qocUndoStep {
public:
  qocUndoGroup();
  // Deletes its steps in recording order first.
  ~qocUndoGroup() override;

  qoPtrList<qocUndoStep*> steps;  // owned, in recording order
};

class qocUndo {
public:
  qocUndo();
  qocUndo(const qocUndo&) = delete;
  qocUndo& operator=(const qocUndo&) = delete;

  // A new empty step: inside an open group it joins the group; otherwise
  // the redo tail is dropped, the oldest entry goes when the history is
  // full, and the step becomes the newest entry. None while recording is
  // disabled or when it cannot be made (logged).
  virtual qocUndoStep* newStep();
  // The same for a group, as a new entry; no test of the enabled flag.
  virtual qocUndoGroup* newGroup();
  virtual ~qocUndo();
  // Deletes every entry; position -1. The grouping flag stays. True.
  virtual bool clear();
  // Answers whether a group was already open; otherwise (and while
  // recording) opens a new one.
  virtual bool beginGroup();
  // wasOpen is beginGroup's answer: false closes the group, true leaves it
  // to the outer command. True.
  virtual bool endGroup(bool wasOpen);
  // The entry at the position, which moves back by one; none when there is
  // nothing to undo.
  virtual qocUndoStep* takeUndo();
  // The entry after the position, which moves onto it; none at the end.
  virtual qocUndoStep* takeRedo();
  // Recorders, one per step kind. Each asks newStep for its step and
  // answers false (none) when there is none; otherwise it sets the kind and
  // the fields of its kind and answers true (the step). Copies are the
  // objects' own clones. When a copy cannot be made the step is taken out
  // of the history again (logged) and the answer is false: no step with a
  // missing copy is left for the applier. Kinds 2, 4, 5, 8, 9, 14-16, 23,
  // 27 and 28 keep their bar in lastBar too; 3 and 24 leave it 0 (only
  // bar ranges read it). Snapshots come from the program's score document.

  // Kind 2 without position and row (point stays 0, 0).
  virtual bool recordItemChanged(int part, int bar, const qocItem* before, const qocItem* after);
  // Kind 3; paramKind 2 is a value, 3..5 a point of a compound value.
  virtual bool recordParamChanged(int part, int bar, int position, int row, int paramNumber,
                                  int paramKind, int oldValue, int newValue);
  virtual bool recordItemAdded(int part, int bar, const qocItem* item);
  virtual bool recordItemRemoved(int part, int bar, const qocItem* item);
  virtual bool recordMeasureRestAdded(int part, int bar, const qocItem* rest);
  virtual bool recordMeasureRestRemoved(int part, int bar, const qocItem* rest);
  // Kinds 10..13 name a span item of the part by its serial.
  virtual bool recordSpanItemAdded(int part, int serial, const qocItem* item);
  virtual bool recordSpanItemRemoved(int part, int serial, const qocItem* item);
  virtual bool recordSpanStartMoved(int part, int serial, const qocItemPoint& before,
                                    const qocItemPoint& after);
  virtual bool recordSpanEndMoved(int part, int serial, const qocItemPoint& before,
                                  const qocItemPoint& after);
  // Kind 14: each entry's anchor position and line, and copies of both.
  virtual bool recordLyricChanged(int part, int bar, const qocScorePositionBase* before,
                                  const qocScorePositionBase* after);
  virtual bool recordLyricAdded(int part, int bar, const qocScorePositionBase* entry);
  virtual bool recordLyricRemoved(int part, int bar, const qocScorePositionBase* entry);
  // Kind 17 after the entry's start side changed: the old anchor side (A)
  // and start side (B); the new ones are read from the entry.
  virtual bool recordLyricStartChanged(int part, const qocScorePositionBase* entry,
                                       const qocScoreRange& oldA, const qocScoreRange& oldB);
  // Kind 17 from explicit values; line is the lyric line.
  virtual bool recordLyricStartChangedAt(int part, int bar, int position, int line,
                                         const qocScoreRange& aBefore, const qocScoreRange& aAfter,
                                         const qocScoreRange& bBefore, const qocScoreRange& bAfter);
  // Kind 18 after the entry's end side changed: the old end side; the new
  // one is read from the entry.
  virtual bool recordLyricEndChanged(int part, const qocScorePositionBase* entry,
                                     const qocScoreRange& oldB);
  virtual bool recordBracketChanged(int bracketIndex, const qocBracket* before,
                                    const qocBracket* after);
  virtual bool recordBracketsChanged(const qocBracketList* before, const qocBracketList* after);
  // Kinds 21, 22: the score's snapshot of bars first..last.
  virtual bool recordBarsInserted(int first, int last);
  virtual bool recordBarsRemoved(int first, int last);
  // delta in position units.
  virtual bool recordBarLengthChanged(int bar, int delta);
  virtual bool recordMeasureRestCountChanged(int bar, int oldCount, int newCount);
  // Kind 25: the score's snapshot of part index + offset.
  virtual bool recordPartInserted(int index, int offset);
  // Kind 26: the score's snapshot of the part.
  virtual bool recordPartRemoved(int index);
  virtual bool recordLeftBarLineChanged(int bar, int oldKind, int newKind);
  virtual bool recordRightBarLineChanged(int bar, int oldKind, int newKind);
  // Kinds 29, 30: kept for an index and two values; no command records them.
  virtual bool recordKind29(int index, int oldValue, int newValue);
  virtual bool recordKind30(int index, int oldValue, int newValue);
  // Kind 31 before a part's content changes: its transposition (semitones)
  // and the score's snapshot of the part (here, as for kinds 25 and 26,
  // with every lyric entry of the part). Answers the step for
  // completePartContent; none when nothing is recorded.
  virtual qocUndoStep* recordPartContentBefore(int part, int first, int last);
  // The after side of a kind-31 step from the changed part. True, also for
  // no step; false (logged, the step taken out) when the snapshot cannot
  // be made.
  virtual bool completePartContent(qocUndoStep* step);
  // A kind-31 step whose part turned out unchanged leaves the history and
  // is deleted. True, also for no step.
  virtual bool withdrawPartContent(qocUndoStep* step);
  // Kind 32: the score's transposed-display flag.
  virtual bool recordScoreSwitchChanged(unsigned char oldValue, unsigned char newValue);
  // Kind 2 with the item's position and row.
  virtual bool recordItemChangedAt(int part, int bar, int position, int row,
                                   const qocItem* before, const qocItem* after);
  // Kind 33 for a moved handle of kind 1, 34 for kind 2 (qocDragHandle):
  // number is the handle's number (its span item's serial), point where
  // its item stands, start and end its control point before and after.
  // False (logged, nothing recorded) for another handle kind.
  virtual bool recordHandleMoved(int handleKind, int number, int part, const qocItemPoint& point,
                                 const qocIntQuad& start, const qocIntQuad& end);

  qoPtrList<qocUndoStep*> entries;  // owned, oldest first
  int capacity;           // 32
  int position;           // next entry to undo; -1 when none
  unsigned char grouping;  // a group is open
  unsigned char enabled;   // recording is on

private:
  // Drops the redo tail and makes room for one more entry.
  bool prepareEntry();
  // Takes a step newStep made out of the history again and deletes it.
  void withdrawStep(qocUndoStep* step);
  // withdrawStep, logged with the check number; false.
  bool dropStep(qocUndoStep* step, int check);
  // newStep with the kind set, or none.
  qocUndoStep* stepOfKind(int kind);
  // A step of the kind whose field `where` (its bar or part) is place, with
  // an old and a new value; lastBar = place too when asked.
  bool recordValues(int kind, int qocUndoStep::*where, int place, int oldValue, int newValue,
                    bool keepLastBar);
};
