#pragma once
// The application's side of what the playback controller asks of it. The
// controller calls on the interface thread and on the multimedia timer
// thread; menus, the palette and the score's parts belong to the interface
// thread, so a call from another thread is only noted and runs at the main
// window's next status-line update (runPending). The monitor refresh only
// sets a flag and may run anywhere. Member of the application object,
// which installs it.

#include <atomic>

#include "qocPlaybackHost.h"

class qoaPlaybackHost : public qocPlaybackHost {
public:
  // The constructing thread is taken as the interface thread.
  qoaPlaybackHost();

  // qoaMain::updatePlayCommands, now on the interface thread.
  bool updatePlayCommands() override;
  // qoaMain::notifyPlaybackStopped, now on the interface thread.
  bool notifyPlaybackStopped() override;
  // The main window's requestMonitorRefresh; nothing without a window.
  bool requestMonitorRefresh() override;
  // The main window's status text; nothing without a window.
  bool showStatusText(qoStr text) override;
  // Interface thread: runs what other threads noted, each once. True.
  virtual bool runPending();
  // Whether the caller runs on the interface thread.
  bool onInterfaceThread() const;

  unsigned long interfaceThread;
  std::atomic<bool> commandsPending{false};
  std::atomic<bool> stoppedPending{false};
};
