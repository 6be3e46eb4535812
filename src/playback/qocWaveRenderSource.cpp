/*
 * Prepares the score's performance for an offline render and moves a private player through it in
 * blocks. start has the builder produce and time the events, lends its lists to the player and
 * releases the hold; advance then moves the player and mirrors its position and end state; finish
 * detaches it again. The workstation must be set before start, which passes it on to the player.
 */
#include "qocWaveRenderSource.h"

#include "qoTrace.h"
#include "qocPerfBuilder.h"
#include "qocPerfEvent.h"
#include "qocPlaybackHost.h"
#include "qocScore.h"

static const char* const kRenderSourceTag = "qocWaveRenderSource";

qocWaveRenderSource::qocWaveRenderSource()
    : sampleRate(44100.0), workstation(nullptr), time(0.0), previousTime(0.0), ended(false) {
  player.kind = qocPlayOut::kindAudio;
  player.hold = true;
}

qocWaveRenderSource::~qocWaveRenderSource() {
  finish();
}

bool qocWaveRenderSource::start(double rate, int startIndex) {
  // Empties the player's lists before the builder rebuilds what they came from.
  finish();
  sampleRate = rate;
  qocPerfBuilder* builder = qocPerfBuilder::instance();
  qocScore* score = qocScore::instance();
  if (!builder || !score) {
    traceLog("E:%s:%d\n", kRenderSourceTag, __LINE__);
    return false;
  }
  builder->build(score, false);
  builder->computeSampleTimes(rate);
  // As the controller locates its audio target, at the export's rate.
  player.hold = true;
  player.reset();
  player.setEngine(workstation);
  player.sampleRate = rate;
  player.transpose = score->playbackKeyShift.load();
  player.performers = builder->performers;
  player.events = builder->timeline;
  player.collectModules();
  player.clearStoredControls();
  player.reapplyControls(startIndex);
  player.setPosition(startIndex);
  player.allControllersReset();
  // Taken from the player, since a startIndex above 0 may begin later than frame 0.
  time = player.position;
  previousTime = time;
  ended = player.ended;
  player.hold = false;
  return true;
}

bool qocWaveRenderSource::stop() {
  if (qocPerfBuilder* builder = qocPerfBuilder::instance()) {
    if (qocScore* score = qocScore::instance()) {
      // This build invalidates the lists the player took in start; finish below empties them.
      builder->build(score, false);
      builder->computeSampleTimes(sampleRate);
    }
  }
  qocPerfEventControl fader(5, 127);
  player.onMasterFader(&fader);
  return finish();
}

// Runs from start, stop and the destructor, so it must bear repeated calls and a player that was
// never started.
bool qocWaveRenderSource::finish() {
  player.holdBlocks();
  player.clearLists();
  name = "";
  if (qocPlaybackHost* host = qocPlaybackHost::instance()) host->notifyPlaybackStopped();
  return true;
}

bool qocWaveRenderSource::advance(int frames) {
  player.advanceBlock(frames);
  // time is now the end of the block. A caller needing the block's first frame reads it before
  // advance, as qocWaveWriter::renderBlock does.
  time = player.position;
  previousTime = time;
  ended = player.ended;
  return ended;
}
