#pragma once

#include "suGuiwToneFramePanel.h"

class suTone;
class suWaveList;

// The panel of a PCM frame (kind 4): its waveform, marker, transposition,
// tuning, gain and Norm, and a press-and-hold preview of the waveform at
// the frame's pitch. Interface thread.
class suGuiwToneFramePcm : public suGuiwToneFramePanel {
public:
  suGuiwToneFramePcm();
  ~suGuiwToneFramePcm() override;

  using suGuiwToneFramePanel::show;
  // setFrame with the frame, stores the layer and the waveform list, then
  // syncAxis, showValues and layout. True.
  virtual bool show(int ownerValue, suTone* layer, suWaveGen* frame, suWaveList* waves);
  // Ends a running preview.
  virtual bool stopListening();
};
