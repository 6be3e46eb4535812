/*
 * Keeps a wave's tempo marks in step with edits and chains the enabled ones. Each waveSampleSet
 * does its own position arithmetic; the list applies it to every set and lets handOverWhere move
 * the dropped ones to the edit's context. The chain is a cached copy of positions that only
 * linkEnabled writes, so it has to be called again after sets are added, copied, sorted, moved,
 * dropped or switched on or off, before beat frames are asked for.
 */
#include "waveSampleSetList.h"

#include <new>

#include "qoTrace.h"
#include "waveOpContext.h"
#include "waveSampleSet.h"

waveSampleSetList::waveSampleSetList() : waveOwnedList<waveSampleSet>('G') {}

waveSampleSetList::~waveSampleSetList() {
  waveOpContext ctx;
  clear(ctx);
}

void waveSampleSetList::handOver(waveOpContext& ctx, waveSampleSet* item) {
  ctx.keepSampleSet(item);
}

bool waveSampleSetList::assign(waveOpContext& ctx, const waveSampleSetList& other) {
  if (&other == this) return true;
  clear(ctx);
  for (int i = 0; i < other.count(); ++i) {
    // A clone carries no link to a next set, so the copied list is unchained until linkEnabled
    // runs.
    waveSampleSet* copy = other.at(i)->clone();
    if (!copy || !append(copy)) {
      traceLog("E:%s:%d\n", "waveSampleSetList", __LINE__);
      return false;
    }
  }
  return true;
}

int32_t waveSampleSetList::lastPosition() const {
  if (count() == 0) return 0;
  int32_t last = at(0)->position;
  for (int i = 1; i < count(); ++i) {
    if (at(i)->position > last) last = at(i)->position;
  }
  return last;
}

waveSampleSet* waveSampleSetList::findContaining(int32_t frame) const {
  for (int i = 0; i < count(); ++i) {
    // An offset of 0 or more means the set begins at or before the frame. List order decides, not
    // nearness: with sets at 0 and 1000 in that order, frame 1500 gives the set at 0.
    if (at(i)->offsetOf(frame) >= 0) return at(i);
  }
  return nullptr;
}

static bool waveSampleSetListPositionLess(const waveSampleSet* a, const waveSampleSet* b) {
  return a->position < b->position;
}

bool waveSampleSetList::sortByPosition() {
  return sortWith(&waveSampleSetListPositionLess);
}

waveSampleSet* waveSampleSetList::createAt(int32_t position) {
  waveSampleSet* set = new (std::nothrow) waveSampleSet();
  if (!set) {
    traceLog("E:%s:%d\n", "waveSampleSetList", __LINE__);
    return nullptr;
  }
  set->setPosition(position);
  return append(set);
}

bool waveSampleSetList::linkEnabled() {
  waveSampleSet* previous = nullptr;
  for (int i = 0; i < count(); ++i) {
    waveSampleSet* set = at(i);
    // A skipped set does not break the chain: with enabled sets at 0 and 900 and a disabled one at
    // 400 between them, the first records 900.
    if (!set->enabled) continue;
    if (previous) {
      previous->nextPosition = set->position;
      previous->hasNext = 1;
    }
    previous = set;
  }
  if (previous) {
    // beatFrame reads nextPosition without asking hasNext; for a position from 0 up, -1 makes the
    // distance to the next set negative.
    previous->nextPosition = -1;
    previous->hasNext = 0;
  }
  return true;
}

bool waveSampleSetList::clearCounters() {
  // Written directly because selectBeat refuses a beat that has no point.
  for (int i = 0; i < count(); ++i) at(i)->beatIndex = 0;
  return true;
}

bool waveSampleSetList::scalePositions(double factor) {
  for (int i = 0; i < count(); ++i) at(i)->scalePositions(factor);
  return true;
}

bool waveSampleSetList::cropTo(waveOpContext& ctx, int32_t start, int32_t frames) {
  if (frames < 1) return clear(ctx);
  // Keeping 50 frames from 100 turns position 120 into 20, while sets at 99 and 150 go.
  return handOverWhere(
      ctx, [](waveSampleSet& set, int32_t a, int32_t b) { return set.cropTo(a, b); }, start,
      frames, true);
}

bool waveSampleSetList::collectRemovedA(waveOpContext& ctx, int32_t start, int32_t frames) {
  if (frames < 1) return true;
  // Removing 50 frames from 100 drops sets at 100 through 149 and moves one at 160 to 110. A
  // one-frame range drops nothing.
  return handOverWhere(
      ctx, [](waveSampleSet& set, int32_t a, int32_t b) { return set.removeRangeA(a, b); },
      start, frames, false);
}

bool waveSampleSetList::collectRemovedB(waveOpContext& ctx, int32_t start, int32_t frames) {
  if (frames < 1) return true;
  // For the same range only sets at 101 through 148 go; those at 100 and 149 keep their positions.
  return handOverWhere(
      ctx, [](waveSampleSet& set, int32_t a, int32_t b) { return set.removeRangeB(a, b); },
      start, frames, false);
}

bool waveSampleSetList::shiftForInsert(int32_t position, int32_t frames) {
  // A negative count would otherwise move sets backwards.
  if (frames < 1) return true;
  for (int i = 0; i < count(); ++i) at(i)->shiftForInsert(position, frames);
  return true;
}
