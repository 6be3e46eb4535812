#pragma once

#include <windows.h>

class qoMenuBase;

// Switches a top-level window between its normal frame (mode 1) and a
// borderless popup covering the desktop (mode 2). Repeated enter or leave
// calls change nothing. Leaving always gives back normalStyle, not the style
// the window had before entering.
class qoFullScreen {
public:
  qoFullScreen();
  virtual ~qoFullScreen();

  virtual bool enter(HWND window);
  // menu: the menu bar to put back (enter removes it), or null.
  virtual bool leave(HWND window, qoMenuBase* menu);

  int mode() const { return mode_; }
  DWORD normalStyle() const { return normalStyle_; }
  const RECT& normalRect() const { return normalRect_; }
  bool wasMaximized() const { return wasMaximized_ != 0; }

private:
  int mode_;
  DWORD normalStyle_;
  RECT normalRect_;
  char wasMaximized_;
};
