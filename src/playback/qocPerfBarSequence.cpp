/*
 * Collects what reading one bar yields and works out at which ticks the bar's conductor directions
 * fall. The other parts supply that timing: endBar feeds their points to the conductor items, and
 * the conductorTick queries scan the same part sequences, starting at index 1 to pass over the
 * conductor. These need the part sequences filled first, and the two forward queries also need
 * playedLength set, since it is their fallback. prepareKeys separately reduces the key records to
 * a list for the conductor.
 */
#include "qocPerfBarSequence.h"

#include <new>

#include "qoTrace.h"
#include "qocPerfKeyRecord.h"
#include "qocPerfPartSequence.h"
#include "qocPerfPoint.h"
#include "qocPerfSigRecord.h"

static const char* const kBarSequenceTag = "qocPerfBarSequence";

// The sort passes pointers to list elements, which are themselves pointers, hence the double
// dereference.
static int compareKeysByTickAndPerformer(const void* a, const void* b) {
  const qocPerfKeyRecord* x = *static_cast<qocPerfKeyRecord* const*>(a);
  const qocPerfKeyRecord* y = *static_cast<qocPerfKeyRecord* const*>(b);
  if (x->tick != y->tick) return x->tick < y->tick ? -1 : 1;
  if (x->performerIndex != y->performerIndex) return x->performerIndex < y->performerIndex ? -1 : 1;
  // The serial last: the list sort is not stable, and records of one part
  // at one tick must still give the first one read.
  if (x->serial != y->serial) return x->serial < y->serial ? -1 : 1;
  return 0;
}

static int compareKeysBySerial(const void* a, const void* b) {
  const qocPerfKeyRecord* x = *static_cast<qocPerfKeyRecord* const*>(a);
  const qocPerfKeyRecord* y = *static_cast<qocPerfKeyRecord* const*>(b);
  if (x->serial != y->serial) return x->serial < y->serial ? -1 : 1;
  return 0;
}

qocPerfBarSequence::qocPerfBarSequence() : barIndex(0), displayNumber(0), playedLength(0) {}

qocPerfBarSequence::~qocPerfBarSequence() {
  clearAll();
}

bool qocPerfBarSequence::clearAll() {
  ::deleteOwnedItems(sigRecords);
  ::deleteOwnedItems(keyRecords);
  ::deleteOwnedItems(preparedKeys);
  ::deleteOwnedItems(tempoRecords);
  ::deleteOwnedItems(partSequences);
  ::deleteOwnedItems(wholeRestPoints);
  return true;
}

bool qocPerfBarSequence::addWholeRestPoint(int position, int tick) {
  qocPerfPoint* point = new (std::nothrow) qocPerfPoint();
  if (!point) {
    traceLog("E:%s:%d\n", kBarSequenceTag, 50);
    return false;
  }
  point->position = (short)position;
  point->tick = tick;
  const int before = wholeRestPoints.count();
  wholeRestPoints.append(point);
  // The count shows whether the append took hold; if not, the list does not own the point and it
  // must be deleted here.
  if (wholeRestPoints.count() != before + 1) {
    delete point;
    traceLog("E:%s:%d\n", kBarSequenceTag, 59);
    return false;
  }
  return true;
}

bool qocPerfBarSequence::endBar() {
  conductorItems.sortTempoMarks();
  bool anyPoint = false;
  for (int i = 1; i < partSequences.count(); ++i) {
    const qocPerfPartSequence* part = partSequences.get(i);
    if (!part) continue;
    for (int k = 0; k < part->points.count(); ++k) {
      const qocPerfPoint* point = part->points.get(k);
      if (!point) continue;
      anyPoint = true;
      conductorItems.reachPosition(point->position, point->tick);
    }
  }
  // A single point in any part is enough to leave the whole-rest points unused.
  if (anyPoint) return true;
  for (int k = 0; k < wholeRestPoints.count(); ++k) {
    const qocPerfPoint* point = wholeRestPoints.get(k);
    if (point) conductorItems.reachPosition(point->position, point->tick);
  }
  return true;
}

qocPerfPartSequence* qocPerfBarSequence::partSequenceAt(int index) const {
  if (index < 0 || index >= partSequences.count()) return nullptr;
  return partSequences.get(index);
}

// Takes the minimum over the parts, starting from playedLength: with playedLength 384 and answers
// of 96 and 48, the result is 48.
int qocPerfBarSequence::conductorTickAt(int position) const {
  int tick = playedLength;
  for (int i = 1; i < partSequences.count(); ++i) {
    const qocPerfPartSequence* part = partSequences.get(i);
    if (!part) continue;
    const int t = part->tickAtOrAfter(position, playedLength);
    if (t < tick) tick = t;
  }
  return tick;
}

int qocPerfBarSequence::conductorTickAtNonZero(int position) const {
  int tick = playedLength;
  for (int i = 1; i < partSequences.count(); ++i) {
    const qocPerfPartSequence* part = partSequences.get(i);
    if (!part) continue;
    const int t = part->tickAtOrAfter(position, playedLength);
    // With answers of 0 and 96 this gives 96, where conductorTickAt gives 0.
    if (t != 0 && t < tick) tick = t;
  }
  return tick;
}

int qocPerfBarSequence::conductorTickBefore(int position) const {
  int tick = 0;
  for (int i = 1; i < partSequences.count(); ++i) {
    const qocPerfPartSequence* part = partSequences.get(i);
    if (!part || part->points.count() == 0) continue;
    const int t = part->tickBefore(position);
    if (t > tick) tick = t;
  }
  return tick;
}

// Sorting by tick, then performer, puts the record to keep first in each run of equal ticks.
// Performers 2 and 1 at tick 0 and performer 3 at tick 96 leave two keys: performer 1's and
// performer 3's.
bool qocPerfBarSequence::prepareKeys() {
  ::deleteOwnedItems(preparedKeys);
  if (keyRecords.count() == 0) return true;
  // A sorted copy: keyRecords keeps its reading order.
  qoPtrList<qocPerfKeyRecord*> sorted;
  for (int i = 0; i < keyRecords.count(); ++i) {
    qocPerfKeyRecord* record = keyRecords.get(i);
    if (record) sorted.append(record);
  }
  sorted.sort(compareKeysByTickAndPerformer);
  for (int i = 0; i < sorted.count(); ++i) {
    const qocPerfKeyRecord* record = sorted.get(i);
    if (i > 0 && sorted.get(i - 1)->tick == record->tick) continue;
    // Cloned because performerIndex is overwritten next, and keyRecords must keep the real
    // performer for later calls.
    qocPerfKeyRecord* prepared = record->clone();
    // A failed clone drops that tick's key altogether, as its other records are still skipped as
    // duplicates; the result stays true.
    if (!prepared) continue;
    prepared->performerIndex = 0;
    const int before = preparedKeys.count();
    preparedKeys.append(prepared);
    if (preparedKeys.count() != before + 1) {
      delete prepared;
      traceLog("E:%s:%d\n", kBarSequenceTag, 144);
    }
  }
  preparedKeys.sort(compareKeysBySerial);
  return true;
}
