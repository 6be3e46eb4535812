/*
 * Keeps voice pointers packed in joining order, from 0 to m_count - 1. Searches run from the
 * front, so the oldest match wins when several voices share a key or slot number. The destructor
 * and clear delete nothing, so the player must take or delete the voices first.
 */
#include "suVoiceList.h"

suVoiceList::suVoiceList() : m_voices{}, m_count(0) {}

suVoiceList::~suVoiceList() {}

suVoice* suVoiceList::append(suVoice* voice) {
  if (!voice) return nullptr;
  if (m_count >= capacity) {
    // The caller's pointer is dead after a null answer here.
    delete voice;
    return nullptr;
  }
  m_voices[m_count++] = voice;
  return voice;
}

bool suVoiceList::clear() {
  m_count = 0;
  return true;
}

int suVoiceList::count() const { return m_count; }

suVoice* suVoiceList::at(int index) const { return index >= 0 && index < m_count ? m_voices[index] : nullptr; }

suVoice* suVoiceList::removeAt(int index) {
  if (index < 0 || index >= m_count) return nullptr;
  suVoice* voice = m_voices[index];
  // Closing the gap keeps the order that takeKey and findKey rely on.
  for (int i = index + 1; i < m_count; ++i) m_voices[i - 1] = m_voices[i];
  --m_count;
  return voice;
}

suVoice* suVoiceList::takeKey(int32_t key) {
  for (int i = 0; i < m_count; ++i) {
    if (m_voices[i]->key == key) return removeAt(i);
  }
  return nullptr;
}

suVoice* suVoiceList::findKey(int32_t key) const {
  for (int i = 0; i < m_count; ++i) {
    if (m_voices[i]->key == key) return m_voices[i];
  }
  return nullptr;
}

suVoice* suVoiceList::findSlot(int32_t slotNumber) const {
  for (int i = 0; i < m_count; ++i) {
    if (m_voices[i]->slotNumber == slotNumber) return m_voices[i];
  }
  return nullptr;
}
