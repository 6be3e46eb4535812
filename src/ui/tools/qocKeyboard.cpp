#include "qocKeyboard.h"

qocKeyboard::qocKeyboard() : mode(0), lock(false), m_target(nullptr) {
  releaseAllKeys();
}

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

// ---- Key counters

static bool isKey(int key) {
  return key >= 0 && key < qocKeyboard::kKeyCount;
}

bool qocKeyboard::keyDown(int key) {
  if (!isKey(key)) return false;
  ++m_keys[key];
  return true;
}

bool qocKeyboard::keyUp(int key) {
  if (!isKey(key)) return false;
  // The timer and the audio thread may both release: never below 0.
  int count = m_keys[key].load();
  while (count > 0 && !m_keys[key].compare_exchange_weak(count, count - 1)) {
  }
  return true;
}

bool qocKeyboard::releaseAllKeys() {
  for (int key = 0; key < kKeyCount; ++key) m_keys[key] = 0;
  return true;
}

int qocKeyboard::keyCount(int key) const {
  return isKey(key) ? m_keys[key].load() : 0;
}
