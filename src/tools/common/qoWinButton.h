#pragma once
// A push button child window of the companion tools: the system class
// "BUTTON", 200 x 22 pixels until moved, with the style field (WS_CHILD |
// WS_VISIBLE unless changed before creation). Clicks reach the parent as
// WM_COMMAND with the id; the object routes none of the button's
// messages. Log tag "qoWinButton".

#include "qoWin.h"

class qoWinButton : public qoWin {
public:
  qoWinButton();
  ~qoWinButton() override;
  // Stores parent and instance, then creates the button with the title as
  // its text, at the stored position and size, id as its control
  // identifier. Error 31 when the object has a window already, 48 when the
  // system refuses it.
  virtual bool create(HINSTANCE instance, HWND parent, int id);
};
