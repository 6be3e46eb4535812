#pragma once
// What the WAVE export asks of the main window, which lives above
// playback: the window greyed while the score renders (the progress
// window's message pump keeps the interface alive and must not let the
// user edit the score under the render), enabled again and redrawn
// afterwards, and the owner of the progress window. The main window
// installs the implementation; with none installed nothing happens and the
// progress window has no owner. Interface thread only.

#include "qoInstalled.h"

class qoWin;

class qocWaveExportHost : public qoInstalled<qocWaveExportHost> {
public:
  virtual ~qocWaveExportHost() = default;
  // The main window takes no input until enabled again. True.
  virtual bool disableExportOwner() = 0;
  virtual bool enableExportOwner() = 0;
  // The main window redraws itself after the export. True.
  virtual bool refreshExportOwner() = 0;
  // The window the progress window belongs to; none.
  virtual qoWin* exportOwnerWindow() = 0;
};
