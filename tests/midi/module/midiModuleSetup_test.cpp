#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "mdefExFormat.h"
#include "mdefListItem.h"
#include "mdefSetupBlock.h"
#include "mdefVarNoControl.h"
#include "mdefVarNoParamSet.h"
#include "midiChannelState.h"
#include "midiCtrlMsg.h"
#include "midiModuleChannel.h"
#include "midiModuleState.h"
#include "midiParamRecordList.h"
#include "midiModuleTestDef.h"
#include "midiModuleWindows.h"
#include "midiMsgBlock.h"
#include "midiParamSet.h"
#include "midiParamValues.h"
#include "midiPortState.h"
#include "qoClock.h"
#include "qocMidiMsgList.h"

using namespace midiModuleTestDef;

namespace midiModuleSetupTest {

// The module-wide part of a definition: the system group "sys" with a
// reverb level (control change 91), a system-exclusive reset template
// and an effect block whose type number (entry "fx.type") chooses which
// of two type-dependent entries ("fx.a", "fx.b", system exclusive, their
// value the message's ninth byte) is active, with its default.
struct SystemDef {
  mdefSegment* sys = nullptr;
  mdefParam* reverb = nullptr;
  mdefParam* fxType = nullptr;
  mdefParam* fxA = nullptr;
  mdefParam* fxB = nullptr;
  mdefExFormat format;
  mdefVarNoParamSet* types = nullptr;
  mdefSetupBlock* fxBlock = nullptr;

  mdefParam* addExclusive(const char* name, const char* address) {
    mdefParam* param = sys->append(new mdefParam(qoStr(name), qoStr(name), qoStr("n"), qoStr("")));
    mdefOutForm* form = new mdefOutForm();
    form->kind = 8;
    form->name = name;
    form->exFormat = &format;
    form->exParts[0] = address;
    form->exParts[2] = "n";
    sys->outForms.append(form);
    return param;
  }

  void fill(mdefDef& def) {
    sys = new mdefSegment(qoStr("System"), qoStr("sys"));
    def.sysSegments.insertAt(def.sysSegments.count(), sys);
    reverb = addControlled(sys, "rev", "n", "40", 91);
    fxType = addControlled(sys, "fx.type", "n", "1", 80);
    format.format = "F0 41 dev 42 12 { a a a data } sum F7";
    fxA = addExclusive("fx.a", "40 01 30");
    fxB = addExclusive("fx.b", "40 01 31");
    fxA->variable = 1;
    fxB->variable = 1;
    mdefOutForm* reset = new mdefOutForm();
    reset->kind = 8;
    reset->name = "gs.reset";
    reset->exFormat = &format;
    reset->exParts[0] = "40 00 7F";
    reset->exParts[2] = "n";
    sys->outForms.append(reset);
    sys->append(new mdefParam(qoStr("gs.reset"), qoStr("gs.reset"), qoStr("n"), qoStr("")));

    types = new mdefVarNoParamSet(qoStr("fx"));
    types->append(new mdefVarNoType(1, qoStr("Hall")))->items.append(new mdefListItem(qoStr("sys"), qoStr("fx.a"), qoStr("a"), qoStr("11")));
    types->append(new mdefVarNoType(2, qoStr("Room")))->items.append(new mdefListItem(qoStr("sys"), qoStr("fx.b"), qoStr("b"), qoStr("22")));
    def.programLists.insertAt(def.programLists.count(), types);
    fxBlock = new mdefSetupBlock(2, qoStr("fx"), qoStr(""));
    fxBlock->append(new mdefSetupStep(sys, fxA, sys->outForms.get(2), qoStr("")));
    fxBlock->append(new mdefSetupStep(sys, fxB, sys->outForms.get(3), qoStr("")));
    def.commandLists.insertAt(def.commandLists.count(), fxBlock);
    mdefVarNoControl* control = new mdefVarNoControl();
    control->classCode = 3;
    control->scope = 1;
    control->paramSet = types;
    control->selectSegment = sys;
    control->selectParam = fxType;
    control->selectBlock = fxBlock;
    def.sysPages.insertAt(def.sysPages.count(), control);
  }
};

midiParamValues* entry(midiModule& module, mdefSegment* group, mdefParam* param) {
  return module.entryOf(group, param);
}

Bytes bytesOf(const midiMsgBlock* block) {
  return Bytes(block->bytes, block->bytes + block->length);
}

// Three ports give three bindings of sixteen channels; set-up applies
// the effect type's defaults and sends nothing.
TEST(midiModuleSetUp, BuildsPortsGroupsAndEffectDefaultsSilently) {
  FakePort fake;
  midiModule module;
  fillDefinition(module.definition);
  SystemDef sys;
  sys.fill(module.definition);
  module.definition.info.ports = 3;
  ASSERT_TRUE(module.setUp());
  ASSERT_EQ(module.portCount(), 3);
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(module.portAt(p)->channels.count(), 16);
    EXPECT_EQ(module.portAt(p)->portIndex, p);
    EXPECT_EQ(module.portAt(p)->bound.load(), nullptr);
  }
  EXPECT_NE(module.channelAt(2, 15), nullptr);
  EXPECT_EQ(module.channelAt(3, 0), nullptr);
  EXPECT_EQ(module.channelAt(0, 16), nullptr);
  EXPECT_EQ(module.channelAt(-1, 0), nullptr);

  // Type 1 makes "fx.a" active with its default; "fx.b" stays off.
  ASSERT_NE(entry(module, sys.sys, sys.fxA), nullptr);
  EXPECT_TRUE(entry(module, sys.sys, sys.fxA)->isExport());
  EXPECT_EQ(entry(module, sys.sys, sys.fxA)->get(0), 11);
  EXPECT_FALSE(entry(module, sys.sys, sys.fxB)->isExport());
  EXPECT_TRUE(fake.device.messages.empty());

  // The effect types send only with the send flag: bound to a device,
  // the defaults applied silently send nothing; with the flag the active
  // fx.a alone goes out (module-wide, through port 0), with its default.
  module.portAt(0)->setPortName(qoStr("Fake MIDI 1"));
  EXPECT_TRUE(module.applyEffects(module.definition.sysPages.items, true, false));
  EXPECT_TRUE(fake.device.messages.empty());
  EXPECT_TRUE(module.applyEffects(module.definition.sysPages.items, true, true));
  ASSERT_EQ(fake.device.messages.size(), 1u);
  EXPECT_TRUE(fake.device.messages[0].isLong);
  EXPECT_EQ(fake.device.messages[0].bytes[8], 11);

  // Set up again from the same definition: still three ports.
  ASSERT_TRUE(module.setUp());
  EXPECT_EQ(module.portCount(), 3);
}

// Message blocks by controller kind: program one of kind 3; RPN and NRPN
// four control changes of kind 4, named on the fourth; system exclusive
// 1 with the flag, 2 without; pitch bend and control change 4.
TEST(midiModuleMessages, AppendMessageWritesBlocksByKind) {
  midiModule module;
  module.addPort();
  mdefExFormat format;
  format.format = "F0 41 dev 42 12 { a a a data } sum F7";
  const struct {
    int type;
    bool flag;
    std::vector<int> kinds;
    std::vector<int> lengths;
    std::vector<std::string> names;
  } cases[] = {
      {4, false, {3}, {2}, {"w"}},
      {6, false, {4, 4, 4, 4}, {3, 3, 3, 3}, {"", "", "", "w"}},
      {7, false, {4, 4, 4, 4}, {3, 3, 3, 3}, {"", "", "", "w"}},
      {8, true, {1}, {11}, {"w"}},
      {8, false, {2}, {11}, {"w"}},
      {3, false, {4}, {3}, {"w"}},
      {5, false, {4}, {3}, {"w"}},
  };
  for (const auto& c : cases) {
    mdefOutForm form;
    form.kind = c.type;
    form.controller = "7";
    form.paramNumber[0] = "1";
    form.paramNumber[1] = "2";
    form.dataForm = 1;
    form.exFormat = &format;
    form.exParts[0] = "40 01 30";
    form.exParts[2] = "n";
    midiCtrlMsg* control = module.createControl(&form);
    ASSERT_NE(control, nullptr) << c.type;
    control->bindChannel(&module, 0, 3);
    qocMidiMsgList list;
    EXPECT_TRUE(module.appendMessage(list, qoStr("w"), control, c.flag)) << c.type;
    delete control;
    ASSERT_EQ(list.count(), (int)c.kinds.size()) << c.type;
    for (int i = 0; i < list.count(); ++i) {
      EXPECT_EQ(list.at(i)->kind, c.kinds[i]) << c.type << " block " << i;
      EXPECT_EQ(list.at(i)->length, c.lengths[i]) << c.type << " block " << i;
      EXPECT_EQ(list.at(i)->waitText, qoStr(c.names[i].c_str())) << c.type << " block " << i;
    }
  }
  // The NRPN's four control changes in the order the object holds them:
  // parameter LSB and MSB, then data LSB and MSB.
  mdefOutForm nrpn;
  nrpn.kind = 7;
  nrpn.paramNumber[0] = "1";
  nrpn.paramNumber[1] = "2";
  nrpn.dataForm = 1;
  midiCtrlMsg* control = module.createControl(&nrpn);
  control->bindChannel(&module, 0, 3);
  control->setValue(300);
  qocMidiMsgList list;
  module.appendMessage(list, qoStr(""), control, false);
  delete control;
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(bytesOf(list.at(0))[1], 98);
  EXPECT_EQ(bytesOf(list.at(1))[1], 99);
  EXPECT_EQ(bytesOf(list.at(2))[1], 38);
  EXPECT_EQ(bytesOf(list.at(3))[1], 6);
  EXPECT_FALSE(module.appendMessage(list, qoStr(""), nullptr, false));
}

// The system commands: the reset list's system exclusive (kind 1) before
// the effect list's active entries (kind 2 list); the inactive
// type-dependent entry is skipped.
TEST(midiModuleMessages, SystemCommandsInListOrder) {
  midiModule module;
  fillDefinition(module.definition);
  SystemDef sys;
  sys.fill(module.definition);
  mdefSetupBlock* reset = new mdefSetupBlock(1, qoStr("reset"), qoStr(""));
  reset->append(new mdefSetupStep(sys.sys, sys.sys->findParam(qoStr("gs.reset")), sys.sys->outForms.get(4), qoStr("50")));
  // After the effect list in the definition, yet collected first.
  module.definition.commandLists.insertAt(module.definition.commandLists.count(), reset);
  module.setUp();
  qocMidiMsgList list;
  EXPECT_TRUE(module.collectSystemCommands(list));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.at(0)->kind, midiMsgBlock::kindReset);
  EXPECT_EQ(list.at(0)->waitText, qoStr("50"));
  EXPECT_EQ(bytesOf(list.at(0))[0], 0xF0);
  EXPECT_EQ(list.at(1)->kind, midiMsgBlock::kindLong);
  EXPECT_EQ(bytesOf(list.at(1))[8], 11);  // fx.a's default
}

// A command whose parameter is inactive is skipped with true; one whose
// controller entry has type 2 makes no message and answers false; a
// missing port or channel answers false.
TEST(midiModuleMessages, SkippedAndRefusedCommands) {
  midiModule module;
  fillDefinition(module.definition);
  SystemDef sys;
  sys.fill(module.definition);
  module.setUp();
  qocMidiMsgList list;
  mdefSetupStep inactive(sys.sys, sys.fxB, sys.sys->outForms.get(3), qoStr(""));
  EXPECT_TRUE(module.collectCommand(list, &inactive, false));
  mdefOutForm typeTwo;
  typeTwo.kind = 2;
  mdefSetupStep refused(sys.sys, sys.reverb, &typeTwo, qoStr(""));
  EXPECT_FALSE(module.collectCommand(list, &refused, false));
  mdefSegment* part = module.definition.chSegments.get(0);
  mdefSetupStep volume(part, part->findParam(qoStr("vol")), part->outForms.get(3), qoStr(""));
  EXPECT_FALSE(module.collectChannelCommand(list, &volume, 1, 0));
  EXPECT_FALSE(module.collectChannelCommand(list, &volume, 0, 16));
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(module.collectChannelCommand(list, &volume, 0, 4));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(bytesOf(list.at(0)), (Bytes{0xB4, 7, 100}));
}

// A module-wide step whose message is a channel message (pitch bend,
// program, control change, RPN, NRPN) has no channel to put in its status
// byte: it is neither collected into a set-up list nor sent. The same
// step bound to a channel is a whole message.
TEST(midiModuleMessages, ModuleWideChannelMessagesAreNeitherCollectedNorSent) {
  FakePort fake;
  midiModule module;
  fillDefinition(module.definition);
  SystemDef sys;
  sys.fill(module.definition);
  module.setUp();
  module.portAt(0)->setPortName(qoStr("Fake MIDI 1"));
  ASSERT_TRUE(entry(module, sys.sys, sys.reverb)->isExport());
  for (int kind : {3, 4, 5, 6, 7}) {
    mdefOutForm form;
    form.kind = kind;
    form.name = "rev";
    form.controller = "91";
    form.paramNumber[0] = "1";
    form.paramNumber[1] = "2";
    form.dataForm = 1;
    mdefSetupStep step(sys.sys, sys.reverb, &form, qoStr(""));
    qocMidiMsgList list;
    EXPECT_FALSE(module.collectCommand(list, &step, false)) << kind;
    EXPECT_EQ(list.count(), 0) << kind;
    module.sendEntry(&step);
    EXPECT_TRUE(fake.device.messages.empty()) << kind;
  }
  mdefSegment* part = module.definition.chSegments.get(0);
  mdefSetupStep volume(part, part->findParam(qoStr("vol")), part->outForms.get(3), qoStr(""));
  qocMidiMsgList list;
  EXPECT_TRUE(module.collectChannelCommand(list, &volume, 0, 2));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(bytesOf(list.at(0)), (Bytes{0xB2, 7, 100}));
}

// Channel set-up: the basic list (kind 3) alone; the further commands are
// lists 4 and 5, and 6 only while the channel's extended effects are on.
TEST(midiModuleMessages, ChannelListsByKindAndExtendedEffects) {
  midiModule module;
  mdefSegment* part = fillDefinition(module.definition);
  const struct {
    int kind;
    const char* param;
  } lists[] = {{3, "vol"}, {4, "pan"}, {5, "hold"}, {6, "sos"}, {1, "freeze"}};
  for (const auto& l : lists) {
    mdefSetupBlock* block = new mdefSetupBlock(l.kind, qoStr(l.param), qoStr(""));
    mdefParam* param = part->findParam(qoStr(l.param));
    mdefOutForm* form = nullptr;
    for (int i = 0; i < part->outForms.count(); ++i)
      if (part->outForms.get(i)->name == qoStr(l.param)) form = part->outForms.get(i);
    block->append(new mdefSetupStep(part, param, form, qoStr("")));
    module.definition.commandLists.insertAt(module.definition.commandLists.count(), block);
  }
  module.setUp();
  auto controllers = [](const qocMidiMsgList& list) {
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i)->bytes[1]);
    return out;
  };
  qocMidiMsgList basic;
  EXPECT_TRUE(module.collectChannelSetup(basic, 0, 1));
  EXPECT_EQ(controllers(basic), (std::vector<int>{7}));
  qocMidiMsgList further;
  EXPECT_TRUE(module.collectChannelCommands(further, 0, 1));
  EXPECT_EQ(controllers(further), (std::vector<int>{10, 64}));
  module.channelAt(0, 1)->extendFx = 1;
  qocMidiMsgList extended;
  EXPECT_TRUE(module.collectChannelCommands(extended, 0, 1));
  EXPECT_EQ(controllers(extended), (std::vector<int>{10, 64, 66}));
}

// Fade: clamped, NaN is 0; it scales values of scaling kind 1.
TEST(midiModuleSettings, FadeIsClampedAndScales) {
  midiModule module;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double cases[][2] = {{-0.5, 0.0}, {2.0, 1.0}, {nan, 0.0}, {0.25, 0.25}};
  for (const auto& c : cases) {
    EXPECT_TRUE(module.setFade(c[0]));
    EXPECT_DOUBLE_EQ(module.fade(), c[1]) << c[0];
  }
  module.setFade(0.5);
  EXPECT_EQ(module.scaleValue(1, 100), 50);
  EXPECT_EQ(module.scaleValue(0, 100), 100);
}

// A definition whose channels bind controllers 43 (key), 44 (tuning, in
// 1/8192 semitones) and 45..56 (scale, cents × 64 / 100), each sent by
// its own control change 20 + n - 43.
struct TuneModule {
  FakePort fake;
  midiModule module;
  TuneModule(int scaleMode) {
    mdefSegment* part = fillDefinition(module.definition);
    for (int n = 43; n <= 56; ++n) {
      std::string name = "t" + std::to_string(n);
      addControlled(part, name.c_str(), "n", "", 20 + n - 43);
      if (n == 44)
        addCommand(module.definition, n, part, name.c_str(), "-8192", "8191");
      else
        addCommand(module.definition, n, part, name.c_str(), "-64", "63");
    }
    module.definition.info.temperOutMode = scaleMode;
    module.setUp();
    module.portAt(0)->setPortName(qoStr("Fake MIDI 1"));
    fake.forget();
  }
  int tuning(int channel) { return module.channelAt(0, channel)->ctrlTable.get(44); }
  // Control changes the device took on that channel with controller
  // numbers 22 .. 33 (scale controllers 45 .. 56).
  int scaleMessages(int channel) {
    int n = 0;
    for (const Bytes& m : fake.sent())
      if (m[0] == 0xB0 + channel && m[1] >= 22 && m[1] <= 33) ++n;
    return n;
  }
};

TEST(midiModuleSettings, MasterTune) {
  TuneModule t(1);
  const struct {
    double hz;
    int value;
  } cases[] = {{440.0, 0}, {400.0, -8191}, {480.0, 8191}, {445.0, 1602}};
  for (const auto& c : cases) {
    EXPECT_TRUE(t.module.setMasterTune(c.hz)) << c.hz;
    EXPECT_EQ(t.tuning(0), c.value) << c.hz;
    EXPECT_EQ(t.tuning(15), c.value) << c.hz;
  }
  EXPECT_EQ(t.module.channelAt(0, 0)->ctrlTable.get(43), 0);
  // Each channel took key and tuning messages.
  EXPECT_FALSE(t.fake.sent().empty());
}

// 0 Hz, below 0 and not a number have no logarithm: refused, nothing
// changed or sent.
TEST(midiModuleSettings, MasterTuneRefusesFrequenciesWithoutALogarithm) {
  TuneModule t(1);
  t.module.setMasterTune(445.0);
  t.fake.forget();
  for (double hz : {0.0, -440.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(t.module.setMasterTune(hz)) << hz;
    EXPECT_EQ(t.tuning(0), 1602) << hz;
  }
  EXPECT_TRUE(t.fake.sent().empty());
}

// Scale tune by sending mode: twelve messages, one, or none; a drum
// channel takes zeros.
TEST(midiModuleSettings, ScaleTuneByMode) {
  const double cents[12] = {50, -50, 25, 0, 0, 0, 0, 0, 0, 0, 0, 10};
  const struct {
    int mode;
    int sent;
  } cases[] = {{1, 12}, {2, 1}, {3, 0}};
  for (const auto& c : cases) {
    TuneModule t(c.mode);
    EXPECT_TRUE(t.module.setScaleTune(cents));
    EXPECT_EQ(t.scaleMessages(0), c.sent) << c.mode;
    midiCtrlTable& table = t.module.channelAt(0, 0)->ctrlTable;
    EXPECT_EQ(table.get(45), 32) << c.mode;
    EXPECT_EQ(table.get(46), -32) << c.mode;
    EXPECT_EQ(table.get(47), 16) << c.mode;
    EXPECT_EQ(table.get(56), 6) << c.mode;
    midiModuleChannel* drums = t.module.channelAt(0, 9);
    ASSERT_EQ(drums->mode, 2);
    for (int n = 45; n <= 56; ++n) EXPECT_EQ(drums->ctrlTable.get(n), 0) << c.mode << " " << n;
  }
}

// State saved from one module loads into a module of another definition
// version: groups and entries it lacks are skipped, the rest load; port
// names come back unbound until bindPorts.
TEST(midiModuleState, SaveAndLoadAcrossDefinitionVersions) {
  FakePort fake;
  midiModule first;
  fillDefinition(first.definition);
  SystemDef sys;
  sys.fill(first.definition);
  mdefSegment* extra = new mdefSegment(qoStr("Extra"), qoStr("extra"));
  extra->append(new mdefParam(qoStr("x"), qoStr("x"), qoStr("n"), qoStr("5")));
  first.definition.sysSegments.insertAt(first.definition.sysSegments.count(), extra);
  first.definition.info.ports = 2;
  first.setUp();
  first.portAt(1)->setPortName(qoStr("Fake MIDI 1"));
  entry(first, sys.sys, sys.reverb)->set(0, 77);
  first.channelAt(1, 3)->ctrlTable.set(11, 90);
  first.channelAt(1, 3)->channelValues(first.definition.chSegments.get(0),
                                       first.definition.chSegments.get(0)->findParam(qoStr("vol")))
      ->set(0, 90);
  midiModuleState state;
  ASSERT_TRUE(first.saveState(state));
  ASSERT_EQ(state.ports.count(), 2);
  EXPECT_EQ(state.ports.get(1)->portName, qoStr("Fake MIDI 1"));
  bool hasExtra = false;
  for (int i = 0; i < state.params.count(); ++i) hasExtra |= state.params.at(i)->groupName == qoStr("extra");
  EXPECT_TRUE(hasExtra);
  // The inactive type-dependent entry is not saved.
  for (int i = 0; i < state.params.count(); ++i) EXPECT_NE(state.params.at(i)->entryName, qoStr("fx.b"));

  // An entry the other version lacks in a group it has, and a record of
  // more values than the entry holds: the first skipped, the second
  // loads the values the entry has room for.
  midiParamRecord* gone = state.params.addNew();
  gone->groupName = "sys";
  gone->entryName = "rev.old";
  ASSERT_TRUE(gone->allocValues(1));
  gone->values[0] = 3;
  midiParamRecord* longer = state.params.addNew();
  longer->groupName = "sys";
  longer->entryName = "fx.type";
  ASSERT_TRUE(longer->allocValues(4));
  for (int i = 0; i < 4; ++i) longer->values[i] = 2 + i;

  midiModule second;
  fillDefinition(second.definition);
  SystemDef sys2;
  sys2.fill(second.definition);
  second.definition.info.versionMinor = 1;
  second.setUp();
  EXPECT_TRUE(second.loadState(state));
  EXPECT_EQ(second.findGroupByName(qoStr("extra")), nullptr);
  EXPECT_EQ(entry(second, sys2.sys, sys2.reverb)->get(0), 77);
  ASSERT_EQ(entry(second, sys2.sys, sys2.fxType)->count, 1);
  EXPECT_EQ(entry(second, sys2.sys, sys2.fxType)->get(0), 2);
  // Type 2 loaded: its entry is active, the other type's is not.
  EXPECT_TRUE(entry(second, sys2.sys, sys2.fxB)->isExport());
  EXPECT_FALSE(entry(second, sys2.sys, sys2.fxA)->isExport());
  EXPECT_EQ(second.portCount(), 1);  // the second port's record is skipped
  EXPECT_EQ(second.portAt(0)->portName, qoStr(""));
}

// Silence: notes off and pedals 0 on every channel, the 50 ms wait (a
// test's wait, nothing sleeps), then the pedals' values again.
TEST(midiModuleSettings, SilenceReleasesWaitsAndRestoresPedals) {
  static std::vector<uint32_t> waits;
  static size_t sentAtWait = 0;
  static midiFakeOut* device = nullptr;
  FakePort fake;
  device = &fake.device;
  waits.clear();
  qoWaitFn before = qoWaitInstall([](uint32_t ms) {
    waits.push_back(ms);
    sentAtWait = device->messages.size();
  });
  midiModule module;
  fillDefinition(module.definition);
  module.setUp();
  module.portAt(0)->setPortName(qoStr("Fake MIDI 1"));
  midiModuleChannel* channel = module.channelAt(0, 2);
  channel->noteMessage.noteOn(60, 100);
  channel->ctrlTable.set(21, 127);
  fake.forget();
  EXPECT_TRUE(module.silence());
  qoWaitInstall(before);
  ASSERT_EQ(waits, (std::vector<uint32_t>{50}));
  std::vector<Bytes> sent = fake.sent();
  // 16 channels × 3 pedals, plus channel 2's note-off, before the wait.
  ASSERT_EQ(sentAtWait, 16u * 3 + 1);
  ASSERT_EQ(sent.size(), 2u * 16 * 3 + 1);
  const size_t ch2 = 2 * 3;  // channel 2's first message before the wait
  EXPECT_EQ(sent[ch2], (Bytes{0x82, 60, 0}));
  EXPECT_EQ(sent[ch2 + 1], (Bytes{0xB2, 64, 0}));
  EXPECT_EQ(sent[ch2 + 2], (Bytes{0xB2, 66, 0}));
  EXPECT_EQ(sent[ch2 + 3], (Bytes{0xB2, 69, 0}));
  EXPECT_EQ(sent[sentAtWait + ch2], (Bytes{0xB2, 64, 127}));
  EXPECT_EQ(sent[sentAtWait + ch2 + 1], (Bytes{0xB2, 66, 0}));
}

// Without the windows library installed every window operation answers
// false; with one, the module asks it and refreshes channel windows at
// most once a second.
TEST(midiModuleWindowsTest, WindowOperationsGoThroughTheInstalledWindows) {
  midiModule module;
  module.addPort();
  EXPECT_FALSE(module.openSystemWindow());
  EXPECT_FALSE(module.openChannelWindow(0, 0));
  EXPECT_FALSE(module.openInstrumentList(0, 0));
  EXPECT_FALSE(module.isInstrumentListOpen());
  EXPECT_FALSE(module.closeWindows());
  EXPECT_FALSE(module.tick());

  struct Windows : midiModuleWindows {
    std::vector<std::string> calls;
    bool listOpen = false;
    bool openSystemWindow(midiModule*) override { return log("system"); }
    bool closeSystemWindow(midiModule*) override { return log("close system"); }
    bool openChannelWindow(midiModule*, int, int) override { return log("channel"); }
    bool closeChannelWindow(midiModule*, int, int) override { return log("close channel"); }
    bool closeChannelWindows(midiModule*) override { return log("close channels"); }
    bool openInstrumentList(midiModule*, int, int) override {
      log("list");
      return listOpen = true;
    }
    bool closeInstrumentList(midiModule*) override { return log("close list"); }
    bool isInstrumentListOpen(const midiModule*) override { return listOpen; }
    bool refreshChannelWindows(midiModule*) override { return log("refresh"); }
    bool refreshChannel(midiModule*, int port, int channel) override {
      return log(("refresh " + std::to_string(port) + "/" + std::to_string(channel)).c_str());
    }
    bool notifyChannelWindows(midiModule*, int value) override {
      return log(("notify " + std::to_string(value)).c_str());
    }
    bool log(const char* call) {
      calls.push_back(call);
      return true;
    }
  } windows;
  midiModuleWindows* beforeWindows = midiModuleWindows::install(&windows);
  qoTestClock clock(5000);
  EXPECT_TRUE(module.openSystemWindow());
  EXPECT_FALSE(module.openChannelWindow(0, 16));  // no such channel
  EXPECT_TRUE(module.openChannelWindow(0, 15));
  EXPECT_TRUE(module.openInstrumentList(0, 4));
  module.listPort = 0;
  module.listChannel = 4;
  EXPECT_TRUE(module.isInstrumentListFor(0, 4));
  EXPECT_FALSE(module.isInstrumentListFor(0, 5));
  EXPECT_TRUE(module.tick());
  qoTestClock::advance(999);
  EXPECT_TRUE(module.tick());
  qoTestClock::advance(1);
  EXPECT_TRUE(module.tick());
  EXPECT_EQ(std::count(windows.calls.begin(), windows.calls.end(), std::string("refresh")), 2);
  windows.calls.clear();
  EXPECT_TRUE(module.closeWindows());
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"close list", "close system", "close channels"}));

  // A channel's views and the channel windows' notices go to the
  // windows; a channel of another module is none of this one's.
  windows.calls.clear();
  EXPECT_TRUE(module.refreshChannel(module.channelAt(0, 7)));
  EXPECT_TRUE(module.notifyChannelWindows(2));
  midiModule other;
  other.addPort();
  EXPECT_FALSE(module.refreshChannel(other.channelAt(0, 7)));
  EXPECT_FALSE(module.refreshChannel(nullptr));
  EXPECT_EQ(windows.calls, (std::vector<std::string>{"refresh 0/7", "notify 2"}));
  midiModuleWindows::install(beforeWindows);
  EXPECT_FALSE(module.refreshChannel(module.channelAt(0, 7)));
  EXPECT_FALSE(module.notifyChannelWindows(2));
}

// Opening the instrument list a second time shows the notice with the
// module's name and answers false; the open list keeps its channel.
TEST(midiModuleWindowsTest, ASecondInstrumentListIsRefusedWithTheNotice) {
  struct Windows : midiModuleWindows {
    int opened = 0;
    bool listOpen = false;
    bool openSystemWindow(midiModule*) override { return true; }
    bool closeSystemWindow(midiModule*) override { return true; }
    bool openChannelWindow(midiModule*, int, int) override { return true; }
    bool closeChannelWindow(midiModule*, int, int) override { return true; }
    bool closeChannelWindows(midiModule*) override { return true; }
    bool openInstrumentList(midiModule* module, int port, int channel) override {
      ++opened;
      module->listPort = port;
      module->listChannel = channel;
      return listOpen = true;
    }
    bool closeInstrumentList(midiModule*) override {
      listOpen = false;
      return true;
    }
    bool isInstrumentListOpen(const midiModule*) override { return listOpen; }
    bool refreshChannelWindows(midiModule*) override { return true; }
    bool refreshChannel(midiModule*, int, int) override { return true; }
    bool notifyChannelWindows(midiModule*, int) override { return true; }
  } windows;
  midiModuleWindows* before = midiModuleWindows::install(&windows);
  midiBoxScript boxes([](int) { return IDOK; });
  midiModule module;
  module.definition.info.name = "SC-88";
  module.addPort();
  EXPECT_TRUE(module.openInstrumentList(0, 3));
  EXPECT_TRUE(midiBoxScript::s_texts.empty());
  EXPECT_FALSE(module.openInstrumentList(0, 5));
  ASSERT_EQ(midiBoxScript::s_texts.size(), 1u);
  EXPECT_EQ(midiBoxScript::s_texts[0], "MIDI 楽器の選択「 SC-88 」は既に開かれています。");
  EXPECT_EQ(windows.opened, 1);
  EXPECT_TRUE(module.isInstrumentListFor(0, 3));
  EXPECT_FALSE(module.isInstrumentListFor(0, 5));
  // Closed, it opens again for another channel without a notice.
  EXPECT_TRUE(module.closeInstrumentList());
  EXPECT_TRUE(module.openInstrumentList(0, 5));
  EXPECT_EQ(midiBoxScript::s_texts.size(), 1u);
  EXPECT_TRUE(module.isInstrumentListFor(0, 5));
  midiModuleWindows::install(before);
}

}  // namespace midiModuleSetupTest
