/*
 * Flag and number change separately; 128, one past the highest MIDI note, is the input code for
 * "no note".
 */
#include "qocOptNote.h"

qocOptNote::qocOptNote() : noteSet(0), note(69) {}

qocOptNote::~qocOptNote() {}

bool qocOptNote::assign(const qocOptNote& other) {
  noteSet = other.noteSet;
  note = other.note;
  return true;
}

bool qocOptNote::set(int value) {
  if (value == 128) return clear();
  note = value;
  noteSet = 1;
  return true;
}

bool qocOptNote::clear() {
  noteSet = 0;
  return true;
}
