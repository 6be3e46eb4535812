/*
 * Gates two audio streams into one recorder: mode picks which feed reaches it, and the recorder's
 * finished flag, read through isIdle, decides whether start and stop act or simply answer true.
 */
#include "suPerfMode.h"

suPerfMode::suPerfMode() : state(1), mode(2), modeFlag(0) {}

suPerfMode::~suPerfMode() {}

bool suPerfMode::reset() {
  state = 1;
  mode = 2;
  modeFlag = 0;
  return true;
}

bool suPerfMode::feedSecond(const void* block, int frames, double rate, int type) {
  if (mode != 2) return true;
  return recorder.onData(block, frames, rate, type);
}

bool suPerfMode::feedFirst(const void* block, int frames, double rate, int type) {
  if (mode != 1) return true;
  return recorder.onData(block, frames, rate, type);
}

bool suPerfMode::startRecording(double rate, int32_t type, waveRecDataFn data,
                                waveRecLimitFn limit, int32_t maxFrames, intptr_t user,
                                intptr_t userArg) {
  // The idle test comes first so that a second start cannot change the limit of a running
  // recording.
  if (!isIdle()) return true;
  recorder.setMaxFrames(maxFrames);
  return recorder.setup(rate, type, data, limit, user, userArg);
}

bool suPerfMode::stopRecording() {
  if (isIdle()) return true;
  return recorder.requestStop();
}

bool suPerfMode::isIdle() const { return recorder.finished.load(); }
