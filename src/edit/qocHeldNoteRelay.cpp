#include "qocHeldNoteRelay.h"

#include <utility>

#include "qoTrace.h"

// The window procedure's message for onAppMessage7.
static const UINT kWakeMessage = WM_APP + 7;

qocHeldNoteRelay::qocHeldNoteRelay(std::function<bool()> hand) : take(std::move(hand)) {
  className = "qocHeldNoteRelay";
  title = "";
  style = 0;
  // Nothing is ever drawn.
  doubleBuffered = false;
  storedSize.set(0, 0);
}

qocHeldNoteRelay::~qocHeldNoteRelay() {
  if (hwnd) destroyWindow();
}

bool qocHeldNoteRelay::open() {
  // A message-only window: never shown, it only receives posted messages
  // on the thread that made it.
  if (!createChild(GetModuleHandleA(nullptr), HWND_MESSAGE, 0)) {
    traceLog("E:%s:%d\n", "qocHeldNoteRelay", 31);
    return false;
  }
  return true;
}

bool qocHeldNoteRelay::wake() {
  HWND target = hwnd;
  return target && PostMessageA(target, kWakeMessage, 0, 0);
}

bool qocHeldNoteRelay::onAppMessage7(WPARAM, LPARAM) {
  return take && take();
}
