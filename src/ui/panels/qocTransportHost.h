#pragma once
// What the transport panel asks of the application and its main window,
// which live above it: play and stop, the backup, the document's modified
// mark, the panes and lists that follow the performance mode, the keyboard
// part, the score's relayout and the status line. The application installs
// the implementation; with none installed the panel does without. Interface
// thread only.

#include <windows.h>

#include "qoInstalled.h"
#include "qoStr.h"

class qocTransportHost : public qoInstalled<qocTransportHost> {
public:
  virtual ~qocTransportHost() = default;
  // startMode 1 plays from the beginning, else from that bar's number.
  virtual bool playFrom(int startMode) = 0;
  virtual bool stopPlayback() = 0;
  // A backup copy of the open score, boxes over the owner window.
  virtual bool runBackup(HWND owner) = 0;
  // Set while a backup writes.
  virtual bool backupRunning() = 0;
  virtual bool setModified(bool modified) = 0;
  // The panes follow the switches and are laid out again (the transport's
  // width with them).
  virtual bool refreshAll() = 0;
  // The sound mode of the keyboard part (1 MIDI, 2 AUDIO).
  virtual int keyboardPartMode() = 0;
  virtual bool selectKeyboardPart(bool restore) = 0;
  // The instrument-settings list takes the settings' sound mode.
  virtual bool applyModeToInstList() = 0;
  // The score is laid out again, the score screen's scroll range renewed
  // and the screen redrawn.
  virtual bool relayoutScore() = 0;
  virtual bool showHint(qoStr text) = 0;
  // The window menus' choices are sent to (the main window); null without.
  virtual HWND mainWindow() = 0;
};
