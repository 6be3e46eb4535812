/*
 * Winds a performance down entirely in begin; the inherited step answers false, so the
 * controller's next poll finishes the phase.
 */
#include "qocPlayTaskEnd.h"

#include "qocPlayback.h"
#include "qocPlaybackHost.h"

qocPlayTaskEnd::qocPlayTaskEnd(qocPlayback* playbackValue) : playback(playbackValue) {}

bool qocPlayTaskEnd::begin() {
  if (!playback) return false;
  playback->reset();
  // Both flags are cleared before the host updates its commands.
  playback->playing = false;
  playback->busy = false;
  qocPlaybackHost* host = qocPlaybackHost::instance();
  if (host) host->updatePlayCommands();
  playback->stop();
  if (host) host->requestMonitorRefresh();
  return false;
}
