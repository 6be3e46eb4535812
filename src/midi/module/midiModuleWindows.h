#pragma once
// How a module opens and closes its windows (the system window, the
// channel controller windows and the instrument list), which live in the
// MIDI windows library above it: that library installs itself at
// start-up. None installed: the module's window operations answer false.
// Interface thread only.

#include "qoInstalled.h"

class midiModule;

class midiModuleWindows : public qoInstalled<midiModuleWindows> {
public:
  virtual ~midiModuleWindows() = default;

  virtual bool openSystemWindow(midiModule* module) = 0;
  virtual bool closeSystemWindow(midiModule* module) = 0;
  virtual bool openChannelWindow(midiModule* module, int port, int channel) = 0;
  virtual bool closeChannelWindow(midiModule* module, int port, int channel) = 0;
  virtual bool closeChannelWindows(midiModule* module) = 0;
  // Refused with the notice while the module's list is open.
  virtual bool openInstrumentList(midiModule* module, int port, int channel) = 0;
  virtual bool closeInstrumentList(midiModule* module) = 0;
  virtual bool isInstrumentListOpen(const midiModule* module) = 0;
  // The periodic refresh of the module's open channel windows.
  virtual bool refreshChannelWindows(midiModule* module) = 0;
};
