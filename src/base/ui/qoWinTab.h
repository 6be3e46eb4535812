#pragma once

#include <windows.h>

#include "qoPoint.h"
#include "qoStr.h"
#include "qoWin.h"

// The common controls' tab control ("SysTabControl32") as a child qoWin. It
// only makes the control: the owner adds tabs and reads the selection with
// the tab-control messages on hwnd and gets the notifications as WM_NOTIFY
// in the parent. The window is not bound to the object, so none of the
// object's message operations runs for it. The common controls must be
// initialised before the first one is made.
// Failures log one line with the tag "qoWinTab".
class qoWinTab : public qoWin {
public:
  qoWinTab();
  ~qoWinTab() override;
  // Always with the style WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, whatever
  // the style field holds. The command identifier is not stored.
  // Errors 22 (a window exists) and 39.
  bool createChild(HINSTANCE instance, HWND parent, int id) override;
};

// A text with a number, a position and a size, kept by a settings window.
class qoTextPlace {
public:
  qoTextPlace();
  virtual ~qoTextPlace();

  qoStr text;
  int number;
  qoPoint position;
  qoSize size;
};
