#pragma once
// What an instrument document needs of the voice engine that plays it (the
// engine lives above the sound data model): a voice made for a request,
// the code a content asks for, and two of the engine's settings. The
// engine derives from it; the defaults make no voice.

#include <cstdint>

class suToneVoice;

class suVoiceEngine {
public:
  virtual ~suVoiceEngine();

  // Before a content with a code other than 0 starts a voice. True.
  virtual bool useCode(int32_t code);
  // A new voice for a, owned by the engine; null when none can be had.
  virtual suToneVoice* makeVoice(int32_t a);
  // The engine's current double setting (its output rate).
  virtual double currentSetting() const;
  // The engine's answer to query n (23: the voice's smoothing flag).
  virtual int32_t query(int32_t n) const;
};
