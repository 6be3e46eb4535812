#pragma once
// The play request as the application makes it, without the application:
// a performance still running is reset first (afterReset runs then, under
// the lock), the timeline is prepared on the calling thread in state 3,
// and the controller is left to locate from the start bar on its next
// step. No setup, no check for a device.

#include <functional>

#include "qocPlayback.h"

inline void qocTestPlayRequest(qocPlayback& playback, int startUnit, const std::function<void()>& afterReset = {}) {
  playback.lock.enter();
  if (playback.state() != stateIdle) {
    playback.reset();
    if (afterReset) afterReset();
  }
  playback.setState(statePreparing);
  playback.lock.leave();
  playback.prepare(false);
  playback.lock.enter();
  playback.startUnit = startUnit;
  playback.setState(stateLocateStart);
  playback.lock.leave();
}
