/*
 * Gives commands a default action that changes nothing, sorts out the kinds that carry an object
 * to destroy or keep, and notifies windows by posted message without waiting.
 */
#include "suCommand.h"

bool suCommand::run(suWs* ws) {
  (void)ws;
  return true;
}

bool suCommand::handsOverObject() const {
  switch (kind) {
    case kindDestroy:
    case kindCloseInstrument:
    case kindDestroyEffect:
    case kindCallAndDestroy:
    case kindCallAndDestroy2:
    case kindRemoveTapAndDestroy:
    case kindRecorded:
      return true;
    default:
      return false;
  }
}

bool suCommand::notifyWindow(HWND window, int id) {
  if (!window || !IsWindow(window)) return false;
  return PostMessageA(window, WM_COMMAND, (WPARAM)id, 0) != 0;
}
