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
  // Called only while the module's list is closed (the module refuses a
  // second one with its notice).
  virtual bool openInstrumentList(midiModule* module, int port, int channel) = 0;
  virtual bool closeInstrumentList(midiModule* module) = 0;
  virtual bool isInstrumentListOpen(const midiModule* module) = 0;
  // The periodic refresh of the module's open channel windows.
  virtual bool refreshChannelWindows(midiModule* module) = 0;
  // The channel's values changed: its row of the module panel and its
  // controller window (when it exists) show them again.
  virtual bool refreshChannel(midiModule* module, int port, int channel) = 0;
  // The value goes to every existing channel controller window of the
  // module (2: a channel's program was confirmed in the instrument list).
  virtual bool notifyChannelWindows(midiModule* module, int value) = 0;
};
