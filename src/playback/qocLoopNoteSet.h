#pragma once
// The notes a loop sequencer strikes at every step start, and the notes
// waiting to join or leave them at the next one. A note pressed twice is
// one record with a press count; it leaves at the last release. The lock
// guards adding and removing records; walking them is the playing
// thread's alone.

#include "qoLock.h"
#include "qoPtrList.h"

class qocLoopNote {
public:
  qocLoopNote();
  qocLoopNote(int x, int note, int velocity, int extra);
  virtual ~qocLoopNote();
  // None when it cannot be allocated.
  virtual qocLoopNote* clone() const;

  int x;  // the value of the part that handed the note; kept, not used
  int note;
  int velocity;
  int extra;
  int pressCount;
};

class qocLoopNoteSet {
public:
  qocLoopNoteSet();
  qocLoopNoteSet(const qocLoopNoteSet&) = delete;
  qocLoopNoteSet& operator=(const qocLoopNoteSet&) = delete;

  // -1 when the note has no record.
  virtual int indexOf(int note) const;
  // None when the note has no record.
  virtual qocLoopNote* find(int note) const;
  virtual ~qocLoopNoteSet();
  // Deletes every record. True.
  virtual bool clear();
  // Clears, then appends a clone of every record of other; false (logged)
  // when a clone cannot be made.
  virtual bool copyFrom(const qocLoopNoteSet& other);
  // The note's record (made when missing) counts one more press and takes
  // the velocity; false (logged) when no record can be made.
  virtual bool press(int note, int velocity);
  // One press fewer; below one the record goes (the last one moves into
  // its place). False when the note has no record.
  virtual bool release(int note);

  virtual int count() const;
  // None outside the set.
  virtual qocLoopNote* at(int index) const;

  qoPtrList<qocLoopNote*> notes;  // owned
  qoLock lock;
};
