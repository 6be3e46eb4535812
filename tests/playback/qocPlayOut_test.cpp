#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "qocFreedPoison.h"
#include "qocLoopClock.h"
#include "qocPartChannel.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPartSoundMidi.h"
#include "qocPartConductor.h"
#include "qocPartSoundRef.h"
#include "qocPerfBuilder.h"
#include "qocPlayOutAudio.h"
#include "qocPlayOutMidi.h"
#include "qocPlayTestRig.h"
#include "qocPlayback.h"
#include "qocScoreTest.h"
#include "qocTestPlayRequest.h"
#include "suCmd.h"
#include "suWs.h"

namespace {

// One part: a normal part, its setting (recording, of the given kind),
// its performer with the main channel bound as its only channel.
struct Player {
  Player(int settingKind, qocCallLog* log) : sound(settingKind, log) {
    part.soundRef()->setKind(settingKind);
    part.soundRef()->setActiveSetting(&sound);
    performer.kind = 2;
    performer.mainChannel.bindToPart(qoStr("part"), &performer, &part);
    performer.channels.append(&performer.mainChannel);
    performer.moduleChannels.append(&performer.mainChannel);
  }
  qocPartChannel* channel() { return &performer.mainChannel; }
  qocPartNormal part;
  qocRecordingSound sound;
  qocPartPerformer performer;
};

qocPerfEventNoteOn* noteOn(qocTestTimeline& timeline, Player& player, double time, int key, int velocity) {
  qocPerfEventNoteOn* event = timeline.add<qocPerfEventNoteOn>(0, time);
  event->key = (signed char)key;
  event->velocity = (signed char)velocity;
  event->voiceNumber = 3;
  event->performer = &player.performer;
  event->channel = player.channel();
  return event;
}

qocPerfEventNoteOff* noteOff(qocTestTimeline& timeline, Player& player, double time, int key, int velocity) {
  qocPerfEventNoteOff* event = timeline.add<qocPerfEventNoteOff>(0, time);
  event->key = (signed char)key;
  event->velocity = (signed char)velocity;
  event->voiceNumber = 3;
  event->performer = &player.performer;
  event->channel = player.channel();
  return event;
}

qocPerfEventControl* control(qocTestTimeline& timeline, Player* player, double time, int number, int value) {
  qocPerfEventControl* event = timeline.add<qocPerfEventControl>(0, time);
  event->number = number;
  event->value = value;
  event->performer = player ? &player->performer : nullptr;
  return event;
}

// Loads the timeline and the performers and starts at the first event.
void load(qocPlayOut& target, qocTestTimeline& timeline, std::initializer_list<Player*> players) {
  target.events.assign(timeline.list);
  for (Player* p : players) target.performers.append(&p->performer);
  target.collectModules();
  target.setPosition(0);
}

TEST(qocPlayOutTest, ValuesAfterReset) {
  qocPlayOutMidi midi;
  qocPlayOutAudio audio;
  for (qocPlayOut* target : std::initializer_list<qocPlayOut*>{&midi, &audio}) {
    target->bpm = 60.0;
    target->volume = 0.2;
    target->position = 999.0;
    target->ended = false;
    target->hold = false;
    target->transpose = 5;
    EXPECT_TRUE(target->reset());
    EXPECT_TRUE(target->hold);
    EXPECT_TRUE(target->ended);
    EXPECT_EQ(target->position, 0.0);
    EXPECT_EQ(target->previousPosition, 0.0);
    EXPECT_EQ(target->eventIndex, 0);
    EXPECT_EQ(target->transpose, 0);
    EXPECT_EQ(target->sampleRate, 44100.0);
    EXPECT_EQ(target->volume, 1.0);
    EXPECT_EQ(target->tempo, 120.0);
    EXPECT_EQ(target->bpm, 120.0);
    EXPECT_EQ(target->fermata, 1.0);
    EXPECT_EQ(target->tempoCorrection, 1.0);
    EXPECT_EQ(target->dispUnitNo, 1);
    EXPECT_EQ(target->sigNumerator, 4);
    EXPECT_EQ(target->sigDenominator, 4);
    EXPECT_EQ(target->beat, 0);
    EXPECT_EQ(target->beatCount, 0);
    EXPECT_EQ(target->locateVolume, 1.0);
  }
  EXPECT_EQ(midi.kind, 1);
  EXPECT_EQ(audio.kind, 2);
  midi.stepFrames = 441.0;
  midi.clockRate = 50.0;
  audio.blockCount = 7;
  midi.reset();
  audio.reset();
  EXPECT_EQ(midi.stepFrames, 0.0);
  EXPECT_EQ(midi.clockRate, 100.0);
  EXPECT_EQ(audio.blockCount, 0);
}

// An event whose time equals the position is not due yet; the next
// advance dispatches it.
TEST(qocPlayOutTest, EventAtThePositionWaitsForTheNextAdvance) {
  qocSoundModeScope mode(1);
  qocCallLog log;
  Player player(1, &log);
  qocTestTimeline timeline;
  noteOn(timeline, player, 0.0, 60, 100);
  noteOn(timeline, player, 441.0, 62, 100);
  qocPlayOutMidi midi;
  load(midi, timeline, {&player});
  midi.stepFrames = 441.0;
  EXPECT_TRUE(midi.advance());
  EXPECT_EQ(log, (qocCallLog{"noteOn 60 100"}));
  EXPECT_EQ(midi.eventIndex, 1);
  EXPECT_TRUE(midi.advance());
  EXPECT_EQ(log, (qocCallLog{"noteOn 60 100", "noteOn 62 100"}));
}

// The sound mode decides which target plays the notes; the channels
// complete the division by their setting's kind.
TEST(qocPlayOutTest, SoundModeAndSettingKindDecideWhoSounds) {
  struct Case {
    int mode;
    int settingKind;
    const char* midiLog;   // what the setting hears through the MIDI target
    const char* audioLog;  // ... and through the audio target
  };
  const Case cases[] = {
      {1, 1, "noteOn 60 100|noteOff 60 0", ""},
      {1, 2, "", ""},  // the MIDI target passes it on, the channel refuses
      {2, 1, "", ""},
      {2, 2, "", "postNoteOn 100 3 60 100 0|postNoteOff 200 3 60 0"},
      {3, 1, "noteOn 60 100|noteOff 60 0", ""},
      {3, 2, "", "postNoteOn 100 3 60 100 0|postNoteOff 200 3 60 0"},
  };
  for (const Case& c : cases) {
    qocSoundModeScope mode(c.mode);
    for (int targetKind : {1, 2}) {
      qocRecordingKeyboard keyboard;
      qocCallLog log;
      Player player(c.settingKind, &log);
      qocTestTimeline timeline;
      noteOn(timeline, player, 100.0, 60, 100);
      noteOff(timeline, player, 200.0, 60, 0);
      qocPlayOutMidi midi;
      qocPlayOutAudio audio;
      qocPlayOut& target = targetKind == 1 ? (qocPlayOut&)midi : (qocPlayOut&)audio;
      load(target, timeline, {&player});
      target.position = 1000.0;
      target.dispatchDue();
      std::string heard;
      for (const std::string& line : log) heard += (heard.empty() ? "" : "|") + line;
      std::string expected = targetKind == 1 ? c.midiLog : c.audioLog;
      EXPECT_EQ(heard, expected) << "mode " << c.mode << " setting " << c.settingKind << " target " << targetKind;
      // The keyboard display follows only the notes that sounded.
      EXPECT_EQ(keyboard.keys.size(), expected.empty() ? 0u : 2u);
    }
  }
}

TEST(qocPlayOutTest, KeyAndVelocityAdjustments) {
  qocSoundModeScope mode(1);
  qocRecordingKeyboard keyboard;
  qocCallLog log;
  Player player(1, &log);
  player.sound.setCommon(3, 12);   // the channel's transposition
  player.sound.setCommon(6, -10);  // velocity offset
  player.sound.setCommon(7, 20);   // release velocity offset
  player.channel()->velocityAdjust = 5;
  player.channel()->crescendoAdjust = 7;
  qocTestTimeline timeline;
  noteOn(timeline, player, 0.0, 60, 100);
  noteOff(timeline, player, 1.0, 60, 40);
  qocPlayOutMidi midi;
  load(midi, timeline, {&player});
  midi.transpose = -2;
  midi.position = 10.0;
  midi.dispatchDue();
  EXPECT_EQ(log, (qocCallLog{"noteOn 70 102", "noteOff 70 60"}));
  EXPECT_EQ(keyboard.keys, (qocCallLog{"down 70", "up 70"}));
  // A fixed key is not transposed.
  log.clear();
  player.sound.setFixedKey(36);
  midi.setPosition(0);
  midi.position = 10.0;
  midi.dispatchDue();
  EXPECT_EQ(log, (qocCallLog{"noteOn 60 102", "noteOff 60 60"}));
}

// Locating applies silently everything before the start bar's anchor and
// answers the index after it; controls are stored, not sent.
TEST(qocPlayOutTest, LocateChasesToTheStartBar) {
  qocSoundModeScope mode(1);
  qocCallLog log;
  Player player(1, &log);
  qocTestTimeline timeline;
  for (int bar = 1; bar <= 4; ++bar) {
    double t = (bar - 1) * 88200.0;
    timeline.add<qocPerfEventUnit>(0, t)->dispUnitNo = bar;
    if (bar == 2) {
      timeline.add<qocPerfEventSig>(0, t)->numerator = 3;
      qocPerfEventBeat* beat = timeline.add<qocPerfEventBeat>(0, t);
      beat->beat = 0;
      beat->beatCount = 3;
      timeline.add<qocPerfEventTempo>(0, t)->bpm = 90.0;
      control(timeline, nullptr, t, 5, 64);
      control(timeline, &player, t, 17, 80);
      control(timeline, nullptr, t, 4, 50);
    }
    timeline.add<qocPerfEventUnitNote>(0, t)->dispUnitNo = bar;
    noteOn(timeline, player, t, 60, 100);
    noteOff(timeline, player, t + 1000.0, 60, 0);
  }
  timeline.add<qocPerfEventEnd>(0, 4 * 88200.0);

  qocPlayOutMidi midi;
  midi.events.assign(timeline.list);
  midi.performers.append(&player.performer);
  int start = midi.locate(3);
  ASSERT_LT(start, midi.events.count());
  EXPECT_EQ(midi.events.get(start - 1)->kind, kindUnitNote);
  EXPECT_EQ(midi.events.get(start)->kind, kindNoteOn);
  EXPECT_EQ(midi.dispUnitNo, 3);
  EXPECT_EQ(midi.sigNumerator, 3);
  EXPECT_EQ(midi.beatCount, 3);
  EXPECT_EQ(midi.bpm, 90.0);
  EXPECT_EQ(midi.fermata, 0.5);
  EXPECT_EQ(midi.tempo, 45.0);
  EXPECT_DOUBLE_EQ(midi.locateVolume, 64 / 127.0);
  EXPECT_EQ(midi.volume, 1.0);
  EXPECT_EQ(player.channel()->storedFlags[17], 1);
  EXPECT_EQ(player.channel()->storedControls[17], 80);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(midi.setPosition(start));
  EXPECT_FALSE(midi.ended);
  EXPECT_EQ(midi.position, 2 * 88200.0);
  // Sending the chased state sends the stored controls.
  EXPECT_TRUE(midi.allControllersReset());
  EXPECT_EQ(log, (qocCallLog{"setParamValue 8 80"}));

  // Bars 1 to 4 only: a start at bar 5 finds no anchor.
  qocPlayOutMidi late;
  late.events.assign(timeline.list);
  EXPECT_EQ(late.locate(5), late.events.count());
  EXPECT_FALSE(late.setPosition(late.events.count()));
  EXPECT_TRUE(late.ended);
  EXPECT_FALSE(late.setPosition(-1));
}

TEST(qocPlayOutTest, TempoChanges) {
  qocPlayOutMidi midi;
  qocPerfEventTempo tempo;
  tempo.bpm = 100.0;
  midi.onTempo(&tempo);
  qocPerfEventControl correction(3, 100);
  midi.onTempoCorrection(&correction);
  EXPECT_DOUBLE_EQ(midi.tempoCorrection, 2.0);
  EXPECT_DOUBLE_EQ(midi.tempo, 200.0);
  qocPerfEventControl fermata(4, 0);
  midi.onFermata(&fermata);
  EXPECT_EQ(midi.fermata, 0.0);
  EXPECT_EQ(midi.tempo, 0.0);
}

TEST(qocPlayOutTest, MasterFaderIsClamped) {
  const struct {
    int value;
    double volume;
  } cases[] = {{200, 1.0}, {-5, 0.0}, {127, 1.0}, {0, 0.0}, {64, 64 / 127.0}};
  for (const auto& c : cases) {
    qocPlayOutAudio audio;
    qocPerfEventControl fader(5, c.value);
    audio.onMasterFader(&fader);
    EXPECT_DOUBLE_EQ(audio.volume, c.volume) << c.value;
    audio.onLocateFader(&fader);
    EXPECT_DOUBLE_EQ(audio.locateVolume, c.volume) << c.value;
  }
}

// A master fader of 64 reaches the module as 64/127 of the rack's master
// level, applied once (not its square).
TEST(qocPlayOutTest, MasterFaderReachesTheModuleScaledOnce) {
  qocSoundModeScope mode(1);
  qocFakeModuleRack rack(0.5);
  qocCallLog log;
  Player first(1, &log);
  Player second(1, &log);
  first.sound.slot = rack.slot;
  second.sound.slot = rack.slot;
  qocTestTimeline timeline;
  control(timeline, nullptr, 10.0, 5, 64);
  qocPlayOutMidi midi;
  load(midi, timeline, {&first, &second});
  ASSERT_EQ(midi.modules.count(), 1);
  EXPECT_EQ(midi.findModule(rack.slot), 0);
  midi.position = 100.0;
  midi.dispatchDue();
  EXPECT_DOUBLE_EQ(rack.module->fade(), 64 / 127.0 * 0.5);
  // The chased level goes out the same way.
  midi.locateVolume = 1.0;
  midi.allControllersReset();
  EXPECT_DOUBLE_EQ(rack.module->fade(), 0.5);
}

// Loop events configure their own clocks and route their part's notes
// into them; a loop event without patterns ends the loop.
TEST(qocPlayOutTest, LoopEventsRouteNotes) {
  qocSoundModeScope mode(3);
  qocCallLog log;
  Player violin(1, &log);
  Player flute(2, &log);
  qocTestTimeline timeline;
  qocPerfEventLoop* violinLoop = timeline.add<qocPerfEventLoop>(0, 0.0);
  violinLoop->performer = &violin.performer;
  violinLoop->clock.addSequencer(&violin.sound, nullptr);
  qocPerfEventLoop* fluteLoop = timeline.add<qocPerfEventLoop>(0, 0.0);
  fluteLoop->performer = &flute.performer;
  fluteLoop->clock.addSequencer(&flute.sound, nullptr);
  noteOn(timeline, violin, 10.0, 60, 100);
  noteOn(timeline, flute, 10.0, 72, 90);
  qocPerfEventLoop* violinEnd = timeline.add<qocPerfEventLoop>(0, 20.0);
  violinEnd->performer = &violin.performer;
  noteOn(timeline, violin, 30.0, 62, 100);

  qocPlayOutAudio audio;
  load(audio, timeline, {&violin, &flute});
  audio.sampleRate = 48000.0;
  audio.bpm = 90.0;
  audio.recomputeTempo();
  audio.position = 15.0;
  audio.dispatchDue();
  EXPECT_EQ(violin.performer.activeLoopClock, &violinLoop->clock);
  EXPECT_EQ(flute.performer.activeLoopClock, &fluteLoop->clock);
  EXPECT_EQ(violinLoop->clock.rate, 48000.0);
  EXPECT_EQ(violinLoop->clock.tempo, 90.0);
  // The audio target schedules the note at its frame.
  qocLoopQueue& fluteQueue = fluteLoop->clock.at(0)->queue;
  ASSERT_EQ(fluteQueue.usedCount(), 1);
  EXPECT_EQ(fluteQueue.entries.get(0)->kind, qocLoopQueueEntry::kindStart);
  EXPECT_EQ(fluteQueue.entries.get(0)->time, 10.0);
  EXPECT_EQ(fluteQueue.entries.get(0)->record->note, 72);
  EXPECT_EQ(fluteQueue.entries.get(0)->record->velocity, 90);
  EXPECT_TRUE(log.empty());
  // While the audio target plays, the MIDI target leaves the loops alone:
  // one thread plays a clock.
  qocPlayOutMidi both;
  load(both, timeline, {&violin, &flute});
  both.position = 15.0;
  both.dispatchDue();
  EXPECT_EQ(violinLoop->clock.at(0)->added.count(), 0);
  EXPECT_TRUE(log.empty());
  // With MIDI alone the MIDI target routes the violin's note into the same
  // clock, now.
  qocSoundModeScope midiOnly(1);
  qocPlayOutMidi midi;
  load(midi, timeline, {&violin, &flute});
  midi.position = 15.0;
  midi.dispatchDue();
  qocLoopSequencer* violinRow = violinLoop->clock.at(0);
  ASSERT_EQ(violinRow->added.count(), 1);
  EXPECT_EQ(violinRow->added.at(0)->note, 60);
  // After the empty loop event the violin plays through its channel.
  midi.position = 40.0;
  midi.dispatchDue();
  EXPECT_EQ(violin.performer.activeLoopClock, nullptr);
  EXPECT_EQ(log, (qocCallLog{"noteOn 62 100"}));
}

// The audio target dispatches the events of each block before the block
// renders, every one with its own frame; the workstation applies those
// before the block's end.
TEST(qocPlayOutTest, AudioTargetDispatchesABlocksEventsWithTheirFrames) {
  qocSoundModeScope mode(2);
  qocCallLog log;
  Player player(2, &log);
  qocTestTimeline timeline;
  timeline.add<qocPerfEventUnit>(0, 0.0)->dispUnitNo = 1;
  noteOn(timeline, player, 100.0, 60, 100);
  control(timeline, nullptr, 600.7, 5, 0);
  noteOff(timeline, player, 1023.9, 60, 0);
  control(timeline, &player, 1023.9, 16, 40);
  noteOn(timeline, player, 1024.0, 64, 80);
  timeline.add<qocPerfEventEnd>(0, 1500.0);
  suWs engine;
  qocPlayOutAudio audio;
  audio.setEngine(&engine);
  load(audio, timeline, {&player});

  // Held (while locating) the callback renders from 0 and nothing moves.
  EXPECT_EQ(audio.advanceBlock(512), 0.0);
  EXPECT_EQ(audio.position, 0.0);
  EXPECT_EQ(audio.blockCount, 0);
  EXPECT_TRUE(log.empty());

  audio.hold = false;
  EXPECT_EQ(audio.advanceBlock(512), 0.0);
  EXPECT_EQ(log, (qocCallLog{"postNoteOn 100 3 60 100 0"}));
  EXPECT_EQ(audio.advanceBlock(512), 512.0);
  EXPECT_EQ(log, (qocCallLog{"postNoteOn 100 3 60 100 0", "postNoteOff 1023 3 60 0", "postParam 1023 7 40"}));
  // The master fader's level waits as a timed event of frame 600.
  ASSERT_EQ(engine.events.count(), 1);
  EXPECT_EQ(engine.levelInForce(), 0.0);
  EXPECT_EQ(engine.paramValue(1), 1.0);
  ASSERT_TRUE(engine.setOutputFormat(44100.0, 16, 512));
  engine.render(nullptr, 512, 7, 512);
  EXPECT_EQ(engine.events.count(), 0);
  EXPECT_EQ(engine.paramValue(1), 0.0);
  EXPECT_EQ(engine.outputLevel(), 0.0);
  EXPECT_FALSE(audio.ended);
  EXPECT_EQ(audio.advanceBlock(512), 1024.0);
  EXPECT_EQ(log.back(), "postNoteOn 1024 3 64 80 0");
  EXPECT_TRUE(audio.ended);
  EXPECT_EQ(audio.blockCount, 3);
  EXPECT_EQ(audio.position, 1536.0);
  EXPECT_EQ(audio.previousPosition, 1536.0);
}

// The audio target's share of locating: stored controls and the fader of
// the events before the start, sent at the start's frame.
TEST(qocPlayOutTest, AudioTargetReappliesControlsAtItsPosition) {
  qocSoundModeScope mode(2);
  qocCallLog log;
  Player player(2, &log);
  qocTestTimeline timeline;
  control(timeline, nullptr, 0.0, 5, 127);
  control(timeline, &player, 0.0, 24, 70);
  control(timeline, nullptr, 0.0, 5, 32);
  noteOn(timeline, player, 2000.0, 60, 100);
  suWs engine;
  qocPlayOutAudio audio;
  audio.setEngine(&engine);
  audio.events.assign(timeline.list);
  audio.performers.append(&player.performer);
  audio.clearStoredControls();
  audio.reapplyControls(3);
  EXPECT_DOUBLE_EQ(audio.locateVolume, 32 / 127.0);
  EXPECT_TRUE(audio.setPosition(3));
  EXPECT_TRUE(audio.allControllersReset());
  EXPECT_EQ(log, (qocCallLog{"postParam 2000 14 70"}));
  EXPECT_DOUBLE_EQ(engine.levelInForce(), 32 / 127.0);
  ASSERT_EQ(engine.events.count(), 1);
  std::unique_ptr<suCmd> event(engine.events.pop());
  ASSERT_EQ(event->code, 4);
  EXPECT_EQ(event->frame, 2000);
  EXPECT_EQ(static_cast<suCmdParam*>(event.get())->target, 1);
  EXPECT_DOUBLE_EQ(static_cast<suCmdParam*>(event.get())->doubleValue(), 32 / 127.0);
}

// The MIDI target on the fake device: every note arrives in order, never
// before its sample time and less than one step (10 ms) after it.
TEST(qocPlayOutTest, MidiTargetSendsOnTimeThroughTheModule) {
  qocSoundModeScope mode(1);
  qoTestClock clock(20000);
  qocFakeModuleRack rack;
  qocPartSoundMidi setting;
  setting.moduleRef.name = qoStr("SC-88");
  setting.moduleRef.port = 0;
  setting.moduleRef.channel = 2;
  ASSERT_TRUE(setting.activate());
  qocPartNormal part;
  part.soundRef()->setKind(1);
  part.soundRef()->setActiveSetting(&setting);
  qocPartPerformer performer;
  performer.kind = 2;
  performer.mainChannel.bindToPart(qoStr("part"), &performer, &part);
  performer.channels.append(&performer.mainChannel);
  performer.moduleChannels.append(&performer.mainChannel);
  ASSERT_EQ(performer.mainChannel.activeModule(), rack.slot);

  qocTestTimeline timeline;
  const double times[] = {0.0, 441.0, 5000.0, 22050.0, 22491.5, 44100.0};
  for (int i = 0; i < 6; ++i) {
    qocPerfEvent* event = (i % 2 == 0) ? (qocPerfEvent*)timeline.add<qocPerfEventNoteOn>(0, times[i])
                                       : (qocPerfEvent*)timeline.add<qocPerfEventNoteOff>(0, times[i]);
    if (i % 2 == 0) {
      qocPerfEventNoteOn* on = static_cast<qocPerfEventNoteOn*>(event);
      on->key = (signed char)(60 + i);
      on->performer = &performer;
      on->channel = &performer.mainChannel;
    } else {
      qocPerfEventNoteOff* off = static_cast<qocPerfEventNoteOff*>(event);
      off->key = (signed char)(60 + i - 1);
      off->performer = &performer;
      off->channel = &performer.mainChannel;
    }
  }
  timeline.add<qocPerfEventEnd>(0, 44200.0);
  qocPlayOutMidi midi;
  midi.events.assign(timeline.list);
  midi.performers.append(&performer);
  midi.collectModules();
  ASSERT_TRUE(midi.setPosition(0));
  midi.stepFrames = 441.0;
  const uint32_t start = qoTestClock::now();
  for (int step = 0; step < 200 && !midi.ended; ++step) {
    qoTestClock::advance(10);
    midi.advance();
  }
  EXPECT_TRUE(midi.ended);
  ASSERT_EQ(rack.device.messages.size(), 6u);
  const unsigned char statuses[] = {0x92, 0x82, 0x92, 0x82, 0x92, 0x82};
  for (int i = 0; i < 6; ++i) {
    const midiFakeMessage& m = rack.device.messages[(size_t)i];
    double due = times[i] / 44.1;  // ms from the start
    double at = (double)(m.time - start);
    EXPECT_EQ(m.bytes[0], statuses[i]) << i;
    EXPECT_EQ(m.bytes[1], 60 + (i / 2) * 2) << i;
    EXPECT_GE(at, due) << i;
    EXPECT_LT(at, due + 10.0 + 1e-9) << i;
    if (i > 0) {
      EXPECT_GE(m.time, rack.device.messages[(size_t)i - 1].time);
    }
  }
}

TEST(qocPlayOutTest, ListsAreCopiesAndClearedWithoutDeleting) {
  qocCallLog log;
  Player player(1, &log);
  qocTestTimeline timeline;
  noteOn(timeline, player, 0.0, 60, 100);
  qocPlayOutMidi midi;
  load(midi, timeline, {&player});
  EXPECT_EQ(midi.events.count(), 1);
  EXPECT_TRUE(midi.clearLists());
  EXPECT_EQ(midi.events.count(), 0);
  EXPECT_EQ(midi.performers.count(), 0);
  EXPECT_EQ(midi.modules.count(), 0);
  EXPECT_EQ(timeline.list.count(), 1);
}

// ---- The audio block walk against the interface thread

// A built-in source setting (kind 2) as the audio walk reaches it: every
// note counted, those that arrive while the test holds the target counted
// apart, and each note taking a while (as a voice's set-up does), so a
// block is walking most of the time.
class BlockSound : public qocRecordingSound {
public:
  explicit BlockSound(const std::atomic<bool>* heldFlag) : qocRecordingSound(2), held(heldFlag) {}
  bool postNoteOn(int, int, int, int, int) override { return reached(); }
  bool postNoteOff(int, int, int, int) override { return reached(); }
  // Locating resends controls on the stepping thread: not counted.
  bool postParam(int, int, int) override { return true; }
  bool releaseAll() override { return true; }
  std::atomic<int> notes{0};
  std::atomic<int> whileHeld{0};

private:
  bool reached() {
    ++notes;
    if (*held) ++whileHeld;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
    while (std::chrono::steady_clock::now() < until) {
    }
    return true;
  }
  const std::atomic<bool>* held;
};

// The real controller and timeline builder in sound mode 2, over a score
// of the conductor and eight parts on built-in source settings, ten bars
// of quarter notes each; an audio thread calls advanceBlock with blocks of
// half a second (a beat of every part per block) all the while.
class AudioWalkCycles : public qocScoreTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(openScore());
    playbackBefore = qocPlayback::setInstance(&playback);
    builderBefore = qocPerfBuilder::setInstance(&builder);
    qoaSettings::instance()->playStartWait = 0;
    score->parts.append(new qocPartConductor());
    for (int p = 0; p < 8; ++p) {
      sounds.emplace_back(new BlockSound(&held));
      qocPartNormal* part = new qocPartNormal();
      part->soundRef()->setKind(2);
      part->soundRef()->setActiveSetting(sounds.back().get());
      score->parts.append(part);
      part->partIndex = score->parts.count() - 1;
    }
    setBars(10);
    for (int p = 1; p < score->parts.count(); ++p) quarters(score->parts.get(p), p);
    layoutRhythm();
  }
  void TearDown() override {
    builder.resetAll();
    qocPerfBuilder::setInstance(builderBefore);
    qocPlayback::setInstance(playbackBefore);
    ::deleteOwnedItems(score->parts);
    closeScore();
  }
  int notes() const {
    int n = 0;
    for (const auto& sound : sounds) n += sound->notes;
    return n;
  }
  int notesWhileHeld() const {
    int n = 0;
    for (const auto& sound : sounds) n += sound->whileHeld;
    return n;
  }

  qoTestClock clock;
  qocSoundModeScope mode{2};
  qocPlayback playback;
  qocPerfBuilder builder;
  qocPlayback* playbackBefore = nullptr;
  qocPerfBuilder* builderBefore = nullptr;
  std::vector<std::unique_ptr<BlockSound>> sounds;
  // Set by the test once the controller has held the audio target.
  std::atomic<bool> held{true};
};

// Play, then stop (even cycles) or play again over the running performance
// (odd cycles), each play rebuilding the timeline, which deletes the events
// and performers of the last one (freed memory is poisoned). Once the
// controller has held the target, no block may walk on: not one note may
// reach a setting until the next run releases it.
TEST_F(AudioWalkCycles, NoBlockWalksOnceTheTargetIsHeld) {
  clock.tickEachRead(1);
  const qocFreedPoison poison;
  std::atomic<bool> done{false};
  std::thread audio([this, &done] {
    while (!done) {
      playback.audioTarget.advanceBlock(22050);
      SwitchToThread();
    }
  });
  int cyclesPlayed = 0;
  for (int cycle = 0; cycle < 40; ++cycle) {
    qocTestPlayRequest(playback, 1, [this] { held = true; });
    for (int i = 0; i < 1000 && playback.state() != stateRunStart; ++i) playback.step();
    ASSERT_EQ(playback.state(), stateRunStart);
    const int before = notes();
    held = false;
    playback.step();  // the run begins: the audio target is let go
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (notes() < before + 8 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    cyclesPlayed += notes() >= before + 8 ? 1 : 0;
    if (cycle % 2 == 0) {
      // The stop request; the end task resets and stops the controller.
      playback.lock.enter();
      playback.setState(stateEndStart);
      playback.lock.leave();
      playback.step();
      held = true;
      playback.step();
      EXPECT_EQ(playback.state(), stateIdle);
    }
  }
  playback.lock.enter();
  playback.reset();
  held = true;
  playback.setState(stateIdle);
  playback.lock.leave();
  builder.resetAll();
  done = true;
  audio.join();
  EXPECT_EQ(cyclesPlayed, 40);
  EXPECT_EQ(notesWhileHeld(), 0);
}

}  // namespace

// The audio target's lists are cleared by a hand-over inside blockLock: a
// block in progress ends first, the lists are then empty, and the target
// fills and walks again afterwards.
TEST(qocPlayOutTest, AudioListsClearAfterTheBlockInProgressAndFillAgain) {
  qocCallLog log;
  Player player(1, &log);
  qocTestTimeline timeline;
  noteOn(timeline, player, 0.0, 60, 100);
  qocPlayOutAudio audio;
  load(audio, timeline, {&player});
  ASSERT_EQ(audio.events.count(), 1);
  std::atomic<bool> inBlock{false}, endBlock{false}, cleared{false};
  std::thread block([&] {
    audio.blockLock.enter();
    inBlock = true;
    while (!endBlock) std::this_thread::yield();
    EXPECT_EQ(audio.events.count(), 1);  // untouched while the block walks
    audio.blockLock.leave();
  });
  while (!inBlock) std::this_thread::yield();
  std::thread clearing([&] {
    audio.clearLists();
    cleared = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(cleared);
  endBlock = true;
  block.join();
  clearing.join();
  EXPECT_EQ(audio.events.count(), 0);
  EXPECT_EQ(audio.performers.count(), 0);
  EXPECT_EQ(audio.modules.count(), 0);
  EXPECT_EQ(timeline.list.count(), 1);
  load(audio, timeline, {&player});
  EXPECT_EQ(audio.events.count(), 1);
}

// ---- Both outputs on: each target keeps its own crescendo

// The timer thread's MIDI target and the device thread's audio target walk
// the same channels, each at its own place (the device plays ahead or
// behind the timer by its buffers). A crescendo one target has reached
// must not reach the notes the other plays before that point.
TEST(qocPlayOutTest, EachTargetPlaysItsNotesWithTheCrescendoAtItsOwnPlace) {
  struct Case {
    int settingKind;  // 1 the MIDI target sounds it, 2 the audio target
    const char* early;
    const char* late;
  };
  const Case cases[] = {
      {1, "noteOn 60 80", "noteOn 62 120"},
      {2, "postNoteOn 100 3 60 80 0", "postNoteOn 600 3 62 120 0"},
  };
  for (const Case& c : cases) {
    qocSoundModeScope mode(3);
    qocCallLog log;
    Player player(c.settingKind, &log);
    qocTestTimeline timeline;
    noteOn(timeline, player, 100.0, 60, 80);
    control(timeline, &player, 500.0, 10, 40);
    noteOn(timeline, player, 600.0, 62, 80);
    suWs engine;
    qocPlayOutMidi midi;
    qocPlayOutAudio audio;
    audio.setEngine(&engine);
    load(midi, timeline, {&player});
    load(audio, timeline, {&player});
    // The target that does not sound the note is past the crescendo first.
    qocPlayOut& sounding = c.settingKind == 1 ? (qocPlayOut&)midi : (qocPlayOut&)audio;
    qocPlayOut& other = c.settingKind == 1 ? (qocPlayOut&)audio : (qocPlayOut&)midi;
    other.position = 1000.0;
    other.dispatchDue();
    sounding.position = 200.0;
    sounding.dispatchDue();
    ASSERT_EQ(log.size(), 1u) << c.settingKind;
    EXPECT_EQ(log[0], c.early) << c.settingKind;
    sounding.position = 1000.0;
    sounding.dispatchDue();
    ASSERT_EQ(log.size(), 2u) << c.settingKind;
    EXPECT_EQ(log[1], c.late) << c.settingKind;
    // A reset forgets both.
    player.channel()->resetOutputState();
    EXPECT_EQ(player.channel()->crescendoFor(false), 0);
    EXPECT_EQ(player.channel()->crescendoFor(true), 0);
  }
}

// The same on two threads, as the timer and the device run them, the
// timer's MIDI target a few changes ahead of the device's blocks (as the
// device's buffers put it): over a performance of crescendo changes each
// followed by a note, every note of the built-in part carries the
// crescendo in force at its own time.
TEST(qocPlayOutTest, CrescendosOfTwoTargetsOnTwoThreadsStayApart) {
  qocSoundModeScope mode(3);
  qocCallLog log;
  Player player(2, &log);
  qocTestTimeline timeline;
  const int kNotes = 200;
  for (int i = 0; i < kNotes; ++i) {
    control(timeline, &player, 100.0 * i, 10, (i % 7) * 5 - 15);
    noteOn(timeline, player, 100.0 * i + 50.0, 40 + i % 40, 64);
  }
  suWs engine;
  qocPlayOutMidi midi;
  qocPlayOutAudio audio;
  audio.setEngine(&engine);
  load(midi, timeline, {&player});
  load(audio, timeline, {&player});
  audio.hold = false;
  const double end = 100.0 * kNotes;
  // Where each target has dispatched to, published for the other thread.
  std::atomic<double> midiAt{0.0}, audioAt{0.0};
  std::thread timer([&] {
    while (audioAt.load() <= end) {
      const double want = audioAt.load() + 600.0;
      if (midi.position < want) {
        midi.position = want;
        midi.dispatchDue();
        midiAt = want;
      } else {
        std::this_thread::yield();
      }
    }
  });
  std::thread device([&] {
    double at = 0.0;
    while (at <= end) {
      // Never ahead of the timer's target.
      while (midiAt.load() < at + 200.0) std::this_thread::yield();
      audio.advanceBlock(64);
      at += 64.0;
      audioAt = at;
    }
  });
  timer.join();
  device.join();
  ASSERT_EQ(log.size(), (size_t)kNotes);
  for (int i = 0; i < kNotes; ++i) {
    const std::string expected = "postNoteOn " + std::to_string(100 * i + 50) + " 3 " + std::to_string(40 + i % 40) +
                                 " " + std::to_string(64 + (i % 7) * 5 - 15) + " 0";
    EXPECT_EQ(log[(size_t)i], expected) << i;
  }
}
