#include "qocHeldNoteSet.h"

qocHeldNoteSet::qocHeldNoteSet() {}

qocHeldNoteSet::~qocHeldNoteSet() {}

bool qocHeldNoteSet::copyFrom(qocHeldNoteSet& other) {
  if (&other == this) return true;
  // Always the other set's lock first: the MIDI thread holds only its own.
  other.lock.enter();
  lock.enter();
  notes.clear();
  for (int i = 0; i < other.notes.count(); ++i) notes.append(other.notes.get(i));
  bool copied = notes.count() == other.notes.count();
  if (!copied) notes.clear();
  lock.leave();
  other.lock.leave();
  return copied;
}

bool qocHeldNoteSet::press(int note) {
  if (note < 0 || note > 127) return true;
  lock.enter();
  bool held = false;
  for (int i = 0; i < notes.count() && !held; ++i) held = notes.get(i) == note;
  int before = notes.count();
  if (!held) notes.append(note);
  bool done = held || notes.count() == before + 1;
  lock.leave();
  return done;
}

bool qocHeldNoteSet::release(int note) {
  lock.enter();
  for (int i = notes.count() - 1; i >= 0; --i) {
    if (notes.get(i) == note) notes.removeAt(i);
  }
  lock.leave();
  return true;
}

bool qocHeldNoteSet::clear() {
  lock.enter();
  notes.clear();
  lock.leave();
  return true;
}
