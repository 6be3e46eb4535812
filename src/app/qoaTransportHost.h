#pragma once
// The application's side of what the transport panel asks: the play and
// backup requests go to the application object, the panes, lists, keyboard
// part and status line to the main window. Member of the application
// object, which installs it. Interface thread only.

#include "qocTransportHost.h"

class qoaTransportHost : public qocTransportHost {
public:
  bool playFrom(int startMode) override;
  bool stopPlayback() override;
  bool runBackup(HWND owner) override;
  bool backupRunning() override;
  bool setModified(bool modified) override;
  bool refreshAll() override;
  int keyboardPartMode() override;
  bool selectKeyboardPart(bool restore) override;
  bool applyModeToInstList() override;
  // The application's relayout: the score with the bitmap music font, the
  // score screen's scroll range (updateScrollExtent) and its redraw.
  bool relayoutScore() override;
  bool showHint(qoStr text) override;
  HWND mainWindow() override;
};
