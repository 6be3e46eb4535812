// Loop items heard through the whole playback road: a score made from item
// texts, the real timeline builder and playback controller, the audio
// target walked block by block as the host's render call walks it, the
// controller stepped as its timer steps it, and the workstation rendering
// each block with the part's player. A held chord under a loop item must
// come out struck again at every step start of the pattern.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../audio/waveFakeDevice.h"
#include "../base/core/qoTestClock.h"
#include "../sound/player/suPlayerTestKit.h"
#include "qocLoopPattern.h"
#include "qocLoopPatternSet.h"
#include "qocLoopStep.h"
#include "qocLoopTrack.h"
#include "qocPartConductor.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPartSoundSu.h"
#include "qocPerfBuilder.h"
#include "qocPlayTestRig.h"
#include "qocPlayback.h"
#include "qocScoreTest.h"
#include "qocTestPlayRequest.h"
#include "muiMain.h"
#include "suRack.h"
#include "suWs.h"

namespace loopplayback {

const int kBlock = 512;
const double kRate = 44100.0;
// 120 quarters a minute, four steps to a quarter.
const double kStepFrames = 5512.5;
const double kBar = 88200.0;
// Added on the first frame a voice renders: a block shows where each voice
// began, and how many did, above the held voices' levels.
const double kStartMark = 1000.0;

// A tenth of its level on every frame while held (a chord stays below full
// scale), the start mark on top of its first frame; its release is silent
// and ends it.
class StrikeVoice : public suVoice {
public:
  explicit StrikeVoice(double levelValue) : level(levelValue / 10.0) {}
  bool isSounding() const override { return !released; }
  bool start() override { return true; }
  bool release() override { return released = true; }
  bool fade(double) override { return released = true; }
  bool render(double* block, int n) override {
    for (int i = 0; i < n; ++i) block[i] += level;
    if (n > 0 && !begun) block[0] += kStartMark;
    begun = true;
    return true;
  }
  bool renderRelease(double*, int) override { return true; }
  double level;
  bool begun = false;
  bool released = false;
};

class StrikeInstrument : public suKnownInstrument {
public:
  suToneVoice* startVoice(suVoiceEngine*, const suTemperament*, int32_t, int32_t key, int, double level) override {
    StrikeVoice* voice = new StrikeVoice(level);
    voice->rootKey = key;
    return voice;
  }
};

// (frame, voices begun there)
typedef std::vector<std::pair<int, int>> Strikes;

// The expected strikes: the chord's three notes at every step start of one
// bar from the loop's start, the frames truncated.
Strikes stepStrikes(int firstFrame, int steps) {
  Strikes out;
  for (int k = 0; k < steps; ++k) out.push_back({firstFrame + (int)(k * kStepFrames), 3});
  return out;
}

// The conductor and one normal part over the program-wide score, the rack
// with a MIDI module slot on the fake MIDI device, the real builder and
// controller installed. The part plays on a built-in setting whose player
// renders strike voices, or on a setting of the module.
class LoopPlayback : public qocScoreTest {
public:
  void SetUp() override {
    ASSERT_TRUE(openScore());
    placeSorted = true;
    playbackBefore = qocPlayback::setInstance(&playback);
    builderBefore = qocPerfBuilder::setInstance(&builder);
    qoaSettings::instance()->playStartWait = 0;
    modules.reset(new qocFakeModuleRack());
    ws = &suRack::instance()->workstation;
    ASSERT_TRUE(ws->setOutputFormat(kRate, 16, kBlock));
    ASSERT_TRUE(playback.setEngine(ws));
    builtin.player.attachInstrument(&instrument);
    ASSERT_TRUE(builtin.activate());
    module.moduleRef.name = qoStr("SC-88");
    module.moduleRef.port = 0;
    module.moduleRef.channel = 2;
    ASSERT_TRUE(module.activate());
    conductor = new qocPartConductor();
    part = new qocPartNormal();
    score->parts.append(conductor);
    score->parts.append(part);
    for (int i = 0; i < score->parts.count(); ++i) score->parts.get(i)->partIndex = i;
    ASSERT_TRUE(score->loopPatterns.buildDefault());
    out.assign(2 * kBlock, 0);
  }
  void TearDown() override {
    stopNow();
    builder.resetAll();
    qocPerfBuilder::setInstance(builderBefore);
    qocPlayback::setInstance(playbackBefore);
    // No device calls any more: once output is idle the workstation drains
    // the removals on this thread.
    clock.advance(2000);
    builtin.deactivate();
    module.deactivate();
    score->parts.clear();
    delete conductor;
    delete part;
    modules.reset();
    closeScore();
  }

  // The part and the pattern's "chord" track play on the setting.
  void playOn(qocPartSound* setting) {
    part->soundRef()->setKind(setting->kind);
    part->soundRef()->setActiveSetting(setting);
    qocLoopTrack* chord = score->loopPatterns.patterns.at(0)->tracks.at(0);
    chord->soundRef.setKind(setting->kind);
    chord->soundRef.setActiveSetting(setting);
  }
  // One bar per text: none rests, an empty text is a whole C major chord,
  // any other a loop item of that text over the chord. Timed by the
  // rhythm layout.
  void writeScore(std::initializer_list<const char*> bars) {
    setBars((int)bars.size());
    put(part, 0, 0, "clef.g");
    int bar = 0;
    for (const char* text : bars) {
      if (!text) {
        put(part, bar++, 0, "rest\tlen=1");
        continue;
      }
      if (*text) put(part, bar, 0, text);
      for (const char* row : {"6", "4", "2"}) put(part, bar, 0, (std::string("note\tlen=1\tiy=") + row).c_str());
      ++bar;
    }
    layoutRhythm();
  }
  void stopNow() {
    playback.lock.enter();
    playback.reset();
    playback.setTask(nullptr);
    playback.setState(stateIdle);
    playback.lock.leave();
  }

  // One timer step: 10 ms later, then the controller's step.
  void step() {
    qoTestClock::advance(10);
    playback.step();
  }
  // The play request, then the steps up to the run: the audio target let go.
  void play(int startUnit = 1) {
    qocTestPlayRequest(playback, startUnit);
    for (int i = 0; i < 100 && playback.state() != stateRunStart; ++i) step();
    ASSERT_EQ(playback.state(), stateRunStart);
    playback.step();
    ASSERT_EQ(playback.state(), stateRunning);
    ASSERT_FALSE(playback.audioTarget.hold);
  }
  // One device block as the host renders it: the target's walk, then the
  // workstation's render from the position it answered. The player's own
  // block is kept by frame while the target walks.
  void block() {
    const bool held = playback.audioTarget.hold;
    const double position = playback.audioTarget.advanceBlock(kBlock);
    ws->render(out.data(), kBlock, 7, (int)position);
    if (held) return;
    for (int i = 0; i < kBlock; ++i) heard[(int)position + i] = builtin.player.output.data[i];
  }
  // Blocks and timer steps in the order the two threads meet them, until
  // the audio target has passed the frame: the audio road renders ahead of
  // the timer by lead frames, or the timer runs ahead by -lead.
  void run(double untilFrame, double lead) {
    const double stepFrames = kRate / playback.clockRate;
    for (int guard = 0; guard < 100000 && playback.audioTarget.position < untilFrame; ++guard) {
      const double audio = playback.audioTarget.position;
      const double timer = playback.midiTarget.position;
      if (timer + stepFrames <= audio - lead && playback.state() == stateRunning) {
        step();
      } else if (device) {
        ASSERT_EQ(device->play(1), 1);
      } else {
        block();
      }
    }
  }
  // The frames where voices began, with how many.
  Strikes strikes() const {
    Strikes found;
    for (const auto& frame : heard) {
      const int begun = (int)(frame.second / kStartMark);
      if (begun > 0) found.push_back({frame.first, begun});
    }
    return found;
  }
  // The level heard at a frame (the start marks left out).
  double levelAt(int frame) const {
    auto it = heard.find(frame);
    if (it == heard.end()) return -1.0;
    double value = it->second;
    while (value >= kStartMark) value -= kStartMark;
    return value;
  }
  int noteOnsSent() const {
    int n = 0;
    for (const midiFakeMessage& m : modules->device.messages)
      n += !m.isLong && m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] > 0 ? 1 : 0;
    return n;
  }

  qoTestClock clock{10000};
  qocSoundModeScope mode{2};
  std::unique_ptr<qocFakeModuleRack> modules;
  suWs* ws = nullptr;
  StrikeInstrument instrument;
  qocPartSoundSu builtin;
  qocPartSoundMidi module;
  qocPartConductor* conductor = nullptr;
  qocPartNormal* part = nullptr;
  qocPerfBuilder builder;
  qocPerfBuilder* builderBefore = nullptr;
  qocPlayback playback;
  qocPlayback* playbackBefore = nullptr;
  std::vector<int16_t> out;
  std::map<int, double> heard;  // the player's output by frame
  waveFakeDevice* device = nullptr;  // when set, its buffers call the blocks
};

// The ways the two threads meet, in both sound modes. (In the MIDI mode
// the strikes take the timer's frames: a workstation already past them
// plays them at its next block, as any late timed note.)
const struct Meeting {
  const char* what;
  int soundMode;
  double lead;  // frames the audio blocks run ahead of the timer
} kMeetings[] = {
    {"audio, device ring ahead", 2, 4 * kBlock},
    {"audio, timer ahead", 2, -2 * kBlock},
    {"MIDI steps", 1, -2 * kBlock},
};

// The chord held through bar 1 under "loop=1 tr=chord": struck at every
// step start of the bar (frames 0, 5512, 11025, ...), ringing between, and
// silenced at 88200, the first step start after its end (frame 87970),
// never struck again. The same whether the audio blocks run ahead of the
// timer, as a device's ring makes them, or behind it, and with the MIDI
// target's steps doing the striking in the MIDI sound mode.
TEST_F(LoopPlayback, AHeldChordIsStruckAtEveryStepStart) {
  playOn(&builtin);
  writeScore({"loop\tloop=1\ttr=chord", nullptr, nullptr});
  for (const Meeting& c : kMeetings) {
    SCOPED_TRACE(c.what);
    qoaSettings::instance()->clockMode = c.soundMode;
    heard.clear();
    ASSERT_NO_FATAL_FAILURE(play());
    run(2.5 * kBar, c.lead);
    EXPECT_EQ(strikes(), stepStrikes(0, 16));
    for (int k = 0; k < 16; ++k) {
      const int frame = (int)(k * kStepFrames);
      EXPECT_GT(levelAt(frame + 1), 0.0) << frame;
      EXPECT_NEAR(levelAt(frame + 5000), levelAt(frame + 1), 1e-9) << frame;
    }
    EXPECT_GT(levelAt(88199), 0.0);
    EXPECT_EQ(levelAt(88200), 0.0);
    EXPECT_EQ(levelAt((int)(2.5 * kBar) - 1), 0.0);
    EXPECT_EQ(noteOnsSent(), 0);
    stopNow();
  }
}

// A loop item in bar 2, bar 1 lasting barOne frames: the chord of bar 1
// sounds once, as written, up to its end (in the audio mode: through the
// MIDI target a built-in part's own notes are not played); the chord of
// bar 2 is struck at every step start of the pattern counted from the
// bar's start, and silenced at the bar's end.
void checkSecondBarLoop(LoopPlayback& t, int barOne) {
  t.playOn(&t.builtin);
  t.writeScore({"", "loop\tloop=1\ttr=chord", nullptr, nullptr});
  const int barTwoEnd = barOne + (int)kBar;
  for (const Meeting& c : kMeetings) {
    SCOPED_TRACE(c.what);
    qoaSettings::instance()->clockMode = c.soundMode;
    const bool plain = c.soundMode == 2;
    Strikes expected;
    if (plain) expected.push_back({0, 3});
    for (const auto& strike : stepStrikes(barOne, 16)) expected.push_back(strike);
    t.heard.clear();
    ASSERT_NO_FATAL_FAILURE(t.play());
    t.run(barTwoEnd + 1.5 * kBar, c.lead);
    EXPECT_EQ(t.strikes(), expected);
    EXPECT_EQ(t.levelAt(barOne - 400) > 0.0, plain);
    EXPECT_EQ(t.levelAt(barOne - 1), 0.0);
    EXPECT_GT(t.levelAt(barOne), 0.0);
    EXPECT_GT(t.levelAt(barTwoEnd - 1), 0.0);
    EXPECT_EQ(t.levelAt(barTwoEnd), 0.0);
    EXPECT_EQ(t.levelAt(barTwoEnd + (int)kBar), 0.0);
    t.stopNow();
  }
}

TEST_F(LoopPlayback, ALoopFromTheSecondBarStrikesItsChordFromThere) {
  checkSecondBarLoop(*this, (int)kBar);
}

// Bar 1 at 90 quarters a minute lasts 117600 frames, no whole number of
// the loop's steps at 120: the pattern still starts on bar 2's first frame.
TEST_F(LoopPlayback, ALoopAfterATempoChangeStartsItsPatternOnItsBar) {
  setBars(4);
  put(conductor, 0, 0, "tempo\ttempo=90\tbase=4");
  put(conductor, 1, 0, "tempo\ttempo=120\tbase=4");
  checkSecondBarLoop(*this, 117600);
}

// At 90 quarters a minute a step is 7350 frames. With the chord track's
// first step off, the chord waits for the second step, at the loop's own
// tempo, then is struck at every later step. It ends at 117294: the next
// pass's first step is off too, so it rings on to the second, 124950.
TEST_F(LoopPlayback, AFirstStepOffWaitsForTheSecondAtTheLoopsTempo) {
  setBars(3);
  put(conductor, 0, 0, "tempo\ttempo=90\tbase=4");
  playOn(&builtin);
  qocLoopPattern* pattern = score->loopPatterns.patterns.at(0);
  qocLoopTrack* chord = pattern->tracks.at(0);
  chord->steps.at(0)->on = false;
  for (int t = 0; t < pattern->tracks.count(); ++t) pattern->tracks.at(t)->events.clear();
  ASSERT_TRUE(pattern->buildEvents(96));
  writeScore({"loop\tloop=1\ttr=chord", nullptr, nullptr});
  Strikes expected;
  for (int k = 1; k < 16; ++k) expected.push_back({7350 * k, 3});
  for (const Meeting& c : kMeetings) {
    SCOPED_TRACE(c.what);
    qoaSettings::instance()->clockMode = c.soundMode;
    heard.clear();
    ASSERT_NO_FATAL_FAILURE(play());
    run(2 * 117600.0, c.lead);
    EXPECT_EQ(strikes(), expected);
    EXPECT_EQ(levelAt(7349), 0.0);
    EXPECT_GT(levelAt(124949), 0.0);
    EXPECT_EQ(levelAt(124950), 0.0);
    stopNow();
  }
}

// The loop ended by "play=0" at bar 2, where the chord's end (87970) is
// still waiting for the next step start: what the loop struck falls
// silent there, at 88200, and nothing is struck after.
TEST_F(LoopPlayback, ALoopEndedAtTheNextBarSilencesWhatItStruck) {
  playOn(&builtin);
  writeScore({"loop\tloop=1\ttr=chord", nullptr, nullptr});
  put(part, 1, 0, "loop\tplay=0");
  layoutRhythm();
  for (const Meeting& c : kMeetings) {
    SCOPED_TRACE(c.what);
    qoaSettings::instance()->clockMode = c.soundMode;
    heard.clear();
    ASSERT_NO_FATAL_FAILURE(play());
    run(2.5 * kBar, c.lead);
    EXPECT_EQ(strikes(), stepStrikes(0, 16));
    EXPECT_GT(levelAt(88199), 0.0);
    EXPECT_EQ(levelAt(88200), 0.0);
    EXPECT_EQ(levelAt((int)(2.5 * kBar) - 1), 0.0);
    stopNow();
  }
}

// A loop whose track plays on the MIDI module's setting strikes nothing:
// the module's setting has no timed notes, and the part's own notes go into
// the loop, not to the module. The chord of bar 1, before the loop item,
// reaches the module in the MIDI sound mode; the chord of bar 2, under it,
// reaches it in neither mode.
TEST_F(LoopPlayback, OnAModulesSettingTheLoopStrikesNothing) {
  playOn(&module);
  writeScore({"", "loop\tloop=1\ttr=chord", nullptr});
  for (int soundMode : {1, 2}) {
    SCOPED_TRACE(soundMode);
    qoaSettings::instance()->clockMode = soundMode;
    modules->device.messages.clear();
    heard.clear();
    ASSERT_NO_FATAL_FAILURE(play());
    run(kBar, -2 * kBlock);
    const int beforeLoop = noteOnsSent();
    if (soundMode == 1) {
      EXPECT_EQ(beforeLoop, 3);
    }
    run(3 * kBar, -2 * kBlock);
    ASSERT_EQ(builder.performers.count(), 2);
    EXPECT_NE(builder.performers.get(1)->activeLoopClock, nullptr);
    EXPECT_EQ(noteOnsSent(), beforeLoop);
    EXPECT_EQ(strikes(), Strikes());
    stopNow();
  }
}

// The user's stop while the loop plays: the controller's end phase resets
// it, which leaves no part with an active loop, and what the loop struck
// falls silent. Played again from bar 2, the loop item of bar 1 is found
// by locating and its clock starts afresh: bar 2's chord struck at every
// step start from 88200, counted from the loop's start at 0.
TEST_F(LoopPlayback, AStopEndsTheLoopAndARestartStrikesAfresh) {
  playOn(&builtin);
  writeScore({"loop\tloop=1\ttr=chord", "", nullptr});
  ASSERT_NO_FATAL_FAILURE(play());
  run(30000.0, 4 * kBlock);
  ASSERT_EQ(builder.performers.count(), 2);
  ASSERT_NE(builder.performers.get(1)->activeLoopClock, nullptr);
  EXPECT_EQ(strikes(), stepStrikes(0, 6));

  // The stop request: the end task resets and stops the controller.
  playback.lock.enter();
  playback.setState(stateEndStart);
  playback.lock.leave();
  step();
  step();
  ASSERT_EQ(playback.state(), stateIdle);
  for (int p = 0; p < builder.performers.count(); ++p)
    EXPECT_EQ(builder.performers.get(p)->activeLoopClock, nullptr) << p;
  // The device keeps calling: held, the target stays and the blocks
  // render from 0, silent.
  const double held = playback.audioTarget.position;
  for (int b = 0; b < 6; ++b) {
    block();
    for (int i = 0; b >= 4 && i < kBlock; ++i)
      ASSERT_EQ(builtin.player.output.data[i], 0.0) << b << " " << i;
  }
  EXPECT_EQ(playback.audioTarget.position, held);

  heard.clear();
  ASSERT_NO_FATAL_FAILURE(play(2));
  run(3.5 * kBar, 4 * kBlock);
  EXPECT_EQ(strikes(), stepStrikes((int)kBar, 16));
  EXPECT_GT(levelAt(2 * (int)kBar - 1), 0.0);
  EXPECT_EQ(levelAt(2 * (int)kBar), 0.0);
}

// The sound side's host as the application's is on the output block road:
// the target's walk, then the workstation's render from the position it
// answered (the application's own host lives above this library).
class BlockRoadHost : public muiMain {
public:
  explicit BlockRoadHost(LoopPlayback* fixture) : test(fixture), before(install(this)) {}
  ~BlockRoadHost() override { install(before); }
  bool renderAudioBlock(void* buffer, int frames, int typeCode) override {
    const bool held = test->playback.audioTarget.hold;
    const double position = test->playback.audioTarget.advanceBlock(frames);
    test->ws->render(buffer, frames, typeCode, (int)position);
    for (int i = 0; !held && i < frames; ++i) test->heard[(int)position + i] = test->builtin.player.output.data[i];
    return true;
  }
  LoopPlayback* test;
  muiMain* before;
};

// The rack's real audio output on the fake wave device: the device's
// buffers call the blocks from its thread, the ring ahead of the timer as
// it really is. The strikes are the same; the device's buffers carry them
// (each strike's mark drives a buffer to full scale) and fall silent once
// the chord has ended.
TEST_F(LoopPlayback, OnTheFakeWaveDeviceEveryStepReachesTheDevice) {
  qoTestClock::tickEachRead(1);
  waveFakeDevice wave(1, 0);
  BlockRoadHost host(this);
  suRack* rack = suRack::instance();
  rack->audioOutChoices.rebuild();
  ASSERT_EQ(rack->audioOutChoices.count(), 1);
  rack->audioOutput.record.assign(*rack->audioOutChoices.at(0));
  rack->audioOutput.format.setFrames(kBlock);
  ASSERT_TRUE(rack->startAudioOut());
  device = &wave;
  playOn(&builtin);
  writeScore({"loop\tloop=1\ttr=chord", nullptr, nullptr});
  ASSERT_NO_FATAL_FAILURE(play());
  run(2.5 * kBar, 0.0);
  EXPECT_EQ(strikes(), stepStrikes(0, 16));
  EXPECT_EQ(levelAt(88200), 0.0);
  device = nullptr;
  stopNow();
  EXPECT_TRUE(rack->stopAudioOut());
  qoTestClock::tickEachRead(0);

  int loud = 0;
  for (const std::vector<unsigned char>& bytes : wave.played) {
    bool full = false;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      const int16_t sample = (int16_t)(bytes[i] | (bytes[i + 1] << 8));
      full = full || sample == 32767 || sample == -32768;
    }
    loud += full ? 1 : 0;
  }
  EXPECT_EQ(loud, 16);
  ASSERT_GT(wave.played.size(), 8u);
  for (size_t p = wave.played.size() - 8; p < wave.played.size(); ++p)
    for (unsigned char byte : wave.played[p]) ASSERT_EQ(byte, 0) << p;
}

}  // namespace loopplayback
