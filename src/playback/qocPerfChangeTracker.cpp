#include "qocPerfChangeTracker.h"

#include <new>

#include "qoTrace.h"
#include "qocPartChannel.h"
#include "qocPerfParamRecord.h"
#include "qocPerfSnapshot.h"

static const char* const kTrackerTag = "qocPerfChangeTracker";

static bool validKind(int kind) {
  return kind >= 0 && kind < qocPerfChangeTracker::kindCount;
}

qocPerfChangeTracker::qocPerfChangeTracker() {
  reset();
}

qocPerfChangeTracker::~qocPerfChangeTracker() {
  fermataRecords.clear();
  absoluteRecords.clear();
  relativeRecords.clear();
  ::deleteOwnedItems(snapshots);
}

bool qocPerfChangeTracker::reset() {
  fermataRecords.clear();
  absoluteRecords.clear();
  relativeRecords.clear();
  ::deleteOwnedItems(snapshots);
  for (int k = 0; k < kindCount; ++k) {
    sentMarks[k] = 0;
    firstMarks[k] = 0;
    currentValues[k] = 0;
    previousValues[k] = 0;
  }
  return true;
}

bool qocPerfChangeTracker::loadStartValues(const qocPartChannel* channel) {
  if (!channel) return false;
  for (int k = 10; k < kindCount; ++k) {
    currentValues[k] = channel->controlValue(k);
    previousValues[k] = currentValues[k];
  }
  return true;
}

// A later record of a kind takes the place of the one in force.
static void putInForce(qoPtrList<qocPerfParamRecord*>& list, qocPerfParamRecord* record) {
  for (int i = 0; i < list.count(); ++i) {
    if (list.get(i)->kind == record->kind) {
      *list.at(i) = record;
      return;
    }
  }
  list.append(record);
}

qocPerfParamRecord* qocPerfChangeTracker::addRecords(const qoPtrList<qocPerfParamRecord*>& group) {
  qocPerfParamRecord* snapshot = nullptr;
  for (int i = 0; i < group.count(); ++i) {
    qocPerfParamRecord* record = group.get(i);
    if (!record || !validKind(record->kind)) continue;
    if (record->kind == 1)
      snapshot = record;
    else if (record->kind == 4)
      fermataRecords.append(record);
    else if (record->kind == 3 || record->kind == 10)
      putInForce(relativeRecords, record);
    else
      putInForce(absoluteRecords, record);
  }
  return snapshot;
}

bool qocPerfChangeTracker::markActive() {
  for (const qoPtrList<qocPerfParamRecord*>* list : {&fermataRecords, &absoluteRecords, &relativeRecords}) {
    for (int i = 0; i < list->count(); ++i) {
      int kind = list->get(i)->kind;
      if (firstMarks[kind] == 0) firstMarks[kind] = 1;
    }
  }
  return true;
}

bool qocPerfChangeTracker::markSent(int kind) {
  if (!validKind(kind)) return false;
  sentMarks[kind] = 1;
  return true;
}

bool qocPerfChangeTracker::hasActive() const {
  return fermataRecords.count() + absoluteRecords.count() + relativeRecords.count() > 0;
}

bool qocPerfChangeTracker::removeFinished(int tick) {
  for (qoPtrList<qocPerfParamRecord*>* list : {&fermataRecords, &absoluteRecords, &relativeRecords}) {
    for (int i = list->count() - 1; i >= 0; --i) {
      if (list->get(i)->endTick <= tick) list->removeAt(i);
    }
  }
  return true;
}

qocPerfSnapshot* qocPerfChangeTracker::findSnapshot(int key) {
  for (int i = 0; i < snapshots.count(); ++i) {
    if (snapshots.get(i)->key == key) return snapshots.get(i);
  }
  return nullptr;
}

qocPerfSnapshot* qocPerfChangeTracker::takeSnapshot(int key) {
  if (qocPerfSnapshot* known = findSnapshot(key)) return known;
  qocPerfSnapshot* snapshot = new (std::nothrow) qocPerfSnapshot();
  if (!snapshot) {
    traceLog("E:%s:%d\n", kTrackerTag, __LINE__);
    return nullptr;
  }
  snapshot->key = key;
  for (int k = 0; k < kindCount; ++k) snapshot->values[k] = currentValues[k];
  snapshots.append(snapshot);
  return snapshot;
}

bool qocPerfChangeTracker::restoreSnapshot(const qocPerfSnapshot* snapshot) {
  if (!snapshot) return true;
  for (int k = 0; k < kindCount; ++k) {
    if (sentMarks[k]) currentValues[k] = snapshot->values[k];
  }
  return true;
}

bool qocPerfChangeTracker::valuesAt(int) {
  if (fermataRecords.count() == 0) {
    currentValues[4] = 100;
  } else {
    long long sum = 0;
    for (int i = 0; i < fermataRecords.count(); ++i) sum += fermataRecords.get(i)->toValue;
    int average = (int)(sum / fermataRecords.count());
    currentValues[4] = average < 1 ? 1 : average;
  }
  for (const qoPtrList<qocPerfParamRecord*>* list : {&absoluteRecords, &relativeRecords}) {
    for (int i = 0; i < list->count(); ++i) {
      const qocPerfParamRecord* record = list->get(i);
      currentValues[record->kind] = record->toValue;
    }
  }
  return true;
}
