#pragma once
// The values of the performance change kinds 0..50 tick by tick while a
// performer turns its parameter records into control events: the records
// in force (fermatas, the relative kinds 3 and 10, the absolute others),
// the values last sent and the snapshots of repeated bars. One tracker
// per emitChanges call, on its stack.
//
// This is the tracker's least form: a record in force gives its kind its
// end value at once (no ramps, no end modes) and fermatas average their
// end values; the ramps come with the tracker's own work.

#include "qoPtrList.h"

class qocPartChannel;
class qocPerfParamRecord;
class qocPerfSnapshot;

class qocPerfChangeTracker {
public:
  static constexpr int kindCount = 51;

  // reset.
  qocPerfChangeTracker();
  qocPerfChangeTracker(const qocPerfChangeTracker&) = delete;
  qocPerfChangeTracker& operator=(const qocPerfChangeTracker&) = delete;
  // Deletes the snapshots; the records stay their performer's.
  virtual ~qocPerfChangeTracker();

  // Empties everything; every value 0. True.
  virtual bool reset();
  // Current and previous values of kinds 10..50 from the channel; false
  // without one.
  virtual bool loadStartValues(const qocPartChannel* channel);
  // Takes a group of records into force; the group's snapshot record
  // (kind 1, the last of them) or none.
  virtual qocPerfParamRecord* addRecords(const qoPtrList<qocPerfParamRecord*>& group);
  // firstMarks 0 becomes 1 for the kind of every record in force. True.
  virtual bool markActive();
  virtual bool markSent(int kind);
  // Whether any record is in force.
  virtual bool hasActive() const;
  // Takes out the records whose end tick is at most the tick. True.
  virtual bool removeFinished(int tick);
  virtual qocPerfSnapshot* findSnapshot(int key);
  // The current values under the key; an existing one stays. None when it
  // cannot be made.
  virtual qocPerfSnapshot* takeSnapshot(int key);
  // The kinds already sent take the saved values. True.
  virtual bool restoreSnapshot(const qocPerfSnapshot* snapshot);
  // currentValues at the tick. True.
  virtual bool valuesAt(int tick);

  qoPtrList<qocPerfParamRecord*> fermataRecords;   // none of the records owned
  qoPtrList<qocPerfParamRecord*> absoluteRecords;
  qoPtrList<qocPerfParamRecord*> relativeRecords;
  qoPtrList<qocPerfSnapshot*> snapshots;  // owned
  unsigned char sentMarks[kindCount];
  // 0 no record yet, 1 a record in force whose first value is still to be
  // sent, 2 sent (written by the caller).
  unsigned char firstMarks[kindCount];
  int currentValues[kindCount];
  int previousValues[kindCount];  // written by the caller
};
