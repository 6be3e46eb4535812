/*
 * Tracks held keys with a press count per record, guarded by a lock. press adds a record or raises
 * its count, release lowers it and removes the record when no press is left, and copyFrom makes a
 * deep copy for use on another thread. Searches made with the lock already held go through
 * indexOfLocked.
 */
#include "qocHeldNoteSet.h"

#include <new>

#include "qocHeldNote.h"

qocHeldNoteSet::qocHeldNoteSet() {}

qocHeldNoteSet::~qocHeldNoteSet() {
  clear();
}

int qocHeldNoteSet::note(int index) const {
  return notes.get(index)->key;
}

int qocHeldNoteSet::indexOfLocked(int key) const {
  for (int i = 0; i < notes.count(); ++i) {
    if (notes.get(i)->key == key) return i;
  }
  return -1;
}

int qocHeldNoteSet::indexOf(int key) {
  qoLockHold hold(lock);
  return indexOfLocked(key);
}

// The lock ends with the return, so the record is good only until a later change deletes it.
qocHeldNote* qocHeldNoteSet::find(int key) {
  qoLockHold hold(lock);
  int index = indexOfLocked(key);
  return index < 0 ? nullptr : notes.get(index);
}

bool qocHeldNoteSet::clear() {
  qoLockHold hold(lock);
  for (int i = 0; i < notes.count(); ++i) delete notes.get(i);
  notes.clear();
  return true;
}

bool qocHeldNoteSet::copyFrom(qocHeldNoteSet& other) {
  if (&other == this) return true;
  // Always the other set's lock first: the MIDI thread holds only its own.
  qoLockHold holdOther(other.lock);
  qoLockHold hold(lock);
  // clear takes this lock again, so the lock has to admit a thread that already holds it.
  clear();
  for (int i = 0; i < other.notes.count(); ++i) {
    qocHeldNote* copy = other.notes.get(i)->clone();
    if (copy) notes.append(copy);
    if (!copy || notes.count() != i + 1) {
      delete copy;
      clear();
      return false;
    }
  }
  return true;
}

bool qocHeldNoteSet::press(int key, int velocity) {
  if (key < 0 || key > 127) return true;
  // The count and velocity change under the lock too: a copy on another
  // thread never reads a half-made change.
  qoLockHold hold(lock);
  int index = indexOfLocked(key);
  qocHeldNote* held = index < 0 ? nullptr : notes.get(index);
  if (!held) {
    held = new (std::nothrow) qocHeldNote();
    if (!held) return false;
    held->key = key;
    // The count shows whether append took the record; one not taken is still owned here.
    int before = notes.count();
    notes.append(held);
    if (notes.count() != before + 1) {
      delete held;
      return false;
    }
  }
  ++held->pressCount;
  held->velocity = velocity;
  return true;
}

bool qocHeldNoteSet::release(int key) {
  qoLockHold hold(lock);
  int index = indexOfLocked(key);
  if (index < 0) return false;
  qocHeldNote* held = notes.get(index);
  if (--held->pressCount >= 1) return true;
  int last = notes.count() - 1;
  // The last record fills the gap, so nothing else shifts: keys 60, 64, 67 become 67, 64 when 60
  // goes.
  if (index != last) *notes.at(index) = notes.get(last);
  notes.removeAt(last);
  delete held;
  return true;
}
