/*
 * Translates between internal codes and the codes written to definition files, without any state.
 * Most pairs keep a code that lies in their range and turn the rest into 0, which works as "no
 * code" because every range starts at 1. Three cases differ: the note-off mode has a default on
 * reading, output-form kinds are shifted, and channel command codes are reordered. A change to one
 * direction of a pair needs the matching change in the other, or existing files read back
 * differently.
 */
#include "mdefCodeMap.h"

// code when it lies in first..last, else 0.
static int keepRange(int code, int first, int last) {
  return code >= first && code <= last ? code : 0;
}

mdefCodeMap::~mdefCodeMap() {}

int mdefCodeMap::storeNoteOffMode(int code) const {
  return keepRange(code, 1, 2);
}

int mdefCodeMap::readNoteOffMode(int stored) const {
  // Reading never gives 0 here: a mode outside 1 and 2 is stored as 0 and comes back as 1.
  return stored == 2 ? 2 : 1;
}

int mdefCodeMap::storeTemperOutMode(int code) const {
  return keepRange(code, 1, 2);
}

int mdefCodeMap::readTemperOutMode(int stored) const {
  return keepRange(stored, 1, 2);
}

int mdefCodeMap::storeVendorFlag(int code) const {
  return keepRange(code, 1, 1);
}

int mdefCodeMap::readVendorFlag(int stored) const {
  return keepRange(stored, 1, 1);
}

int mdefCodeMap::storeKind(int code) const {
  return keepRange(code, 1, 2);
}

int mdefCodeMap::readKind(int stored) const {
  return keepRange(stored, 1, 2);
}

int mdefCodeMap::storeElementKind(int code) const {
  return keepRange(code, 1, 4);
}

int mdefCodeMap::readElementKind(int stored) const {
  return keepRange(stored, 1, 4);
}

int mdefCodeMap::storeControlType(int code) const {
  return keepRange(code, 1, 3);
}

int mdefCodeMap::readControlType(int stored) const {
  return keepRange(stored, 1, 3);
}

int mdefCodeMap::storeOutFormKind(int code) const {
  // The shift by 2 makes the stored codes start at 1: kind 3 is stored as 1, kind 15 as 13, and
  // kinds 1 and 2 become 0.
  return code >= 3 && code <= 15 ? code - 2 : 0;
}

int mdefCodeMap::readOutFormKind(int stored) const {
  // Undoes the shift, so stored 1 gives 3 and stored 13 gives 15; the range is checked before
  // adding, which keeps a stored 0 at 0 instead of making it 2.
  return stored >= 1 && stored <= 13 ? stored + 2 : 0;
}

int mdefCodeMap::storePageKind(int code) const {
  return keepRange(code, 1, 3);
}

int mdefCodeMap::readPageKind(int stored) const {
  return keepRange(stored, 1, 3);
}

int mdefCodeMap::storePageScope(int code) const {
  return keepRange(code, 1, 3);
}

int mdefCodeMap::readPageScope(int stored) const {
  return keepRange(stored, 1, 3);
}

int mdefCodeMap::storeSysCommandCode(int code) const {
  return keepRange(code, 1, 1);
}

int mdefCodeMap::readSysCommandCode(int stored) const {
  return keepRange(stored, 1, 1);
}

int mdefCodeMap::storeChCommandCode(int code) const {
  // Taking 4 and 9 out closes two gaps: codes 5 to 8 move down by one (5 to 4, 8 to 7) and codes
  // from 10 on by two (10 to 8, 56 to 54), which leaves 55 and 56 free for the two taken out.
  if (code >= 1 && code <= 3) return code;
  if (code == 4) return 55;
  if (code >= 5 && code <= 8) return code - 1;
  if (code == 9) return 56;
  if (code >= 10 && code <= 56) return code - 2;
  return 0;
}

int mdefCodeMap::readChCommandCode(int stored) const {
  // The exact inverse, with the ranges given in stored numbers: 4 reads as 5, 7 as 8, 8 as 10 and
  // 54 as 56, so each code from 1 to 56 survives a round trip.
  if (stored >= 1 && stored <= 3) return stored;
  if (stored >= 4 && stored <= 7) return stored + 1;
  if (stored >= 8 && stored <= 54) return stored + 2;
  if (stored == 55) return 4;
  if (stored == 56) return 9;
  return 0;
}

int mdefCodeMap::storeCommandListSection(int code) const {
  return keepRange(code, 1, 6);
}

int mdefCodeMap::readCommandListSection(int stored) const {
  return keepRange(stored, 1, 6);
}

int mdefCodeMap::storeDataEntryMode(int code) const {
  return keepRange(code, 1, 2);
}

int mdefCodeMap::readDataEntryMode(int stored) const {
  return keepRange(stored, 1, 2);
}

int mdefCodeMap::storeCategory(int code) const {
  return keepRange(code, 1, 18);
}

int mdefCodeMap::readCategory(int stored) const {
  return keepRange(stored, 1, 18);
}

int mdefCodeMap::storeInstrumentCode(int code) const {
  return keepRange(code, 1, 192);
}

int mdefCodeMap::readInstrumentCode(int stored) const {
  return keepRange(stored, 1, 192);
}

int mdefCodeMap::codeKeep12(int code) const {
  // One function serves both directions, since the stored code equals the internal one.
  return keepRange(code, 1, 2);
}
