/*
 * Carries out changes to a single sound object when a command runs, then posts a notice to the
 * window it was given, if it has one. The constructors only store what they are handed and pass
 * the object on as the base class's target. Each run defined here tests that object for null
 * first, so a command without one changes nothing.
 */
#include "suCommandObject.h"

#include "suWsObject.h"

suCommandSetValue::suCommandSetValue(int kind, HWND window, suWsObject* object, intptr_t value)
    : suCommand(kind, object), m_window(window), m_object(object), m_value(value) {}

bool suCommandSetValue::run(suWs* ws) {
  (void)ws;
  if (!m_object) return false;
  if (kind == kindSetMember) {
    m_object->setMemberValue(m_value);
    m_object->refresh();
  } else if (kind == kindSetSecondMember) {
    m_object->setSecondMemberValue(m_value);
    m_object->refresh();
  } else {
    // Kind 2 lands here, and so would any kind besides 3 and 4; no refresh follows.
    m_object->setValue(m_value);
  }
  notifyWindow(m_window, notifyId);
  return true;
}

suCommandRelease::suCommandRelease(suWsObject* object) : suCommand(kindRelease, object), m_object(object) {}

suCommandSelect::suCommandSelect(suWsObject* object, int index, bool closeSelected)
    : suCommand(kindSelect, object), m_object(object), m_index(index), m_close(closeSelected), m_closing(nullptr) {}

suCommandCallFixed::suCommandCallFixed(suWsObject* object) : suCommand(kindCallFixed, object), m_object(object) {}

suCommandSetAndApply::suCommandSetAndApply(suWsObject* object, intptr_t value, HWND window, int flag)
    : suCommand(kindSetAndApply, object), m_object(object), m_value(value), m_window(window), m_flag(flag) {}

bool suCommandSetAndApply::run(suWs* ws) {
  (void)ws;
  if (!m_object) return false;
  if (m_value)
    m_object->takeValue(m_value);
  else
    m_object->resetSettings();
  // Comes after the take or the reset, because it applies what the object then holds.
  m_object->applyStored();
  if (m_window) notifyWindow(m_window, m_flag);
  return true;
}

suCommandSet2::suCommandSet2(suWsObject* object, intptr_t a, intptr_t b)
    : suCommand(kindSet2, object), m_object(object), m_a(a), m_b(b) {}

bool suCommandSet2::run(suWs* ws) {
  (void)ws;
  if (!m_object) return false;
  return m_object->set2(m_a, m_b);
}
