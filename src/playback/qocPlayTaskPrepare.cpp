#include "qocPlayTaskPrepare.h"

#include "qocPlayback.h"

qocPlayTaskPrepare::qocPlayTaskPrepare(qocPlayback* playback, bool fromSetupOnly)
    : playback(playback), fromSetupOnly(fromSetupOnly) {}

bool qocPlayTaskPrepare::begin() {
  if (playback) playback->playing = true;
  return true;
}
