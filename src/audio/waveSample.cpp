#include "waveSample.h"

waveSample::waveSample() {
  reset();
}

waveSample::~waveSample() {}

bool waveSample::reset() {
  name = "";
  startFrame = 0;
  endFrame = 0;
  loopStart = 0;
  hasEnd = 0;
  looped = 0;
  crossfadeLoop = 0;
  return resetSettings();
}

bool waveSample::resetSettings() {
  active = 1;
  locked = 0;
  editorFlag = 0;
  timeSeconds = 0.05;
  return true;
}

int32_t waveSample::start() const {
  return startFrame;
}

bool waveSample::isCrossfadeLoop() const {
  return crossfadeLoop != 0;
}

bool waveSample::hasPreparedLoop() const {
  return loopBlock.frameCount > 0;
}
