// The application object's play and stop requests.
#include <windows.h>

#include "qoPtrList.h"
#include "qoTrace.h"
#include "qoaMain.h"
#include "qoaSettings.h"
#include "qoaTimer.h"
#include "qocMainSw.h"
#include "qocPart.h"
#include "qocPerfBuilder.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qowMain.h"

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
  updatePlayCommands();
  qowMain* window = qowMain::instance();
  if (window) window->master.redrawIfVisible();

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
  if (window) window->requestMonitorRefresh();
  preparingPlay = true;
  // The built-in source plays in AUDIO mode: a new score's factory
  // instruments are read when it first sounds, not at start-up.
  qoaSettings* options = qoaSettings::instance();
  qocScore* score = qocScore::instance();
  if (score && options && (options->clockMode == 2 || options->audioAlsoInMidiMode)) score->bindPendingInstruments();
  playback->prepare(startMode == 0);
  preparingPlay = false;
  // Nothing can sound: said in the status line, and the performance goes
  // straight through its end (no box, nothing waits on a device).
  const qoStr missing = stopPending ? qoStr("") : playback->missingOutputText();

  bool setupLamp = false;
  playback->lock.enter();
  if (stopPending) {
    stopPending = false;
    playback->setState(stateEndStart);
  } else if (missing.length() > 0) {
    playback->setState(stateEndStart);
  } else if (playback->setupMode == 2) {
    playback->setState(stateResetStart);
    setupLamp = true;
  } else {
    playback->setState(stateLocateStart);
  }
  playback->lock.leave();
  if (missing.length() > 0) {
    traceLog("W:%s:%d\n", kMainPlayTag, 689);
    if (window) window->showStatusText(missing);
  }
  if (setupLamp) {
    if (window) {
      window->setSwitch(1, 1);
    } else if (qocMainSw* switches = qocMainSw::instance()) {
      switches->setOn(1, true);
    }
  }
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
    if (state == statePreparing) {
      if (preparingPlay) {
        // Reached from inside the preparation on this thread: state 3
        // cannot leave while we wait here, so the request ends it
        // afterwards.
        stopPending = true;
        playback->lock.leave();
        return true;
      }
      // Another thread prepares and leaves state 3 soon.
      playback->lock.leave();
      SwitchToThread();
      continue;
    }
    // Any other state, also one no step knows (nothing would ever move
    // it), goes to the end.
    playback->setState(stateEndStart);
    playback->lock.leave();
    return true;
  }
}

bool qoaMain::waitPlaybackIdle() {
  qocPlayback* playback = qocPlayback::instance();
  // Reached from inside the preparation, the wait could never see idle.
  if (preparingPlay) return true;
  while (playback && playback->state() != stateIdle) {
    qoaTimer* timer = qoaTimer::instance();
    if (timer && timer->stepsPlayback()) {
      pumpMessagePeek();
      SwitchToThread();
    } else {
      // No tick comes (not yet open, paused or closed at shut-down): the
      // states only a tick leaves are left here.
      playback->step();
    }
  }
  return true;
}

bool qoaMain::releasePerformance() {
  stopPlayback();
  waitPlaybackIdle();
  // The build under way on this thread still reads its performers; it
  // makes them anew from the score it is given.
  if (preparingPlay) {
    traceLog("W:%s:%d\n", kMainPlayTag, 760);
    return true;
  }
  if (qocPerfBuilder* builder = qocPerfBuilder::instance()) builder->resetAll();
  return true;
}

bool qoaMain::notifyPlaybackStopped() {
  if (qocScore* score = qocScore::instance()) score->notifyPartsSoundReset();
  return true;
}
