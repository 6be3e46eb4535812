#pragma once
// Where a sound window hands a wave's prepared range or loop: the
// workstation starts a preview voice of it (the one-shot player), which
// tells the window when it ends. Interface thread.

#include <cstdint>

#include "suWaveData.h"

class suSampleVoice;
class suWs;

class suWsVoiceTarget : public suWaveData::PlayTarget {
public:
  // A null workstation starts nothing.
  explicit suWsVoiceTarget(suWs* station);
  ~suWsVoiceTarget() override;

  // The started voice is kept in voice (null when none started).
  bool setupPlayback(qoWin* window, int32_t tag, intptr_t tag2, int32_t command, int32_t typeCode,
                     const waveRenderReq& request) override;

  suSampleVoice* voice = nullptr;

private:
  suWs* m_ws;
};
