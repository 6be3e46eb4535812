#pragma once
// One drum of a drum kit, as part settings records and presets keep it:
// where and how its notes are written and which sound plays it.

#include "qoStr.h"
#include "qocOptNote.h"

class qocDrumKitEntry {
public:
  // Empty name, row 0, cross head, stem up, no ornament (head side), sound
  // code 0, flag 1, no received note.
  qocDrumKitEntry();
  // The given drum values, flag 1, and as received note the drum key of
  // the sound code (60 for a code that is no drum key).
  qocDrumKitEntry(qoStr name, int row, int head, int direction, int ornament, int ornamentSide,
                  int soundCode);
  qocDrumKitEntry(const qocDrumKitEntry&) = delete;
  qocDrumKitEntry& operator=(const qocDrumKitEntry&) = delete;

  virtual ~qocDrumKitEntry();
  // Every field of other. True.
  virtual bool copyFrom(const qocDrumKitEntry& other);
  // None when it cannot be allocated.
  virtual qocDrumKitEntry* clone() const;

  qoStr name;
  int row;           // staff row of the drum's notes
  int head;          // 2 black, 3 cross, 4 and 5 stroke heads
  int direction;     // stem: 1 down, any other value up
  int ornament;      // 0 none, 1 accent, 2 open
  int ornamentSide;  // 1 head side, 2 flag side
  int soundCode;     // instrument code of the drum's sound
  qoStr variationName;  // sound variation played; empty means "normal"
  unsigned char flag;
  qocOptNote receivedNote;  // the incoming MIDI note that selects the drum
};
