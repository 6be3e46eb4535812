#include "suWs.h"

suWs::suWs() : levelFactor(1.0), masterVolume(1.0), playedCount(0), m_attenuation(0.0), m_queueCount(0) {}

suWs::~suWs() {}

bool suWs::setAttenuation(double value) {
  m_attenuation = value < -1.0 ? -1.0 : value > 0.0 ? 0.0 : value;
  return true;
}

double suWs::attenuation() const {
  return m_attenuation;
}

int suWs::fxPositions(int set) const {
  switch (set) {
    case 1: return 3;
    case 2:
    case 3: return 7;
    default: return 0;
  }
}

// ---- Timed messages and block rendering

bool suWs::push(const timedMessage& message) {
  m_queueLock.enter();
  bool kept = m_queueCount < messageCapacity;
  if (kept) m_queue[m_queueCount++] = message;
  m_queueLock.leave();
  return kept;
}

bool suWs::setParameterAt(int frame, int parameter, double value) {
  timedMessage message = {messageParameter, frame, nullptr, 0, parameter, 0, 0, value};
  return push(message);
}

bool suWs::setParameterNow(int parameter, double value) {
  m_queueLock.enter();
  int kept = 0;
  for (int i = 0; i < m_queueCount; ++i) {
    const timedMessage& message = m_queue[i];
    if (message.kind == messageParameter && message.key == parameter) continue;
    m_queue[kept++] = message;
  }
  m_queueCount = kept;
  if (parameter == 1) masterVolume = value;
  m_queueLock.leave();
  return true;
}

bool suWs::noteOnAt(const void* source, int frame, int voice, int key, int velocity, int flags) {
  timedMessage message = {messageNoteOn, frame, source, voice, key, velocity, flags, 0.0};
  return push(message);
}

bool suWs::noteOffAt(const void* source, int frame, int voice, int key, int velocity) {
  timedMessage message = {messageNoteOff, frame, source, voice, key, velocity, 0, 0.0};
  return push(message);
}

bool suWs::parameterAt(const void* source, int frame, int parameter, int value) {
  timedMessage message = {messageSoundParameter, frame, source, 0, parameter, value, 0, 0.0};
  return push(message);
}

bool suWs::render(float* buffer, int frames, int channels, int startFrame) {
  if (frames < 0 || channels < 0) return false;
  // Messages due before the block's end take effect inside it; later ones
  // wait, in their order.
  long long end = (long long)startFrame + frames;
  playedCount = 0;
  m_queueLock.enter();
  int kept = 0;
  for (int i = 0; i < m_queueCount; ++i) {
    const timedMessage& message = m_queue[i];
    if ((long long)message.frame < end) {
      if (message.kind == messageParameter && message.key == 1) masterVolume = message.value;
      played[playedCount++] = message;
    } else {
      m_queue[kept++] = message;
    }
  }
  m_queueCount = kept;
  m_queueLock.leave();
  if (buffer) {
    for (long long i = 0; i < (long long)frames * channels; ++i) buffer[i] = 0.0f;
  }
  return true;
}

bool suWs::clearMessages() {
  m_queueLock.enter();
  m_queueCount = 0;
  m_queueLock.leave();
  return true;
}

int suWs::messageCount() {
  m_queueLock.enter();
  int count = m_queueCount;
  m_queueLock.leave();
  return count;
}

bool suWs::messageAt(int index, timedMessage* out) {
  m_queueLock.enter();
  bool inside = index >= 0 && index < m_queueCount;
  if (inside && out) *out = m_queue[index];
  m_queueLock.leave();
  return inside;
}
