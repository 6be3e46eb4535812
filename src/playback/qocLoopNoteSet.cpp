/*
 * Keeps an unordered collection of pressed notes, looked up by note number in a linear search.
 * press and release find the note's record, then add, count or remove it, and the lock is held
 * while the list itself changes. A pointer from find or at lasts only until the note's last
 * release or the next clear.
 */
#include "qocLoopNoteSet.h"

#include <new>

#include "qoTrace.h"

qocLoopNote::qocLoopNote() : x(0), note(69), velocity(0), extra(0), pressCount(0) {}

qocLoopNote::qocLoopNote(int xValue, int noteValue, int velocityValue, int extraValue)
    : x(xValue), note(noteValue), velocity(velocityValue), extra(extraValue), pressCount(0) {}

qocLoopNote::~qocLoopNote() {}

qocLoopNote* qocLoopNote::clone() const {
  qocLoopNote* copy = new (std::nothrow) qocLoopNote(x, note, velocity, extra);
  // The constructor starts the count at 0, so without this line the copy of a note held twice
  // would go at its first release.
  if (copy) copy->pressCount = pressCount;
  return copy;
}

qocLoopNoteSet::qocLoopNoteSet() {}

qocLoopNoteSet::~qocLoopNoteSet() {
  clear();
}

int qocLoopNoteSet::indexOf(int note) const {
  for (int i = 0; i < notes.count(); ++i) {
    const qocLoopNote* record = notes.get(i);
    if (record && record->note == note) return i;
  }
  return -1;
}

qocLoopNote* qocLoopNoteSet::find(int note) const {
  const int index = indexOf(note);
  return index < 0 ? nullptr : notes.get(index);
}

bool qocLoopNoteSet::clear() {
  qoLockHold hold(lock);
  ::deleteOwnedItems(notes);
  return true;
}

bool qocLoopNoteSet::copyFrom(const qocLoopNoteSet& other) {
  if (&other == this) return true;
  clear();
  // Taken only after clear, which takes and drops the same lock itself.
  qoLockHold hold(lock);
  for (int i = 0; i < other.notes.count(); ++i) {
    const qocLoopNote* record = other.notes.get(i);
    if (!record) continue;
    qocLoopNote* copy = record->clone();
    if (!copy) {
      traceLog("E:%s:%d\n", "qocLoopNoteSet", __LINE__);
      return false;
    }
    const int before = notes.count();
    notes.append(copy);
    // Whether append worked is read from the count; a copy that did not get in has no owner and is
    // deleted here.
    if (notes.count() != before + 1) {
      delete copy;
      traceLog("E:%s:%d\n", "qocLoopNoteSet", __LINE__);
      return false;
    }
  }
  return true;
}

bool qocLoopNoteSet::press(int note, int velocity) {
  qocLoopNote* record = find(note);
  if (!record) {
    record = new (std::nothrow) qocLoopNote(0, note, velocity, 0);
    if (!record) {
      traceLog("E:%s:%d\n", "qocLoopNoteSet", __LINE__);
      return false;
    }
    qoLockHold hold(lock);
    const int before = notes.count();
    notes.append(record);
    if (notes.count() != before + 1) {
      delete record;
      traceLog("E:%s:%d\n", "qocLoopNoteSet", __LINE__);
      return false;
    }
  }
  // A new record starts at 0 and becomes 1 here. Pressing 60 at velocity 90 and again at 110
  // leaves one record with count 2 and velocity 110.
  ++record->pressCount;
  record->velocity = velocity;
  return true;
}

bool qocLoopNoteSet::release(int note) {
  const int index = indexOf(note);
  if (index < 0) return false;
  qocLoopNote* record = notes.get(index);
  if (--record->pressCount >= 1) return true;
  {
    qoLockHold hold(lock);
    // The last record fills the gap: the order of the set carries nothing.
    const int last = notes.count() - 1;
    // Of four records, releasing index 1 moves the one at 3 into 1, then slot 3 is cut off. A
    // forward walk that released from the set it walks would therefore step past the moved record.
    if (index != last) *notes.at(index) = notes.get(last);
    notes.removeAt(last);
  }
  delete record;
  return true;
}

int qocLoopNoteSet::count() const {
  return notes.count();
}

qocLoopNote* qocLoopNoteSet::at(int index) const {
  return index >= 0 && index < notes.count() ? notes.get(index) : nullptr;
}
