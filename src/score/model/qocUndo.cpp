#include "qocUndo.h"

#include <new>

#include "qoTrace.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocItem.h"
#include "qocListTriple.h"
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
      snapshotBefore(nullptr),
      snapshotAfter(nullptr) {}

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
  kind = 1;
}

qocUndoGroup::~qocUndoGroup() {
  ::deleteOwnedItems(steps);
}

qocUndo::qocUndo() : capacity(32), position(-1), grouping(0), enabled(1) {}

bool qocUndo::prepareEntry() {
  for (int i = entries.count() - 1; i > position; --i) delete entries.removeAt(i);
  if (entries.count() >= capacity && entries.count() > 0) delete entries.removeAt(0);
  return true;
}

qocUndoStep* qocUndo::newStep() {
  if (!enabled) return nullptr;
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
  if (wasOpen || !enabled) return wasOpen;
  if (newGroup()) grouping = 1;
  return false;
}

bool qocUndo::endGroup(bool wasOpen) {
  if (!wasOpen) grouping = 0;
  return true;
}

qocUndoStep* qocUndo::takeUndo() {
  if (position < 0 || position >= entries.count()) return nullptr;
  qocUndoStep* entry = entries.get(position);
  --position;
  return entry;
}

qocUndoStep* qocUndo::takeRedo() {
  if (position + 1 >= entries.count()) return nullptr;
  ++position;
  return entries.get(position);
}

// A step of kind with a copy of item in itemBefore; none when no step is
// recorded or the copy cannot be made.
static qocUndoStep* newItemStep(qocUndo& undo, int kind, const qocItem* item) {
  if (!item) return nullptr;
  qocItem* copy = item->clone();
  if (!copy) return nullptr;
  qocUndoStep* step = undo.newStep();
  if (!step) {
    delete copy;
    return nullptr;
  }
  step->kind = kind;
  step->itemBefore = copy;
  return step;
}

static bool recordBarItem(qocUndo& undo, int kind, int part, int bar, const qocItem* item) {
  qocUndoStep* step = newItemStep(undo, kind, item);
  if (!step) return false;
  step->part = part;
  step->bar = bar;
  step->lastBar = bar;
  return true;
}

static bool recordSpanItem(qocUndo& undo, int kind, int part, int serial, const qocItem* item) {
  qocUndoStep* step = newItemStep(undo, kind, item);
  if (!step) return false;
  step->part = part;
  step->spanSerial = serial;
  return true;
}

static bool recordLyricEntry(qocUndo& undo, int kind, int part, int bar,
                             const qocScorePositionBase* entry) {
  if (!entry) return false;
  qocScorePositionBase* copy = entry->clone();
  if (!copy) return false;
  qocUndoStep* step = undo.newStep();
  if (!step) {
    delete copy;
    return false;
  }
  step->kind = kind;
  step->part = part;
  step->bar = bar;
  step->lastBar = bar;
  step->lyricBefore = copy;
  return true;
}

bool qocUndo::recordItemRemoved(int part, int bar, const qocItem* item) {
  return recordBarItem(*this, 5, part, bar, item);
}

bool qocUndo::recordItemAdded(int part, int bar, const qocItem* item) {
  return recordBarItem(*this, 4, part, bar, item);
}

bool qocUndo::recordMeasureRestAdded(int part, int bar, const qocItem* rest) {
  return recordBarItem(*this, 8, part, bar, rest);
}

bool qocUndo::recordMeasureRestRemoved(int part, int bar, const qocItem* rest) {
  return recordBarItem(*this, 9, part, bar, rest);
}

bool qocUndo::recordSpanItemAdded(int part, int serial, const qocItem* item) {
  return recordSpanItem(*this, 10, part, serial, item);
}

bool qocUndo::recordSpanItemRemoved(int part, int serial, const qocItem* item) {
  return recordSpanItem(*this, 11, part, serial, item);
}

bool qocUndo::recordLyricAdded(int part, int bar, const qocScorePositionBase* entry) {
  return recordLyricEntry(*this, 15, part, bar, entry);
}

bool qocUndo::recordLyricRemoved(int part, int bar, const qocScorePositionBase* entry) {
  return recordLyricEntry(*this, 16, part, bar, entry);
}

bool qocUndo::recordLyricStartChanged(int part, const qocScorePositionBase* entry,
                                      const qocScoreRange& oldA, const qocScoreRange& oldB) {
  if (!entry) return false;
  qocUndoStep* step = newStep();
  if (!step) return false;
  // The entry's place is its anchor: (startBar, startTick) on its line.
  qocScorePositionBase* self = const_cast<qocScorePositionBase*>(entry);
  step->kind = 17;
  step->part = part;
  step->bar = entry->startBar;
  step->point.x = entry->startTick;
  step->point.y = entry->row;
  step->rangeABefore.copyFrom(oldA);
  step->rangeBBefore.copyFrom(oldB);
  step->rangeAAfter.set(entry->startBar, entry->startTick, entry->startIndex, self);
  step->rangeBAfter.set(entry->endBar, entry->endTick, entry->endIndex, self);
  return true;
}

bool qocUndo::recordMeasureRestCountChanged(int bar, int oldCount, int newCount) {
  qocUndoStep* step = newStep();
  if (!step) return false;
  step->kind = 24;
  step->bar = bar;
  step->oldValue = oldCount;
  step->newValue = newCount;
  return true;
}

bool qocUndo::recordItemChangedAt(int part, int bar, int position, int row,
                                  const qocItem* before, const qocItem* after) {
  if (!after) return false;
  qocItem* afterCopy = after->clone();
  if (!afterCopy) return false;
  qocItem* beforeCopy = nullptr;
  if (before) {
    beforeCopy = before->clone();
    if (!beforeCopy) {
      delete afterCopy;
      return false;
    }
  }
  qocUndoStep* step = newStep();
  if (!step) {
    delete afterCopy;
    delete beforeCopy;
    return false;
  }
  step->kind = 2;
  step->part = part;
  step->bar = bar;
  step->lastBar = bar;
  step->point.x = position;
  step->point.y = row;
  step->itemBefore = beforeCopy;
  step->itemAfter = afterCopy;
  return true;
}
