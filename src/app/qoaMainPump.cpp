// The application object's message pumps for waits.
#include <windows.h>

#include "qoClock.h"
#include "qoaMain.h"

bool qoaMain::pumpMessagePeek() {
  MSG msg;
  if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  TranslateMessage(&msg);
  DispatchMessageA(&msg);
  return true;
}

bool qoaMain::waitPumping(unsigned ms) {
  const uint32_t start = qoTimeMs();
  uint32_t now;
  do {
    now = qoTimeMs();
    pumpMessagePeek();
    // Leaves the processor to the threads the wait is for.
    SwitchToThread();
  } while (now - start < ms);
  return true;
}
