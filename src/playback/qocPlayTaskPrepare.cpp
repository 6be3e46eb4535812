/*
 * Readies the controller for a new performance in one call to begin: it marks it as playing,
 * quiets what still sounds and has the builder make the new material.
 */
#include "qocPlayTaskPrepare.h"

#include "qocPerfBuilder.h"
#include "qocPlayback.h"
#include "qocScore.h"

qocPlayTaskPrepare::qocPlayTaskPrepare(qocPlayback* playbackValue, bool setupOnly)
    : playback(playbackValue), fromSetupOnly(setupOnly) {}

bool qocPlayTaskPrepare::begin() {
  if (!playback) return true;
  playback->playing = true;
  playback->sampleRate = qocPlayback::rackSampleRate();
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  if (builder) builder->silenceAll();
  playback->midiTarget.releaseHeld();
  playback->audioTarget.releaseHeld();
  if (builder) {
    builder->build(qocScore::instance(), fromSetupOnly);
    // Must follow both the build and the reading of the sample rate above, since it works from
    // their results.
    builder->computeSampleTimes(playback->sampleRate);
  }
  return true;
}
