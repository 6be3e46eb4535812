/*
 * Sets the starting values of the part records and copies drum key records. A clone is a fresh
 * record filled through copyFrom, and the destructors delete none of the articulations or drum
 * keys the records point to.
 */
#include "qofPartRec.h"

#include <new>

#include "qoTrace.h"

qofPartRec::qofPartRec() : index(0), partKind(0), channelNumber(0), rackSlotIndex(-1) {}

qofPartRec::~qofPartRec() {}

qofPartRec60::qofPartRec60()
    : partIndex(0),
      artNumber(-1),
      partKind(0),
      staffKind(1),
      clef(1),
      clefRow(0),
      layout1(4),
      layout2(3),
      option(0),
      flag(0),
      shown(1),
      played(1),
      midiPort(0),
      midiChannel(0),
      audioPort(0),
      audioChannel(0),
      rackSlotIndex(-1),
      art(nullptr) {}

qofPartRec60::~qofPartRec60() {}

qofPartDrumRec::qofPartDrumRec()
    : keyNumber(0), partIndex(0), artNumber(-1), position(0), headKind(2), direction(-1), soundNumber(0), art(nullptr) {}

qofPartDrumRec::~qofPartDrumRec() {}

// The articulation pointer is not copied, so a clone keeps the null set by its constructor until
// someone links it.
bool qofPartDrumRec::copyFrom(const qofPartDrumRec& other) {
  keyNumber = other.keyNumber;
  partIndex = other.partIndex;
  artNumber = other.artNumber;
  position = other.position;
  headKind = other.headKind;
  direction = other.direction;
  soundNumber = other.soundNumber;
  return true;
}

qofPartDrumRec* qofPartDrumRec::clone() {
  qofPartDrumRec* copy = new (std::nothrow) qofPartDrumRec();
  if (!copy) {
    traceLog("E:%s:%d\n", "qofPartDrumRec", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}
