#pragma once
// The module windows as the MIDI windows library shows them, installed
// for the module at program start-up: one channel window per channel of
// a module, made on its first opening and kept (bound again on every
// opening while closed, brought forward while open), refreshed and told
// of channel events through the module. A channel's window is destroyed
// before the channel is; a module's with the module. Each module also
// has one system window, one module panel and one instrument list; the
// window and the panel are made on first use and destroyed when the
// module goes, the list is made on its opening and destroyed when the
// module closes it. Before the module's port list changes the list
// closes and the panel lets go of the module's channels. Interface
// thread only.

#include <memory>
#include <vector>

#include "midiModuleWindows.h"

class midiModuleChannel;
class midiModulePanel;
class midiWinChannel;
class midiWinSystem;
class midiWinInstList;

class midiUiWindows : public midiModuleWindows {
public:
  midiUiWindows();
  // Destroys every channel window.
  ~midiUiWindows() override;

  // An open window comes forward; otherwise the module's window (made
  // once) is filled and shown over the application's main window. False
  // without a main window, when it cannot be made or has no pages (it then
  // stays hidden).
  bool openSystemWindow(midiModule* module) override;
  // True; the window object stays for the next opening.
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

  // ---- The module panel (made on first attach)
  bool attachPanel(midiModule* module, int first, int second) override;
  bool layoutPanel(midiModule* module) override;
  bool buildPanel(midiModule* module, qoWin* host) override;
  int panelMouseEvent(midiModule* module, qoCtrlEvent* event) override;
  bool panelKeyDown(midiModule* module, uint8_t key) override;
  bool panelKeyUp(midiModule* module, uint8_t key) override;
  bool panelCommand(midiModule* module, int first, int second, qoStr text) override;
  int panelQuery(midiModule* module, int first, int second, int third) override;
  bool panelNotify(midiModule* module, int value) override;
  bool panelSelectionChanged(midiModule* module, int port, int channel) override;
  bool panelSilenced(midiModule* module) override;
  bool panelCleared(midiModule* module) override;
  bool panelTick(midiModule* module) override;
  // The module's instrument list closes (the hook does not say which port
  // goes, and a list on a later port would keep a stale index); the
  // panel's table and keyboard let go of the module's channels. True when
  // either happened.
  bool portsChanging(midiModule* module) override;
  // The panel's channel page builds its rows again.
  bool portsChanged(midiModule* module) override;
  // The module's system window and panel are destroyed.
  bool moduleGoing(midiModule* module) override;
  // The module's panel (made on first use) shows the keys on its key
  // list page.
  bool keyListGoing(midiModule* module, const mdefKeyList* keys) override;
  bool showKeyList(midiModule* module, qoStr programName, const mdefKeyList* keys) override;

  // The module's system window or panel; none before its first use.
  midiWinSystem* systemWindow(const midiModule* module) const;
  midiModulePanel* panel(const midiModule* module) const;
  // New ones; none (logged) when they cannot be made.
  virtual midiWinSystem* makeSystemWindow();
  virtual midiModulePanel* makePanel();

  // Every channel and system window of every module closes and is
  // destroyed, and every panel (the program is ending); true.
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
  // The hubs of one module.
  struct hubs {
    midiModule* module;
    std::unique_ptr<midiWinSystem> system;
    std::unique_ptr<midiModulePanel> panel;
  };
  hubs* hubsOf(const midiModule* module) const;
  // The module's hubs, added when missing; none when that fails.
  hubs* makeHubs(midiModule* module);
  // The panel, made on first use; none when it cannot be made.
  midiModulePanel* panelFor(midiModule* module);
  std::vector<std::unique_ptr<hubs>> m_hubs;
  struct listEntry {
    const midiModule* module;
    std::unique_ptr<midiWinInstList> window;
  };
  std::vector<listEntry> m_lists;
};
