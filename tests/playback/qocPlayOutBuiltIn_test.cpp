// A part on the built-in sound source played through the audio road as the
// device callback runs it: the target walks each block's events into the
// part's setting, then the rack's workstation renders the block with the
// setting's player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <vector>

#include "../base/core/qoTestClock.h"
#include "../sound/player/suPlayerTestKit.h"
#include "qocPartChannel.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocPerfBuilder.h"
#include "qocPlayOutAudio.h"
#include "qocPlayTestRig.h"
#include "qocPlayback.h"
#include "suRack.h"
#include "suWs.h"

namespace {

const int kBlock = 512;

// Adds its level to every sample while it plays; its release is silent and
// ends it, so the part is silent exactly when no note is held.
class GateVoice : public suVoice {
public:
  explicit GateVoice(double level) : level(level) {}
  bool isSounding() const override { return !released; }
  bool start() override { return true; }
  bool release() override { return released = true; }
  bool fade(double) override { return released = true; }
  bool render(double* block, int n) override {
    for (int i = 0; i < n; ++i) block[i] += level;
    return true;
  }
  bool renderRelease(double*, int) override { return true; }
  double level;
  bool released = false;
};

class GateInstrument : public suKnownInstrument {
public:
  suToneVoice* startVoice(suVoiceEngine*, const suTemperament*, int32_t, int32_t key, int, double level) override {
    GateVoice* voice = new GateVoice(level);
    voice->rootKey = key;
    return voice;
  }
};

qocPerfEventNoteOn* noteOn(qocTestTimeline& timeline, qocPartPerformer* performer, double frame, int key,
                           int velocity) {
  qocPerfEventNoteOn* event = timeline.add<qocPerfEventNoteOn>(0, frame);
  event->key = (signed char)key;
  event->velocity = (signed char)velocity;
  event->performer = performer;
  event->channel = &performer->mainChannel;
  return event;
}

qocPerfEventNoteOff* noteOff(qocTestTimeline& timeline, qocPartPerformer* performer, double frame, int key) {
  qocPerfEventNoteOff* event = timeline.add<qocPerfEventNoteOff>(0, frame);
  event->key = (signed char)key;
  event->performer = performer;
  event->channel = &performer->mainChannel;
  return event;
}

struct BuiltInPlay {
  BuiltInPlay() : mode(2) {
    suRack::createGlobal();
    ws = &suRack::instance()->workstation;
    ws->setOutputFormat(44100.0, 16, kBlock);
    setting.player.attachInstrument(&instrument);
    setting.activate();
    part.soundRef()->setKind(2);
    part.soundRef()->setActiveSetting(&setting);
    performer = new qocPartPerformer();
    performer->kind = 2;
    performer->mainChannel.bindToPart(qoStr("part"), performer, &part);
    performer->channels.append(&performer->mainChannel);
    builder.performers.append(performer);  // the builder owns it
    beforeBuilder = qocPerfBuilder::setInstance(&builder);
    playback.setEngine(ws);
  }
  ~BuiltInPlay() {
    qocPerfBuilder::setInstance(beforeBuilder);
    // No device calls any more: once output is idle the workstation drains
    // the removal on this thread.
    clock.advance(2000);
    setting.deactivate();
    playback.audioTarget.clearLists();
    builder.clearPerformers();
    suRack::destroyGlobal();
  }
  void load(qocTestTimeline& timeline) {
    qocPlayOutAudio& audio = playback.audioTarget;
    audio.events.assign(timeline.list);
    audio.performers.append(performer);
    audio.setPosition(0);
    audio.hold = false;
  }
  // One device block: the walk, then the render at the position it gave.
  void block() {
    const double position = playback.audioTarget.advanceBlock(kBlock);
    ws->render(out.data(), kBlock, 7, (int)position);
    for (int i = 0; i < kBlock; ++i) played.push_back(setting.player.output.data[i]);
    int loudest = 0;
    for (int16_t sample : out) loudest = std::max(loudest, std::abs((int)sample));
    deviceLoudest.push_back(loudest);
  }

  qoTestClock clock;
  qocSoundModeScope mode;
  suWs* ws = nullptr;
  GateInstrument instrument;
  qocPartSoundSu setting;
  qocPartNormal part;
  qocPerfBuilder builder;
  qocPerfBuilder* beforeBuilder = nullptr;
  qocPartPerformer* performer = nullptr;
  qocPlayback playback;
  std::vector<int16_t> out = std::vector<int16_t>(2 * kBlock);
  std::vector<double> played;       // the player's block, frame by frame
  std::vector<int> deviceLoudest;   // per block, of the device's samples
};

TEST(qocPlayOutBuiltIn, NotesStartAtTheirFramesAndStopFallsSilent) {
  BuiltInPlay rig;
  qocTestTimeline timeline;
  timeline.add<qocPerfEventUnit>(0, 0.0)->dispUnitNo = 1;
  noteOn(timeline, rig.performer, 100.0, 60, 127);
  noteOff(timeline, rig.performer, 700.0, 60);
  noteOn(timeline, rig.performer, 1300.0, 64, 64);
  timeline.add<qocPerfEventEnd>(0, 100000.0);
  rig.load(timeline);
  for (int b = 0; b < 4; ++b) rig.block();

  // The part's own block, sample-exact at the event frames.
  for (int frame = 0; frame < 4 * kBlock; ++frame) {
    double expected = 0.0;
    if (frame >= 100 && frame < 700) expected = 1.0;
    if (frame >= 1300) expected = 64 / 127.0;
    ASSERT_NEAR(rig.played[frame], expected, 1e-12) << "frame " << frame;
  }
  // And the device hears it.
  EXPECT_GT(rig.deviceLoudest[0] + rig.deviceLoudest[1], 0);
  EXPECT_GT(rig.deviceLoudest[3], 0);
  EXPECT_GT(rig.setting.levelValue(), 0.0);

  // The user's stop: the controller's reset under its lock, then blocks go
  // on as the device keeps calling.
  rig.playback.lock.enter();
  rig.playback.reset();
  rig.playback.lock.leave();
  const size_t stopped = rig.played.size();
  for (int b = 0; b < 8; ++b) rig.block();
  for (size_t i = stopped; i < rig.played.size(); ++i) ASSERT_EQ(rig.played[i], 0.0) << "frame " << i;
  EXPECT_EQ(rig.setting.player.playingVoices().count(), 0);
  // The room's delays and the chains ring out within a few blocks.
  EXPECT_EQ(rig.deviceLoudest.back(), 0);
}

}  // namespace
