#pragma once
// What the playback controller asks of the application and its main
// window, which live above it: the play commands greyed or enabled again,
// the stop handed on to the score's parts, and the transport and monitor
// panels redrawn. The application installs the implementation; with none
// installed nothing happens. The controller calls it on the interface
// thread and on the multimedia timer thread, so an implementation hands
// window work on to the interface thread.

#include "qoInstalled.h"
#include "qoStr.h"

class qocPlaybackHost : public qoInstalled<qocPlaybackHost> {
public:
  virtual ~qocPlaybackHost() = default;
  // The play-related commands follow whether the controller plays. True.
  virtual bool updatePlayCommands() = 0;
  // A performance stopped: every part of the score hears of it. True.
  virtual bool notifyPlaybackStopped() = 0;
  // The transport and monitor panels redraw at the main window's next
  // status-line update. True.
  virtual bool requestMonitorRefresh() = 0;
  // The main window's status text becomes the text (empty clears it); the
  // timeline builder shows its error there, on the interface thread. An
  // implementation without a status line ignores it. True.
  virtual bool showStatusText(qoStr text) {
    (void)text;
    return true;
  }
};
