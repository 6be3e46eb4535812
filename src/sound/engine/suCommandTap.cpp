#include "suCommandTap.h"

#include "suAudioTap.h"
#include "suWs.h"

suCommandTap::suCommandTap(int kind, suTapListener* listener) : suCommand(kind, listener), m_listener(listener) {}

bool suCommandRemoveTapAndDestroy::run(suWs* ws) {
  // The listener leaves the hub before its object goes, so no later block
  // hands data to freed memory.
  if (ws && m_listener) ws->tap.removeListener(m_listener);
  m_object.destroy();
  return true;
}
