/*
 * Turns the records in force into one value per kind at each tick. addRecords sorts a group into
 * the three lists, and valuesAt evaluates those lists into currentValues, then applies the end
 * mode of records that are over. Removal is a separate step, because the ending code still needs
 * to read the records from the lists. Absolute kinds write currentValues directly, while relative
 * kinds go through baseValues and rampValues, whose sum is the current value. Snapshots copy
 * currentValues by key, and sentMarks decides which kinds a restore may overwrite.
 */
#include "qocPerfChangeTracker.h"

#include <new>

#include "qoCurve.h"
#include "qoTrace.h"
#include "qocPartChannel.h"
#include "qocPerfParamRecord.h"
#include "qocPerfParamTable.h"
#include "qocPerfSnapshot.h"

static const char* const kTrackerTag = "qocPerfChangeTracker";

// These four kinds get their own branch in addRecords; every other valid kind falls through to the
// absolute list.
static const int kTrackerSnapshotKind = 1;
static const int kTrackerTempoCorrection = 3;
static const int kTrackerFermata = 4;
static const int kTrackerCrescendo = 10;

// The per-kind arrays have kindCount entries, so a kind must pass this check before it is used as
// an index.
static bool validKind(int kind) {
  return kind >= 0 && kind < qocPerfChangeTracker::kindCount;
}

qocPerfChangeTracker::qocPerfChangeTracker() {
  qocPerfParamTable table;
  kindRanges[0].minimum = 0;
  kindRanges[0].maximum = 0;
  // Starts at 1 because kind 0 has its fixed 0..0 range above and is not looked up in the table.
  for (int k = 1; k < kindCount; ++k) {
    kindRanges[k].minimum = table.minimum(k);
    kindRanges[k].maximum = table.maximum(k);
  }
  // The value and mark arrays have no initialisers, so this call gives them their first defined
  // contents.
  reset();
}

bool qocPerfChangeTracker::endAbsolute(const qocPerfParamRecord* record) {
  if (!record || !validKind(record->kind)) return true;
  if (record->endMode == 2) currentValues[record->kind] = 0;
  return true;
}

bool qocPerfChangeTracker::finishAbsolute(int tick) {
  for (int i = 0; i < absoluteRecords.count(); ++i) {
    const qocPerfParamRecord* record = absoluteRecords.get(i);
    if (record && record->endTick <= tick) endAbsolute(record);
  }
  return true;
}

bool qocPerfChangeTracker::endRelative(const qocPerfParamRecord* record) {
  if (!record || !validKind(record->kind)) return true;
  const int k = record->kind;
  if (record->startTick == record->endTick) {
    // A change at one point sets the kind: 0 for a tempo mark or a
    // dynamic, the written correction for an a tempo mark. Clearing it
    // here as well would drop that correction before it is ever sent.
    baseValues[k] = record->toValue;
    rampValues[k] = 0;
    currentValues[k] = record->toValue;
  } else if (record->endMode == 1) {
    // The sum does not jump when the ramp ends: base 10 and ramp 20 become base 30 and ramp 0,
    // still 30. Zeroing the ramp also keeps a second end from adding it twice.
    baseValues[k] += rampValues[k];
    rampValues[k] = 0;
    currentValues[k] = baseValues[k];
  } else if (record->endMode == 2) {
    baseValues[k] = 0;
    rampValues[k] = 0;
    currentValues[k] = 0;
  }
  return true;
}

bool qocPerfChangeTracker::finishRelative(int tick) {
  for (int i = 0; i < relativeRecords.count(); ++i) {
    const qocPerfParamRecord* record = relativeRecords.get(i);
    if (record && record->endTick <= tick) endRelative(record);
  }
  return true;
}

qocPerfChangeTracker::~qocPerfChangeTracker() {
  clearSnapshots();
  fermataRecords.clear();
  absoluteRecords.clear();
  relativeRecords.clear();
}

bool qocPerfChangeTracker::reset() {
  // Clearing a record list only drops pointers, as the performer owns the records. kindRanges is
  // left alone, so the tracker can be used again without reading the table.
  fermataRecords.clear();
  absoluteRecords.clear();
  relativeRecords.clear();
  clearFirstMarks();
  clearSnapshots();
  for (int k = 0; k < kindCount; ++k) {
    sentMarks[k] = 0;
    baseValues[k] = 0;
    rampValues[k] = 0;
    currentValues[k] = 0;
    previousValues[k] = 0;
  }
  return true;
}

bool qocPerfChangeTracker::startFromZero() {
  return true;
}

bool qocPerfChangeTracker::loadStartValues(const qocPartChannel* channel) {
  if (!channel) return false;
  // Kinds below 10 are not read from the channel and keep what they had. Current and previous get
  // the same value, so a loaded kind starts with no difference between them.
  for (int k = 10; k < kindCount; ++k) {
    const int value = channel->controlValue(k);
    currentValues[k] = value;
    previousValues[k] = value;
  }
  return true;
}

qocPerfParamRecord* qocPerfChangeTracker::addRecords(const qoPtrList<qocPerfParamRecord*>& group) {
  qocPerfParamRecord* snapshotPoint = nullptr;
  for (int i = 0; i < group.count(); ++i) {
    qocPerfParamRecord* record = group.get(i);
    // addAbsolute and addRelative index the arrays by kind without checking it, so null records
    // and kinds out of range are dropped here.
    if (!record || !validKind(record->kind)) continue;
    switch (record->kind) {
      case kTrackerSnapshotKind:
        // The snapshot point joins no list, so valuesAt never evaluates it; it is only handed back
        // to the caller.
        snapshotPoint = record;
        break;
      case kTrackerTempoCorrection:
      case kTrackerCrescendo:
        addRelative(record);
        break;
      case kTrackerFermata: {
        // The append is checked by comparing counts. A record that did not get in is traced, and
        // the rest of the group is still taken.
        const int before = fermataRecords.count();
        fermataRecords.append(record);
        if (fermataRecords.count() != before + 1) traceLog("E:%s:%d\n", kTrackerTag, __LINE__);
        break;
      }
      default:
        addAbsolute(record);
        break;
    }
  }
  return snapshotPoint;
}

bool qocPerfChangeTracker::restoreSnapshot(const qocPerfSnapshot* snapshot) {
  if (!snapshot) return true;
  for (int k = 0; k < kindCount; ++k) {
    // previousValues is not touched, so a restored value may differ from the one last sent.
    if (sentMarks[k] == 1) currentValues[k] = snapshot->values[k];
  }
  return true;
}

bool qocPerfChangeTracker::addAbsolute(qocPerfParamRecord* record) {
  if (!record) return true;
  const int k = record->kind;
  for (int i = 0; i < absoluteRecords.count(); ++i) {
    const qocPerfParamRecord* old = absoluteRecords.get(i);
    if (!old || old->kind != k) continue;
    // The old record may be cut off before its end, so it is completed first unless its end mode
    // is 0. For a ramp from 0 to 100 cut off at 40, mode 0 leaves 40, mode 1 leaves 100, and mode
    // 2 passes through 100 and is cleared to 0 by endAbsolute.
    if (old->endMode != 0) currentValues[k] = old->toValue;
    endAbsolute(old);
    *absoluteRecords.at(i) = record;
    return true;
  }
  absoluteRecords.append(record);
  return true;
}

bool qocPerfChangeTracker::addRelative(qocPerfParamRecord* record) {
  if (!record) return true;
  const int k = record->kind;
  for (int i = 0; i < relativeRecords.count(); ++i) {
    const qocPerfParamRecord* old = relativeRecords.get(i);
    if (!old || old->kind != k) continue;
    // A replaced change counts in full even when cut short: with base 10, ramp 12 so far and
    // toValue 20, end mode 1 gives base 30, not 22. This must precede endRelative, which folds the
    // ramp into the base.
    if (old->endMode != 0) rampValues[k] = old->toValue;
    endRelative(old);
    *relativeRecords.at(i) = record;
    return true;
  }
  relativeRecords.append(record);
  return true;
}

bool qocPerfChangeTracker::markSent(int kind) {
  if (!validKind(kind)) return false;
  // Stays set until reset; restoreSnapshot reads it.
  sentMarks[kind] = 1;
  return true;
}

// From the last record to the first, so removing one does not skip the
// next.
static void removeEnded(qoPtrList<qocPerfParamRecord*>& list, int tick) {
  for (int i = list.count() - 1; i >= 0; --i) {
    const qocPerfParamRecord* record = list.get(i);
    // A record with endTick 96 stays through tick 95 and goes at 96. Null entries go too, so idle
    // does not count them.
    if (!record || record->endTick <= tick) list.removeAt(i);
  }
}

bool qocPerfChangeTracker::removeFinished(int tick) {
  removeEnded(fermataRecords, tick);
  removeEnded(absoluteRecords, tick);
  removeEnded(relativeRecords, tick);
  return true;
}

bool qocPerfChangeTracker::clearFirstMarks() {
  for (int k = 0; k < kindCount; ++k) firstMarks[k] = 0;
  return true;
}

bool qocPerfChangeTracker::markKind(int kind) {
  if (!validKind(kind)) return false;
  // Only 0 moves to 1, so a kind already at 2 is not made due again by a later record.
  if (firstMarks[kind] == 0) firstMarks[kind] = 1;
  return true;
}

bool qocPerfChangeTracker::markKinds(const qoPtrList<qocPerfParamRecord*>& records) {
  bool all = true;
  for (int i = 0; i < records.count(); ++i) {
    const qocPerfParamRecord* record = records.get(i);
    // A bad record makes the answer false but does not stop the loop, so the records after it are
    // still marked.
    if (!record || !markKind(record->kind)) all = false;
  }
  return all;
}

bool qocPerfChangeTracker::markActive() {
  markKinds(fermataRecords);
  markKinds(absoluteRecords);
  markKinds(relativeRecords);
  return true;
}

bool qocPerfChangeTracker::clearSnapshots() {
  return ::deleteOwnedItems(snapshots);
}

qocPerfSnapshot* qocPerfChangeTracker::findSnapshot(int key) const {
  for (int i = 0; i < snapshots.count(); ++i) {
    qocPerfSnapshot* snapshot = snapshots.get(i);
    if (snapshot && snapshot->key == key) return snapshot;
  }
  return nullptr;
}

qocPerfSnapshot* qocPerfChangeTracker::takeSnapshot(int key) {
  if (qocPerfSnapshot* saved = findSnapshot(key)) return saved;
  qocPerfSnapshot* snapshot = new (std::nothrow) qocPerfSnapshot();
  if (!snapshot) {
    traceLog("E:%s:%d\n", kTrackerTag, __LINE__);
    return nullptr;
  }
  snapshot->key = key;
  // Only currentValues is saved, so the snapshot holds whatever the latest valuesAt or load left
  // there.
  for (int k = 0; k < kindCount; ++k) snapshot->values[k] = currentValues[k];
  const int before = snapshots.count();
  snapshots.append(snapshot);
  // The list is the snapshot's only owner; if the append failed, nothing else would delete it.
  if (snapshots.count() != before + 1) {
    delete snapshot;
    traceLog("E:%s:%d\n", kTrackerTag, __LINE__);
    return nullptr;
  }
  return snapshot;
}

// The ramp of an absolute or relative record at the tick: the fractions
// place the tick on the whole change, so the segments of a change over
// several bars form one curve that reaches its end value one tick before
// the last segment's end. The curvature's sign is the record's inverted.
static int rampValue(const qocPerfParamRecord* record, const qocPerfChangeTracker::Range& range, int tick) {
  const double f0 = record->startFraction;
  const double f1 = record->endFraction;
  // With ticks 0 to 97 and fractions 0 to 0.5, the divisor is 96: tick 48 gives 0.25 and tick 96
  // gives 0.5, where a following segment can start. The divisor is 0 for a span of one tick, so
  // callers must check the span first.
  const double f = f0 + (f1 - f0) * double(tick - record->startTick) /
                            double(record->endTick - 1 - record->startTick);
  // Dividing by a double keeps the fraction, so a curvature of 50 becomes -0.5. The cast drops
  // decimals toward zero.
  return int(curveValue(record->fromValue, record->toValue, record->curvature / -100.0, range.minimum,
                        range.maximum, f));
}

bool qocPerfChangeTracker::valuesAt(int tick) {
  if (fermataRecords.count() == 0) {
    currentValues[kTrackerFermata] = 100;
  } else {
    const Range& range = kindRanges[kTrackerFermata];
    int sum = 0;
    for (int i = 0; i < fermataRecords.count(); ++i) {
      const qocPerfParamRecord* record = fermataRecords.get(i);
      // Unlike rampValue, this passes the curvature with its sign unchanged and gives the length
      // and offset in ticks. Each term is cut to an int before it is added.
      sum += int(curveStep(record->fromValue, record->toValue, record->curvature, range.minimum,
                           range.maximum, record->endTick - record->startTick, tick - record->startTick));
    }
    // Integer division, so 50 and 75 average to 62. The branch above rules out a count of 0.
    int average = sum / fermataRecords.count();
    // A fermata never stops the clock: the sample times divide by it.
    currentValues[kTrackerFermata] = average < 1 ? 1 : average;
  }

  for (int i = 0; i < absoluteRecords.count(); ++i) {
    const qocPerfParamRecord* record = absoluteRecords.get(i);
    const int k = record->kind;
    // A ramp needs a span of at least two ticks; a shorter record would make rampValue divide by
    // zero or a negative number, so it takes toValue at once.
    if (record->startTick < record->endTick - 1)
      currentValues[k] = rampValue(record, kindRanges[k], tick);
    else
      currentValues[k] = record->toValue;
  }

  for (int i = 0; i < relativeRecords.count(); ++i) {
    const qocPerfParamRecord* record = relativeRecords.get(i);
    const int k = record->kind;
    if (record->startTick < record->endTick - 1) {
      rampValues[k] = rampValue(record, kindRanges[k], tick);
    } else {
      // A short change replaces the base instead of adding to it, so whatever earlier changes
      // built up is dropped.
      baseValues[k] = record->toValue;
      rampValues[k] = 0;
    }
    currentValues[k] = baseValues[k] + rampValues[k];
  }

  // Ending comes after evaluation so that the end mode has the last word at this tick.
  // removeFinished must follow before the next call: a finished end mode 1 record left in the list
  // would have its ramp computed and folded into the base again.
  finishAbsolute(tick);
  finishRelative(tick);
  return true;
}

bool qocPerfChangeTracker::idle() const {
  // Finished records still count until removeFinished takes them out.
  return fermataRecords.count() == 0 && absoluteRecords.count() == 0 && relativeRecords.count() == 0;
}
