// A performance from the play request to its end: the application's play,
// play-with-setup, stop and wait requests over the real playback
// controller, a hand-made two-part timeline and a rack on the fake MIDI
// device, stepped 10 ms of the test clock at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "../playback/qocFakeSetupRack.h"
#include "../playback/qocPlayTestRig.h"
#include "qoaMain.h"
#include "qocKeyboard.h"
#include "qocMainSw.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPerfBuilder.h"
#include "qocPlayback.h"
#include "qocScore.h"
#include "qocSetupQueue.h"
#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qowMonitor.h"

namespace performance {

const double kBar = 88200.0;  // a 4/4 bar at 120 bpm, 44100 frames a second

// A MIDI part on the fake module "SC-88", port 0, of its own channel.
struct MidiPart {
  explicit MidiPart(int channel) {
    setting.moduleRef.name = qoStr("SC-88");
    setting.moduleRef.port = 0;
    setting.moduleRef.channel = channel;
    part.soundRef()->setKind(1);
    part.soundRef()->setActiveSetting(&setting);
  }
  qocPartNormal part;
  qocPartSoundMidi setting;
};

// Builds two performers for the two parts and, for a full build, four
// bars: part A strikes 59 + bar at the bar's start and lets go half a bar
// later, part B strikes 47 + bar a quarter in and lets go three quarters
// in; the end comes after bar 4. The times are the sample times.
class TwoPartBuilder : public qocPerfBuilder {
public:
  TwoPartBuilder(MidiPart* a, MidiPart* b) : parts{a, b}, m_before(setInstance(this)) {}
  ~TwoPartBuilder() override { setInstance(m_before); }

  bool build(qocScore* scoreValue, bool performersOnly) override {
    qocPerfBuilder::build(scoreValue, performersOnly);
    clearPerformers();
    ++builds;
    for (MidiPart* p : parts) {
      qocPartPerformer* performer = new qocPartPerformer();
      performer->kind = 2;
      performer->mainChannel.bindToPart(qoStr("part"), performer, &p->part);
      performer->channels.append(&performer->mainChannel);
      performer->moduleChannels.append(&performer->mainChannel);
      performers.append(performer);
    }
    if (performersOnly) return true;
    for (int bar = 1; bar <= 4; ++bar) {
      const double start = (bar - 1) * kBar;
      add<qocPerfEventUnit>(start)->dispUnitNo = bar;
      add<qocPerfEventUnitNote>(start)->dispUnitNo = bar;
      note(true, 0, 59 + bar, start + 0.5);
      note(true, 1, 47 + bar, start + 22050.3);
      note(false, 0, 59 + bar, start + 44100.0);
      note(false, 1, 47 + bar, start + 66150.7);
    }
    add<qocPerfEventEnd>(4 * kBar);
    return true;
  }
  // The times are given already.
  bool computeSampleTimes(double) override { return true; }

  template <class T>
  T* add(double time) {
    T* event = new T();
    event->time = time;
    timeline.append(event);
    return event;
  }
  void note(bool on, int part, int key, double time) {
    qocPartPerformer* performer = performers.get(part);
    if (on) {
      qocPerfEventNoteOn* event = add<qocPerfEventNoteOn>(time);
      event->key = (signed char)key;
      event->velocity = 100;
      event->performer = performer;
      event->channel = &performer->mainChannel;
    } else {
      qocPerfEventNoteOff* event = add<qocPerfEventNoteOff>(time);
      event->key = (signed char)key;
      event->performer = performer;
      event->channel = &performer->mainChannel;
    }
  }

  MidiPart* parts[2];
  int builds = 0;

private:
  qocPerfBuilder* m_before;
};

// A note message as the test expects it: status, key, and the sample
// time of its event (frames from the start of the performance).
struct Expected {
  unsigned char status;
  int key;
  double frame;
};

// Bars first..4 as the device must receive them.
std::vector<Expected> barsFrom(int first) {
  std::vector<Expected> out;
  for (int bar = first; bar <= 4; ++bar) {
    const double start = (bar - 1) * kBar;
    out.push_back({0x90, 59 + bar, start + 0.5});
    out.push_back({0x91, 47 + bar, start + 22050.3});
    out.push_back({0x80, 59 + bar, start + 44100.0});
    out.push_back({0x81, 47 + bar, start + 66150.7});
  }
  return out;
}

class qoaMainPerformanceTest : public ::testing::Test {
protected:
  qoaMainPerformanceTest()
      : clock(50000), mode(1), partA(0), partB(1), builder(&partA, &partB), before(qocPlayback::setInstance(&playback)) {
    queueBefore = qocSetupQueue::setInstance(&queue);
    keyboardBefore = qocPlayKeyboard::install(&keyboard);
  }
  ~qoaMainPerformanceTest() override {
    qocPlayKeyboard::install(keyboardBefore);
    qocSetupQueue::setInstance(queueBefore);
    qocPlayback::setInstance(before);
  }
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    app = qoaMain::instance();
    qoaSettings::instance()->playStartWait = 100;
    module = rack.addModule("SC-88", {"Fake MIDI 1", "Fake MIDI 2"});
    second = rack.addModule("SD-20", {"Fake MIDI 2"});
    ASSERT_TRUE(partA.setting.activate());
    ASSERT_TRUE(partB.setting.activate());
  }
  void TearDown() override {
    // The performers go before the parts they play.
    builder.resetAll();
    qocMainSw::destroyGlobal();
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
  }
  // One tick of the application timer.
  void step() {
    qoTestClock::advance(10);
    playback.step();
  }
  // Steps until the state is reached (at most limit steps); false when it
  // is not.
  bool stepUntil(int state, int limit = 2000) {
    for (int i = 0; i < limit && playback.state() != state; ++i) step();
    return playback.state() == state;
  }
  // The short messages of device 0 that are notes.
  std::vector<midiFakeMessage> notes() const {
    std::vector<midiFakeMessage> out;
    for (const midiFakeMessage& m : rack.on(0)) {
      if (m.isLong || m.bytes.size() != 3) continue;
      const int kind = m.bytes[0] & 0xF0;
      if (kind == 0x80 || kind == 0x90) out.push_back(m);
    }
    return out;
  }
  // Every key struck on the device was let go as often.
  void expectSilence() {
    std::map<std::pair<int, int>, int> held;
    for (const midiFakeMessage& m : notes()) {
      const int channel = m.bytes[0] & 0x0F;
      const bool on = (m.bytes[0] & 0xF0) == 0x90 && m.bytes[2] > 0;
      held[{channel, m.bytes[1]}] += on ? 1 : -1;
    }
    for (const auto& entry : held)
      EXPECT_EQ(entry.second, 0) << "channel " << entry.first.first << " key " << entry.first.second;
    for (int key = 0; key < 128; ++key) EXPECT_EQ(keyboard.soundingCount(key), 0) << key;
  }
  // The notes from index first on arrive as expected, in order, each after
  // its sample time (measured from runStart, the clock when the
  // performance began at the frame startFrame, the time of its first
  // event) and at most one step (10 ms) after it: an event at the
  // position is not yet due, so one on a step's boundary waits the whole
  // step.
  void expectOnTime(const std::vector<Expected>& expected, size_t first, uint32_t runStart, double startFrame) {
    const std::vector<midiFakeMessage> got = notes();
    ASSERT_EQ(got.size(), first + expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      const midiFakeMessage& m = got[first + i];
      EXPECT_EQ(m.bytes[0], expected[i].status);
      EXPECT_EQ(m.bytes[1], expected[i].key);
      const double due = (expected[i].frame - startFrame) / 44.1;
      const double at = (double)(m.time - runStart);
      EXPECT_GE(at, due);
      EXPECT_LE(at, due + 10.0);
      // Exactly the first step whose 441 frames take the position past
      // the event's time: one step late only for an event on a step's
      // boundary (the start event among them), less for any other.
      const double steps = std::floor((expected[i].frame - startFrame) / 441.0) + 1.0;
      EXPECT_DOUBLE_EQ(at, 10.0 * steps);
      if (std::fmod(expected[i].frame - startFrame, 441.0) != 0.0) {
        EXPECT_LT(at, due + 10.0);
      }
    }
  }

  qoTestClock clock;
  qocSoundModeScope mode;
  qocFakeSetupRack rack;
  MidiPart partA;
  MidiPart partB;
  TwoPartBuilder builder;
  qocPlayback playback;
  qocPlayback* before;
  qocSetupQueue queue;
  qocSetupQueue* queueBefore = nullptr;
  qocKeyboard keyboard;
  qocPlayKeyboard* keyboardBefore = nullptr;
  qoaMain* app = nullptr;
  midiModule* module = nullptr;
  midiModule* second = nullptr;
};

// Played from bar 1 with pre-rolls of 100 and 0 ms: the first note comes
// the pre-roll plus three steps after locating (the poll that ends it, the
// run's start and its first step); every note on and off arrives in order,
// never before its sample time and less than one step after it; the end
// event brings the controller back to idle with every key up.
TEST_F(qoaMainPerformanceTest, TwoPartsPlayInOrderOnTime) {
  for (int preroll : {100, 0}) {
    SCOPED_TRACE(preroll);
    rack.device.messages.clear();
    qoaSettings::instance()->playStartWait = preroll;
    ASSERT_TRUE(app->playFrom(1));
    EXPECT_EQ(playback.state(), stateLocateStart);
    EXPECT_TRUE(app->isPlaying());
    ASSERT_TRUE(stepUntil(stateLocate));
    const uint32_t located = qoTestClock::now();
    ASSERT_TRUE(stepUntil(stateRunning));
    const uint32_t runStart = qoTestClock::now();
    ASSERT_TRUE(stepUntil(stateIdle));
    ASSERT_FALSE(notes().empty());
    EXPECT_EQ(notes()[0].time - located, (uint32_t)preroll + 30u);
    // The performance starts at the first event after bar 1's anchor.
    expectOnTime(barsFrom(1), 0, runStart, 0.5);
    EXPECT_FALSE(app->isPlaying());
    EXPECT_TRUE(playback.midiTarget.ended);
    EXPECT_DOUBLE_EQ(playback.elapsedMs, 0.0);
    expectSilence();
  }
  EXPECT_EQ(builder.builds, 2);
}

// Stop while the modules are reset (5), during the pre-roll (9) and while
// the performance runs (11): every channel is silenced, the keyboard shows
// no key, and the controller is idle after its two end steps, or after the
// wait, which steps it itself while no timer runs.
TEST_F(qoaMainPerformanceTest, StopSilencesEveryChannelAndReturnsToIdle) {
  qocFakeSetupRack::addReset(module, midiMsgBlock::kindReset, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
  const struct {
    int state;
    int steps;  // into the state before the stop
    bool wait;  // waitPlaybackIdle rather than stepping
  } rows[] = {{stateReset, 1, false}, {stateLocate, 3, true}, {stateRunning, 60, false}, {stateRunning, 130, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.state);
    rack.device.messages.clear();
    if (row.state == stateReset) playback.setSetupMode(2);
    ASSERT_TRUE(app->playFrom(1));
    ASSERT_TRUE(stepUntil(row.state));
    for (int i = 0; i < row.steps; ++i) step();
    ASSERT_EQ(playback.state(), row.state);
    if (row.state != stateRunning) {
      // Something sounds already: keys struck from the keyboard.
      ASSERT_TRUE(partA.setting.noteOn(70, 90));
      ASSERT_TRUE(partB.setting.noteOn(71, 90));
      keyboard.keyDown(70);
      keyboard.keyDown(71);
    }
    const size_t struck = notes().size();
    EXPECT_GT(struck, 0u);
    EXPECT_TRUE(app->stopPlayback());
    EXPECT_EQ(playback.state(), stateEndStart);
    if (row.wait) {
      EXPECT_TRUE(app->waitPlaybackIdle());
    } else {
      step();
      step();
    }
    EXPECT_EQ(playback.state(), stateIdle);
    EXPECT_GT(notes().size(), struck);
    expectSilence();
    EXPECT_FALSE(app->isPlaying());
    EXPECT_FALSE(playback.busy);
    EXPECT_TRUE(playback.midiTarget.hold);
    EXPECT_TRUE(playback.midiTarget.ended);
    EXPECT_EQ(playback.task(), nullptr);
    // Nothing more comes.
    const size_t after = rack.device.messages.size();
    for (int i = 0; i < 20; ++i) step();
    EXPECT_EQ(rack.device.messages.size(), after);
  }
}

// A second play request while the first plays resets it (the sounding
// note ends) and starts again from its own start bar, playing bars 3 and 4
// on time and nothing of the bars before.
TEST_F(qoaMainPerformanceTest, ASecondPlayRestartsFromItsOwnStartBar) {
  qoaSettings::instance()->playStartWait = 0;
  ASSERT_TRUE(app->playFrom(1));
  ASSERT_TRUE(stepUntil(stateRunning));
  // Bar 1's first note sounds, its end is half a bar away.
  for (int i = 0; i < 10; ++i) step();
  ASSERT_EQ(notes().size(), 1u);
  ASSERT_TRUE(app->playFrom(3));
  EXPECT_EQ(playback.state(), stateLocateStart);
  EXPECT_EQ(playback.startUnit, 3);
  ASSERT_EQ(notes().size(), 2u);
  EXPECT_EQ(notes()[1].bytes, (std::vector<unsigned char>{0x80, 60, 0}));
  ASSERT_TRUE(stepUntil(stateRunning));
  const uint32_t runStart = qoTestClock::now();
  ASSERT_TRUE(stepUntil(stateIdle));
  expectOnTime(barsFrom(3), 2, runStart, 2 * kBar + 0.5);
  expectSilence();
  EXPECT_EQ(builder.builds, 2);
}

// Play with setup: the lamp goes on, each module gets its reset (side by
// side, on port 0), then every port its channel setup, each message after
// the wait the one before asks for (50 ms after a reset or program change,
// 10 after a long message, 5 after a short one, or the given wait, rounded
// up to the 10 ms step); no timeline is built, so the performance ends
// without a note and the setup is done.
TEST_F(qoaMainPerformanceTest, PlayWithSetupResetsThenSetsUpPacedPerPort) {
  qocFakeSetupRack::addReset(module, midiMsgBlock::kindReset, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
  qocFakeSetupRack::addReset(module, midiMsgBlock::kindLong, {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7});
  qocFakeSetupRack::addReset(second, midiMsgBlock::kindReset, {0xF0, 0x7E, 0x7F, 0x09, 0x02, 0xF7}, "30");
  qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindProgram, {0xC0, 0x05});
  qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindShort, {0xB0, 0x07, 0x64});
  qocFakeSetupRack::addSetup(module, 0, 1, midiMsgBlock::kindShort, {0xB1, 0x07, 0x50});
  qocFakeSetupRack::addSetup(module, 0, 0, midiMsgBlock::kindLong, {0xF0, 0x43, 0xF7}, "", true);
  qocFakeSetupRack::addSetup(module, 1, 2, midiMsgBlock::kindShort, {0xB2, 0x0A, 0x40}, "20");
  qocFakeSetupRack::addSetup(module, 1, 2, midiMsgBlock::kindShort, {0xB2, 0x5B, 0x28});
  qocFakeSetupRack::addSetup(second, 0, 9, midiMsgBlock::kindProgram, {0xC9, 0x10});

  qocMainSw::instance()->setOn(1, false);
  ASSERT_TRUE(app->playWithSetup());
  EXPECT_EQ(playback.state(), stateResetStart);
  EXPECT_EQ(playback.startUnit, 0);
  EXPECT_TRUE(qocMainSw::instance()->isOn(1));
  const uint32_t start = qoTestClock::now();
  ASSERT_TRUE(stepUntil(stateIdle));
  EXPECT_EQ(playback.setupMode, 0);
  EXPECT_FALSE(app->isPlaying());
  EXPECT_TRUE(notes().empty());

  // Reset task begins at 10, pumps from 20: module A's reset at 20, its
  // long message 50 ms later at 70 (done at 80), module B's at 20. The
  // channel setup begins at 90 and sends from 100.
  struct Sent {
    uint32_t at;
    std::vector<unsigned char> bytes;
  };
  const std::vector<Sent> onFirst = {
      {20, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
      {70, {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7}},
      {100, {0xC0, 0x05}},
      {150, {0xB0, 0x07, 0x64}},
      {160, {0xB1, 0x07, 0x50}},
      {170, {0xF0, 0x43, 0xF7}},
  };
  const std::vector<Sent> onSecond = {
      {20, {0xF0, 0x7E, 0x7F, 0x09, 0x02, 0xF7}},
      {100, {0xB2, 0x0A, 0x40}},
      {100, {0xC9, 0x10}},
      {120, {0xB2, 0x5B, 0x28}},
  };
  for (int device = 0; device < 2; ++device) {
    SCOPED_TRACE(device);
    const std::vector<Sent>& expected = device == 0 ? onFirst : onSecond;
    const std::vector<midiFakeMessage> got = rack.on(device);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].time - start, expected[i].at) << i;
      EXPECT_EQ(got[i].bytes, expected[i].bytes) << i;
    }
  }
}

// With nothing that can sound in the sound mode (no module port open in
// mode 1, no audio block callback in mode 2) the request builds, then goes
// straight through the end to idle within two steps; nothing is sent.
TEST_F(qoaMainPerformanceTest, WithoutAnOutputThePerformanceEndsAtOnce) {
  rack.first.close();
  rack.second.close();
  for (int soundMode : {1, 2}) {
    SCOPED_TRACE(soundMode);
    qoaSettings::instance()->clockMode = soundMode;
    ASSERT_TRUE(app->playFrom(1));
    EXPECT_EQ(playback.state(), stateEndStart);
    step();
    step();
    EXPECT_EQ(playback.state(), stateIdle);
    EXPECT_FALSE(app->isPlaying());
    EXPECT_FALSE(playback.busy);
  }
  EXPECT_EQ(builder.builds, 2);
  EXPECT_TRUE(rack.device.messages.empty());
}

// A monitor painting while the performance plays on the fake device: the
// time glyphs follow the controller's elapsed time and the bar number the
// MIDI target's bar events; after the stop the time is 0 again.
class MonitorCanvas : public qoBitmap {
public:
  MonitorCanvas() : qoBitmap(qowMonitor::kWidth, qowMonitor::kHeight) {}
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int width, int height, int mode, int p, int q) override {
    if (src == time) timeCells.push_back(sx / 9);
    if (src == chips && sy == 0) barDigits.push_back(sx / 5);
    return qoBitmap::blit(x, y, src, sx, sy, width, height, mode, p, q);
  }
  qoDraw* time = nullptr;
  qoDraw* chips = nullptr;
  std::vector<int> timeCells, barDigits;
};

TEST_F(qoaMainPerformanceTest, TheMonitorShowsTheRunningTimeAndBar) {
  qowMonitor monitor;
  ASSERT_TRUE(monitor.timeGlyphs.create(99, 13));
  ASSERT_TRUE(monitor.chipPicture.create(50, 32));
  monitor.timeGlyphs.clear(RGB(255, 255, 255));
  monitor.chipPicture.clear(RGB(255, 255, 255));
  MonitorCanvas canvas;
  canvas.time = &monitor.timeGlyphs;
  canvas.chips = &monitor.chipPicture;
  qoDrawView view;
  view.attach(&canvas);
  auto paint = [&]() {
    canvas.timeCells.clear();
    canvas.barDigits.clear();
    ASSERT_TRUE(monitor.onDraw(view));
  };

  ASSERT_TRUE(app->playFrom(1));
  ASSERT_TRUE(stepUntil(stateRunning));
  for (int i = 0; i < 150; ++i) step();  // 1.5 s into bar 1
  ASSERT_EQ(playback.state(), stateRunning);
  paint();
  EXPECT_EQ(canvas.timeCells, (std::vector<int>{0, 0, 10, 0, 0, 10, 0, 1}));
  EXPECT_EQ(canvas.barDigits, std::vector<int>{1});
  for (int i = 0; i < 100; ++i) step();  // 2.5 s: bar 2
  paint();
  EXPECT_EQ(canvas.timeCells, (std::vector<int>{0, 0, 10, 0, 0, 10, 0, 2}));
  EXPECT_EQ(canvas.barDigits, std::vector<int>{2});
  ASSERT_TRUE(stepUntil(stateIdle));
  paint();
  EXPECT_EQ(canvas.timeCells, (std::vector<int>{0, 0, 10, 0, 0, 10, 0, 0}));
  EXPECT_EQ(canvas.barDigits, std::vector<int>{1});
}

}  // namespace performance
