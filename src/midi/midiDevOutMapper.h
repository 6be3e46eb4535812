#pragma once
// The virtual output port "MIDI MAPPER": no device of its own; while open
// it plays through the device port whose device name is its reference
// (deviceName), borrowing that port's handle. The reference port opens
// first and is never reset or closed by the mapper. The port list that
// made it answers which port has the reference's name.

#include "midiDevOut.h"

class midiPortOutList;

class midiDevOutMapper : public midiDevOut {
public:
  // Kind 2, device id -1, no reference.
  explicit midiDevOutMapper(qoStr name = qoStr("MIDI MAPPER"), midiPortOutList* list = nullptr);
  // Closes as the mapper does: the borrowed handle is never touched.
  ~midiDevOutMapper() override;

  // 0 open (or already open); 12 no reference or no device port of that
  // name; 13 the reference port is not open or did not open cleanly.
  int open() override;
  // Forgets the borrowed handle (no reset, no close); true.
  bool close() override;

  midiPortOutList* list;  // not owned; the list that holds the device ports
};
