/*
 * Keeps the plain values of one kit drum and copies them; clone is copyFrom into a default-built
 * entry, so a field added to the class must also be added to copyFrom or clones lose it.
 */
#include "qocDrumKitEntry.h"

#include <new>

#include "midiGmNameTable.h"
#include "qoTrace.h"

qocDrumKitEntry::qocDrumKitEntry()
    : row(0), head(3), direction(-1), ornament(0), ornamentSide(1), soundCode(0), flag(1) {}

qocDrumKitEntry::qocDrumKitEntry(qoStr name, int row, int head, int direction, int ornament,
                                 int ornamentSide, int soundCode)
    : name(name),
      row(row),
      head(head),
      direction(direction),
      ornament(ornament),
      ornamentSide(ornamentSide),
      soundCode(soundCode),
      flag(1) {
  // The note is derived from the code only here; changing the soundCode field later leaves
  // receivedNote as it was. Code 146 gives note 42.
  receivedNote.set(midiGmNameTable().drumKeyOf(soundCode));
}

qocDrumKitEntry::~qocDrumKitEntry() {}

bool qocDrumKitEntry::copyFrom(const qocDrumKitEntry& other) {
  if (&other == this) return true;
  name = other.name;
  row = other.row;
  head = other.head;
  direction = other.direction;
  ornament = other.ornament;
  ornamentSide = other.ornamentSide;
  soundCode = other.soundCode;
  variationName = other.variationName;
  flag = other.flag;
  return receivedNote.assign(other.receivedNote);
}

qocDrumKitEntry* qocDrumKitEntry::clone() const {
  qocDrumKitEntry* copy = new (std::nothrow) qocDrumKitEntry();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocDrumKitEntry", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
