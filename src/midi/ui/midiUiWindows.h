#pragma once
// The module windows as the MIDI windows library shows them, installed
// for the module at program start-up: one channel window per channel of
// a module, made on its first opening and kept (bound again on every
// opening while closed, brought forward while open), refreshed and told
// of channel events through the module. A channel's window is destroyed
// before the channel is; a module's with the module. One instrument list
// per module, made on its first opening and destroyed when the module
// closes it; it closes before the module's port list changes. The
// system window is not shown yet: its operations answer false.
// Interface thread only.

#include <memory>
#include <vector>

#include "midiModuleWindows.h"

class midiModuleChannel;
class midiWinChannel;
class midiWinInstList;

class midiUiWindows : public midiModuleWindows {
public:
  midiUiWindows();
  // Destroys every channel window.
  ~midiUiWindows() override;

  bool openSystemWindow(midiModule* module) override;
  bool closeSystemWindow(midiModule* module) override;
  // The window of the channel (made once) comes forward when it is open;
  // otherwise it is bound and opened over the application's main window.
  // False when the channel is missing, binding fails or there is no main
  // window.
  bool openChannelWindow(midiModule* module, int port, int channel) override;
  // The window closes; the object stays for the next opening. False when
  // the channel has no window.
  bool closeChannelWindow(midiModule* module, int port, int channel) override;
  // Every window of the module closes and is destroyed; true.
  bool closeChannelWindows(midiModule* module) override;
  bool dropChannelWindow(midiModule* module, const midiModuleChannel* channel) override;
  // The module's list closes: the hook does not say which port goes, and
  // a list on a port after a removed one would keep a stale port index.
  // True when a list closed.
  bool portsChanging(midiModule* module) override;
  // The module's list, opened for the channel over the application's main
  // window. False when the channel is missing, there is no main window,
  // the list is already open or cannot be made.
  bool openInstrumentList(midiModule* module, int port, int channel) override;
  // The list closes (its unconfirmed choice undone) and is destroyed;
  // false when it was not open.
  bool closeInstrumentList(midiModule* module) override;
  bool isInstrumentListOpen(const midiModule* module) override;
  // Every open window of the module refreshes; true.
  bool refreshChannelWindows(midiModule* module) override;
  // The channel's open window refreshes; true.
  bool refreshChannel(midiModule* module, int port, int channel) override;
  // Every window of the module hears the value; true.
  bool notifyChannelWindows(midiModule* module, int value) override;

  // Every channel window and instrument list of every module closes and
  // is destroyed (the program is ending); true.
  virtual bool closeAll();

  // The window of the channel; none before its first opening.
  midiWinChannel* channelWindow(midiModule* module, int port, int channel) const;
  // A new channel window; none (logged) when it cannot be made.
  virtual midiWinChannel* makeChannelWindow();
  // The module's instrument list while it exists; none otherwise.
  midiWinInstList* instrumentList(const midiModule* module) const;
  // A new instrument list; none (logged) when it cannot be made.
  virtual midiWinInstList* makeInstrumentList();

private:
  struct entry {
    midiModule* module;
    const midiModuleChannel* channel;
    std::unique_ptr<midiWinChannel> window;
  };
  midiWinChannel* find(const midiModule* module, const midiModuleChannel* channel) const;
  std::vector<entry> m_windows;
  struct listEntry {
    const midiModule* module;
    std::unique_ptr<midiWinInstList> window;
  };
  std::vector<listEntry> m_lists;
};
