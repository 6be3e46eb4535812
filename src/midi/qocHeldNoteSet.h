#pragma once
// The MIDI notes held down now, in the order they were pressed, with a lock
// of their own: the MIDI note entry changes the set on its input thread and
// the score's input cursor copies it from there (copyFrom takes both locks).
// Note numbers 0..127.

#include "qoLock.h"
#include "qoPtrList.h"

class qocHeldNoteSet {
public:
  qocHeldNoteSet();
  qocHeldNoteSet(const qocHeldNoteSet&) = delete;
  qocHeldNoteSet& operator=(const qocHeldNoteSet&) = delete;
  virtual ~qocHeldNoteSet();

  // Under both locks this set becomes a copy of other's notes; false (the
  // set left empty) when the copy cannot be allocated.
  virtual bool copyFrom(qocHeldNoteSet& other);
  // Under the lock: a note outside 0..127, or already held, is not added
  // again; false when it cannot be allocated.
  virtual bool press(int note);
  // Under the lock; true also for a note not held.
  virtual bool release(int note);
  virtual bool clear();
  // Read by the thread that owns the set, or under its lock.
  int count() const { return notes.count(); }
  int note(int index) const { return notes.get(index); }

  qoLock lock;
  qoPtrList<int> notes;  // in press order
};
