/*
 * Mixes voices into a block under linearly falling gains. add queues a voice, render lowers its
 * gain sample by sample, and takeFinished hands it back. An ended fade keeps its place until taken
 * out, and no voice is deleted here, so the caller must collect them.
 */
#include "suVoiceFades.h"

#include <cstring>

suVoiceFades::suVoiceFades() : m_fades{}, m_count(0), m_scratch{} {}

suVoice* suVoiceFades::add(suVoice* voice, bool released, int frames) {
  if (!voice) return nullptr;
  suVoice* cut = nullptr;
  if (m_count >= capacity) {
    int lowest = 0;
    for (int i = 1; i < m_count; ++i) {
      if (m_fades[i].gain < m_fades[lowest].gain) lowest = i;
    }
    // Frees a place before the store below, which has no bounds check of its own.
    cut = removeAt(lowest);
  }
  // With frames 4 the step is 0.25, and the samples get 0.75, 0.5, 0.25 and 0.
  m_fades[m_count++] = Fade{voice, 1.0, 1.0 / (frames < 1 ? 1 : frames), released};
  return cut;
}

bool suVoiceFades::render(double* block, int n) {
  if (!block) return false;
  for (int f = 0; f < m_count; ++f) {
    Fade& fade = m_fades[f];
    for (int done = 0; done < n && fade.gain > 0.0;) {
      int size = n - done < chunk ? n - done : chunk;
      // Voices add into the block they are given, so the last chunk must be cleared first.
      std::memset(m_scratch, 0, sizeof m_scratch);
      if (fade.released)
        fade.voice->renderRelease(m_scratch, size);
      else
        fade.voice->render(m_scratch, size);
      double* out = block + done;
      for (int i = 0; i < size; ++i) {
        fade.gain -= fade.step;
        if (fade.gain < 0.0) fade.gain = 0.0;
        out[i] += m_scratch[i] * fade.gain;
      }
      done += size;
    }
  }
  return true;
}

// Hands back one voice per call; repeat until null.
suVoice* suVoiceFades::takeFinished() {
  for (int i = 0; i < m_count; ++i) {
    if (m_fades[i].gain <= 0.0 || !m_fades[i].voice->isSounding()) return removeAt(i);
  }
  return nullptr;
}

suVoice* suVoiceFades::removeAt(int index) {
  if (index < 0 || index >= m_count) return nullptr;
  suVoice* voice = m_fades[index].voice;
  for (int i = index + 1; i < m_count; ++i) m_fades[i - 1] = m_fades[i];
  --m_count;
  return voice;
}

int suVoiceFades::count() const { return m_count; }

suVoice* suVoiceFades::at(int index) const {
  return index >= 0 && index < m_count ? m_fades[index].voice : nullptr;
}

double suVoiceFades::gainAt(int index) const { return index >= 0 && index < m_count ? m_fades[index].gain : 0.0; }
