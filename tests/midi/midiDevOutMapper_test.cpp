#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "midiDevOut.h"
#include "midiDevOutMapper.h"
#include "midiFakeOut.h"
#include "midiLong.h"
#include "midiPortOutList.h"
#include "midiTestHelpers.h"

namespace {

typedef std::vector<std::string> Lines;

// Two device ports made by hand (not detected, so one that failed to open
// stays listed) and the mapper.
struct MapperRig {
  explicit MapperRig(MMRESULT firstOpen = MMSYSERR_NOERROR) : device(2) {
    device.openResultOf[0] = firstOpen;
    first = ports.createDevicePort(0, qoStr("Fake MIDI 1"));
    second = ports.createDevicePort(1, qoStr("Fake MIDI 2"));
    mapper = ports.createMapperPort(qoStr("MIDI MAPPER"));
    ports.openDevicePorts();
  }
  midiFakeOut device;
  midiPortOutList ports;
  midiDevOut* first;
  midiDevOut* second;
  midiDevOutMapper* mapper;
};

// The mapper's open by its reference: none set, a name no device port
// has, a reference port that did not open, and one that did.
TEST(midiDevOutMapperTest, OpenResultsByReference) {
  const struct {
    const char* reference;
    MMRESULT firstOpen;
    int result;
    int lastStatus;
    Lines lines;
  } cases[] = {
      {"", 0, 12, 0, {"MIDI-OUT-MAPPER：起動 ...", "MIDI MAPPER - no setup"}},
      {"Nowhere", 0, 12, 0, {"MIDI-OUT-MAPPER：起動 ...", "MIDI MAPPER - Nowhere", "not found"}},
      // Names compare exactly.
      {"fake midi 1", 0, 12, 0, {"MIDI-OUT-MAPPER：起動 ...", "MIDI MAPPER - fake midi 1", "not found"}},
      {"Fake MIDI 1", MMSYSERR_ALLOCATED, 13, 4, {"MIDI-OUT-MAPPER：起動 ...", "MIDI MAPPER - Fake MIDI 1"}},
      {"Fake MIDI 1",
       0,
       0,
       0,
       {"MIDI-OUT-MAPPER：起動 ...", "MIDI MAPPER - Fake MIDI 1", "status:0", "MIDI-OUT-MAPPER：起動 ...OK"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    MapperRig rig(c.firstOpen);
    rig.mapper->deviceName = c.reference;
    midiTraceLines trace;
    EXPECT_EQ(rig.mapper->open(), c.result);
    EXPECT_EQ(trace.lines(), c.lines);
    EXPECT_EQ(rig.mapper->lastStatus, c.lastStatus);
    EXPECT_EQ(rig.mapper->isOpen, c.result == 0);
    EXPECT_EQ(rig.mapper->handle.load(), c.result == 0 ? rig.first->handle.load() : nullptr);
    EXPECT_EQ(rig.mapper->statusText(), qoStr(c.result == 0 ? "MIDI MAPPER - OK" : "MIDI MAPPER - inactive"));
  }
}

// A second open or close of the mapper calls and traces nothing; closing
// it leaves the reference port open and its handle valid.
TEST(midiDevOutMapperTest, ClosingTheMapperLeavesItsReferenceOpen) {
  MapperRig rig;
  rig.mapper->deviceName = "Fake MIDI 1";
  ASSERT_EQ(rig.mapper->open(), 0);
  int calls = rig.device.calls;
  midiTraceLines trace;
  EXPECT_EQ(rig.mapper->open(), 0);
  EXPECT_TRUE(rig.mapper->close());
  EXPECT_TRUE(rig.mapper->close());
  EXPECT_EQ(rig.device.calls, calls);
  EXPECT_EQ(trace.lines(), (Lines{"MIDI-OUT-MAPPER：開放 ...", "MIDI MAPPER - Fake MIDI 1",
                                  "MIDI-OUT-MAPPER：開放 ...OK"}));
  EXPECT_EQ(rig.mapper->handle.load(), nullptr);
  EXPECT_EQ(rig.mapper->lastStatus, 0);
  EXPECT_TRUE(rig.first->isOpen);
  DWORD on = 0x00643C90;
  const unsigned char sysex[] = {0xF0, 0x43, 0xF7};
  EXPECT_FALSE(rig.mapper->sendShort(&on));
  EXPECT_FALSE(rig.mapper->sendLong(sysex, 3));
  EXPECT_TRUE(rig.first->sendShort(&on));
  EXPECT_EQ(rig.device.messages.size(), 1u);
  EXPECT_EQ(rig.device.resets, 0);
  EXPECT_EQ(rig.device.closes, 0);
}

// What the mapper sends plays on its reference device; given a new
// reference and opened again, on the new one.
TEST(midiDevOutMapperTest, SendsReachTheReferenceDevice) {
  MapperRig rig;
  rig.mapper->deviceName = "Fake MIDI 1";
  ASSERT_EQ(rig.mapper->open(), 0);
  DWORD on = 0x00643C90;
  const unsigned char sysex[] = {0xF0, 0x43, 0xF7};
  EXPECT_TRUE(rig.mapper->sendShort(&on));
  EXPECT_TRUE(rig.mapper->sendLong(sysex, 3));
  EXPECT_TRUE(rig.mapper->close());
  rig.mapper->deviceName = "Fake MIDI 2";
  ASSERT_EQ(rig.mapper->open(), 0);
  EXPECT_EQ(rig.mapper->handle.load(), rig.second->handle.load());
  EXPECT_TRUE(rig.mapper->sendShort(&on));
  ASSERT_EQ(rig.device.messages.size(), 3u);
  EXPECT_EQ(rig.device.messages[0].device, 0);
  EXPECT_EQ(rig.device.messages[1].device, 0);
  EXPECT_TRUE(rig.device.messages[1].isLong);
  EXPECT_EQ(rig.device.messages[2].device, 1);
}

// The done notice of a buffer sent through the mapper reaches the device
// port that opened the handle: the mapper's next long message frees it
// there, and the device port's close waits for those still out.
TEST(midiDevOutMapperTest, BuffersSentThroughTheMapperComeBackToTheirDevicePort) {
  qoTestClock clock;
  long held = midiLong::heldCount();
  {
    MapperRig rig;
    rig.mapper->deviceName = "Fake MIDI 1";
    ASSERT_EQ(rig.mapper->open(), 0);
    const unsigned char sysex[] = {0xF0, 0x43, 0xF7};
    ASSERT_TRUE(rig.mapper->sendLong(sysex, 3));
    EXPECT_EQ(rig.device.returnBuffers(), 1);
    EXPECT_EQ(rig.device.unprepares, 0);
    ASSERT_TRUE(rig.mapper->sendLong(sysex, 3));
    EXPECT_EQ(rig.device.unprepares, 1);
    EXPECT_EQ(midiLong::heldCount(), held + 1);
    rig.device.outReturn = midiFakeOut::kLate;
    rig.ports.closeAll();
    EXPECT_EQ(rig.device.heldAtClose[0], held);
    EXPECT_EQ(rig.device.unprepares, 2);
  }
  EXPECT_EQ(midiLong::heldCount(), held);
}

// The playback timer sends through the mapper while the interface thread
// gives it another reference: every message reaches one device or the
// other, and each long buffer comes back to the device port that took it,
// so both close without waiting for one that is not theirs.
TEST(midiDevOutMapperTest, SendsWhileTheReferenceChanges) {
  qoTestClock clock;
  clock.tickEachRead(1);  // a close that waited in vain would give up
  MapperRig rig;
  rig.mapper->deviceName = "Fake MIDI 1";
  ASSERT_EQ(rig.mapper->open(), 0);
  std::atomic<bool> done{false};
  int sent = 0;
  std::thread timer([&] {
    DWORD on = 0x00643C90;
    const unsigned char sysex[] = {0xF0, 0x43, 0xF7};
    for (int i = 0; i < 20000; ++i) {
      if (rig.mapper->sendShort(&on)) ++sent;
      if (i % 50 == 0 && rig.mapper->sendLong(sysex, 3)) ++sent;
    }
    done = true;
  });
  int reopened = 0;
  while (!done.load()) {
    rig.mapper->close();
    rig.mapper->deviceName = reopened % 2 ? "Fake MIDI 1" : "Fake MIDI 2";
    EXPECT_EQ(rig.mapper->open(), 0);
    ++reopened;
  }
  timer.join();
  EXPECT_GT(reopened, 0);
  EXPECT_EQ((int)rig.device.messages.size(), sent);
  for (const midiFakeMessage& m : rig.device.messages) EXPECT_TRUE(m.device == 0 || m.device == 1);
  midiTraceLines trace;
  rig.ports.closeAll();
  EXPECT_FALSE(trace.has("W:midiDevOut:136"));
  EXPECT_EQ(rig.device.openHandles, 0);
}

// Close-all closes the mapper before the device ports; destroying the
// list never resets the borrowed handle twice.
TEST(midiDevOutMapperTest, CloseAllClosesTheMapperFirst) {
  MapperRig rig;
  rig.mapper->deviceName = "Fake MIDI 1";
  ASSERT_EQ(rig.mapper->open(), 0);
  midiTraceLines trace;
  EXPECT_TRUE(rig.ports.closeAll());
  int mapper = trace.indexOf("MIDI-OUT-MAPPER：開放 ...");
  int device = trace.indexOf("MIDI-OUT：開放 ...");
  EXPECT_GE(mapper, 0);
  EXPECT_GT(device, mapper);
  EXPECT_EQ(rig.device.resets, 2);  // both device ports, once each
  EXPECT_EQ(rig.device.closes, 2);
  rig.ports.clear();
  EXPECT_EQ(rig.device.resets, 2);
}

// Destroying an open mapper forgets the handle; the device port that owns
// it resets and closes it once, when it goes after the mapper.
TEST(midiDevOutMapperTest, DestroyingAnOpenMapperLeavesTheHandleAlone) {
  MapperRig rig;
  rig.mapper->deviceName = "Fake MIDI 1";
  ASSERT_EQ(rig.mapper->open(), 0);
  midiTraceLines trace;
  EXPECT_TRUE(rig.ports.clear());
  EXPECT_LT(trace.indexOf("MIDI-OUT-MAPPER：開放 ..."), trace.indexOf("MIDI-OUT：開放 ..."));
  EXPECT_EQ(rig.device.resets, 2);  // both device ports were open
  EXPECT_EQ(rig.device.closes, 2);
  EXPECT_EQ(rig.device.openHandles, 0);
  EXPECT_EQ(rig.ports.allPorts.count(), 0);
}

}  // namespace
