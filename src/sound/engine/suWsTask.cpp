#include "suWsTask.h"

#include "suWs.h"
#include "suWsObject.h"

suWsTask19::suWsTask19(suWsObject* target, double rate, intptr_t c)
    : suCommand(kindApplyFormat, target), m_object(target), m_rate(rate), m_c(c) {}

bool suWsTask19::run(suWs* ws) {
  (void)ws;
  if (!m_object) return false;
  if (m_c == 0) return m_object->applyStored();
  return m_object->applyFormat(m_rate, m_c);
}

suWsTask24::suWsTask24(HWND window, int id, suWsObject* object)
    : suCommand(kindRecorded, object), m_window(window), m_id(id), m_object(object) {}

suWsTask24::~suWsTask24() { delete m_object; }

bool suWsTask24::run(suWs* ws) {
  if (!m_object || !ws) return false;
  // The list cannot grow (logged there): the task keeps the object and
  // destroys it with itself, the window is not told of a change.
  if (!ws->recorded.take(m_object)) return false;
  suWsObject* object = m_object;
  m_object = nullptr;
  object->attachSettings(&ws->instrumentMember);
  notifyWindow(m_window, id());
  return true;
}
