// The application object's play and stop requests.
#include <windows.h>

#include "qoPtrList.h"
#include "qoTrace.h"
#include "qoaMain.h"
#include "qocMainSw.h"
#include "qocPart.h"
#include "qocPlayback.h"
#include "qocScore.h"

static const char* const kMainPlayTag = "qoaMain";

bool qoaMain::checkPartSetup() {
  qocScore* score = qocScore::instance();
  qocPlayback* playback = qocPlayback::instance();
  if (!score || !playback) return true;
  for (int i = 0; i < score->parts.count(); ++i) {
    if (score->parts.get(i)->needsSetup()) {
      playback->setSetupMode(2);
      break;
    }
  }
  return true;
}

bool qoaMain::playWithSetup() {
  qocPlayback* playback = qocPlayback::instance();
  if (playback) playback->setSetupMode(2);
  return playFrom(0);
}

bool qoaMain::playFrom(int startMode) {
  qocPlayback* playback = qocPlayback::instance();
  if (!playback) {
    traceLog("E:%s:%d\n", kMainPlayTag, 601);
    return false;
  }
  if (playback->setupMode == 1) checkPartSetup();
  playback->startUnit = startMode;
  playback->playing = true;
  playback->busy = true;

  playback->lock.enter();
  for (;;) {
    const int state = playback->state();
    if (state == stateIdle) {
      playback->setState(stateClaimed);
      continue;
    }
    if (state == stateClaimed) break;
    if (state == statePreparing || state == stateLocateStart) {
      // Another request prepares or is about to locate: it plays.
      playback->lock.leave();
      return true;
    }
    // Running, setting up or ending (or a state no step knows, which would
    // otherwise hold the lock for ever): restart from idle.
    playback->reset();
    playback->setState(stateIdle);
  }

  // The timer's step leaves state 3 alone, so the preparation runs without
  // the lock.
  playback->setState(statePreparing);
  playback->lock.leave();
  preparingPlay = true;
  playback->prepare(startMode == 0);
  preparingPlay = false;

  playback->lock.enter();
  if (stopPending) {
    stopPending = false;
    playback->setState(stateEndStart);
  } else if (playback->setupMode == 2) {
    playback->setState(stateResetStart);
    qocMainSw* switches = qocMainSw::instance();
    if (switches) switches->setOn(1, true);  // the setup lamp
  } else {
    playback->setState(stateLocateStart);
  }
  playback->lock.leave();
  return true;
}

bool qoaMain::stopPlayback() {
  qocPlayback* playback = qocPlayback::instance();
  if (!playback) return true;
  for (;;) {
    playback->lock.enter();
    const int state = playback->state();
    if (state == stateIdle || state == stateEndStart || state == stateEnding) {
      playback->lock.leave();
      return true;
    }
    if (state == statePreparing && preparingPlay) {
      // Reached from inside the preparation on this thread: state 3 cannot
      // leave while we wait here, so the request ends it afterwards.
      stopPending = true;
      playback->lock.leave();
      return true;
    }
    if (state >= stateClaimed && state <= stateRunning && state != statePreparing) {
      playback->setState(stateEndStart);
      playback->lock.leave();
      return true;
    }
    playback->lock.leave();
    SwitchToThread();
  }
}

bool qoaMain::waitPlaybackIdle() {
  qocPlayback* playback = qocPlayback::instance();
  while (playback && playback->state() != stateIdle) {
    pumpMessagePeek();
    SwitchToThread();
  }
  return true;
}
