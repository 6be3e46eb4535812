/*
 * Counts held notes per pitch class: noteOn and noteOff map a key to its counter through the slot
 * table and step that counter and the total together.
 */
#include "midiPitchClassCount.h"

#include <cstring>

// Pitch class (0 = C) to its counter's place, black keys first.
static const int kSlotOf[12] = {5, 0, 6, 1, 7, 8, 2, 9, 3, 10, 4, 11};

midiPitchClassCount::midiPitchClassCount() : total(0) {
  std::memset(counts, 0, sizeof counts);
}

midiPitchClassCount::~midiPitchClassCount() {}

bool midiPitchClassCount::reset() {
  std::memset(counts, 0, sizeof counts);
  total = 0;
  return true;
}

bool midiPitchClassCount::noteOn(int key) {
  if (key < 0 || key > 127) return false;
  // Octaves fold together: key 61 gives 61 % 12 = 1, whose slot is 0, while key 60 gives 0 and
  // slot 5.
  ++counts[kSlotOf[key % 12]];
  ++total;
  return true;
}

bool midiPitchClassCount::noteOff(int key) {
  if (key < 0 || key > 127) return false;
  --counts[kSlotOf[key % 12]];
  --total;
  return true;
}

int midiPitchClassCount::countOf(int pitchClass) const {
  return pitchClass < 0 || pitchClass > 11 ? 0 : counts[kSlotOf[pitchClass]];
}
