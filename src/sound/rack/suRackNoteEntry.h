#pragma once
// Note entry from MIDI input as the sound rack sees it: the main window
// hands the rack its receiver (suRack::noteEntry), which the rack connects
// to the MIDI input port when it is activated and disconnects when it is
// deactivated. Interface thread only.

class suRackNoteEntry {
public:
  virtual ~suRackNoteEntry() = default;
  // Connects to the input port the settings name; false when already
  // connected or when there is no such port.
  virtual bool attach() = 0;
  // False when not connected.
  virtual bool detach() = 0;
};
