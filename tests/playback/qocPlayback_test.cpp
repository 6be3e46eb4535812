#include "qocPlayback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qocDrumDef.h"
#include "qocDrumList.h"
#include "qocFakeSetupRack.h"
#include "qocFreedPoison.h"
#include "qocPartConductor.h"
#include "qocPartDrum.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundMidi.h"
#include "qocPartSoundRef.h"
#include "qocPerfBuilder.h"
#include "qocPlayTask.h"
#include "qocPlayTaskLocate.h"
#include "qocPlayTaskRun.h"
#include "qocPlayTestRig.h"
#include "qocPlaybackHost.h"
#include "qocScore.h"
#include "qocScoreTest.h"
#include "qocSetupQueue.h"
#include "qocTestPlayRequest.h"
#include "suWs.h"

namespace playbacktest {

// What the controller asked of the application, in order.
class RecordingHost : public qocPlaybackHost {
public:
  RecordingHost() : m_before(install(this)) {}
  ~RecordingHost() override { install(m_before); }
  bool updatePlayCommands() override { return add("commands"); }
  bool notifyPlaybackStopped() override { return add("stopped"); }
  bool requestMonitorRefresh() override { return add("refresh"); }
  int count(const std::string& what) const {
    int n = 0;
    for (const std::string& call : calls) n += call == what ? 1 : 0;
    return n;
  }
  std::vector<std::string> calls;

private:
  bool add(const char* what) {
    calls.push_back(what);
    return true;
  }
  qocPlaybackHost* m_before;
};

// A builder whose lists the test fills; it records what the controller
// asks and builds nothing itself.
class ListBuilder : public qocPerfBuilder {
public:
  ListBuilder() : m_before(setInstance(this)) {}
  ~ListBuilder() override { setInstance(m_before); }
  bool build(qocScore* scoreValue, bool performersOnly) override {
    calls.push_back(performersOnly ? "build performers" : "build");
    score = scoreValue;
    return true;
  }
  bool computeSampleTimes(double rate) override {
    calls.push_back("times " + std::to_string((int)rate));
    return true;
  }
  bool silenceAll() override {
    calls.push_back("silence");
    return qocPerfBuilder::silenceAll();
  }
  bool clearLoopClocks() override {
    calls.push_back("loops");
    return qocPerfBuilder::clearLoopClocks();
  }
  std::vector<std::string> calls;

private:
  qocPerfBuilder* m_before;
};

// A part on a recording setting, with its performer (owned by the
// builder once handed over).
struct Part {
  explicit Part(qocCallLog* log, int kind = 1) : sound(kind, log) {
    part.soundRef()->setKind(kind);
    part.soundRef()->setActiveSetting(&sound);
  }
  qocPartPerformer* makePerformer() {
    qocPartPerformer* performer = new qocPartPerformer();
    performer->kind = 2;
    performer->mainChannel.bindToPart(qoStr("part"), performer, &part);
    performer->channels.append(&performer->mainChannel);
    performer->moduleChannels.append(&performer->mainChannel);
    return performer;
  }
  qocPartNormal part;
  qocRecordingSound sound;
};

// A controller of the test's own, installed, with a clock, the settings
// of a sound mode, a host, a setup queue and a builder.
class qocPlaybackTest : public ::testing::Test {
protected:
  qocPlaybackTest() : clock(10000), mode(1), before(qocPlayback::setInstance(&playback)) {
    queueBefore = qocSetupQueue::setInstance(&queue);
    qoaSettings::instance()->playStartWait = 100;
  }
  ~qocPlaybackTest() override {
    qocSetupQueue::setInstance(queueBefore);
    qocPlayback::setInstance(before);
  }
  // One timer step: 10 ms later, then the controller's step.
  void step() {
    qoTestClock::advance(10);
    playback.step();
  }
  // The states the steps pass through, repeats left out, until idle (at
  // most limit steps).
  std::vector<int> walk(int limit = 100) {
    std::vector<int> states;
    for (int i = 0; i < limit && playback.state() != stateIdle; ++i) {
      step();
      if (states.empty() || states.back() != playback.state()) states.push_back(playback.state());
    }
    return states;
  }
  // A bar's two anchors and a note of the performer at the time.
  void addBar(int number, double time, qocPartPerformer* performer) {
    qocPerfEventUnit* unit = new qocPerfEventUnit();
    unit->dispUnitNo = number;
    unit->time = time;
    builder.timeline.append(unit);
    qocPerfEventUnitNote* anchor = new qocPerfEventUnitNote();
    anchor->dispUnitNo = number;
    anchor->time = time;
    builder.timeline.append(anchor);
    qocPerfEventNoteOn* note = new qocPerfEventNoteOn();
    note->time = time;
    note->performer = performer;
    note->channel = &performer->mainChannel;
    builder.timeline.append(note);
  }

  qoTestClock clock;
  qocSoundModeScope mode;
  qocPlayback playback;
  qocPlayback* before;
  qocSetupQueue queue;
  qocSetupQueue* queueBefore;
  RecordingHost host;
  qocRecordingKeyboard keyboard;
  ListBuilder builder;
};

// With setup and nothing to send or play, the steps run every phase once
// and return to idle: the setup mode is done when the channel setup ends,
// busy when the performance runs, playing with the end.
TEST_F(qocPlaybackTest, StepsRunEveryPhaseBackToIdle) {
  playback.setSetupMode(2);
  playback.playing = true;
  playback.busy = true;
  playback.setState(stateResetStart);
  std::vector<int> seen;
  for (int i = 0; i < 100 && playback.state() != stateIdle; ++i) {
    step();
    const int state = playback.state();
    if (seen.empty() || seen.back() != state) seen.push_back(state);
    const std::string status = playback.statusText().text();
    const char* expectedStatus = state == stateReset     ? "ｼｽﾃﾑﾘｾｯﾄ を実行しています"
                                 : state == stateChSetup ? "CH ｾｯﾄｱｯﾌﾟを実行しています"
                                 : state >= stateLocate  ? ""
                                                         : status.c_str();
    EXPECT_EQ(status, expectedStatus) << state;
    if (state == stateLocateStart) {
      EXPECT_EQ(playback.setupMode, 0);
    }
    // Busy until the performance runs; playing until the end phase.
    EXPECT_EQ(playback.busy.load(), state >= stateReset && state <= stateRunStart) << state;
    EXPECT_EQ(playback.isPlaying(), state != stateIdle && state != stateEnding) << state;
  }
  EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 1}));
  EXPECT_EQ(playback.task(), nullptr);
  EXPECT_EQ(host.count("commands"), 1);
  EXPECT_GE(host.count("refresh"), 4);
}

// Idle, claimed and preparing belong to the play request: the step leaves
// them as they are.
TEST_F(qocPlaybackTest, StepLeavesTheRequestsStates) {
  for (int state : {stateIdle, stateClaimed, statePreparing}) {
    playback.setState(state);
    step();
    step();
    EXPECT_EQ(playback.state(), state);
    EXPECT_EQ(playback.task(), nullptr);
  }
}

// A task that counts its lives and answers as told.
class CountingTask : public qocPlayTask {
public:
  CountingTask(int* alive, bool busy) : alive(alive), busy(busy) { ++*alive; }
  ~CountingTask() override { --*alive; }
  bool begin() override {
    began = true;
    return true;
  }
  bool step() override { return busy; }
  int* alive;
  bool busy;
  bool began = false;
};

// finishTask deletes the task and moves on from the polling states only;
// setTask deletes the task before and begins the new one.
TEST_F(qocPlaybackTest, TasksAreReplacedAndFinished) {
  int alive = 0;
  CountingTask* first = new CountingTask(&alive, true);
  playback.lock.enter();
  EXPECT_TRUE(playback.setTask(first));
  EXPECT_TRUE(first->began);
  EXPECT_TRUE(playback.setTask(new CountingTask(&alive, true)));
  EXPECT_EQ(alive, 1);
  const int after[14] = {0, 1, 2, 3, 4, 6, 6, 8, 8, 10, 10, 12, 12, 1};
  for (int state = 1; state <= 13; ++state) {
    playback.setSetupMode(2);
    playback.setState(state);
    playback.setTask(new CountingTask(&alive, true));
    EXPECT_FALSE(playback.finishTask());
    EXPECT_EQ(alive, 0) << state;
    EXPECT_EQ(playback.task(), nullptr);
    EXPECT_EQ(playback.state(), after[state]) << state;
    EXPECT_EQ(playback.setupMode, state == stateChSetup ? 0 : 2) << state;
  }
  playback.lock.leave();

  // A busy task keeps its state; one that is done moves on in the step.
  playback.lock.enter();
  playback.setState(stateRunning);
  CountingTask* running = new CountingTask(&alive, true);
  playback.setTask(running);
  playback.lock.leave();
  step();
  EXPECT_EQ(playback.state(), stateRunning);
  running->busy = false;
  step();
  EXPECT_EQ(playback.state(), stateEndStart);
  EXPECT_EQ(alive, 0);
  // A polling state without a task has nothing to wait for.
  playback.setState(stateLocate);
  step();
  EXPECT_EQ(playback.state(), stateRunStart);
}

// The pre-roll: locating is done on the first poll after more than the
// settings' milliseconds, counted as an unsigned difference (so across the
// clock's wrap too); only in sound mode 1 does it release the MIDI target.
TEST_F(qocPlaybackTest, PreRollWaitsMoreThanTheSettingsMilliseconds) {
  const struct {
    int preroll;
    uint32_t start;
    int soundMode;
    int polls;  // steps spent in state 9
  } rows[] = {
      {100, 10000, 1, 11}, {0, 10000, 1, 1},    {95, 10000, 1, 10},     {100, 0xFFFFFFC0u, 1, 11},
      {-5, 10000, 1, 1},   {100, 10000, 2, 11}, {30, 0xFFFFFFFBu, 2, 4},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.preroll);
    SCOPED_TRACE(row.start);
    qoTestClock::set(row.start);
    qoaSettings::instance()->playStartWait = row.preroll;
    qoaSettings::instance()->clockMode = row.soundMode;
    playback.startUnit = 1;
    playback.setState(stateLocateStart);
    step();
    ASSERT_EQ(playback.state(), stateLocate);
    EXPECT_TRUE(playback.midiTarget.hold);
    int polls = 0;
    while (playback.state() == stateLocate && polls < 50) {
      step();
      ++polls;
    }
    EXPECT_EQ(polls, row.polls);
    EXPECT_EQ(playback.state(), stateRunStart);
    EXPECT_EQ(playback.midiTarget.hold.load(), row.soundMode != 1);
    EXPECT_TRUE(playback.audioTarget.hold);
    step();
    EXPECT_FALSE(playback.audioTarget.hold);
    playback.lock.enter();
    playback.reset();
    playback.setTask(nullptr);
    playback.setState(stateIdle);
    playback.lock.leave();
  }
}

// A pre-roll of 0 ms still waits for the clock to move: an elapsed time
// equal to the pre-roll waits.
TEST_F(qocPlaybackTest, PreRollOfNothingWaitsForOneMillisecond) {
  qoaSettings::instance()->playStartWait = 0;
  qocPlayTaskLocate locate(&playback, 1);
  locate.begin();
  EXPECT_TRUE(locate.step());
  EXPECT_TRUE(playback.midiTarget.hold);
  qoTestClock::advance(1);
  EXPECT_FALSE(locate.step());
  EXPECT_FALSE(playback.midiTarget.hold);
}

// The run step by sound mode: mode 1 waits while the MIDI target is held
// and ends with it, mode 2 ends with the audio target, any other mode runs
// until stopped. Every step that runs advances the MIDI target by one step
// of sample time and adds 10 ms.
TEST_F(qocPlaybackTest, RunStepEndsWithThePlayingTarget) {
  const struct {
    int mode;
    bool midiHold, midiEnded, audioEnded;
    bool busy;  // the run step's answer
    bool advanced;
  } rows[] = {
      {1, true, false, false, true, false},  {1, false, true, false, false, false},
      {1, false, false, true, true, true},   {2, false, false, true, false, false},
      {2, true, true, false, true, true},    {3, false, true, true, true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.mode);
    qoaSettings::instance()->clockMode = row.mode;
    playback.elapsedMs = 0.0;
    qocPlayTaskRun run(&playback);
    run.begin();
    EXPECT_FALSE(playback.audioTarget.hold);
    playback.midiTarget.stepFrames = 441.0;
    playback.midiTarget.position = 1000.0;
    playback.midiTarget.hold = row.midiHold;
    playback.midiTarget.ended = row.midiEnded;
    playback.audioTarget.ended = row.audioEnded;
    EXPECT_EQ(run.step(), row.busy);
    EXPECT_DOUBLE_EQ(playback.midiTarget.position.load(), row.advanced ? 1441.0 : 1000.0);
    EXPECT_DOUBLE_EQ(playback.elapsedMs, row.advanced ? 10.0 : 0.0);
  }
}

// stop: the elapsed time back to 0, both targets reset (held, ended, at 0)
// with their lists kept, the status text empty, the application told.
TEST_F(qocPlaybackTest, StopResetsTheTargetsAndTellsTheApplication) {
  Part a(nullptr);
  builder.performers.append(a.makePerformer());
  playback.midiTarget.performers = builder.performers;
  playback.elapsedMs = 1230.0;
  playback.status = "x";
  for (qocPlayOut* target : std::initializer_list<qocPlayOut*>{&playback.midiTarget, &playback.audioTarget}) {
    target->hold = false;
    target->ended = false;
    target->position = 500.0;
    target->volume = 0.25;
  }
  EXPECT_TRUE(playback.stop());
  EXPECT_DOUBLE_EQ(playback.elapsedMs, 0.0);
  EXPECT_EQ(playback.statusText(), "");
  for (qocPlayOut* target : std::initializer_list<qocPlayOut*>{&playback.midiTarget, &playback.audioTarget}) {
    EXPECT_TRUE(target->hold);
    EXPECT_TRUE(target->ended);
    EXPECT_DOUBLE_EQ(target->position.load(), 0.0);
    EXPECT_DOUBLE_EQ(target->volume, 1.0);
  }
  EXPECT_EQ(playback.midiTarget.performers.count(), 1);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"stopped", "refresh"}));
}

// reset ends whatever sounds: loop clocks cleared and every channel
// released through the builder, the keyboard display cleared, both master
// faders back to full and sent (the MIDI target's to its modules), held
// controls reset, then stop.
TEST_F(qocPlaybackTest, ResetSilencesAndRestoresTheFaders) {
  qocFakeSetupRack rack;
  midiModule* module = rack.addModule("SC-88", {"Fake MIDI 1"});
  qocCallLog log;
  Part a(&log);
  a.sound.slot = rack.rack->moduleSlotAt(0);
  a.sound.params[18] = 64;  // hold pedal down
  qocPartPerformer* performer = a.makePerformer();
  qocLoopClock loop;
  performer->activeLoopClock = &loop;
  builder.performers.append(performer);
  playback.midiTarget.performers = builder.performers;
  playback.midiTarget.collectModules();
  ASSERT_EQ(playback.midiTarget.modules.count(), 1);
  module->setFade(0.5);
  playback.midiTarget.volume = 0.5;
  playback.audioTarget.volume = 0.5;
  playback.midiTarget.hold = false;
  EXPECT_TRUE(playback.reset());
  EXPECT_EQ(builder.calls, (std::vector<std::string>{"loops", "silence"}));
  EXPECT_EQ(performer->activeLoopClock, nullptr);
  EXPECT_EQ(keyboard.keys, (std::vector<std::string>{"all up"}));
  EXPECT_DOUBLE_EQ(module->fade(), 1.0);
  EXPECT_DOUBLE_EQ(playback.midiTarget.volume, 1.0);
  EXPECT_DOUBLE_EQ(playback.audioTarget.volume, 1.0);
  EXPECT_TRUE(playback.midiTarget.hold);
  EXPECT_EQ(log.front(), "releaseAll");
  EXPECT_NE(std::find(log.begin(), log.end(), "setParamValue 18 0"), log.end());
  EXPECT_EQ(host.count("stopped"), 1);
}

// The preparation: playing, the rack's sample rate, every channel silenced
// and held controls released before the build, which makes only the
// performers for a setup-only request, then the sample times at that rate.
TEST_F(qocPlaybackTest, PreparationBuildsAtTheRacksRate) {
  qocFakeSetupRack rack;
  rack.rack->sampleRate = 48000;
  ASSERT_TRUE(qocScore::createGlobal());
  EXPECT_TRUE(playback.prepare(false));
  EXPECT_TRUE(playback.isPlaying());
  EXPECT_DOUBLE_EQ(playback.sampleRate, 48000.0);
  EXPECT_EQ(builder.calls, (std::vector<std::string>{"silence", "build", "times 48000"}));
  EXPECT_EQ(builder.score, qocScore::instance());
  builder.calls.clear();
  playback.prepare(true);
  EXPECT_EQ(builder.calls, (std::vector<std::string>{"silence", "build performers", "times 48000"}));
  EXPECT_EQ(keyboard.keys.size(), 2u);
  // A rack rate that is not positive falls back to 44100.
  rack.rack->sampleRate = 0;
  playback.prepare(false);
  EXPECT_DOUBLE_EQ(playback.sampleRate, 44100.0);
  qocScore::destroyGlobal();
}

// Locating hands both targets copies of the builder's lists, the rack's
// rate, the score's playback transposition and the MIDI target's step of
// sample time, and stands both at the event after the start bar's anchor.
TEST_F(qocPlaybackTest, LocateStandsBothTargetsAtTheStartBar) {
  qocFakeSetupRack rack;
  rack.rack->sampleRate = 48000;
  ASSERT_TRUE(qocScore::createGlobal());
  qocScore::instance()->playbackKeyShift = -3;
  Part a(nullptr);
  qocPartPerformer* performer = a.makePerformer();
  builder.performers.append(performer);
  for (int bar = 1; bar <= 3; ++bar) addBar(bar, (bar - 1) * 96000.0, performer);
  playback.sampleRate = 48000.0;
  qocPlayTaskLocate locate(&playback, 2);
  EXPECT_TRUE(locate.begin());
  EXPECT_EQ(keyboard.keys, (std::vector<std::string>{"all up"}));
  for (qocPlayOut* target : std::initializer_list<qocPlayOut*>{&playback.midiTarget, &playback.audioTarget}) {
    EXPECT_TRUE(target->hold);
    EXPECT_FALSE(target->ended);
    EXPECT_EQ(target->events.count(), 9);
    EXPECT_EQ(target->events.get(0), builder.timeline.get(0));
    EXPECT_EQ(target->performers.count(), 1);
    EXPECT_EQ(target->transpose, -3);
    EXPECT_DOUBLE_EQ(target->sampleRate, 48000.0);
    EXPECT_EQ(target->eventIndex, 5);
    EXPECT_DOUBLE_EQ(target->position.load(), 96000.0);
  }
  EXPECT_DOUBLE_EQ(playback.midiTarget.stepFrames, 480.0);
  EXPECT_DOUBLE_EQ(playback.midiTarget.clockRate, 100.0);
  EXPECT_EQ(locate.startTime, qoTestClock::now());
  // The builder's lists are the builder's: the targets hold copies.
  playback.midiTarget.clearLists();
  EXPECT_EQ(builder.timeline.count(), 9);

  // A start bar the timeline lacks leaves both targets ended.
  qocPlayTaskLocate missing(&playback, 9);
  missing.begin();
  EXPECT_TRUE(playback.midiTarget.ended);
  EXPECT_TRUE(playback.audioTarget.ended);
  qocScore::destroyGlobal();
}

// Nothing can sound: in mode 1 when no module of the performers has an
// open output port, in mode 2 when no audio block callback runs; other
// modes are not checked.
TEST_F(qocPlaybackTest, MissingOutputTextBySoundMode) {
  const char* noMidi = "使用可能なＭＩＤＩ音源が見つかりません。";
  const char* noDevice = "デバイスが選択されていません。";
  qocFakeSetupRack rack;
  rack.addModule("SC-88", {"", "Fake MIDI 1"});
  rack.addModule("SD-20", {""});
  Part a(nullptr);
  Part b(nullptr);
  qocPartPerformer* pa = a.makePerformer();
  builder.performers.append(pa);
  qocPartPerformer* pb = b.makePerformer();
  builder.performers.append(pb);
  const struct {
    int mode;
    int slotA, slotB;  // the performers' modules: rack slot index, -1 none
    bool audioRunning;
    const char* text;
  } rows[] = {
      {1, -1, -1, true, noMidi}, {1, 1, 1, true, noMidi}, {1, 1, 0, false, ""}, {1, 0, -1, false, ""},
      {2, 0, 0, false, noDevice}, {2, -1, -1, true, ""}, {3, -1, -1, false, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(&row - rows);
    qoaSettings::instance()->clockMode = row.mode;
    a.sound.slot = row.slotA < 0 ? nullptr : rack.rack->moduleSlotAt(row.slotA);
    b.sound.slot = row.slotB < 0 ? nullptr : rack.rack->moduleSlotAt(row.slotB);
    rack.rack->audioOutRunning = row.audioRunning;
    EXPECT_EQ(playback.missingOutputText(), row.text);
  }
  // Without performers in mode 1 nothing sounds either.
  qoaSettings::instance()->clockMode = 1;
  builder.resetAll();
  EXPECT_EQ(playback.missingOutputText(), noMidi);
}

// Plays pressed one after another with no audio output: no block takes
// the level each locate posts for the audio target, yet the queue never
// fills. What an earlier play left is dropped, and the level of the last
// play is the one a block applies once output runs.
TEST_F(qocPlaybackTest, PlaysWithoutAnAudioOutputLeaveOnlyTheLastLevelWaiting) {
  qocFakeSetupRack rack;
  suWs& engine = rack.rack->workstation;
  ASSERT_TRUE(playback.setEngine(&engine));
  ASSERT_FALSE(rack.rack->audioOutRunning.load());
  Part a(nullptr);
  qocPartPerformer* performer = a.makePerformer();
  builder.performers.append(performer);
  qocPerfEventControl* fader = new qocPerfEventControl(5, 127);
  builder.timeline.append(fader);
  for (int bar = 1; bar <= 2; ++bar) addBar(bar, bar * 4800.0, performer);
  const int plays = 1100;  // more than the event queue holds
  for (int play = 1; play <= plays; ++play) {
    if (play == plays) fader->value = 64;
    qocTestPlayRequest(playback, 2);
    for (int i = 0; i < 100 && playback.state() < stateRunStart; ++i) step();
    ASSERT_GE(playback.state(), stateRunStart) << play;
    ASSERT_LE(engine.events.count(), 1) << play;
  }
  EXPECT_DOUBLE_EQ(engine.levelInForce(), 64 / 127.0);
  ASSERT_TRUE(engine.setOutputFormat(48000.0, 16, 512));
  EXPECT_TRUE(engine.render(nullptr, 512, 7, 9600));
  EXPECT_DOUBLE_EQ(engine.paramValue(1), 64 / 127.0);
  EXPECT_EQ(engine.events.count(), 0);
  playback.reset();
}

TEST_F(qocPlaybackTest, TheEngineGoesToBothTargets) {
  suWs engine;
  EXPECT_TRUE(playback.setEngine(&engine));
  EXPECT_EQ(playback.midiTarget.engine, &engine);
  EXPECT_EQ(playback.audioTarget.engine, &engine);
}

TEST(qocPlaybackGlobal, ProgramWideInstance) {
  qocPlayback* before = qocPlayback::instance();
  ASSERT_TRUE(qocPlayback::createGlobal());
  qocPlayback* made = qocPlayback::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->state(), stateIdle);
  qocPlayback mine;
  EXPECT_EQ(qocPlayback::setInstance(&mine), made);
  // Destroying the made one leaves a controller set by someone else.
  qocPlayback::destroyGlobal();
  EXPECT_EQ(qocPlayback::instance(), &mine);
  qocPlayback::setInstance(before);
}

// ---- Deleting what plays while it plays

// The fake device behind a table that records every short message under a
// lock of its own (the timer and the interface thread both send) and can
// keep one note on of a chosen MIDI channel inside the device: the call
// stays there until the test has made its deletion, or 20 ms when the
// deletion waits for the call to end.
class TrapDevice {
public:
  TrapDevice() : m_fake(midiOutCalls()), m_table(m_fake) {
    s_self = this;
    m_table.shortMsg = &shortMsg;
    m_before = midiOutApiInstall(&m_table);
  }
  ~TrapDevice() {
    midiOutApiInstall(m_before);
    s_self = nullptr;
  }
  TrapDevice(const TrapDevice&) = delete;
  TrapDevice& operator=(const TrapDevice&) = delete;

  // The next note on of the channel stays in the device; answers whether
  // one came before the performance ended.
  bool waitForNoteOn(int channel, const std::atomic<bool>& ended) {
    trapped = false;
    released = false;
    trapChannel = channel;
    while (!trapped && !ended) std::this_thread::yield();
    trapChannel = -1;
    return trapped;
  }
  // Every note on (a velocity above 0) answered by a note off of the same
  // channel and key, counted per channel and key.
  std::map<int, int> unanswered() {
    std::lock_guard<std::mutex> guard(m_mutex);
    std::map<int, int> open;
    for (DWORD m : messages) {
      const int status = (int)(m & 0xF0), key = (int)((m >> 8) & 0x7F), velocity = (int)((m >> 16) & 0x7F);
      const int at = (int)(m & 0x0F) * 128 + key;
      if (status == 0x90 && velocity > 0) ++open[at];
      if (status == 0x80 || (status == 0x90 && velocity == 0)) --open[at];
    }
    std::map<int, int> out;
    for (const auto& entry : open)
      if (entry.second != 0) out.insert(entry);
    return out;
  }
  int noteOns() {
    std::lock_guard<std::mutex> guard(m_mutex);
    int n = 0;
    for (DWORD m : messages) n += (m & 0xF0) == 0x90 && ((m >> 16) & 0x7F) > 0 ? 1 : 0;
    return n;
  }

  std::atomic<int> trapChannel{-1};
  std::atomic<bool> trapped{false};
  std::atomic<bool> released{false};
  std::vector<DWORD> messages;

private:
  static MMRESULT shortMsg(HMIDIOUT handle, DWORD message) {
    TrapDevice* self = s_self;
    MMRESULT result;
    {
      std::lock_guard<std::mutex> guard(self->m_mutex);
      result = self->m_fake.shortMsg(handle, message);
      if (result == MMSYSERR_NOERROR) self->messages.push_back(message);
    }
    const bool noteOn = (message & 0xF0) == 0x90 && ((message >> 16) & 0x7F) > 0;
    if (noteOn && (int)(message & 0x0F) == self->trapChannel) {
      self->trapChannel = -1;
      self->trapped = true;
      const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
      while (!self->released && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    }
    return result;
  }
  static inline TrapDevice* s_self = nullptr;
  midiOutApi m_fake;
  midiOutApi m_table;
  const midiOutApi* m_before = nullptr;
  std::mutex m_mutex;
};

// What a row deletes while the performance plays.
enum class Deleted { part, setting, drum };
struct DeleteRow {
  const char* what;
  Deleted deleted;
};

void PrintTo(const DeleteRow& row, std::ostream* out) {
  *out << row.what;
}

// The real controller and timeline builder over a score of the conductor
// and ten parts, each on its own MIDI channel of the rack's module "SC-88",
// with a hundred quarter notes each: a thousand notes. Normal parts, or
// for the drum row drum parts whose notes play their one drum. A second
// thread steps the controller as the application timer does.
class DeleteWhilePlaying : public qocScoreTest, public ::testing::WithParamInterface<DeleteRow> {
protected:
  void SetUp() override {
    ASSERT_TRUE(openScore());
    playbackBefore = qocPlayback::setInstance(&playback);
    builderBefore = qocPerfBuilder::setInstance(&builder);
    qoaSettings::instance()->playStartWait = 20;
    rig.addModule("SC-88", {"Fake MIDI 1"});
    device.reset(new TrapDevice());
    const bool drums = GetParam().deleted == Deleted::drum;
    score->parts.append(new qocPartConductor());
    for (int p = 0; p < kParts; ++p) {
      qocPart* part = drums ? static_cast<qocPart*>(new qocPartDrum()) : new qocPartNormal();
      part->soundRef()->setKind(1);
      part->soundRef()->setActiveSetting(midiSound(p));
      if (drums) {
        qocPartDrum* drumPart = static_cast<qocPartDrum*>(part);
        drumPart->drums.deleteAll();
        qocDrumDef* def = new qocDrumDef();
        def->name = "Kick";
        def->row = 3;
        def->head = 2;
        def->sound.setKind(1);
        qocPartSoundMidi* kick = midiSound(p);
        kick->setFixedKey(36);
        def->sound.setActiveSetting(kick);
        drumPart->drums.append(def);
      }
      score->parts.append(part);
      part->partIndex = score->parts.count() - 1;
    }
    setBars(25);
    for (int p = 1; p <= kParts; ++p) {
      qocPart* part = score->parts.get(p);
      if (!drums) {
        quarters(part, p);
        continue;
      }
      for (int j = 0; j < score->bars.count(); ++j)
        for (int q = 0; q < 4; ++q) put(part, j, q * 10, "note\tlen=4\thead=normal\tiy=3");
    }
    layoutRhythm();
  }
  void TearDown() override {
    if (stepper.joinable()) stepper.join();
    builder.resetAll();
    qocPerfBuilder::setInstance(builderBefore);
    qocPlayback::setInstance(playbackBefore);
    device.reset();
    ::deleteOwnedItems(score->parts);
    closeScore();
    for (qocPartSoundMidi* s : sounds) delete s;
  }
  qocPartSoundMidi* midiSound(int channel) {
    qocPartSoundMidi* sound = new qocPartSoundMidi();
    sound->moduleRef.name = qoStr("SC-88");
    sound->moduleRef.port = 0;
    sound->moduleRef.channel = channel;
    sound->enabled = 1;
    EXPECT_TRUE(sound->activate());
    sounds.push_back(sound);
    return sound;
  }
  // Prepares as the play request does and lets the timer thread run the
  // performance from bar 1 to its end.
  void play() {
    qocTestPlayRequest(playback, 1);
    stepper = std::thread([this] {
      // Far more steps than the fifty seconds of music take.
      for (int i = 0; i < 20000 && playback.state() != stateIdle; ++i) {
        playback.step();
        // Between steps, as between timer ticks, the deletion a trapped
        // note started is made before the music moves on: every part
        // still has notes to come when its turn comes.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (device->trapped && !device->released && std::chrono::steady_clock::now() < until) SwitchToThread();
        SwitchToThread();
      }
      ended = true;
    });
  }
  // Deletes what the row names of the part on the MIDI channel, as the
  // editor and the panels do: the builder is told first.
  void deleteFrom(int channel) {
    switch (GetParam().deleted) {
      case Deleted::part:
        // The part left next is always the first after the conductor.
        builder.forgetPart(score->parts.get(1));
        score->removePart(1);
        break;
      case Deleted::setting: {
        qocPart* part = score->parts.get(channel + 1);
        qocPartSound* sound = part->soundRef()->activeSetting();
        builder.forgetInstrumentSetting(sound);
        part->soundRef()->setActiveSetting(nullptr);
        sounds.erase(std::find(sounds.begin(), sounds.end(), sound));
        delete sound;
        break;
      }
      case Deleted::drum: {
        qocDrumList& drums = static_cast<qocPartDrum*>(score->parts.get(channel + 1))->drums;
        builder.forgetDrum(drums.at(0));
        drums.remove(0);
        break;
      }
    }
  }
  int timelineNotes() {
    int n = 0;
    for (int i = 0; i < builder.timeline.count(); ++i) n += builder.timeline.get(i)->kind == kindNoteOn ? 1 : 0;
    return n;
  }

  static constexpr int kParts = 10;
  qoTestClock clock;
  qocSoundModeScope mode{1};
  qocFakeSetupRack rig;
  std::unique_ptr<TrapDevice> device;
  qocPlayback playback;
  qocPerfBuilder builder;
  qocPlayback* playbackBefore = nullptr;
  qocPerfBuilder* builderBefore = nullptr;
  std::vector<qocPartSoundMidi*> sounds;
  std::thread stepper;
  std::atomic<bool> ended{false};
};

// Each deletion lands while the timer thread is inside a note on of the
// very part (setting, drum) deleted, on its way to counting the key as
// held: the forget operation must wait for the step, or its release misses
// that note and the device keeps it sounding, and the deleted objects are
// used after their deletion (freed memory is poisoned here). Nine of the
// ten parts lose theirs, one after the other.
TEST_P(DeleteWhilePlaying, EveryNoteOnGetsItsNoteOff) {
  clock.tickEachRead(1);
  const qocFreedPoison poison;
  play();
  ASSERT_EQ(timelineNotes(), 1000);
  int deleted = 0;
  for (int p = 0; p < kParts - 1; ++p) {
    if (!device->waitForNoteOn(p, ended)) break;
    deleteFrom(p);
    device->released = true;
    ++deleted;
  }
  stepper.join();
  EXPECT_EQ(playback.state(), stateIdle);
  EXPECT_EQ(deleted, kParts - 1);
  EXPECT_GT(device->noteOns(), 100);
  const std::map<int, int> left = device->unanswered();
  EXPECT_TRUE(left.empty()) << left.size() << " keys left sounding, the first on channel "
                            << (left.empty() ? -1 : left.begin()->first / 128);
}

INSTANTIATE_TEST_SUITE_P(Deleted, DeleteWhilePlaying,
                         ::testing::Values(DeleteRow{"Parts", Deleted::part},
                                           DeleteRow{"InstrumentSettings", Deleted::setting},
                                           DeleteRow{"Drums", Deleted::drum}),
                         [](const ::testing::TestParamInfo<DeleteRow>& info) { return std::string(info.param.what); });

}  // namespace playbacktest
