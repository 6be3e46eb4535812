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

bool qocUndo::recordItemRemoved(int part, int bar, const qocItem* item) {
  if (!item) return false;
  qocItem* copy = item->clone();
  if (!copy) return false;
  qocUndoStep* step = newStep();
  if (!step) {
    delete copy;
    return false;
  }
  step->kind = 5;
  step->part = part;
  step->bar = bar;
  step->itemBefore = copy;
  return true;
}
