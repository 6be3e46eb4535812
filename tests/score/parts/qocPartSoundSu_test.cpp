#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "../../base/core/qoTestClock.h"
#include "../../sound/player/suPlayerTestKit.h"
#include "qocInstChoice.h"
#include "qocPartSoundList.h"
#include "qocPartSoundSu.h"
#include "qocTestRenderWatch.h"
#include "suCmd.h"
#include "suRack.h"

namespace {

// The program-wide rack, whose workstation the built-in settings sound
// through. Its output has rendered no block, so queued workstation
// commands run at once.
struct BuiltInRack {
  BuiltInRack() {
    suRack::createGlobal();
    ws = &suRack::instance()->workstation;
  }
  ~BuiltInRack() { suRack::destroyGlobal(); }
  bool registered(qocPartSoundSu& s) const { return ws->participants.indexOf(&s.player) >= 0; }
  suWs* ws = nullptr;
};

// Takes every event of a queue, in order.
std::vector<std::unique_ptr<suCmd>> drain(suEventQueue& queue) {
  std::vector<std::unique_ptr<suCmd>> events;
  while (suCmd* event = queue.pop()) events.emplace_back(event);
  return events;
}

TEST(qocPartSoundSu, ActivateTwiceRegistersThePlayerOnce) {
  BuiltInRack rack;
  qocPartSoundSu setting;
  EXPECT_EQ(setting.kind, 2);
  EXPECT_FALSE(setting.isReady());
  EXPECT_TRUE(setting.activate());
  EXPECT_TRUE(setting.activate());
  EXPECT_TRUE(setting.isReady());
  EXPECT_EQ(rack.ws->participants.size(), 1);
  EXPECT_TRUE(rack.registered(setting));
  // The workstation gave the player its format as it joined.
  EXPECT_EQ(setting.player.blockSize, rack.ws->outFormat.frames);
  EXPECT_TRUE(setting.deactivate());
  EXPECT_FALSE(setting.isReady());
  EXPECT_EQ(rack.ws->participants.size(), 0);
  EXPECT_TRUE(setting.deactivate());
  EXPECT_EQ(rack.ws->participants.size(), 0);
}

// A list deletes its ready settings without deactivating them: the player
// leaves the workstation all the same, which walks its players afterwards
// (a workspace read resets their channels).
TEST(qocPartSoundSu, DeletingAReadySettingUnregistersItsPlayer) {
  BuiltInRack rack;
  qocPartSoundList list;
  qocPartSound* setting = list.newSu();
  ASSERT_NE(setting, nullptr);
  ASSERT_TRUE(setting->activate());
  ASSERT_EQ(rack.ws->participants.size(), 1);
  EXPECT_TRUE(list.deleteAll());
  EXPECT_EQ(rack.ws->participants.size(), 0);
  EXPECT_TRUE(rack.ws->resetChannels());
}

// assign leaves the target ready exactly when the source is, registered
// exactly then, and playing a copy of the source's player.
TEST(qocPartSoundSu, AssignCarriesReadyAndThePlayer) {
  const struct {
    bool sourceReady, targetReady;
  } cases[] = {{true, false}, {true, true}, {false, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.sourceReady << " target " << c.targetReady);
    BuiltInRack rack;
    suKnownInstrument instrument;
    qocPartSoundSu source;
    qocPartSoundSu target;
    source.name = qoStr("Pf");
    source.player.attachInstrument(&instrument);
    source.setParamValue(8, 90);
    source.setBuiltinSelection(12);
    if (c.sourceReady) source.activate();
    if (c.targetReady) target.activate();
    EXPECT_TRUE(target.assign(source));
    EXPECT_EQ(target.isReady(), c.sourceReady);
    EXPECT_EQ(rack.registered(target), c.sourceReady);
    EXPECT_EQ(rack.registered(source), c.sourceReady);
    EXPECT_EQ(target.name, qoStr("Pf"));
    EXPECT_EQ(target.player.instrument(), &instrument);
    EXPECT_EQ(target.paramValue(8), 90);
    EXPECT_EQ(target.builtinSelection, 12);
    // A copy, not the same player: its own channel state.
    target.setParamValue(8, 10);
    EXPECT_EQ(source.paramValue(8), 90);

    std::unique_ptr<qocPartSound> copy(source.clone());
    qocPartSoundSu* su = dynamic_cast<qocPartSoundSu*>(copy.get());
    ASSERT_NE(su, nullptr);
    EXPECT_EQ(su->isReady(), c.sourceReady);
    EXPECT_EQ(rack.registered(*su), c.sourceReady);
    EXPECT_TRUE(su->isAssigned());
    su->deactivate();
    source.deactivate();
    target.deactivate();
    EXPECT_EQ(rack.ws->participants.size(), 0);
  }
}

TEST(qocPartSoundSu, HasParamNeedsReadyAndABuiltInCode) {
  BuiltInRack rack;
  qocPartSoundSu setting;
  EXPECT_FALSE(setting.hasParam(8));
  setting.activate();
  EXPECT_TRUE(setting.hasParam(8));
  EXPECT_FALSE(setting.hasParam(5));  // ﾊﾞﾘｴｰｼｮﾝ量: no built-in code
  for (int kind = 0; kind <= 41; ++kind)
    EXPECT_EQ(setting.hasParam(kind), setting.codeMap.paramCode(kind) != 0) << "kind " << kind;
  setting.deactivate();
}

// The parameter queries reach the controller of the kind's code, ready or
// not, and hand its range through unchanged.
TEST(qocPartSoundSu, ParamQueriesReachTheChannelController) {
  qocPartSoundSu setting;
  const struct {
    int kind, def, lo, hi, offset;
  } cases[] = {
      {7, 0, -63, 63, 64},         // ﾊﾟﾝﾎﾟｯﾄ
      {13, 0, -8192, 8191, 8192},  // ﾍﾞﾝﾄﾞ
      {8, 127, 0, 127, 0},         // 音量
  };
  for (const auto& c : cases) {
    EXPECT_EQ(setting.paramDefault(c.kind), c.def) << c.kind;
    EXPECT_EQ(setting.paramMin(c.kind), c.lo) << c.kind;
    EXPECT_EQ(setting.paramMax(c.kind), c.hi) << c.kind;
    EXPECT_EQ(setting.paramOffset(c.kind), c.offset) << c.kind;
  }
  EXPECT_TRUE(setting.setParamValue(7, -20));
  EXPECT_EQ(setting.player.controller(5), -20);
  EXPECT_EQ(setting.paramValue(7), -20);
  EXPECT_TRUE(setting.setParamValue2(13, 4000));
  EXPECT_EQ(setting.player.controller(11), 4000);
  EXPECT_TRUE(setting.setExtraValue(6, 300));
  EXPECT_EQ(setting.player.controller2(6), 300);
  EXPECT_EQ(setting.extraValue(6), 300);
}

// Timed values go out under the built-in codes: mixing controllers into
// the control queue, the rest into the note queue.
TEST(qocPartSoundSu, TimedValuesCarryTheBuiltInCodes) {
  qocPartSoundSu setting;
  EXPECT_TRUE(setting.postParam(100, 7, 10));   // pan, code 5
  EXPECT_TRUE(setting.postParam(200, 13, 50));  // bend, code 11
  EXPECT_TRUE(setting.postVoiceInt(300, 3, 9, 6, 77));
  EXPECT_TRUE(setting.postVoiceReal(400, 4, 0, 2, 11, 22));
  EXPECT_TRUE(setting.postVoiceInt(500, 5, 0, 7, 1));  // no counterpart: code 0

  auto controls = drain(setting.player.controlQueue());
  ASSERT_EQ(controls.size(), 1u);
  EXPECT_EQ(controls[0]->code, 2);
  EXPECT_EQ(controls[0]->frame, 100);
  EXPECT_EQ(static_cast<suCmdControl*>(controls[0].get())->target, 5);
  EXPECT_EQ(static_cast<suCmdControl*>(controls[0].get())->value, 10);

  auto notes = drain(setting.player.noteQueue());
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_EQ(notes[0]->code, 2);
  EXPECT_EQ(static_cast<suCmdControl*>(notes[0].get())->target, 11);
  auto* voiceInt = dynamic_cast<suCmdKeyControl*>(notes[1].get());
  ASSERT_NE(voiceInt, nullptr);
  EXPECT_EQ(voiceInt->frame, 300);
  EXPECT_EQ(voiceInt->target, 3);
  EXPECT_EQ(voiceInt->key, 9);
  EXPECT_EQ(voiceInt->id, 10);
  EXPECT_EQ(voiceInt->value, 77);
  auto* voiceReal = dynamic_cast<suCmdKeyParam*>(notes[2].get());
  ASSERT_NE(voiceReal, nullptr);
  EXPECT_EQ(voiceReal->target, 4);
  EXPECT_EQ(voiceReal->id, 1);
  EXPECT_EQ(voiceReal->value1, 11);
  EXPECT_EQ(voiceReal->value2, 22);
  EXPECT_EQ(static_cast<suCmdKeyControl*>(notes[3].get())->id, 0);
}

// Not ready: nothing reaches the player and the meter stays down. Ready:
// the meter rises even when the player itself refuses the note.
TEST(qocPartSoundSu, NotesNeedReadyAndMoveTheMeter) {
  BuiltInRack rack;
  suKnownInstrument instrument({"normal", "soft"});
  qocPartSoundSu setting;
  EXPECT_FALSE(setting.noteOn(60, 100));
  EXPECT_FALSE(setting.noteOnVariation(60, 100, 1));
  EXPECT_FALSE(setting.noteOff(60, 0));
  EXPECT_FALSE(setting.postNoteOn(10, 0, 60, 100, 0));
  EXPECT_FALSE(setting.postNoteOff(10, 0, 60, 0));
  EXPECT_FALSE(setting.releaseAll());
  EXPECT_FALSE(setting.releaseHeld());
  EXPECT_EQ(setting.player.noteQueue().count(), 0);
  EXPECT_EQ(setting.meter.peak.load(), 0.0);

  setting.activate();
  setting.player.attachInstrument(&instrument);
  setting.selectVariation(qoStr("soft"));
  EXPECT_TRUE(setting.noteOn(60, 100));
  EXPECT_DOUBLE_EQ(setting.meter.level.load(), 100 / 127.0);
  EXPECT_TRUE(setting.postNoteOn(64, 2, 62, 90, 0));
  EXPECT_TRUE(setting.noteOff(60, 5));
  EXPECT_TRUE(setting.releaseAll());
  EXPECT_TRUE(setting.releaseHeld());
  auto notes = drain(setting.player.noteQueue());
  ASSERT_EQ(notes.size(), 5u);
  auto* on = static_cast<suCmdNoteOn*>(notes[0].get());
  EXPECT_EQ(on->code, 8);
  EXPECT_EQ(on->key, 60);
  EXPECT_EQ(on->velocity, 100);
  EXPECT_EQ(on->variation, 1);  // the player's own variation
  auto* posted = static_cast<suCmdNoteOn*>(notes[1].get());
  EXPECT_EQ(posted->frame, 64);
  EXPECT_EQ(posted->target, 2);
  EXPECT_EQ(posted->key, 62);
  EXPECT_EQ(notes[2]->code, 7);
  EXPECT_EQ(notes[3]->code, 1);
  EXPECT_EQ(notes[4]->code, 9);

  setting.meter.reset();
  setting.setEnabled(false, false);
  EXPECT_FALSE(setting.isEnabled());
  EXPECT_TRUE(setting.noteOn(61, 127));
  EXPECT_EQ(setting.meter.peak.load(), 1.0);
  EXPECT_EQ(setting.player.noteQueue().count(), 0);
  setting.deactivate();
}

TEST(qocPartSoundSu, DisplayAndKeyNames) {
  BuiltInRack rack;
  suKnownInstrument piano;
  piano.header.name = qoStr("Piano");
  const struct {
    bool ready;
    int fixedKey;  // 128: none
    bool withInstrument;
    const char* display;
    const char* key;
  } cases[] = {
      {false, 128, true, "OFF", ""},
      {false, 61, false, "OFF", ""},
      {true, 128, false, "no sound", ""},
      {true, 61, false, "no sound - 061:C4#", "061:C4#"},
      {true, 60, true, "Piano - 060:C4", "060:C4"},
      {true, 128, true, "Piano", ""},
  };
  for (const auto& c : cases) {
    qocPartSoundSu setting;
    if (c.withInstrument) setting.player.attachInstrument(&piano);
    setting.setFixedKey(c.fixedKey);
    if (c.ready) setting.activate();
    qoStr display, key;
    EXPECT_TRUE(setting.displayName(display));
    EXPECT_TRUE(setting.keyName(key));
    EXPECT_EQ(display, qoStr(c.display)) << c.display;
    EXPECT_EQ(key, qoStr(c.key)) << c.display;
    setting.deactivate();
  }
}

// Value 0 the level, 1 and 2 the sides, 3 the flag, 4 and 5 the side flags.
TEST(qocPartSoundSu, LevelsAreThePlayersSixValues) {
  qocPartSoundSu setting;
  const double values[6] = {0.5, 0.25, 0.75, 0.0, 0.1, 0.0};
  for (int i = 0; i < 6; ++i) setting.player.levels[i] = values[i];
  double left = -1.0, right = -1.0;
  unsigned char flagL = 9, flagR = 9;
  EXPECT_EQ(setting.levelValue(), 0.5);
  EXPECT_TRUE(setting.outputLevels(&left, &right));
  EXPECT_EQ(left, 0.25);
  EXPECT_EQ(right, 0.75);
  EXPECT_FALSE(setting.levelFlag());
  EXPECT_TRUE(setting.levelFlags(&flagL, &flagR));
  EXPECT_EQ(flagL, 1);
  EXPECT_EQ(flagR, 0);
  setting.player.levels[3] = 0.01;
  EXPECT_TRUE(setting.levelFlag());
  // Disabling zeroes them.
  setting.setEnabled(false, false);
  EXPECT_EQ(setting.levelValue(), 0.0);
}

TEST(qocPartSoundSu, InstrumentCodeVariationsAndChoice) {
  suKnownInstrument strings({"normal", "pizz"});
  suKnownInstrument other;
  qocPartSoundSu setting;
  qocInstChoice choice;
  EXPECT_FALSE(setting.isAssigned());
  EXPECT_EQ(setting.programCode(), 0);
  EXPECT_TRUE(setting.fillInstChoice(choice));
  EXPECT_EQ(choice.kind, 3);
  EXPECT_EQ(choice.programCode, 0);

  strings.header.program = 49;
  setting.player.attachInstrument(&strings);
  EXPECT_TRUE(setting.isAssigned());
  EXPECT_TRUE(setting.hasInstrument());
  EXPECT_TRUE(setting.isBuiltInKind(0));
  EXPECT_EQ(setting.programCode(), 49);
  EXPECT_TRUE(setting.fillInstChoice(choice));
  EXPECT_EQ(choice.kind, 3);
  EXPECT_EQ(choice.programCode, 49);
  EXPECT_NE(choice.category, 0);

  qoStrList names;
  EXPECT_TRUE(setting.listVariations(names));
  ASSERT_EQ(names.count(), 2);
  EXPECT_EQ(names.get(1), qoStr("pizz"));
  EXPECT_TRUE(setting.selectVariation(qoStr("pizz")));
  EXPECT_EQ(setting.variationIndex(), 1);
  qoStr name;
  setting.variationName(name);
  EXPECT_EQ(name, qoStr("pizz"));

  // Another instrument's change leaves the choice alone; its own change
  // that drops the variation falls back to "normal".
  EXPECT_TRUE(setting.instrumentDataChanged(&other));
  EXPECT_EQ(setting.variationIndex(), 1);
  strings.variations = {"normal"};
  setting.instrumentDataChanged(&strings);
  setting.variationName(name);
  EXPECT_EQ(name, qoStr("normal"));
  EXPECT_EQ(setting.variationIndex(), 0);
}

// ---- Through a workstation that renders

// deactivate returns only once no block renders the player: a setting
// deleted right after it is never reached by a later block.
TEST(qocPartSoundSu, DeactivationWhileRenderingNeverRendersAfterwards) {
  BuiltInRack rack;
  qocRenderThread device(rack.ws);
  for (int round = 0; round < 20; ++round) {
    qocRenderWatch watch;
    qocWatchedInstrument instrument(&watch);
    qocPartSoundSu* setting = new qocPartSoundSu();
    setting->player.attachInstrument(&instrument);
    ASSERT_TRUE(setting->activate());
    ASSERT_TRUE(setting->noteOn(60, 100));
    while (watch.rendered.load() == 0) std::this_thread::yield();
    EXPECT_TRUE(setting->deactivate());
    watch.letGo = true;
    EXPECT_FALSE(rack.registered(*setting));
    delete setting;
    device.waitBlocks(3);
    EXPECT_EQ(watch.renderedAfter.load(), 0) << "round " << round;
  }
}

// reset has the workstation take back the voices and events of a ready
// setting where the render runs; a setting that is not ready drops them
// at once.
TEST(qocPartSoundSu, ResetTakesBackVoicesAndEvents) {
  qoTestClock clock;
  BuiltInRack rack;
  suKnownInstrument instrument;
  qocPartSoundSu setting;
  setting.player.attachInstrument(&instrument);
  rack.ws->setOutputFormat(44100.0, 16, 256);
  setting.activate();
  setting.noteOn(60, 127);
  setting.noteOn(64, 127);
  std::vector<int16_t> buffer(512);
  rack.ws->render(buffer.data(), 256, 7, 0);
  ASSERT_EQ(instrument.log.made, 2);
  ASSERT_EQ(setting.player.playingVoices().count(), 2);
  setting.postNoteOn(5000, 0, 67, 100, 0);
  setting.setCommon(3, 5);

  EXPECT_TRUE(setting.reset());
  EXPECT_EQ(setting.common(3), 0);
  // The output is live: the take-back waits for the next block.
  rack.ws->render(buffer.data(), 256, 7, 256);
  EXPECT_EQ(instrument.log.deleted, 2);
  EXPECT_EQ(setting.player.playingVoices().count(), 0);
  EXPECT_EQ(setting.player.noteQueue().count(), 0);
  EXPECT_EQ(instrument.log.made, 2);  // the note at 5000 never started

  clock.advance(2000);  // output idle: the removal runs at once
  setting.deactivate();
  setting.player.postNoteOn(0, 0, 60, 100, 0);
  EXPECT_TRUE(setting.reset());
  EXPECT_EQ(setting.player.noteQueue().count(), 0);
}

// While blocks render the player, a parameter set from the interface is
// stored at once but reaches the voices only in the render: lowering the
// hold releases the held voice in the next block, not on the caller's
// thread.
TEST(qocPartSoundSu, ParamsOfARenderedPlayerReachTheVoicesInTheRender) {
  qoTestClock clock;
  BuiltInRack rack;
  suKnownInstrument instrument;
  qocPartSoundSu setting;
  setting.player.attachInstrument(&instrument);
  rack.ws->setOutputFormat(44100.0, 16, 256);
  setting.activate();
  std::vector<int16_t> buffer(512);
  int position = 0;
  auto block = [&] {
    rack.ws->render(buffer.data(), 256, 7, position);
    position += 256;
  };
  EXPECT_TRUE(setting.setParamValue(18, 127));  // ﾎｰﾙﾄﾞ on
  EXPECT_EQ(setting.paramValue(18), 127);
  setting.noteOn(60, 100);
  block();
  setting.noteOff(60, 0);
  block();
  ASSERT_EQ(setting.player.heldVoices().count(), 1);

  EXPECT_TRUE(setting.setParamValue(18, 0));
  EXPECT_EQ(setting.paramValue(18), 0);
  EXPECT_EQ(setting.player.heldVoices().count(), 1);
  auto waiting = drain(setting.player.noteQueue());
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0]->code, 2);
  EXPECT_EQ(waiting[0]->frame, 0);
  EXPECT_EQ(static_cast<suCmdControl*>(waiting[0].get())->target, 14);
  EXPECT_EQ(static_cast<suCmdControl*>(waiting[0].get())->value, 0);
  // Handed over again, as the setting did, it releases the voice in the
  // render.
  setting.setParamValue(18, 0);
  block();
  EXPECT_EQ(setting.player.heldVoices().count(), 0);
  EXPECT_EQ(setting.player.releasingVoices().count(), 1);

  EXPECT_TRUE(setting.setExtraValue(18, 500));
  EXPECT_EQ(setting.extraValue(18), 500);
  EXPECT_EQ(setting.player.noteQueue().count(), 1);

  clock.advance(2000);
  setting.deactivate();
  // Not rendered any more: the value goes straight to the player.
  EXPECT_TRUE(setting.setParamValue(18, 127));
  EXPECT_EQ(setting.player.noteQueue().count(), 1);
}

}  // namespace
