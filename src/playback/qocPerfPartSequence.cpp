/*
 * Collects what one part plays in a bar: notes, parameter changes, loops, slurs and points that
 * pair a position with a tick. The add methods build a record and hand it to appendOwned, which
 * either stores it or deletes it, so the pointers they return are still owned by the sequence. The
 * tick lookups read points in list order, and the slur lookups combine them with the notes, so
 * both lists need to be filled in ascending position before they are asked.
 */
#include "qocPerfPartSequence.h"

#include <new>

#include "qoTrace.h"
#include "qocPerfLoopRecord.h"
#include "qocPerfNote.h"
#include "qocPerfParamRecord.h"
#include "qocPerfPoint.h"
#include "qocPerfSlurRecord.h"

static const char* const kPartSequenceTag = "qocPerfPartSequence";

// Takes the new record into the list; none (deleted, logged) when it could
// not be made or the list cannot grow.
template <class T>
static T* appendOwned(qoPtrList<T*>& list, T* record) {
  // The add methods pass a failed allocation straight on, so that this one test handles and logs
  // it for them all.
  if (!record) {
    traceLog("E:%s:%d\n", kPartSequenceTag, 19);
    return nullptr;
  }
  // Success is judged by the count growing by one. Otherwise the list did not take the record, and
  // it must be deleted here or it would leak.
  const int before = list.count();
  list.append(record);
  if (list.count() == before + 1) return record;
  delete record;
  traceLog("E:%s:%d\n", kPartSequenceTag, 26);
  return nullptr;
}

qocPerfPartSequence::qocPerfPartSequence() : passMarks(0) {}

qocPerfPartSequence::~qocPerfPartSequence() {
  clearAll();
}

// Deletes the records in all five lists, so pointers obtained from the add methods are dead
// afterwards. passMarks keeps its value.
bool qocPerfPartSequence::clearAll() {
  ::deleteOwnedItems(loopRecords);
  ::deleteOwnedItems(slurRecords);
  ::deleteOwnedItems(paramRecords);
  ::deleteOwnedItems(notes);
  ::deleteOwnedItems(points);
  return true;
}

qocPerfParamRecord* qocPerfPartSequence::addSnapshot(int performerIndex, unsigned char priority, int barIndex,
                                                     int position, int tick) {
  qocPerfParamRecord* record = new (std::nothrow) qocPerfParamRecord();
  if (record) {
    record->performerIndex = performerIndex;
    record->priority = priority;
    record->sortKey1 = barIndex;
    record->sortKey2 = position;
    record->startTick = tick;
    record->endTick = tick;
    // Kind 1 makes this a snapshot point; its values stay 0, and the bar index and position serve
    // as its keys.
    record->kind = 1;
  }
  return appendOwned(paramRecords, record);
}

qocPerfParamRecord* qocPerfPartSequence::addPointChange(int performerIndex, unsigned char priority,
                                                        int position, int tick, int kind, int detail,
                                                        int value) {
  qocPerfParamRecord* record = new (std::nothrow) qocPerfParamRecord();
  if (record) {
    record->performerIndex = performerIndex;
    record->priority = priority;
    record->sortKey2 = position;
    record->startTick = tick;
    record->endTick = tick;
    record->kind = kind;
    record->detail = detail;
    // Both ends get the same value, as start and end tick do, so there is nothing to ramp.
    // sortKey1 keeps its initial 0.
    record->fromValue = value;
    record->toValue = value;
    record->curvature = 0;
  }
  return appendOwned(paramRecords, record);
}

qocPerfParamRecord* qocPerfPartSequence::addRangeChange(int performerIndex, int startTick, int endTick,
                                                        int kind, int position, int fromValue, int toValue,
                                                        int curvature) {
  // A backwards span is refused with null and no log entry; a span of zero length is accepted.
  if (endTick < startTick) return nullptr;
  qocPerfParamRecord* record = new (std::nothrow) qocPerfParamRecord();
  if (record) {
    record->performerIndex = performerIndex;
    record->startTick = startTick;
    record->endTick = endTick;
    record->kind = kind;
    record->sortKey2 = position;
    record->fromValue = fromValue;
    record->toValue = toValue;
    record->curvature = curvature;
  }
  return appendOwned(paramRecords, record);
}

qocPerfPoint* qocPerfPartSequence::addPoint(int position, int tick) {
  qocPerfPoint* point = new (std::nothrow) qocPerfPoint();
  if (point) {
    point->position = (short)position;
    point->tick = tick;
  }
  return appendOwned(points, point);
}

qocPerfPoint* qocPerfPartSequence::addVoicePoint(int position, int upperTick, int lowerTick, int voice) {
  // A drum note without a voice is still played at its position; it goes
  // with the upper voice, the voice a note has unless told otherwise.
  return addPoint(position, voice == 1 ? lowerTick : upperTick);
}

// Answers the first point in list order that qualifies, which is the nearest only while positions
// ascend. With points 0, 16 and 32 at ticks 0, 96 and 192, position 10 gives 96 and position 40
// gives the fallback.
int qocPerfPartSequence::tickAtOrAfter(int position, int fallback) const {
  for (int i = 0; i < points.count(); ++i) {
    const qocPerfPoint* point = points.get(i);
    if (point && point->position >= position) return point->tick;
  }
  return fallback;
}

int qocPerfPartSequence::tickBefore(int position) const {
  int tick = 0;
  for (int i = 0; i < points.count(); ++i) {
    const qocPerfPoint* point = points.get(i);
    if (!point) continue;
    // Stops at the first point that is not before the position, relying on ascending order. With
    // ticks 0, 96 and 192 at positions 0, 16 and 32, position 16 gives 0 and position 40 gives
    // 192; with no earlier point the answer is 0.
    if (point->position >= position) break;
    tick = point->tick;
  }
  return tick;
}

// The notes only decide whether anything is left to slur from this position on; the tick itself
// comes from the points. Without such a note the fallback is returned.
int qocPerfPartSequence::slurStartTick(int position, int fallback) const {
  for (int i = 0; i < notes.count(); ++i) {
    const qocPerfNote* note = notes.get(i);
    if (note && note->barPosition >= position) return tickAtOrAfter(position, fallback);
  }
  return fallback;
}

// Walks back from the last note, remembering the start of the note just passed, so the slur ends
// where the first note after the position begins. With notes at 0, 16 and 32 starting at 0, 96 and
// 192, position 16 gives 192, and position 32 gives the fallback because no note follows.
int qocPerfPartSequence::slurEndTick(int position, int fallback) const {
  int tick = fallback;
  for (int i = notes.count() - 1; i >= 0; --i) {
    const qocPerfNote* note = notes.get(i);
    if (!note) continue;
    if (note->barPosition <= position) return tick;
    tick = note->writtenStart;
  }
  // Reached when no note lies at or before the position, which includes an empty list; the
  // fallback is not used then.
  return 0;
}
