#pragma once

#include "suGuiwToneFramePanel.h"

// The panel of a basic-waveform frame (kind 3): wave kind, distortion,
// overlap and its settings, the two pairs of tremolo and vibrato choices,
// and a one-cycle preview. Interface thread.
class suGuiwToneFrameWave : public suGuiwToneFramePanel {
public:
  suGuiwToneFrameWave();
  ~suGuiwToneFrameWave() override;
};
