#pragma once
// Note entry from MIDI input as the sound rack sees it: the main window
// hands the rack its receiver (suRack::noteEntry), which the rack connects
// to the MIDI input device the settings name when it is activated and
// disconnects when it is deactivated. Interface thread only.

#include "qoStr.h"

class suRackNoteEntry {
public:
  virtual ~suRackNoteEntry() = default;
  // Connects to the input port of that name; false when already connected
  // or when there is no such port.
  virtual bool attach(qoStr deviceName) = 0;
  // False when not connected.
  virtual bool detach() = 0;
};
