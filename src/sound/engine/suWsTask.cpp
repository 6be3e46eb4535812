#include "suWsTask.h"

#include "suWsObject.h"

suWsTask19::suWsTask19(suWsObject* target, double rate, intptr_t c)
    : suCommand(kindApply3, target), m_object(target), m_rate(rate), m_c(c) {}

bool suWsTask19::run(suWs* ws) {
  (void)ws;
  if (!m_object) return false;
  if (m_c == 0) return m_object->applyStored();
  return m_object->applyFormat(m_rate, m_c);
}
