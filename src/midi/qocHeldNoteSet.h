#pragma once
// The keys held down now on a MIDI input, each once, with a lock of their
// own: the MIDI note entry presses and releases on the port's thread and
// the interface thread copies the set from there. Records stand in the
// order of their first press, except that a release moves the last record
// into the freed place. Keys 0..127.

#include "qoLock.h"
#include "qoPtrList.h"

class qocHeldNote;

class qocHeldNoteSet {
public:
  qocHeldNoteSet();
  qocHeldNoteSet(const qocHeldNoteSet&) = delete;
  qocHeldNoteSet& operator=(const qocHeldNoteSet&) = delete;
  // Deletes the records.
  virtual ~qocHeldNoteSet();

  // Of the first record of the key; -1 when it is not held.
  virtual int indexOf(int key);
  // None when the key is not held.
  virtual qocHeldNote* find(int key);
  // Deletes every record; true.
  virtual bool clear();
  // Under both locks (the other's first) this set becomes a copy of the
  // other's records in their order; false (the set left empty) when a copy
  // cannot be allocated.
  virtual bool copyFrom(qocHeldNoteSet& other);
  // One more press of the key, struck with velocity: a key not held gets a
  // record at the end. A key outside 0..127 is not held (true); false when
  // a record cannot be allocated.
  virtual bool press(int key, int velocity);
  // One press of the key less; the record goes with its last press. False
  // when the key is not held.
  virtual bool release(int key);

  // Read by the thread that changes the set, or under its lock.
  int count() const { return notes.count(); }
  // The key of the record at index.
  int note(int index) const;
  qocHeldNote* at(int index) const { return notes.get(index); }

  qoLock lock;
  qoPtrList<qocHeldNote*> notes;  // owned

private:
  // With the lock held.
  int indexOfLocked(int key) const;
};
