#pragma once

#include <cstdint>

#include "qoStr.h"
#include "waveLoopBlock.h"

// A named region of a wave's frames: start, optional end, a loop from
// loopStart to the end, and the loop-ready block the previews play. Holds
// what rendering a sample reads; the editors' operations build on it.
class waveSample {
public:
  waveSample();
  virtual ~waveSample();

  // No name, frames 0, no end, not looped; then resetSettings.
  virtual bool reset();
  // Active, unlocked, editor flag clear, 0.05 seconds.
  virtual bool resetSettings();
  virtual int32_t start() const;
  virtual bool isCrossfadeLoop() const;
  // True when the loop block holds frames.
  virtual bool hasPreparedLoop() const;

  unsigned char active;
  qoStr name;
  unsigned char locked;
  int32_t startFrame;
  int32_t endFrame;    // last frame, valid while hasEnd is set
  int32_t loopStart;   // the loop runs from here to the end of the region
  unsigned char hasEnd;
  unsigned char looped;
  unsigned char crossfadeLoop;
  unsigned char editorFlag;
  double timeSeconds;
  waveLoopBlock loopBlock;
};
