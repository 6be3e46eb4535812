#pragma once
// The value of every performance change kind (0..50) tick by tick, while a
// part performer turns its parameter records into control events. It
// holds the records in force in three behaviours:
// - kind 4 (fermata): every record in force counts, the value is their
//   average (100 with none);
// - kinds 3 (tempo correction) and 10 (crescendo), relative: a base plus
//   the ramp in progress; a change that ends keeps its ramp in the base
//   (end mode 1) or clears both (end mode 2);
// - every other kind, absolute: the record in force sets the value,
//   directly or along its curve.
// A kind-1 record is a snapshot point: the values are saved the first
// time it is reached and put back when a repeated bar reaches it again.
//
// A local object of one emission. The records stay their performer's;
// only the snapshots are owned. Calling order: loadStartValues (or
// startFromZero); per group of records that start together addRecords
// and markActive; per tick valuesAt, then removeFinished, since valuesAt
// ends the records that are over without taking them out.

#include "qoPtrList.h"

class qocPartChannel;
class qocPerfParamRecord;
class qocPerfSnapshot;

class qocPerfChangeTracker {
public:
  static constexpr int kindCount = 51;

  struct Range {
    int minimum;
    int maximum;
  };

  // Ranges of kinds 1..50 from the performance parameter table; then reset.
  qocPerfChangeTracker();
  qocPerfChangeTracker(const qocPerfChangeTracker&) = delete;
  qocPerfChangeTracker& operator=(const qocPerfChangeTracker&) = delete;

  // End mode 2 drops the kind to 0; other end modes keep the value. True.
  virtual bool endAbsolute(const qocPerfParamRecord* record);
  // endAbsolute for every absolute record whose end tick is at most the
  // tick; none is taken out. True.
  virtual bool finishAbsolute(int tick);
  // End mode 1 folds the ramp into the base, 2 clears base and ramp; a
  // change at one point leaves its value as the base (0 for a tempo mark
  // or a dynamic, which so reset the kind). True.
  virtual bool endRelative(const qocPerfParamRecord* record);
  virtual bool finishRelative(int tick);
  // Deletes the snapshots; the records are only let go.
  virtual ~qocPerfChangeTracker();

  // No records, no snapshots, every mark and value 0. True.
  virtual bool reset();
  // The conductor's start: every value stays 0. True.
  virtual bool startFromZero();
  // Current and previous values of kinds 10..50 from the channel; false
  // without one (nothing changes).
  virtual bool loadStartValues(const qocPartChannel* channel);
  // Takes a group of records that start at one tick; answers the group's
  // snapshot point (its last kind-1 record), none when it has none.
  virtual qocPerfParamRecord* addRecords(const qoPtrList<qocPerfParamRecord*>& group);
  // Only kinds already sent get their saved value back. True.
  virtual bool restoreSnapshot(const qocPerfSnapshot* snapshot);
  // A record replaces the one in force of its kind (which ends first) or
  // joins the list. True.
  virtual bool addAbsolute(qocPerfParamRecord* record);
  virtual bool addRelative(qocPerfParamRecord* record);
  // False for a kind outside 0..50.
  virtual bool markSent(int kind);
  // Takes out every record whose end tick is at most the tick. True.
  virtual bool removeFinished(int tick);
  virtual bool clearFirstMarks();
  // A kind with no mark yet gets mark 1 (its first value is to be sent);
  // false for a kind outside 0..50.
  virtual bool markKind(int kind);
  virtual bool markKinds(const qoPtrList<qocPerfParamRecord*>& records);
  // markKinds of the fermata, absolute and relative records. True.
  virtual bool markActive();
  virtual bool clearSnapshots();
  virtual qocPerfSnapshot* findSnapshot(int key) const;
  // A key already saved keeps its old values. None (logged) when a new
  // snapshot cannot be made.
  virtual qocPerfSnapshot* takeSnapshot(int key);
  // currentValues at the tick; ends the records that are over. True.
  virtual bool valuesAt(int tick);

  // True when no record is in force.
  bool idle() const;

  qoPtrList<qocPerfParamRecord*> fermataRecords;   // not owned
  qoPtrList<qocPerfParamRecord*> absoluteRecords;  // not owned; one per kind
  qoPtrList<qocPerfParamRecord*> relativeRecords;  // not owned; one per kind
  qoPtrList<qocPerfSnapshot*> snapshots;           // owned; one per key
  unsigned char sentMarks[kindCount];   // 1 once a value of the kind was sent
  unsigned char firstMarks[kindCount];  // 0 no record yet, 1 first value due, 2 sent
  int baseValues[kindCount];
  int rampValues[kindCount];
  int currentValues[kindCount];
  int previousValues[kindCount];  // the value last sent, written by the emitter
  Range kindRanges[kindCount];    // kind 0: 0..0
};
