/*
 * Both actions empty their owned holder, so the command's later destructor deletes nothing twice.
 */
#include "suCommandDestroy.h"

#include "suWsObject.h"

bool suCommandDestroy::run(suWs* ws) {
  (void)ws;
  m_object.destroy();
  return true;
}

bool suCommandCallAndDestroy::run(suWs* ws) {
  (void)ws;
  bool ok = m_target && m_target->callFixed(0);
  m_value.destroy();
  return ok;
}
