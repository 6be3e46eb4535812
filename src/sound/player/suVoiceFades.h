#pragma once
// The voices a player took from a full voice list to make room for a new
// one. Each still sounds for a few milliseconds under a falling gain the
// player applies itself, so a voice caught anywhere (held, or halfway down
// its own release) leaves without a step; the voice's own release curve
// would start again from its full level. Fixed places and a fixed scratch
// block: nothing here allocates, so it can run on the render thread.

#include "suVoice.h"

class suVoiceFades {
public:
  static constexpr int capacity = 128;

  suVoiceFades();
  suVoiceFades(const suVoiceFades&) = delete;
  suVoiceFades& operator=(const suVoiceFades&) = delete;

  // Takes the voice, fading from its present output to silence over
  // frames samples (at least 1); a released voice keeps rendering its
  // release. With every place taken, the fade nearest its end gives its
  // place up: that voice is answered for the caller to delete (a cut of a
  // voice already almost silent). Null otherwise, and for no voice.
  suVoice* add(suVoice* voice, bool released, int frames);
  // Adds n samples of every fade into block.
  bool render(double* block, int n);
  // A voice whose fade has ended or which stopped sounding, no longer
  // held; null when none is left.
  suVoice* takeFinished();
  // The voice at index, no longer held; null outside 0 .. count - 1.
  suVoice* removeAt(int index);
  int count() const;
  suVoice* at(int index) const;
  // The gain the voice at index has reached (1 at the start, 0 at the end).
  double gainAt(int index) const;

private:
  static constexpr int chunk = 64;
  struct Fade {
    suVoice* voice;
    double gain;
    double step;
    bool released;
  };
  Fade m_fades[capacity];
  int m_count;
  double m_scratch[chunk];
};
