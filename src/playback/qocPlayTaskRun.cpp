#include "qocPlayTaskRun.h"

#include "qocPlayback.h"
#include "qocPlaybackHost.h"

qocPlayTaskRun::qocPlayTaskRun(qocPlayback* playbackValue) : playback(playbackValue) {}

bool qocPlayTaskRun::begin() {
  if (!playback) return true;
  playback->status = "";
  playback->busy = false;
  if (qocPlaybackHost* host = qocPlaybackHost::instance()) host->requestMonitorRefresh();
  // From here the audio block callback advances it.
  playback->audioTarget.hold = false;
  return true;
}

bool qocPlayTaskRun::step() {
  if (!playback) return false;
  const int mode = qocPlayback::soundMode();
  if (mode == 1) {
    // Held until the pre-roll has passed.
    if (playback->midiTarget.hold) return true;
    if (playback->midiTarget.ended) return false;
  } else if (mode == 2) {
    if (playback->audioTarget.ended) return false;
  }
  playback->midiTarget.advance();
  // The timer thread is the only writer; the monitor reads it whole.
  if (playback->clockRate > 0.0)
    playback->elapsedMs.store(playback->elapsedMs.load() + 1000.0 / playback->clockRate);
  return true;
}
