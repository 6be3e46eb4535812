/*
 * Builds and keeps the ordered entries of a drum kit, which it owns. The kit is filled from the
 * built-in table, from a single instrument code or by cloning another kit; each of these empties
 * it first and then adds through append, which is an insert at the end. An entry belongs to the
 * kit only once insert has returned true, so on false the caller still has to delete it.
 */
#include "qocDrumKit.h"

#include <new>

#include "midiGmNameTable.h"
#include "qoTrace.h"
#include "qocDrumKitEntry.h"

struct DefaultDrum {
  const char* name;
  int row;
  int head;
  int direction;
  int ornament;
  int ornamentSide;
  int soundCode;  // instrument code; the received note is code - 104
};

// Drums that share a row and head differ by ornament: both cymbals sit at row -7 with cross heads,
// and the crash carries the accent (1). Bass Drum has code 140, so its received note is 140 - 104
// = 36.
static const DefaultDrum kDefaultKit[10] = {
    {"Bass Drum", 3, 2, 1, 0, 1, 140},     {"Snare Drum", -1, 2, -1, 0, 1, 142},
    {"Crash Cymbal", -7, 3, -1, 1, 1, 153}, {"Ride Cymbal", -7, 3, -1, 0, 1, 155},
    {"Open Hi-Hat", -5, 3, -1, 2, 1, 150},  {"Close Hi-Hat", -5, 3, -1, 0, 1, 146},
    {"Pedal Hi-Hat", 5, 3, 1, 0, 1, 148},   {"Hi Tom", -3, 2, -1, 0, 1, 154},
    {"Low Tom", -2, 2, -1, 0, 1, 151},      {"Floor Tom", 1, 2, -1, 0, 1, 147}};

qocDrumKit::qocDrumKit() {}

qocDrumKit::~qocDrumKit() {
  deleteAll();
}

bool qocDrumKit::setDefault() {
  deleteAll();
  for (const DefaultDrum& drum : kDefaultKit) {
    qocDrumKitEntry* entry = new (std::nothrow) qocDrumKitEntry(
        drum.name, drum.row, drum.head, drum.direction, drum.ornament, drum.ornamentSide, drum.soundCode);
    if (!entry) {
      traceLog("E:%s:%d\n", "qocDrumKit", 1);
      return false;
    }
    if (!append(entry)) {
      delete entry;
      return false;
    }
  }
  return true;
}

bool qocDrumKit::setSingle(int code) {
  deleteAll();
  qocDrumKitEntry* entry =
      new (std::nothrow) qocDrumKitEntry(midiGmNameTable().codeName(code), 0, 2, -1, 0, 1, code);
  if (!entry) {
    traceLog("E:%s:%d\n", "qocDrumKit", 2);
    return false;
  }
  if (!append(entry)) {
    delete entry;
    return false;
  }
  return true;
}

bool qocDrumKit::deleteAll() {
  return ::deleteOwnedItems(entries);
}

bool qocDrumKit::copyFrom(const qocDrumKit& other) {
  // Without this check deleteAll would destroy the entries about to be cloned.
  if (&other == this) return true;
  deleteAll();
  for (int i = 0; i < other.count(); ++i) {
    qocDrumKitEntry* copy = other.entries.get(i)->clone();
    if (!copy) return false;
    if (!append(copy)) {
      delete copy;
      return false;
    }
  }
  return true;
}

bool qocDrumKit::append(qocDrumKitEntry* entry) {
  return insert(entries.count(), entry);
}

bool qocDrumKit::insert(int index, qocDrumKitEntry* entry) {
  // An index equal to the count is allowed and appends.
  if (!entry || index < 0 || index > entries.count()) return false;
  if (!entries.insert(index, entry)) {
    traceLog("E:%s:%d\n", "qocDrumKit", 3);
    return false;
  }
  return true;
}

qocDrumKitEntry* qocDrumKit::at(int index) const {
  if (index < 0 || index >= entries.count()) return nullptr;
  return entries.get(index);
}

bool qocDrumKit::remove(int index) {
  qocDrumKitEntry* entry = at(index);
  if (!entry) return false;
  entries.removeAt(index);
  delete entry;
  return true;
}

int qocDrumKit::indexOf(const qocDrumKitEntry* entry) const {
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.get(i) == entry) return i;
  }
  return -1;
}
