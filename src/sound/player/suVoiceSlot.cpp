/*
 * Stores an integer and a real per parameter, with one set mark shared by both. Setting one form
 * leaves the other's value alone, so a parameter given both ways still counts once in setCount.
 */
#include "suVoiceSlot.h"

suVoiceSlot::suVoiceSlot() : number(-1) { reset(); }

suVoiceSlot::~suVoiceSlot() {}

// Leaves number alone, so a slot keeps its number when its parameters are cleared.
bool suVoiceSlot::reset() {
  for (int p = 0; p < paramCount; ++p) {
    m_int[p] = 0;
    m_real[p] = 0.0;
    m_set[p] = 0;
  }
  return true;
}

bool suVoiceSlot::setInt(int p, int32_t value) {
  if (p < 0 || p >= paramCount) return false;
  m_int[p] = value;
  m_set[p] = 1;
  return true;
}

int32_t suVoiceSlot::intValue(int p) const { return p >= 0 && p < paramCount ? m_int[p] : 0; }

bool suVoiceSlot::setReal(int p, double value) {
  if (p < 0 || p >= paramCount) return false;
  m_real[p] = value;
  m_set[p] = 1;
  return true;
}

double suVoiceSlot::realValue(int p) const { return p >= 0 && p < paramCount ? m_real[p] : 0.0; }

int32_t suVoiceSlot::isSet(int p) const { return p >= 0 && p < paramCount ? m_set[p] : 0; }

int32_t suVoiceSlot::setCount() const {
  int32_t n = 0;
  for (int p = 0; p < paramCount; ++p) n += m_set[p];
  return n;
}
