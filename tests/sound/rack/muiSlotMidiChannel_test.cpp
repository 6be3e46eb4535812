#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "../../midi/module/midiModuleTestDef.h"
#include "mdefExFormat.h"
#include "mdefSetupBlock.h"
#include "mdefVInst.h"
#include "mdefVPerc.h"
#include "midiLong.h"
#include "midiModuleChannel.h"
#include "midiQuietModuleWindows.h"
#include "muiSlotMidi.h"
#include "qoDraw.h"

namespace slotMidiChannelTest {

using namespace midiModuleTestDef;

// A slot whose module plays on one port bound to the fake device. Its
// definition maps instrument codes 1 (the organ) and 2 (piano 2) and the
// drum codes 140/142 onto keys 36/38 of the power kit (2, 16); the map's
// entry 2 (code 150, key 40) is of another kit (2, 17).
struct ChannelSlot {
  FakePort fake;
  muiSlotMidi slot{1, qoStr("GS")};
  midiModule* module = new midiModule();
  mdefSegment* part = nullptr;

  explicit ChannelSlot(bool withDefaults = true) {
    mdefDef& def = module->definition;
    part = fillDefinition(def);
    if (!withDefaults) ::deleteOwnedItems(def.defaultPrograms);
    def.virtualInsts.append(new mdefVInst(1, 1, 9, 0, 0));
    def.virtualInsts.append(new mdefVInst(2, 1, 5, 1, 2));
    def.virtualPercs.append(new mdefVPerc(140, 2, 16, 0, 0, 36));
    def.virtualPercs.append(new mdefVPerc(142, 2, 16, 0, 0, 38));
    def.virtualPercs.append(new mdefVPerc(150, 2, 17, 0, 0, 40));
    module->addPort()->setPortName(qoStr("Fake MIDI 1"));
    slot.setModule(module);
    fake.forget();
  }
  midiModuleChannel* channel(int n) { return module->channelAt(0, n); }
};

// A code of the map sets its program (bank and program sent); a code the
// map lacks gives the default program of the channel's mode; the code of
// the program is read back.
TEST(muiSlotMidiChannelTest, ProgramValueThroughTheMapOrTheDefault) {
  ChannelSlot s;
  EXPECT_TRUE(s.slot.channelProgramValue(0, 3, 1));
  EXPECT_EQ(s.fake.sent(), (std::vector<Bytes>{{0xB3, 0, 0}, {0xB3, 32, 0}, {0xC3, 9}}));
  EXPECT_EQ(s.channel(3)->programName(), qoStr("Organ"));
  EXPECT_EQ(s.slot.channelInstrumentNumber(0, 3), 1);

  s.fake.forget();
  EXPECT_TRUE(s.slot.channelProgramValue(0, 3, 77));
  EXPECT_EQ(s.fake.sent(), (std::vector<Bytes>{{0xB3, 0, 1}, {0xB3, 32, 2}, {0xC3, 5}}));
  EXPECT_EQ(s.slot.channelInstrumentNumber(0, 3), 2);

  // The drum channel's default is of mode 2.
  s.fake.forget();
  EXPECT_TRUE(s.slot.channelProgramValue(0, 9, 77));
  EXPECT_EQ(s.channel(9)->programName(), qoStr("Power Kit"));
  EXPECT_EQ(s.slot.channelInstrumentNumber(0, 9), 0);  // the map has no kit
}

TEST(muiSlotMidiChannelTest, ProgramValueNotFound) {
  ChannelSlot s(false);
  EXPECT_FALSE(s.slot.channelProgramValue(0, 3, 77));
  EXPECT_TRUE(s.slot.channelProgramValue(0, 3, 2));  // the map still serves
  s.fake.forget();
  const struct {
    int port, channel;
  } missing[] = {{1, 0}, {-1, 0}, {0, 16}, {0, -1}};
  for (const auto& m : missing) {
    EXPECT_FALSE(s.slot.channelProgramValue(m.port, m.channel, 1)) << m.port << "/" << m.channel;
    EXPECT_EQ(s.slot.channelInstrumentNumber(m.port, m.channel), 0) << m.port << "/" << m.channel;
  }
  EXPECT_TRUE(s.fake.sent().empty());

  muiSlotMidi bare;
  EXPECT_FALSE(bare.channelProgramValue(0, 0, 1));
  EXPECT_EQ(bare.channelInstrumentNumber(0, 0), 0);
}

// The channel's program unmapped: 0.
TEST(muiSlotMidiChannelTest, InstrumentNumberOfAnUnmappedProgram) {
  ChannelSlot s;
  mdefProgram other(1, 9, 5, 5, qoStr(""));
  s.channel(0)->setProgram(other);
  EXPECT_EQ(s.slot.channelInstrumentNumber(0, 0), 0);
}

// The kit's keys through the percussion map; a program the map lists no
// key of uses the kit of the map's entry 2; anything missing gives 130.
TEST(muiSlotMidiChannelTest, DrumCodeOfAKey) {
  ChannelSlot s;
  const struct {
    int channel, key, code;
  } cases[] = {
      {9, 36, 140}, {9, 38, 142}, {9, 37, 130}, {9, 40, 130},  // the power kit
      {0, 40, 150}, {0, 36, 130},                              // piano: entry 2's kit
      {16, 36, 130},                                           // no such channel
  };
  for (const auto& c : cases)
    EXPECT_EQ(s.slot.channelInstrumentNumberFor(0, c.channel, c.key), c.code) << c.channel << " " << c.key;
  EXPECT_EQ(s.slot.channelInstrumentNumberFor(1, 9, 36), 130);

  // A map too short for an entry 2.
  s.module->definition.virtualPercs.removeAt(2);
  EXPECT_EQ(s.slot.channelInstrumentNumberFor(0, 0, 40), 130);
  EXPECT_EQ(s.slot.channelInstrumentNumberFor(0, 9, 36), 140);

  muiSlotMidi bare;
  EXPECT_EQ(bare.channelInstrumentNumberFor(0, 9, 36), 130);
}

TEST(muiSlotMidiChannelTest, NoteOffVelocityIsNeverListed) {
  ChannelSlot s;
  muiSlotMidi bare;
  for (int note : {0, 36, 60, 127, 128}) {
    EXPECT_EQ(s.slot.noteOffVelocity(note), 60) << note;
    EXPECT_EQ(bare.noteOffVelocity(note), 60) << note;
  }
}

// Set-up lists of each kind, one parameter each.
static mdefSetupBlock* slotMidiChannelAddList(mdefDef& def, int kind, mdefSegment* segment, const char* param) {
  mdefSetupBlock* block = new mdefSetupBlock(kind, qoStr("list"), qoStr(""));
  mdefOutForm* form = nullptr;
  for (int i = 0; i < segment->outForms.count(); ++i)
    if (segment->outForms.get(i)->name == qoStr(param)) form = segment->outForms.get(i);
  block->append(new mdefSetupStep(segment, segment->findParam(qoStr(param)), form, qoStr("")));
  def.commandLists.append(block);
  return block;
}

// A: every channel sends the basic list (kind 3); B: lists 4 and 5 on
// every channel, 6 only where the extended effects are on.
TEST(muiSlotMidiChannelTest, ParameterListsOnEveryChannel) {
  ChannelSlot s;
  mdefDef& def = s.module->definition;
  slotMidiChannelAddList(def, 3, s.part, "vol");
  slotMidiChannelAddList(def, 4, s.part, "pan");
  slotMidiChannelAddList(def, 5, s.part, "hold");
  slotMidiChannelAddList(def, 6, s.part, "sos");
  slotMidiChannelAddList(def, 1, s.part, "freeze");  // a system list: not here
  for (int c = 0; c < 16; ++c) s.channel(c)->extendFx = c == 4;

  EXPECT_TRUE(s.slot.sendParameterA(1, 2, 3));
  std::vector<Bytes> expected;
  for (int c = 0; c < 16; ++c) expected.push_back({(unsigned char)(0xB0 + c), 7, 100});
  EXPECT_EQ(s.fake.sent(), expected);

  s.fake.forget();
  EXPECT_TRUE(s.slot.sendParameterB(1, 2, 3));
  expected.clear();
  for (int c = 0; c < 16; ++c) {
    const unsigned char status = (unsigned char)(0xB0 + c);
    expected.push_back({status, 10, 64});
    expected.push_back({status, 64, 0});
    if (c == 4) expected.push_back({status, 66, 0});
  }
  EXPECT_EQ(s.fake.sent(), expected);

  muiSlotMidi bare;
  EXPECT_FALSE(bare.sendParameterA(1, 2, 3));
  EXPECT_FALSE(bare.sendParameterB(1, 2, 3));
}

// The system lists (kinds 1 and 2) are sent again, module-wide; channel
// lists are not.
TEST(muiSlotMidiChannelTest, ResendControlsSendsTheSystemLists) {
  ChannelSlot s;
  mdefDef& def = s.module->definition;
  mdefExFormat format;
  format.format = "F0 41 dev 42 12 { a a a data } sum F7";
  mdefSegment* sys = new mdefSegment(qoStr("System"), qoStr("sys"));
  def.sysSegments.insertAt(0, sys);
  for (const char* name : {"rev", "cho"}) {
    sys->append(new mdefParam(qoStr(name), qoStr(name), qoStr("n"), qoStr("")));
    mdefOutForm* form = new mdefOutForm();
    form->kind = 8;
    form->name = name;
    form->exFormat = &format;
    form->exParts[0] = name[0] == 'r' ? "40 01 30" : "40 01 38";
    form->exParts[2] = "n";
    sys->outForms.append(form);
  }
  slotMidiChannelAddList(def, 1, sys, "rev");
  slotMidiChannelAddList(def, 2, sys, "cho");
  slotMidiChannelAddList(def, 3, s.part, "vol");
  s.module->setUp();
  s.module->portAt(0)->setPortName(qoStr("Fake MIDI 1"));
  s.fake.device.messages.clear();

  EXPECT_TRUE(s.slot.resendControls(5));
  ASSERT_EQ(s.fake.device.messages.size(), 2u);
  for (const auto& message : s.fake.device.messages) {
    EXPECT_TRUE(message.isLong);
    ASSERT_GE(message.bytes.size(), 8u);
    EXPECT_EQ(message.bytes.front(), 0xF0);
    EXPECT_EQ(message.bytes.back(), 0xF7);
  }
  EXPECT_EQ(s.fake.device.messages[0].bytes[7], 0x30);
  EXPECT_EQ(s.fake.device.messages[1].bytes[7], 0x38);
  s.fake.device.returnBuffers();

  muiSlotMidi bare;
  EXPECT_FALSE(bare.resendControls(5));
}

// Nothing defines the two requests: with a module they answer true.
TEST(muiSlotMidiChannelTest, ForwardedRequests) {
  ChannelSlot s;
  EXPECT_TRUE(s.slot.forwardPair(3, 4));
  EXPECT_TRUE(s.slot.forwardOne(7));
  EXPECT_TRUE(s.fake.sent().empty());
  muiSlotMidi bare;
  EXPECT_FALSE(bare.forwardPair(3, 4));
  EXPECT_FALSE(bare.forwardOne(7));
}

// Records every page call with its arguments and answers distinct values.
class SlotMidiPageWindows : public midiQuietModuleWindows {
public:
  std::vector<std::string> calls;
  midiModule* lastModule = nullptr;
  void* lastPointer = nullptr;
  qoWin* lastWindow = nullptr;

  bool pageSize(midiModule* m, int& w, int& h) override {
    w = 640, h = 480;
    return note(m, "size");
  }
  bool pageAttach(midiModule* m, qoWin* owner, void* host) override {
    lastWindow = owner, lastPointer = host;
    return note(m, "attach");
  }
  bool pageLayout(midiModule* m, int x, int y, int w, int h) override {
    return note(m, "layout " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                       std::to_string(h));
  }
  bool pageUpdate(midiModule* m) override { return note(m, "update"); }
  bool pageDraw(midiModule* m, qoDraw& target) override {
    lastPointer = &target;
    return note(m, "draw");
  }
  int pagePress(midiModule* m, qoCtrlEvent* e) override { return event(m, "press", e, 11); }
  int pageRelease(midiModule* m, qoCtrlEvent* e) override { return event(m, "release", e, 12); }
  int pageMove(midiModule* m, qoCtrlEvent* e) override { return event(m, "move", e, 13); }
  int pageWheel(midiModule* m, int steps) override {
    note(m, "wheel " + std::to_string(steps));
    return 14;
  }
  bool pageTextEdited(midiModule* m, qoWin* editor, int id, qoStr text) override {
    lastWindow = editor;
    return note(m, "text " + std::to_string(id) + " " + text.text());
  }
  bool pageCommand(midiModule* m, qoWin* editor, int command, intptr_t parameter) override {
    lastWindow = editor;
    note(m, "command " + std::to_string(command) + " " + std::to_string(parameter));
    return command == 900;
  }

private:
  bool note(midiModule* m, const std::string& call) {
    lastModule = m;
    calls.push_back(call);
    return true;
  }
  int event(midiModule* m, const char* call, qoCtrlEvent* e, int answer) {
    lastPointer = e;
    note(m, call);
    return answer;
  }
};

struct PageWindowsInstalled {
  SlotMidiPageWindows windows;
  midiModuleWindows* before = midiModuleWindows::install(&windows);
  ~PageWindowsInstalled() { midiModuleWindows::install(before); }
};

// Each page operation reaches the module's page with its arguments and
// answers the page's result.
TEST(muiSlotMidiChannelTest, PageOperationsReachTheModulesPage) {
  ChannelSlot s;
  PageWindowsInstalled installed;
  SlotMidiPageWindows& w = installed.windows;
  qoWin bar;
  s.slot.owner = &bar;

  int width = 0, height = 0;
  EXPECT_TRUE(s.slot.pageSize(width, height));
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);
  EXPECT_TRUE(s.slot.pageAttach());
  EXPECT_EQ(w.lastWindow, &bar);
  EXPECT_EQ(w.lastPointer, static_cast<muiEditorItem*>(&s.slot));
  EXPECT_TRUE(s.slot.pageLayout(1, 2, 300, 200));
  EXPECT_TRUE(s.slot.pageUpdate());
  qoDraw target;
  EXPECT_TRUE(s.slot.pageDraw(target));
  EXPECT_EQ(w.lastPointer, &target);
  qoCtrlEvent* event = reinterpret_cast<qoCtrlEvent*>(&width);  // passed through, never read
  EXPECT_EQ(s.slot.pagePress(event), 11);
  EXPECT_EQ(w.lastPointer, event);
  EXPECT_EQ(s.slot.pageRelease(event), 12);
  EXPECT_EQ(s.slot.pageMove(event), 13);
  EXPECT_EQ(s.slot.pageWheel(-3), 14);
  muiWinEditor* editor = reinterpret_cast<muiWinEditor*>(&height);  // likewise
  EXPECT_TRUE(s.slot.pageTextEdited(editor, 1002, qoStr("abc")));
  EXPECT_TRUE(s.slot.pageCommand(editor, 900, 42));
  EXPECT_FALSE(s.slot.pageCommand(editor, 901, 7));
  EXPECT_EQ(w.lastModule, s.module);
  EXPECT_EQ(w.calls, (std::vector<std::string>{"size", "attach", "layout 1 2 300 200", "update", "draw", "press",
                                               "release", "move", "wheel -3", "text 1002 abc", "command 900 42",
                                               "command 901 7"}));
  s.slot.owner = nullptr;
}

// Without a module nothing reaches the page; without windows installed a
// module has no page.
TEST(muiSlotMidiChannelTest, NoPageWithoutModuleOrWindows) {
  for (bool withModule : {false, true}) {
    ChannelSlot s;
    if (!withModule) s.slot.releaseModule();
    std::unique_ptr<PageWindowsInstalled> installed;
    if (!withModule) installed.reset(new PageWindowsInstalled());
    int width = 0, height = 0;
    qoDraw target;
    EXPECT_FALSE(s.slot.pageSize(width, height));
    EXPECT_FALSE(s.slot.pageAttach());
    EXPECT_FALSE(s.slot.pageLayout(0, 0, 10, 10));
    EXPECT_FALSE(s.slot.pageUpdate());
    EXPECT_FALSE(s.slot.pageDraw(target));
    EXPECT_EQ(s.slot.pagePress(nullptr), 0);
    EXPECT_EQ(s.slot.pageRelease(nullptr), 0);
    EXPECT_EQ(s.slot.pageMove(nullptr), 0);
    EXPECT_EQ(s.slot.pageWheel(1), 0);
    EXPECT_FALSE(s.slot.pageTextEdited(nullptr, 1, qoStr("x")));
    EXPECT_FALSE(s.slot.pageCommand(nullptr, 900, 0));
    if (installed) {
      EXPECT_TRUE(installed->windows.calls.empty());
    }
  }
}

// Flushing the slot's ports waits until the system-exclusive messages sent
// have played (the device hands their buffers back) and frees them; a
// buffer the device keeps past 5000 ms of the clock makes it answer false,
// with the buffer left to the device.
TEST(muiSlotMidiChannelTest, FlushingThePortsPlaysTheLongMessagesOut) {
  qoTestClock clock;
  ChannelSlot s;
  const long held = midiLong::heldCount();
  const unsigned char reset[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7};
  ASSERT_TRUE(s.slot.sendLong(0, reset, 6));
  ASSERT_TRUE(s.slot.sendLong(0, reset, 6));
  ASSERT_EQ(s.module->portAt(0)->bound.load()->longOut(), 2);
  std::atomic<bool> flushing{false};
  s.fake.device.onDevice([&] {
    while (!flushing.load()) std::this_thread::yield();
    s.fake.device.returnBuffers();
  });
  flushing = true;
  EXPECT_TRUE(s.slot.flushPorts());
  s.fake.device.joinDevice();
  EXPECT_EQ(s.module->portAt(0)->bound.load()->longOut(), 0);
  EXPECT_EQ(midiLong::heldCount(), held);

  ASSERT_TRUE(s.slot.sendLong(0, reset, 6));
  qoTestClock::tickEachRead(100);
  EXPECT_FALSE(s.slot.flushPorts());
  qoTestClock::tickEachRead(0);
  EXPECT_EQ(midiLong::heldCount(), held + 1);
  s.fake.device.returnBuffers();
  EXPECT_TRUE(s.slot.flushPorts());
  EXPECT_EQ(midiLong::heldCount(), held);
}

}  // namespace slotMidiChannelTest
