/*
 * Counts note-ons and note-offs per key by splitting the key number into an octave record and a
 * place within it. The constructor fills the list through addOctave; keyOn, keyOff and keyCount
 * find the record through octaveOf, whose null answer stops them before a counter or the total
 * changes.
 */
#include "midiKeyStateSet.h"

#include <new>

#include "midiPitchClassCount.h"
#include "qoTrace.h"

static const char* const kKeyStateSetTag = "midiKeyStateSet";

midiKeyStateSet::midiKeyStateSet() : total(0) {
  for (int i = 0; i < kOctaves; ++i) addOctave();
}

midiKeyStateSet::~midiKeyStateSet() { clearOctaves(); }

bool midiKeyStateSet::clearOctaves() { return ::deleteOwnedItems(octaves); }

midiPitchClassCount* midiKeyStateSet::addOctave() {
  midiPitchClassCount* record = new (std::nothrow) midiPitchClassCount();
  if (!record) {
    traceLog("E:%s:%d\n", kKeyStateSetTag, 30);
    return nullptr;
  }
  int before = octaves.count();
  octaves.append(record);
  if (octaves.count() != before + 1) {
    delete record;
    traceLog("E:%s:%d\n", kKeyStateSetTag, 36);
    return nullptr;
  }
  return record;
}

bool midiKeyStateSet::reset() {
  for (int i = 0; i < octaves.count(); ++i)
    if (midiPitchClassCount* record = octaves.get(i)) record->reset();
  return true;
}

midiPitchClassCount* midiKeyStateSet::octaveOf(int key) const {
  if (key < 0 || key > 127) return nullptr;
  // Key 60 gives record 5 and, in keyCount, place 60 % 12 = 0. Key 127 gives record 10, the last,
  // which uses only its places 0 to 7.
  int n = key / 12;
  return n < octaves.count() ? octaves.get(n) : nullptr;
}

bool midiKeyStateSet::keyOn(int key) {
  midiPitchClassCount* record = octaveOf(key);
  if (!record) return false;
  record->noteOn(key);
  ++total;
  return true;
}

bool midiKeyStateSet::keyOff(int key) {
  midiPitchClassCount* record = octaveOf(key);
  if (!record) return false;
  record->noteOff(key);
  --total;
  return true;
}

int midiKeyStateSet::keyCount(int key) {
  midiPitchClassCount* record = octaveOf(key);
  return record ? record->countOf(key % 12) : 0;
}
