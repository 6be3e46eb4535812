#pragma once

#include <windows.h>

// The process-wide touch service: registers windows for touch input and
// reads the touch records of a WM_TOUCH message. Nothing in the program
// creates one, so windows run in their mouse-only state; tests install a
// service of their own. The operations here call the system directly.
// Interface thread only.
class qoTouchService {
public:
  qoTouchService();
  qoTouchService(const qoTouchService&) = delete;
  qoTouchService& operator=(const qoTouchService&) = delete;
  virtual ~qoTouchService();

  // RegisterTouchWindow; false when the system refuses.
  virtual bool registerWindow(HWND hwnd, ULONG flags);
  virtual bool unregisterWindow(HWND hwnd);
  // Reads the touch records of one WM_TOUCH message into the service's own
  // buffer and answers their count (0 on failure).
  virtual int readInputs(WPARAM wParam, LPARAM lParam);
  // Record i of the last read, or null outside 0 .. count - 1.
  virtual const TOUCHINPUT* input(int i) const;
  // Closes the message's touch-input handle.
  virtual bool closeInputs(LPARAM lParam);

  // The installed service, or null (the normal case).
  static qoTouchService* instance();
  // Makes service the process-wide one (null for none); answers the one
  // installed before, which the caller now owns.
  static qoTouchService* install(qoTouchService* service);
  // At program end: deletes the installed service, if any, and clears it.
  static bool close();

protected:
  TOUCHINPUT* inputs;  // the records of the last read
  int inputCount;
  int inputCapacity;
};
