// The track builder of the MIDI file export: the header, the setup bar in
// its three layouts (where each module's messages land and how the phases
// are spaced and rounded), and the performance converted through the part
// channels (transposition, velocities, controller changes, master fader,
// end tick, restored parameters).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qocFakeSetupRack.h"
#include "qocPartChannel.h"
#include "qocPartPerformer.h"
#include "qocPerfEvent.h"
#include "qocPlayTestRig.h"
#include "qocSmfEvent.h"
#include "qocSmfSetup.h"
#include "qocSmfTrack.h"
#include "qocSmfTrackBuilder.h"

namespace smfbuilder {

// "tick kind bytes" of every event of a track in adding order; data as hex,
// texts as themselves, meta values as numbers.
std::vector<std::string> eventsOf(const qocSmfTrack* track) {
  std::vector<std::string> out;
  for (int i = 0; i < track->events.count(); ++i) {
    const qocSmfEvent* e = track->events.get(i);
    char line[512];
    int n = std::snprintf(line, sizeof line, "%d ", e->tick);
    switch (e->kind) {
      case smfPort: std::snprintf(line + n, sizeof line - n, "port %d", static_cast<const qocSmfEventPort*>(e)->value); break;
      case smfChannelPrefix:
        std::snprintf(line + n, sizeof line - n, "prefix %d", static_cast<const qocSmfEventChannelPrefix*>(e)->value);
        break;
      case smfText: {
        const auto* t = static_cast<const qocSmfEventText*>(e);
        std::snprintf(line + n, sizeof line - n, "text%d %s", t->textType, t->text.text());
        break;
      }
      case smfTimeSig: {
        const auto* s = static_cast<const qocSmfEventTimeSig*>(e);
        std::snprintf(line + n, sizeof line - n, "sig %d/%d", s->numerator, s->denominator);
        break;
      }
      case smfTempo: std::snprintf(line + n, sizeof line - n, "tempo %g", static_cast<const qocSmfEventTempo*>(e)->bpm); break;
      case smfKeySig: std::snprintf(line + n, sizeof line - n, "key %d", static_cast<const qocSmfEventKeySig*>(e)->key); break;
      default: {
        const auto* d = static_cast<const qocSmfEventData*>(e);
        n += std::snprintf(line + n, sizeof line - n, "%s", e->kind == smfSysEx ? "sx" : e->kind == smfNoteOn ? "on" : e->kind == smfNoteOff ? "off" : "msg");
        for (int k = 0; k < d->count && n < 480; ++k) n += std::snprintf(line + n, sizeof line - n, " %02X", d->bytes[k]);
      }
    }
    out.push_back(line);
  }
  return out;
}

typedef std::vector<std::string> Lines;

// A sound setting with parameter messages: index i sends control change i
// with the parameter's value on the channel; volume (17 -> parameter 8)
// among them.
class ParamSound : public qocRecordingSound {
public:
  ParamSound() : qocRecordingSound(1) {}
  int paramMessageLength(int index) const override { return hasParam(index) ? 3 : 0; }
  bool copyParamMessage(int index, unsigned char* out) const override {
    out[0] = (unsigned char)(0xB0 + moduleChannel);
    out[1] = (unsigned char)index;
    out[2] = (unsigned char)params[index];
    return true;
  }
  int paramMessageKind(int index) const override { return form[index]; }
  int paramInitialValue(int index) const override { return initial[index]; }
  bool displayName(qoStr& out) const override {
    out = instrument;
    return true;
  }
  qoStr instrument;
  int form[41] = {};
  int initial[41] = {};
};

// A channel of a normal part bound to a setting on a rack module.
struct TestChannel {
  TestChannel(muiSlotMidi* slotValue, const char* module, int port, int midiChannel, const char* nameValue) {
    sound.slot = slotValue;
    sound.moduleName = qoStr(module);
    sound.modulePort = port;
    sound.moduleChannel = midiChannel;
    sound.instrument = qoStr(nameValue);
    performer.kind = 2;
    channel.name = qoStr(nameValue);
    channel.performer = &performer;
    channel.soundSetting = &sound;
    channel.moduleName = qoStr(module);
    channel.portNumber = port;
    channel.midiChannel = midiChannel;
    channel.enabled = 1;
    performer.channels.append(&channel);
  }
  ParamSound sound;
  qocPartPerformer performer;
  qocPartChannel channel;
};

muiSlotMidi* slotOf(suRack* rack, const char* name) {
  return rack->findModuleSlot(qoStr(name));
}

class SetupBar : public ::testing::Test {
protected:
  void SetUp() override {
    a = rig.addModule("A", {"Fake MIDI 1", "Fake MIDI 2"});
    qocFakeSetupRack::addReset(a, 1, {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
    b = rig.addModule("B", {"Fake MIDI 2"});
    qocFakeSetupRack::addReset(b, 1, {0xF0, 0x41, 0xF7});
    qocFakeSetupRack::addReset(b, 2, {0xF0, 0x42, 0xF7});
    qocFakeSetupRack::addSetup(a, 0, 0, 3, {0xC0, 0x05});
    qocFakeSetupRack::addSetup(a, 0, 0, 4, {0xB0, 0x07, 0x64});
    qocFakeSetupRack::addSetup(a, 0, 1, 3, {0xC1, 0x06});
    qocFakeSetupRack::addSetup(a, 0, 2, 4, {0xB2, 0x0A, 0x40}, "100");
    qocFakeSetupRack::addSetup(a, 1, 0, 3, {0xC0, 0x07});
    qocFakeSetupRack::addSetup(a, 0, 0, 4, {0xB0, 0x5B, 0x28}, "", true);
    qocFakeSetupRack::addSetup(b, 0, 3, 3, {0xC3, 0x01});
  }
  // The modules of the channels in first-use order, and the channels.
  void use(std::initializer_list<TestChannel*> list) {
    for (TestChannel* c : list) {
      channels.append(&c->channel);
      muiSlotMidi* m = c->channel.activeModule();
      bool seen = false;
      for (int i = 0; i < modules.count(); ++i) seen = seen || modules.get(i) == m;
      if (!seen) modules.append(m);
    }
  }
  qocFakeSetupRack rig;
  midiModule* a = nullptr;
  midiModule* b = nullptr;
  qocSmfSetup settings;
  qocSmfTrackBuilder builder;
  qoPtrList<muiSlotMidi*> modules;
  qoPtrList<qocPartChannel*> channels;
};

// Layout 0: the reset at 0 with 48 ticks after it, the channel setup from
// the half beat 48 (prefix, instrument, program, volume), then the
// extended setup from the next half beat.
TEST_F(SetupBar, SingleTrackWithTheDefaults) {
  TestChannel c0(slotOf(rig.rack, "A"), "A", 0, 0, "Piano");
  use({&c0});
  builder.addTrack(qoStr(""), 0, 0);
  EXPECT_EQ(builder.buildSetupSingle(0, 96, settings, modules, channels), 144);
  EXPECT_EQ(eventsOf(builder.tracks.get(0)),
            (Lines{"0 sx F0 7E 7F 09 01 F7", "48 prefix 0", "48 text4 Piano", "48 msg C0 05", "60 msg B0 07 64",
                   "96 msg B0 5B 28"}));
}

TEST_F(SetupBar, SingleTrackWithoutRoundingOrExtendedSetup) {
  TestChannel c0(slotOf(rig.rack, "B"), "B", 0, 3, "Bass");
  use({&c0});
  settings.syncBody = 0;
  settings.useSetupEx = 0;
  builder.addTrack(qoStr(""), 0, 0);
  EXPECT_EQ(builder.buildSetupSingle(10, 96, settings, modules, channels), 10 + 48 + 2 + 12);
  EXPECT_EQ(eventsOf(builder.tracks.get(0)),
            (Lines{"10 sx F0 41 F7", "58 sx F0 42 F7", "60 prefix 3", "60 text4 Bass", "60 msg C3 01"}));
}

// The extended setup switched off: its message is not written and its
// phase takes no time (the setup ends on the half beat after the channel
// setup, 96, not after the extended setup, 144).
TEST_F(SetupBar, ExtendedSetupOffAddsNoMessageAndNoTicks) {
  TestChannel c0(slotOf(rig.rack, "A"), "A", 0, 0, "Piano");
  use({&c0});
  settings.useSetupEx = 0;
  builder.addTrack(qoStr(""), 0, 0);
  EXPECT_EQ(builder.buildSetupSingle(0, 96, settings, modules, channels), 96);
  EXPECT_EQ(eventsOf(builder.tracks.get(0)),
            (Lines{"0 sx F0 7E 7F 09 01 F7", "48 prefix 0", "48 text4 Piano", "48 msg C0 05", "60 msg B0 07 64"}));
}

// Layout 1 with two modules: both resets start at the setup's start on
// their port-A tracks; the channel setups start together at the later
// end, rounded to a half beat.
TEST_F(SetupBar, TrackPerPortSetsThePortsUpSideBySide) {
  TestChannel c0(slotOf(rig.rack, "A"), "A", 0, 0, "Piano");
  TestChannel c1(slotOf(rig.rack, "B"), "B", 0, 3, "Bass");
  use({&c0, &c1});
  settings.useSetupEx = 0;
  builder.addConductorTrack();
  qocSmfTrack* ta = builder.addTrack(qoStr("A"), 0, 0);
  ta->name = qoStr("A A");
  qocSmfTrack* tb = builder.addTrack(qoStr("B"), 0, 0);
  tb->name = qoStr("B A");
  c0.channel.smfTrack = 1;
  c1.channel.smfTrack = 2;
  EXPECT_EQ(builder.buildSetupPerPort(0, 96, settings, modules, channels), 144);
  EXPECT_EQ(eventsOf(ta), (Lines{"0 text3 A A", "0 port 0", "0 text6 Fake MIDI 1", "0 sx F0 7E 7F 09 01 F7",
                                 "96 prefix 0", "96 text4 Piano", "96 msg C0 05", "108 msg B0 07 64"}));
  EXPECT_EQ(eventsOf(tb), (Lines{"0 text3 B A", "0 port 0", "0 text6 Fake MIDI 2", "0 sx F0 41 F7",
                                 "48 sx F0 42 F7", "96 prefix 3", "96 text4 Bass", "96 msg C3 01"}));
  EXPECT_TRUE(eventsOf(builder.tracks.get(0)).empty());
}

// Port B in use but not port A: no track of port 0, so no reset.
TEST_F(SetupBar, TrackPerPortWithoutThePortATrackWritesNoReset) {
  TestChannel c0(slotOf(rig.rack, "A"), "A", 1, 0, "Strings");
  use({&c0});
  settings.useSetupEx = 0;
  builder.addConductorTrack();
  qocSmfTrack* t = builder.addTrack(qoStr("A"), 1, 0);
  t->name = qoStr("A B");
  c0.channel.smfTrack = 1;
  EXPECT_EQ(builder.buildSetupPerPort(0, 96, settings, modules, channels), 48);
  EXPECT_EQ(eventsOf(t), (Lines{"0 text3 A B", "0 port 1", "0 text6 Fake MIDI 2", "0 prefix 0",
                                "0 text4 Strings", "0 msg C0 07"}));
}

// Layout 2, three channels on one module: their setups start at one tick
// and the phase lasts as long as the longest (a wait of 100 ms: 19 ticks).
TEST_F(SetupBar, TrackPerChannelStartsTheChannelsTogether) {
  TestChannel c0(slotOf(rig.rack, "A"), "A", 0, 0, "One");
  TestChannel c1(slotOf(rig.rack, "A"), "A", 0, 1, "Two");
  TestChannel c2(slotOf(rig.rack, "A"), "A", 0, 2, "Three");
  use({&c0, &c1, &c2});
  settings.syncBody = 0;
  builder.addConductorTrack();
  TestChannel* all[] = {&c0, &c1, &c2};
  for (int i = 0; i < 3; ++i) {
    qocSmfTrack* t = builder.addTrack(qoStr("A"), 0, i);
    t->name = all[i]->channel.name;
    all[i]->channel.smfTrack = t->index;
  }
  // Reset 48; setups 12 + 1, 12, 19: the longest 19; extended 1.
  EXPECT_EQ(builder.buildSetupPerChannel(0, 96, settings, modules, channels), 48 + 19 + 1);
  EXPECT_EQ(eventsOf(builder.tracks.get(2)), (Lines{"0 text3 Two", "0 port 0", "0 text6 Fake MIDI 1",
                                                    "48 prefix 1", "48 text4 Two", "48 msg C1 06"}));
  EXPECT_EQ(eventsOf(builder.tracks.get(3)), (Lines{"0 text3 Three", "0 port 0", "0 text6 Fake MIDI 1",
                                                    "48 prefix 2", "48 text4 Three", "48 msg B2 0A 40"}));
  EXPECT_EQ(eventsOf(builder.tracks.get(1)).back(), "67 msg B0 5B 28");
}

TEST(qocSmfTrackBuilder, HeaderAndTrackList) {
  qocSmfTrackBuilder builder;
  EXPECT_EQ(builder.addHeader(0, qoStr("Title"), qoStr("")), 0);  // no track: nothing
  qocSmfTrack* conductor = builder.addConductorTrack();
  builder.addHeader(0, qoStr(""), qoStr("(c) us"));
  EXPECT_EQ(eventsOf(conductor), (Lines{"0 sig 4/4", "0 tempo 120", "0 text1 (c) us"}));
  conductor->clearEvents();
  builder.addHeader(5, qoStr("Song"), qoStr(""));
  EXPECT_EQ(eventsOf(conductor), (Lines{"5 sig 4/4", "5 tempo 120", "5 text2 Song"}));
  // findTrack never answers the conductor, even for its empty keys.
  EXPECT_EQ(builder.findTrack(qoStr(""), 0, 0), nullptr);
  qocSmfTrack* t = builder.addTrack(qoStr(""), 0, 0);
  EXPECT_EQ(builder.findTrack(qoStr(""), 0, 0), t);
  EXPECT_EQ(t->index, 1);
  EXPECT_EQ(builder.roundUp(0, 48), 0);
  EXPECT_EQ(builder.roundUp(49, 48), 96);
  EXPECT_EQ(builder.roundUp(96, 48), 96);
  EXPECT_EQ(builder.msToTicks(4000.0, 96, 120.0), 768.0);
  t->cursor = 30;
  EXPECT_EQ(builder.maxCursor(), 30);
}

// The body: a fixture of two channels on one rack module, one track each
// after the conductor, converted from a hand-made timeline at start 384.
class Body : public ::testing::Test {
protected:
  Body() : c0(rig.slot, "SC-88", 0, 0, "P0"), c1(rig.slot, "SC-88", 0, 1, "P1") {
    builder.addConductorTrack();
    builder.addTrack(qoStr("SC-88"), 0, 0);
    builder.addTrack(qoStr("SC-88"), 0, 1);
    c0.channel.smfTrack = 1;
    c1.channel.smfTrack = 2;
    channels.append(&c0.channel);
    channels.append(&c1.channel);
  }
  qocPerfEventNoteOn* on(int tick, TestChannel& c, int key, int velocity) {
    auto* e = timeline.add<qocPerfEventNoteOn>(tick, 0.0);
    e->key = (signed char)key;
    e->velocity = (signed char)velocity;
    e->channel = &c.channel;
    e->performer = &c.performer;
    return e;
  }
  qocPerfEventNoteOff* off(int tick, TestChannel& c, int key, int velocity) {
    auto* e = timeline.add<qocPerfEventNoteOff>(tick, 0.0);
    e->key = (signed char)key;
    e->velocity = (signed char)velocity;
    e->channel = &c.channel;
    e->performer = &c.performer;
    return e;
  }
  void control(int tick, TestChannel* c, int number, int value) {
    auto* e = timeline.add<qocPerfEventControl>(tick, 0.0);
    e->number = number;
    e->value = value;
    e->performer = c ? &c->performer : nullptr;
  }
  qocFakeModuleRack rig;
  TestChannel c0;
  TestChannel c1;
  qocSmfTrackBuilder builder;
  qoPtrList<qocPartChannel*> channels;
  qocTestTimeline timeline;
};

TEST_F(Body, TranspositionAndVelocities) {
  c0.sound.setCommon(3, -12);
  builder.scoreTransposition = 2;
  c0.sound.offVelocity = -30;
  on(0, c0, 60, 100);
  off(96, c0, 60, 10);
  on(96, c1, 60, 120);
  c1.channel.crescendoAdjust = 20;
  off(192, c1, 60, 64);
  EXPECT_EQ(builder.buildBody(384, channels, timeline.list), 384 + 192);
  EXPECT_EQ(eventsOf(builder.tracks.get(1)), (Lines{"384 on 90 32 64", "480 off 80 32 00"}));
  EXPECT_EQ(eventsOf(builder.tracks.get(2)), (Lines{"480 on 91 3E 7F", "576 off 81 3E 40"}));
}

// A key pushed out of range by the transposition writes neither its note
// on nor its note off; a channel without a module writes nothing, yet its
// events still count for the end.
TEST_F(Body, NotesOutOfRangeOrWithoutModule) {
  c0.sound.pitch = -61;
  on(0, c0, 60, 100);
  off(96, c0, 60, 0);
  c1.channel.enabled = 0;
  on(0, c1, 60, 100);
  off(1000, c1, 60, 0);
  timeline.add<qocPerfEventUnit>(1200, 0.0);
  timeline.add<qocPerfEventEnd>(1400, 0.0);
  EXPECT_EQ(builder.buildBody(0, channels, timeline.list), 1000);
  EXPECT_TRUE(eventsOf(builder.tracks.get(1)).empty());
  EXPECT_TRUE(eventsOf(builder.tracks.get(2)).empty());
}

// Controller changes: a change writes its message once, the same value
// again writes nothing; a crescendo writes nothing and raises the next
// note; a master fader of 64 writes volume 100 × 64/127 = 50 on every
// channel; the tempo, correction and fermata go to the first track.
TEST_F(Body, ControllersMasterFaderAndTempo) {
  c0.sound.params[8] = 100;
  c1.sound.params[8] = 100;
  builder.primeChannels(channels);
  control(0, &c0, 11, 5);  // parameter 2
  control(10, &c0, 11, 5);
  control(20, &c0, 10, 7);
  on(30, c0, 60, 100);
  control(40, nullptr, 5, 64);
  auto* tempo = timeline.add<qocPerfEventTempo>(50, 0.0);
  tempo->bpm = 100.0;
  control(60, nullptr, 4, 50);
  control(70, nullptr, 3, 100);
  EXPECT_EQ(builder.buildBody(0, channels, timeline.list), 70);
  EXPECT_EQ(eventsOf(builder.tracks.get(1)), (Lines{"0 msg B0 02 05", "30 on 90 3C 6B", "40 msg B0 08 32"}));
  EXPECT_EQ(eventsOf(builder.tracks.get(2)), (Lines{"40 msg B1 08 32"}));
  EXPECT_EQ(eventsOf(builder.tracks.get(0)), (Lines{"50 tempo 100", "60 tempo 50", "70 tempo 100"}));
  EXPECT_NEAR(rig.slot->volume(), 64 / 127.0, 1e-9);
}

// The controls at timeline tick 0 act before the body, at the start tick:
// a channel's change and the master fader's volumes; a control after
// tick 0 is left to the body.
TEST_F(Body, InitialControlsActOnlyAtTickZero) {
  c0.sound.params[8] = 100;
  c1.sound.params[8] = 100;
  builder.primeChannels(channels);
  control(0, &c0, 11, 5);
  control(0, nullptr, 5, 64);
  control(10, &c0, 12, 6);
  EXPECT_TRUE(builder.applyInitialControls(384, channels, timeline.list));
  EXPECT_EQ(eventsOf(builder.tracks.get(1)), (Lines{"384 msg B0 02 05", "384 msg B0 08 32"}));
  EXPECT_EQ(eventsOf(builder.tracks.get(2)), (Lines{"384 msg B1 08 32"}));
}

// Parameters changed by the performance go back to their initial values
// at the final tick; four-message forms are written as four messages.
TEST_F(Body, RestoreParameters) {
  c0.sound.initial[2] = 9;
  c0.sound.form[3] = 4;
  builder.primeChannels(channels);
  control(0, &c0, 11, 5);
  control(0, &c0, 12, 6);
  builder.buildBody(0, channels, timeline.list);
  EXPECT_EQ(builder.restoreParameters(2000, channels), 2000);
  Lines lines = eventsOf(builder.tracks.get(1));
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{"2000 msg B0 02 09", "2000 msg B0 03 00"}));
  EXPECT_EQ(c0.sound.params[2], 9);
}

}  // namespace smfbuilder
