#pragma once
// The undo history of the score: at most 32 entries, oldest first, and the
// position between what can be undone and what can be redone. An entry is a
// step or a group of steps (kind 1) that one user command recorded. The
// history only records; the edit manager's undo applier replays entries by
// kind. Positions in steps are position units, rows staff rows.

#include "qoPoint.h"
#include "qoPtrList.h"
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

  int kind;  // 1 group, 2..32 the recorded change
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
  qocScoreRange rangeABefore;  // a lyric entry's anchor
  qocScoreRange rangeAAfter;
  qocScoreRange rangeBBefore;  // its start side
  qocScoreRange rangeBAfter;
  qocListTriple* snapshotBefore;   // owned
  qocListTriple* snapshotAfter;    // owned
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
  // A step of kind 5 (item removed): the part, the bar and a copy of the
  // item; false when no step is recorded or the copy cannot be made.
  virtual bool recordItemRemoved(int part, int bar, const qocItem* item);
  // Kind 4 (item added): as kind 5.
  virtual bool recordItemAdded(int part, int bar, const qocItem* item);
  // Kinds 8 and 9 (measure rest added, removed): the part, the bar and a
  // copy of the rest.
  virtual bool recordMeasureRestAdded(int part, int bar, const qocItem* rest);
  virtual bool recordMeasureRestRemoved(int part, int bar, const qocItem* rest);
  // Kinds 10 and 11 (span item added, removed): the part, the serial and a
  // copy of the item.
  virtual bool recordSpanItemAdded(int part, int serial, const qocItem* item);
  virtual bool recordSpanItemRemoved(int part, int serial, const qocItem* item);
  // Kinds 15 and 16 (lyric added, removed): the part, the bar and a copy of
  // the entry.
  virtual bool recordLyricAdded(int part, int bar, const qocScorePositionBase* entry);
  virtual bool recordLyricRemoved(int part, int bar, const qocScorePositionBase* entry);
  // Kind 17 (lyric start side changed): the entry's bar, position and line,
  // the old anchor (A) and start side (B); the new ones are the entry's own.
  virtual bool recordLyricStartChanged(int part, const qocScorePositionBase* entry,
                                       const qocScoreRange& oldA, const qocScoreRange& oldB);
  // Kind 24 (measure rest count changed): the bar, the old and new count.
  virtual bool recordMeasureRestCountChanged(int bar, int oldCount, int newCount);
  // Kind 2 (item changed) with the position and row of the item. before may
  // be none (no copy was kept): the step then has no before-copy.
  virtual bool recordItemChangedAt(int part, int bar, int position, int row,
                                   const qocItem* before, const qocItem* after);

  qoPtrList<qocUndoStep*> entries;  // owned, oldest first
  int capacity;           // 32
  int position;           // next entry to undo; -1 when none
  unsigned char grouping;  // a group is open
  unsigned char enabled;   // recording is on

private:
  // Drops the redo tail and makes room for one more entry.
  bool prepareEntry();
};
