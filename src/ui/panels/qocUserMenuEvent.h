#pragma once
// A pointer event of the user-menu palette as the menu and its entries see
// it: where the pointer is, which button, whether it was a double-click,
// and the palette window that received it, through which the mouse is
// captured and released and commands are sent. Lives for one message.

class qoWin;

class qocUserMenuEvent {
public:
  // window: the palette window; not owned, may be none (the operations
  // then do nothing and answer false).
  qocUserMenuEvent(qoWin* window, int x, int y, int button, bool doubleClick);
  virtual ~qocUserMenuEvent();

  virtual bool captureMouse();
  virtual bool releaseMouse();
  // Posts WM_COMMAND with the id to the palette window.
  virtual bool sendCommand(int id);

  int x;
  int y;
  int button;  // 1 left, 2 right, 4 middle
  bool doubleClick;
  qoWin* window;  // not owned
};
