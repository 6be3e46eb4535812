#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midiDevOut.h"
#include "midiDevOutMapper.h"
#include "midiFakeOut.h"
#include "midiPortInList.h"
#include "midiPortLookup.h"
#include "midiPortOutList.h"
#include "midiTestHelpers.h"

namespace {

typedef std::vector<std::string> Lines;

std::vector<std::string> namesOf(const midiPortOutList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.allPorts.count(); ++i) out.push_back(list.allPorts.get(i)->name.text());
  return out;
}

// A system without MIDI outputs: the list holds the closed "MIDI MAPPER"
// alone, which has no reference to open with.
TEST(midiPortOutListTest, NoDevicesLeavesTheClosedMapperAlone) {
  midiFakeOut device(0);
  midiPortOutList list;
  midiTraceLines trace;
  EXPECT_TRUE(list.detect());
  EXPECT_EQ(trace.lines(), (Lines{"MIDI-OUT：検出 ...", "MIDI-OUT：検出 ...OK", "MIDI-OUT-MAPPER：起動 ...",
                                  "MIDI MAPPER - no setup"}));
  ASSERT_EQ(list.allPorts.count(), 1);
  EXPECT_EQ(list.devicePorts.count(), 0);
  midiDevOut* mapper = list.portAt(0);
  ASSERT_NE(mapper, nullptr);
  EXPECT_EQ(mapper, list.findMapperPort(qoStr("MIDI MAPPER")));
  EXPECT_EQ(mapper->kind, 2);
  EXPECT_EQ(mapper->deviceId, -1);
  EXPECT_FALSE(mapper->isOpen);
  EXPECT_EQ(mapper->open(), 12);
  EXPECT_EQ(list.deviceNameOf(qoStr("MIDI MAPPER")), qoStr(""));
}

// Devices that do not open (another program holds one) or whose
// capabilities cannot be read are traced and left out; the rest keep
// their device index, after the mapper.
TEST(midiPortOutListTest, DevicesInUseOrUnreadableAreLeftOut) {
  midiFakeOut device(4);
  device.openResultOf[1] = MMSYSERR_ALLOCATED;
  device.capsResultOf[2] = MMSYSERR_NODRIVER;
  midiPortOutList list;
  midiTraceLines trace;
  EXPECT_TRUE(list.detect());
  Lines lines = trace.lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
            (Lines{"MIDI-OUT：検出 ...", "[0] Fake MIDI 1", "[1] Fake MIDI 2", "[2] error.", "[3] Fake MIDI 4",
                   "MIDI-OUT：検出 ...OK"}));
  EXPECT_TRUE(trace.has("status:4"));
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"MIDI MAPPER", "Fake MIDI 1", "Fake MIDI 4"}));
  EXPECT_EQ(list.devicePorts.count(), 2);
  EXPECT_EQ(list.devicePorts.get(1)->deviceId, 3);
  EXPECT_EQ(list.findPort(qoStr("Fake MIDI 2")), nullptr);
  EXPECT_EQ(list.findDevicePort(qoStr("Fake MIDI 2")), nullptr);
  EXPECT_EQ(list.indexOf(qoStr("Fake MIDI 2")), -1);
  EXPECT_EQ(list.indexOf(qoStr("Fake MIDI 4")), 2);
  for (int i = 0; i < list.devicePorts.count(); ++i) EXPECT_TRUE(list.devicePorts.get(i)->isOpen);
  EXPECT_EQ(device.openHandles, 2);
}

// Two devices of one product name both stay; look-ups by name find the
// one with the lower device index.
TEST(midiPortOutListTest, TwoDevicesOfOneNameBothStay) {
  midiFakeOut device(3);
  device.names = {"Twin", "Solo", "Twin"};
  midiPortOutList list;
  list.detect();
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"MIDI MAPPER", "Twin", "Solo", "Twin"}));
  midiDevOut* twin = list.findPort(qoStr("Twin"));
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->deviceId, 0);
  EXPECT_EQ(list.findDevicePort(qoStr("Twin")), twin);
  EXPECT_EQ(list.indexOf(qoStr("Twin")), 1);
  EXPECT_EQ(list.portAt(3)->deviceId, 2);
}

// Names no port has: null, -1 and "OFF"; indexes outside the list: null.
// The mapper's device name is its reference.
TEST(midiPortOutListTest, LookUpsOfUnknownNamesAndIndexes) {
  midiFakeOut device(1);
  midiPortOutList list;
  list.detect();
  EXPECT_EQ(list.portAt(-1), nullptr);
  EXPECT_EQ(list.portAt(list.allPorts.count()), nullptr);
  EXPECT_NE(list.portAt(list.allPorts.count() - 1), nullptr);
  const char* unknown[] = {"Nowhere", "fake midi 1", "", "MIDI MAPPER "};
  for (const char* name : unknown) {
    SCOPED_TRACE(name);
    EXPECT_EQ(list.findPort(qoStr(name)), nullptr);
    EXPECT_EQ(list.indexOf(qoStr(name)), -1);
    EXPECT_EQ(list.deviceNameOf(qoStr(name)), qoStr("OFF"));
    EXPECT_EQ(list.findMapperPort(qoStr(name)), nullptr);
  }
  EXPECT_EQ(list.deviceNameOf(qoStr("Fake MIDI 1")), qoStr("Fake MIDI 1"));
  EXPECT_EQ(list.deviceNameOf(qoStr("MIDI MAPPER")), qoStr(""));
  list.findMapperPort(qoStr("MIDI MAPPER"))->deviceName = "Fake MIDI 1";
  EXPECT_EQ(list.deviceNameOf(qoStr("MIDI MAPPER")), qoStr("Fake MIDI 1"));
}

// A second detection closes and forgets what the first found.
TEST(midiPortOutListTest, DetectingAgainClosesWhatWasThere) {
  midiFakeOut device(2);
  midiPortOutList list;
  list.detect();
  EXPECT_EQ(device.openHandles, 2);
  device.devices = 1;
  list.detect();
  EXPECT_EQ(device.closes, 2);
  EXPECT_EQ(device.openHandles, 1);
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"MIDI MAPPER", "Fake MIDI 1"}));
}

// A device that refuses to close while a long message plays stays open
// in the list (its port still holds the handle), so the next close-all
// closes it once the driver lets go.
TEST(midiPortOutListTest, ADeviceThatRefusesToCloseIsClosedByTheNextCloseAll) {
  qoTestClock clock;
  midiFakeOut device(2);
  midiPortOutList list;
  list.detect();
  ASSERT_EQ(device.openHandles, 2);
  midiDevOut* first = list.findPort(qoStr("Fake MIDI 1"));
  ASSERT_NE(first, nullptr);
  const unsigned char sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
  ASSERT_TRUE(first->sendLong(sysex, 6));
  device.closeRefusals = -1;
  list.closeAll();
  EXPECT_EQ(device.openHandles, 2);
  EXPECT_NE(first->handle.load(), nullptr);
  device.closeRefusals = 0;
  list.closeAll();
  EXPECT_EQ(device.openHandles, 0);
  EXPECT_EQ(device.closes, 2);
  EXPECT_EQ(first->handle.load(), nullptr);
}

// The program-wide list is the ports' lookup: module bindings find their
// ports there by name, until the list goes.
TEST(midiPortOutListTest, TheGlobalListIsThePortLookup) {
  midiFakeOut device(1);
  ASSERT_TRUE(midiPortOutList::createGlobal());
  midiPortOutList* list = midiPortOutList::instance();
  EXPECT_EQ(midiPortLookup::instance(), list);
  list->detect();
  midiDevOut* port = midiPortLookup::instance()->findPort(qoStr("Fake MIDI 1"));
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port, list->portAt(1));
  EXPECT_EQ(midiPortLookup::instance()->findPort(qoStr("MIDI MAPPER")), list->portAt(0));
  EXPECT_EQ(midiPortLookup::instance()->findPort(qoStr("fake midi 1")), nullptr);
  EXPECT_TRUE(midiPortOutList::destroyGlobal());
  EXPECT_EQ(midiPortLookup::instance(), nullptr);
  EXPECT_EQ(midiPortOutList::instance(), nullptr);
}

// Under Wine without sound hardware the real winmm has no device: both
// detections end, the mapper stays closed and no input port is made.
TEST(midiPortOutListTest, RealWinmmWithoutDevices) {
  if (midiOutGetNumDevs() != 0 || midiInGetNumDevs() != 0) GTEST_SKIP() << "this system has MIDI devices";
  midiTraceLines trace;
  midiPortOutList out;
  EXPECT_TRUE(out.detect());
  midiPortInList in;
  EXPECT_TRUE(in.detect());
  EXPECT_TRUE(trace.has("MIDI-OUT：検出 ...OK"));
  EXPECT_TRUE(trace.has("MIDI-IN：検出 ...OK"));
  ASSERT_EQ(out.allPorts.count(), 1);
  EXPECT_FALSE(out.portAt(0)->isOpen);
  EXPECT_EQ(out.portAt(0)->open(), 12);
  EXPECT_EQ(in.ports.count(), 0);
  EXPECT_TRUE(in.closeAll());
  EXPECT_TRUE(out.closeAll());
}

}  // namespace
