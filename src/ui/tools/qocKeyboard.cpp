#include "qocKeyboard.h"

qocKeyboard::qocKeyboard() : mode(0), lock(false), m_target(nullptr) {}

qocKeyboard::~qocKeyboard() {}

bool qocKeyboard::setMode(int value) {
  mode = value;
  return true;
}

bool qocKeyboard::setTarget(qocPartSound* setting) {
  if (lock || setting == m_target) return false;
  m_target = setting;
  return true;
}

bool qocKeyboard::clearTarget() {
  m_target = nullptr;
  return true;
}

bool qocKeyboard::releaseTarget(const qocPartSound* setting) {
  if (!setting || setting != m_target) return false;
  return clearTarget();
}

qocPartSound* qocKeyboard::target() const {
  return m_target;
}

int qocKeyboard::targetKind() const {
  return m_target ? 1 : 0;
}

int qocKeyboard::state() const {
  return -1;
}
