/*
 * Counts held keys on two levels: suGuiwKeyState splits a key into octave and note, and
 * suGuiwOctaveCount keeps the counter of that note. A total moves together with its counter, so it
 * stays equal to the sum of the counters below it, and a refused call changes neither level.
 */
#include "suGuiwKeyState.h"

// Black keys first, then white: the slot of each note of the octave.
static const int kOctaveSlots[12] = {5, 0, 6, 1, 7, 8, 2, 9, 3, 10, 4, 11};

suGuiwOctaveCount::suGuiwOctaveCount() : total(0) { clear(); }

// Note 1 goes to slot 0 and note 0 to slot 5; the -1 must be tested before it is used as an index.
int suGuiwOctaveCount::slotOf(int note) {
  return note >= 0 && note < 12 ? kOctaveSlots[note] : -1;
}

bool suGuiwOctaveCount::press(int note) {
  int slot = slotOf(note);
  if (slot < 0 || counters[slot] == 255) return false;
  ++counters[slot];
  ++total;
  return true;
}

bool suGuiwOctaveCount::release(int note) {
  int slot = slotOf(note);
  if (slot < 0 || counters[slot] == 0) return false;
  --counters[slot];
  --total;
  return true;
}

int suGuiwOctaveCount::count(int note) const {
  int slot = slotOf(note);
  return slot < 0 ? 0 : counters[slot];
}

bool suGuiwOctaveCount::clear() {
  for (uint8_t& c : counters) c = 0;
  total = 0;
  return true;
}

suGuiwKeyState::suGuiwKeyState() : total(0) {}

static bool validKey(int key) { return key >= 0 && key < suGuiwKeyState::kKeys; }

bool suGuiwKeyState::press(int key) {
  // The range test comes first because it guards the array index. Key 61 becomes octave 5, note 1.
  if (!validKey(key) || !octaves[key / 12].press(key % 12)) return false;
  ++total;
  return true;
}

bool suGuiwKeyState::release(int key) {
  if (!validKey(key) || !octaves[key / 12].release(key % 12)) return false;
  --total;
  return true;
}

bool suGuiwKeyState::isMarked(int key) const { return count(key) != 0; }

int suGuiwKeyState::count(int key) const {
  return validKey(key) ? octaves[key / 12].count(key % 12) : 0;
}

bool suGuiwKeyState::octaveMarked(int octave) const {
  // The octave's total answers for its twelve counters without a loop.
  return octave >= 0 && octave < kOctaves && octaves[octave].total != 0;
}

bool suGuiwKeyState::clear() {
  for (suGuiwOctaveCount& octave : octaves) octave.clear();
  total = 0;
  return true;
}
