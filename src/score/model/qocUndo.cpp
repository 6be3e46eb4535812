/*
 * Keeps a linear undo history and builds the records that fill it. A recorder gets an empty step
 * through stepOfKind and newStep, which either joins the open group or trims the list and appends
 * an entry, and then fills in the fields of its kind; a failed copy sends the step out again
 * through dropStep. Entries up to and including position can be undone, those above it redone.
 * takeUndo and takeRedo only move position and hand out entries the list still owns. beginGroup
 * and endGroup work as a pair: the answer of the first is the argument of the second.
 */
#include "qocUndo.h"

#include <new>

#include "qoTrace.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDragHandle.h"
#include "qocItem.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScorePosition.h"

qocUndoStep::qocUndoStep()
    : kind(0),
      part(0),
      partOffset(0),
      bar(0),
      lastBar(0),
      delta(0),
      paramNumber(0),
      paramKind(0),
      oldValue(0),
      newValue(0),
      spanSerial(0),
      itemBefore(nullptr),
      itemAfter(nullptr),
      lyricPosBefore(0),
      lyricLineBefore(0),
      lyricPosAfter(0),
      lyricLineAfter(0),
      lyricBefore(nullptr),
      lyricAfter(nullptr),
      bracketIndex(0),
      bracketBefore(nullptr),
      bracketAfter(nullptr),
      bracketsBefore(nullptr),
      bracketsAfter(nullptr),
      rangeABefore(),
      rangeAAfter(),
      rangeBBefore(),
      rangeBAfter(),
      snapshotBefore(nullptr),
      snapshotAfter(nullptr) {}

// Pointers that a kind does not use are still null from the constructor, and deleting null does
// nothing. A new owning field therefore needs its null there as well as its delete here.
qocUndoStep::~qocUndoStep() {
  delete itemBefore;
  delete itemAfter;
  delete lyricBefore;
  delete lyricAfter;
  delete bracketBefore;
  delete bracketAfter;
  delete bracketsBefore;
  delete bracketsAfter;
  delete snapshotBefore;
  delete snapshotAfter;
}

qocUndoGroup::qocUndoGroup() {
  // The base constructor has already set kind to 0, and an initializer list here cannot name a
  // base class member, so the value is assigned in the body.
  kind = 1;
}

qocUndoGroup::~qocUndoGroup() {
  ::deleteOwnedItems(steps);
}

// The capacity counts entries, not steps: a group takes one of the 32 places however many steps it
// holds.
qocUndo::qocUndo() : capacity(32), position(-1), grouping(0), enabled(1) {}

bool qocUndo::prepareEntry() {
  // Going down from the end keeps the indexes still to be visited valid. With 5 entries and
  // position 2, entries 4 and 3 are deleted and 3 remain; with position -1 the whole list goes.
  for (int i = entries.count() - 1; i > position; --i) delete entries.removeAt(i);
  // At 32 entries the oldest is deleted, which leaves 31 before the append. All other entries move
  // down one index; position is not corrected here because newStep and newGroup set it anew once
  // they have appended.
  if (entries.count() >= capacity && entries.count() > 0) delete entries.removeAt(0);
  return true;
}

qocUndoStep* qocUndo::newStep() {
  if (!enabled) return nullptr;
  // A step that joins a group leaves entries and position alone, since the group already is the
  // newest entry. After a clear in the middle of a group the flag is still set but there is no
  // group to join, so the step falls through and becomes an entry of its own.
  if (grouping && entries.count() > 0) {
    qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(entries.last());
    if (group) {
      qocUndoStep* step = new (std::nothrow) qocUndoStep();
      if (!step) {
        traceLog("E:%s:%d\n", "qocUndo", 46);
        return nullptr;
      }
      group->steps.append(step);
      return step;
    }
  }
  prepareEntry();
  qocUndoStep* step = new (std::nothrow) qocUndoStep();
  if (!step) {
    traceLog("E:%s:%d\n", "qocUndo", 69);
    return nullptr;
  }
  entries.append(step);
  // Nothing lies above the new entry, so takeRedo answers none until something has been undone.
  position = entries.count() - 1;
  return step;
}

qocUndoGroup* qocUndo::newGroup() {
  prepareEntry();
  qocUndoGroup* group = new (std::nothrow) qocUndoGroup();
  if (!group) {
    traceLog("E:%s:%d\n", "qocUndo", 100);
    return nullptr;
  }
  entries.append(group);
  position = entries.count() - 1;
  return group;
}

qocUndo::~qocUndo() {
  clear();
}

bool qocUndo::clear() {
  ::deleteOwnedItems(entries);
  position = -1;
  return true;
}

bool qocUndo::beginGroup() {
  bool wasOpen = grouping != 0;
  // For nested commands the outer one gets false and the inner one true; the inner endGroup(true)
  // then changes nothing and the outer endGroup(false) closes the group. While recording is
  // disabled the answer is false too, and the matching endGroup just clears a flag that is already
  // 0.
  if (wasOpen || !enabled) return wasOpen;
  if (newGroup()) grouping = 1;
  return false;
}

bool qocUndo::endGroup(bool wasOpen) {
  if (!wasOpen) grouping = 0;
  return true;
}

// The entry stays in the list so that takeRedo can hand it out again; the caller must not delete
// it. With 3 entries and position 2 this answers entry 2 and leaves position 1.
qocUndoStep* qocUndo::takeUndo() {
  if (position < 0 || position >= entries.count()) return nullptr;
  qocUndoStep* entry = entries.get(position);
  --position;
  return entry;
}

// Mirrors takeUndo: from position 1 it moves to 2 first and answers entry 2, the one just undone.
// From position -1 it starts with entry 0, and on an empty list the test 0 >= 0 answers none.
qocUndoStep* qocUndo::takeRedo() {
  if (position + 1 >= entries.count()) return nullptr;
  ++position;
  return entries.get(position);
}

// Check numbers of our own: a recorder could not make a copy (120); the
// after side of a part-content step could not be made (121); a handle of
// no known kind (122).
static const int kCopyFailed = 120;
static const int kAfterSideFailed = 121;
static const int kUnknownHandle = 122;
// The step kinds of a moved handle, one per handle kind.
static const int kHandleStartMoved = 33;
static const int kHandleEndMoved = 34;

// Lyric entries keep their anchor in the start fields, the start side in
// the end fields and the end side in the cursor fields; the anchor value is
// startIndex, the start value endIndex. The end side has no value of its
// own, so its range carries 0.
static qocScoreRange anchorRange(const qocScorePositionBase* entry) {
  // The range takes a non-const entry pointer, hence the cast; this helper and the two after it
  // change nothing in the entry.
  return qocScoreRange(entry->startBar, entry->startTick, entry->startIndex,
                       const_cast<qocScorePositionBase*>(entry));
}

static qocScoreRange startSideRange(const qocScorePositionBase* entry) {
  return qocScoreRange(entry->endBar, entry->endTick, entry->endIndex,
                       const_cast<qocScorePositionBase*>(entry));
}

static qocScoreRange endSideRange(const qocScorePositionBase* entry) {
  return qocScoreRange(entry->cursorBar, entry->cursorTick, 0,
                       const_cast<qocScorePositionBase*>(entry));
}

// A null item gives a null copy. The recorders test only the copy, so a missing item and a failed
// clone end the same way: the step is dropped.
static qocItem* copyItem(const qocItem* item) {
  return item ? item->clone() : nullptr;
}

static qocScorePositionBase* copyLyric(const qocScorePositionBase* entry) {
  return entry ? entry->clone() : nullptr;
}

// A new container with the score's snapshot of one part, or of a bar range
// when partIndex is negative; none when it cannot be made.
static qocListTriple* takeSnapshot(int partIndex, int first, int last) {
  // The sign of partIndex selects the kind of snapshot; for a part, first and last are not read
  // and the recorders pass 0, 0. The caller owns the container that comes back.
  qocScore* score = qocScore::instance();
  if (!score) return nullptr;
  qocListTriple* container = new (std::nothrow) qocListTriple();
  if (!container) return nullptr;
  bool done = partIndex >= 0 ? score->snapshotPart(*container, partIndex)
                             : score->snapshotBarRange(*container, first, last);
  // Undo puts the part back as it was: every lyric entry, also the ranges
  // and extension lines a part's clone leaves out.
  if (done && partIndex >= 0) container->partCopy->copyAllLyricsFrom(*score->getPart(partIndex));
  // A refused snapshot must not reach a step half filled, so the container is deleted and the
  // recorder sees the same null as for a failed allocation.
  if (!done) {
    delete container;
    return nullptr;
  }
  return container;
}

void qocUndo::withdrawStep(qocUndoStep* step) {
  // Finds the step by its address, newest entry first, looking both at the entries and at the
  // steps directly inside each group. A step found in neither place is left alone and not deleted.
  for (int i = entries.count() - 1; i >= 0; --i) {
    qocUndoStep* entry = entries.get(i);
    if (entry == step) {
      entries.removeAt(i);
      // Removing an entry at or below position shifts the undo side down by one: with 5 entries
      // and position 4, taking out entry 4 leaves position 3. Entries that newStep dropped to make
      // room do not come back.
      if (position >= i) --position;
      delete step;
      return;
    }
    qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(entry);
    if (!group) continue;
    // Inside a group only the group's list shrinks. position stays, because the group remains an
    // entry even when this was its last step.
    for (int j = group->steps.count() - 1; j >= 0; --j) {
      if (group->steps.get(j) == step) {
        group->steps.removeAt(j);
        delete step;
        return;
      }
    }
  }
}

// The constant false lets a recorder end in "filled or dropStep" and answer correctly either way.
// The step is deleted here, so it must not be touched afterwards.
bool qocUndo::dropStep(qocUndoStep* step, int check) {
  withdrawStep(step);
  traceLog("E:%s:%d\n", "qocUndo", check);
  return false;
}

bool qocUndo::recordValues(int kind, int qocUndoStep::*where, int place, int oldValue,
                           int newValue, bool keepLastBar) {
  qocUndoStep* step = stepOfKind(kind);
  if (!step) return false;
  // The member pointer decides which field names the place: bar for kinds 24, 27 and 28, part for
  // kinds 29 and 30.
  step->*where = place;
  if (keepLastBar) step->lastBar = place;
  step->oldValue = oldValue;
  step->newValue = newValue;
  return true;
}

// The step is already in the history when it is returned, so a recorder that fails later has to
// remove it through dropStep and cannot simply return.
qocUndoStep* qocUndo::stepOfKind(int kind) {
  qocUndoStep* step = newStep();
  if (step) step->kind = kind;
  return step;
}

// Kind 2 with or without a position and row.
static bool fillItemChangeStep(qocUndoStep* step, int part, int bar, const qocItem* before,
                               const qocItem* after) {
  step->part = part;
  step->bar = bar;
  step->lastBar = bar;
  step->itemBefore = copyItem(before);
  step->itemAfter = copyItem(after);
  // If just one of the two copies was made, it is not lost: dropStep deletes the step, whose
  // destructor frees it.
  return step->itemBefore && step->itemAfter;
}

bool qocUndo::recordItemChanged(int part, int bar, const qocItem* before, const qocItem* after) {
  qocUndoStep* step = stepOfKind(2);
  if (!step) return false;
  return fillItemChangeStep(step, part, bar, before, after) || dropStep(step, kCopyFailed);
}

// Holds plain values only, so nothing can fail once there is a step and no path through dropStep
// is needed.
bool qocUndo::recordParamChanged(int part, int bar, int position, int row, int paramNumber,
                                 int paramKind, int oldValue, int newValue) {
  qocUndoStep* step = stepOfKind(3);
  if (!step) return false;
  step->part = part;
  step->bar = bar;
  step->point = qoPoint(position, row);
  step->paramNumber = paramNumber;
  step->paramKind = paramKind;
  step->oldValue = oldValue;
  step->newValue = newValue;
  return true;
}

// Kinds 4, 5, 8 and 9 keep the same fields.
static bool fillItemStep(qocUndoStep* step, int part, int bar, const qocItem* item) {
  step->part = part;
  step->bar = bar;
  step->lastBar = bar;
  // Additions and removals both keep their copy in itemBefore and leave itemAfter null, so the
  // kind alone tells the direction of the change.
  step->itemBefore = copyItem(item);
  return step->itemBefore != nullptr;
}

bool qocUndo::recordItemAdded(int part, int bar, const qocItem* item) {
  qocUndoStep* step = stepOfKind(4);
  if (!step) return false;
  return fillItemStep(step, part, bar, item) || dropStep(step, kCopyFailed);
}

bool qocUndo::recordItemRemoved(int part, int bar, const qocItem* item) {
  qocUndoStep* step = stepOfKind(5);
  if (!step) return false;
  return fillItemStep(step, part, bar, item) || dropStep(step, kCopyFailed);
}

bool qocUndo::recordMeasureRestAdded(int part, int bar, const qocItem* rest) {
  qocUndoStep* step = stepOfKind(8);
  if (!step) return false;
  return fillItemStep(step, part, bar, rest) || dropStep(step, kCopyFailed);
}

bool qocUndo::recordMeasureRestRemoved(int part, int bar, const qocItem* rest) {
  qocUndoStep* step = stepOfKind(9);
  if (!step) return false;
  return fillItemStep(step, part, bar, rest) || dropStep(step, kCopyFailed);
}

bool qocUndo::recordSpanItemAdded(int part, int serial, const qocItem* item) {
  qocUndoStep* step = stepOfKind(10);
  // bar and lastBar stay 0 for span items; the part and the serial identify them.
  if (!step) return false;
  step->part = part;
  step->spanSerial = serial;
  step->itemBefore = copyItem(item);
  return step->itemBefore || dropStep(step, kCopyFailed);
}

bool qocUndo::recordSpanItemRemoved(int part, int serial, const qocItem* item) {
  qocUndoStep* step = stepOfKind(11);
  if (!step) return false;
  step->part = part;
  step->spanSerial = serial;
  step->itemBefore = copyItem(item);
  return step->itemBefore || dropStep(step, kCopyFailed);
}

bool qocUndo::recordSpanStartMoved(int part, int serial, const qocItemPoint& before,
                                   const qocItemPoint& after) {
  qocUndoStep* step = stepOfKind(12);
  if (!step) return false;
  // Kinds 12 and 13 fill the same fields, so the kind is the only thing that tells which end of
  // the span moved.
  step->part = part;
  step->spanSerial = serial;
  step->pointBefore.copyFrom(before);
  step->pointAfter.copyFrom(after);
  return true;
}

bool qocUndo::recordSpanEndMoved(int part, int serial, const qocItemPoint& before,
                                 const qocItemPoint& after) {
  qocUndoStep* step = stepOfKind(13);
  if (!step) return false;
  step->part = part;
  step->spanSerial = serial;
  step->pointBefore.copyFrom(before);
  step->pointAfter.copyFrom(after);
  return true;
}

bool qocUndo::recordLyricChanged(int part, int bar, const qocScorePositionBase* before,
                                 const qocScorePositionBase* after) {
  qocUndoStep* step = stepOfKind(14);
  if (!step) return false;
  step->part = part;
  step->bar = bar;
  step->lastBar = bar;
  // copyLyric accepts null, but the four reads below do not, so a missing side has to be refused
  // before them.
  if (!before || !after) return dropStep(step, kCopyFailed);
  step->lyricPosBefore = before->startTick;
  step->lyricLineBefore = before->row;
  step->lyricPosAfter = after->startTick;
  step->lyricLineAfter = after->row;
  step->lyricBefore = copyLyric(before);
  step->lyricAfter = copyLyric(after);
  if (!step->lyricBefore || !step->lyricAfter) return dropStep(step, kCopyFailed);
  return true;
}

bool qocUndo::recordLyricAdded(int part, int bar, const qocScorePositionBase* entry) {
  qocUndoStep* step = stepOfKind(15);
  if (!step) return false;
  step->part = part;
  step->bar = bar;
  step->lastBar = bar;
  // As with items, an added and a removed entry both go into the before field, and lyricAfter
  // stays null.
  step->lyricBefore = copyLyric(entry);
  return step->lyricBefore || dropStep(step, kCopyFailed);
}

bool qocUndo::recordLyricRemoved(int part, int bar, const qocScorePositionBase* entry) {
  qocUndoStep* step = stepOfKind(16);
  if (!step) return false;
  step->part = part;
  step->bar = bar;
  step->lastBar = bar;
  step->lyricBefore = copyLyric(entry);
  return step->lyricBefore || dropStep(step, kCopyFailed);
}

static void fillLyricStartStep(qocUndoStep* step, int part, int bar, int position, int line,
                               const qocScoreRange& aBefore, const qocScoreRange& aAfter,
                               const qocScoreRange& bBefore, const qocScoreRange& bAfter) {
  // Copies values only and so cannot fail, unlike the fill helpers that clone objects and answer a
  // bool.
  step->part = part;
  step->bar = bar;
  step->point = qoPoint(position, line);
  step->rangeABefore.copyFrom(aBefore);
  step->rangeAAfter.copyFrom(aAfter);
  step->rangeBBefore.copyFrom(bBefore);
  step->rangeBAfter.copyFrom(bAfter);
}

bool qocUndo::recordLyricStartChanged(int part, const qocScorePositionBase* entry,
                                      const qocScoreRange& oldA, const qocScoreRange& oldB) {
  qocUndoStep* step = stepOfKind(17);
  if (!step) return false;
  // Without the entry there is no after side to keep.
  if (!entry) return dropStep(step, kCopyFailed);
  // Both after sides are read from the entry at this moment, so the entry must already hold its
  // new anchor and start; called earlier, the step would carry the old values on both sides. The
  // bar, position and line that locate the entry are the new ones too.
  fillLyricStartStep(step, part, entry->startBar, entry->startTick, entry->row, oldA,
                     anchorRange(entry), oldB, startSideRange(entry));
  return true;
}

bool qocUndo::recordLyricStartChangedAt(int part, int bar, int position, int line,
                                        const qocScoreRange& aBefore, const qocScoreRange& aAfter,
                                        const qocScoreRange& bBefore,
                                        const qocScoreRange& bAfter) {
  qocUndoStep* step = stepOfKind(17);
  if (!step) return false;
  fillLyricStartStep(step, part, bar, position, line, aBefore, aAfter, bBefore, bAfter);
  return true;
}

bool qocUndo::recordLyricEndChanged(int part, const qocScorePositionBase* entry,
                                    const qocScoreRange& oldB) {
  qocUndoStep* step = stepOfKind(18);
  if (!step) return false;
  if (!entry) return dropStep(step, kCopyFailed);
  step->part = part;
  // The entry is located by its anchor although its end side is what changed. The A ranges stay as
  // constructed, since the anchor is not part of this kind.
  step->bar = entry->startBar;
  step->point = qoPoint(entry->startTick, entry->row);
  step->rangeBBefore.copyFrom(oldB);
  step->rangeBAfter = endSideRange(entry);
  return true;
}

bool qocUndo::recordBracketChanged(int bracketIndex, const qocBracket* before,
                                   const qocBracket* after) {
  qocUndoStep* step = stepOfKind(19);
  if (!step) return false;
  step->bracketIndex = bracketIndex;
  // A null argument and a failed clone both leave null here, and the test below drops the step for
  // either. Both sides are required.
  step->bracketBefore = before ? before->clone() : nullptr;
  step->bracketAfter = after ? after->clone() : nullptr;
  if (!step->bracketBefore || !step->bracketAfter) return dropStep(step, kCopyFailed);
  return true;
}

bool qocUndo::recordBracketsChanged(const qocBracketList* before, const qocBracketList* after) {
  qocUndoStep* step = stepOfKind(20);
  if (!step) return false;
  step->bracketsBefore = before ? before->clone() : nullptr;
  step->bracketsAfter = after ? after->clone() : nullptr;
  if (!step->bracketsBefore || !step->bracketsAfter) return dropStep(step, kCopyFailed);
  return true;
}

// Kinds 21 and 22 keep the same fields.
static bool fillBarsStep(qocUndoStep* step, int first, int last) {
  step->bar = first;
  step->lastBar = last;
  // The -1 selects the bar range snapshot. It copies the score as it stands at the call, so a
  // removal has to be recorded while the bars are still there.
  step->snapshotBefore = takeSnapshot(-1, first, last);
  return step->snapshotBefore != nullptr;
}

bool qocUndo::recordBarsInserted(int first, int last) {
  qocUndoStep* step = stepOfKind(21);
  if (!step) return false;
  return fillBarsStep(step, first, last) || dropStep(step, kCopyFailed);
}

bool qocUndo::recordBarsRemoved(int first, int last) {
  qocUndoStep* step = stepOfKind(22);
  if (!step) return false;
  return fillBarsStep(step, first, last) || dropStep(step, kCopyFailed);
}

bool qocUndo::recordBarLengthChanged(int bar, int delta) {
  qocUndoStep* step = stepOfKind(23);
  if (!step) return false;
  step->bar = bar;
  step->lastBar = bar;
  step->delta = delta;
  return true;
}

bool qocUndo::recordMeasureRestCountChanged(int bar, int oldCount, int newCount) {
  return recordValues(24, &qocUndoStep::bar, bar, oldCount, newCount, false);
}

bool qocUndo::recordPartInserted(int index, int offset) {
  qocUndoStep* step = stepOfKind(25);
  if (!step) return false;
  step->part = index;
  step->partOffset = offset;
  // With index 3 and offset 1 the part copied is 4, while the step keeps 3 and 1 separately. The
  // new part must already stand at that index in the score when this runs.
  step->snapshotBefore = takeSnapshot(index + offset, 0, 0);
  return step->snapshotBefore || dropStep(step, kCopyFailed);
}

bool qocUndo::recordPartRemoved(int index) {
  qocUndoStep* step = stepOfKind(26);
  if (!step) return false;
  step->part = index;
  // Reads the part from the live score, so this has to run before the part is taken out.
  step->snapshotBefore = takeSnapshot(index, 0, 0);
  return step->snapshotBefore || dropStep(step, kCopyFailed);
}

bool qocUndo::recordLeftBarLineChanged(int bar, int oldKind, int newKind) {
  return recordValues(27, &qocUndoStep::bar, bar, oldKind, newKind, true);
}

bool qocUndo::recordRightBarLineChanged(int bar, int oldKind, int newKind) {
  return recordValues(28, &qocUndoStep::bar, bar, oldKind, newKind, true);
}

bool qocUndo::recordKind29(int index, int oldValue, int newValue) {
  return recordValues(29, &qocUndoStep::part, index, oldValue, newValue, false);
}

bool qocUndo::recordKind30(int index, int oldValue, int newValue) {
  return recordValues(30, &qocUndoStep::part, index, oldValue, newValue, false);
}

// Takes the before side and leaves the step open for completePartContent or withdrawPartContent,
// which both accept the null answered here when nothing was recorded. The history owns the step
// throughout; a clear between the two calls would leave the caller with a deleted step.
qocUndoStep* qocUndo::recordPartContentBefore(int part, int first, int last) {
  qocUndoStep* step = stepOfKind(31);
  if (!step) return nullptr;
  step->part = part;
  step->bar = first;
  step->lastBar = last;
  qocScore* score = qocScore::instance();
  qocPart* target = score ? score->getPart(part) : nullptr;
  if (target) step->oldValue = target->transposition();
  // first and last are only noted in the step; the snapshot is of the part, not of that bar range.
  step->snapshotBefore = takeSnapshot(part, 0, 0);
  if (!step->snapshotBefore) {
    dropStep(step, kCopyFailed);
    return nullptr;
  }
  return step;
}

bool qocUndo::completePartContent(qocUndoStep* step) {
  if (!step) return true;
  qocScore* score = qocScore::instance();
  qocPart* target = score ? score->getPart(step->part) : nullptr;
  // Read from the live part, so the change has to be finished by now; oldValue was read the same
  // way before it.
  if (target) step->newValue = target->transposition();
  // Freeing an earlier after side first means a second call replaces it instead of leaking it.
  delete step->snapshotAfter;
  step->snapshotAfter = takeSnapshot(step->part, 0, 0);
  // Redo would have nothing to put back: the whole step goes.
  if (!step->snapshotAfter) return dropStep(step, kAfterSideFailed);
  return true;
}

bool qocUndo::withdrawPartContent(qocUndoStep* step) {
  // Goes to withdrawStep directly and not through dropStep, because an unchanged part is no error
  // and should not be logged as one.
  if (step) withdrawStep(step);
  return true;
}

bool qocUndo::recordScoreSwitchChanged(unsigned char oldValue, unsigned char newValue) {
  qocUndoStep* step = stepOfKind(32);
  if (!step) return false;
  step->oldValue = oldValue;
  step->newValue = newValue;
  return true;
}

bool qocUndo::recordItemChangedAt(int part, int bar, int position, int row, const qocItem* before,
                                  const qocItem* after) {
  qocUndoStep* step = stepOfKind(2);
  if (!step) return false;
  // fillItemChangeStep does not touch point, so it can be set beforehand; this is all that differs
  // from recordItemChanged.
  step->point = qoPoint(position, row);
  return fillItemChangeStep(step, part, bar, before, after) || dropStep(step, kCopyFailed);
}

bool qocUndo::recordHandleMoved(int handleKind, int number, int part, const qocItemPoint& point,
                                const qocIntQuad& start, const qocIntQuad& end) {
  int kind = handleKind == qocDragHandle::kStartControl ? kHandleStartMoved
             : handleKind == qocDragHandle::kEndControl ? kHandleEndMoved
                                                        : 0;
  // The handle kind is settled before a step is requested, because newStep may already delete the
  // redo tail and the oldest entry. An unknown handle thus leaves the history as it was.
  if (kind == 0) {
    traceLog("E:%s:%d\n", "qocUndo", kUnknownHandle);
    return false;
  }
  qocUndoStep* step = stepOfKind(kind);
  if (!step) return false;
  step->part = part;
  step->spanSerial = number;
  // The same point goes into both sides: dragging a handle changes the control point, not the
  // place of the item, so the difference between before and after lies in the two shapes.
  step->pointBefore.copyFrom(point);
  step->pointAfter.copyFrom(point);
  step->shapeBefore.copyFrom(start);
  step->shapeAfter.copyFrom(end);
  return true;
}
