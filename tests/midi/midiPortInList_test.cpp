#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midiDevIn.h"
#include "midiFakeOut.h"
#include "midiInClient.h"
#include "midiPortInList.h"
#include "midiTestHelpers.h"

namespace {

typedef std::vector<std::string> Lines;

std::vector<std::string> namesOf(const midiPortInList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ports.count(); ++i) out.push_back(list.ports.get(i)->name.text());
  return out;
}

// Detection lists the input devices, opens and starts each, and keeps
// those that opened, in device order; one in use or unreadable is traced
// and absent, so a receiver that names it finds no port.
TEST(midiPortInListTest, DetectionKeepsTheDevicesThatOpen) {
  midiFakeOut device(0, 4);
  device.inNames = {"Keys", "Pads", "Broken", "Keys"};
  device.inOpenResultOf[1] = MMSYSERR_ALLOCATED;
  device.inCapsResultOf[2] = MMSYSERR_ERROR;
  midiPortInList list;
  midiTraceLines trace;
  EXPECT_TRUE(list.detect());
  Lines lines = trace.lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6), (Lines{"MIDI-IN：検出 ...", "[0] Keys", "[1] Pads",
                                                            "[2] error.", "[3] Keys", "MIDI-IN：検出 ...OK"}));
  EXPECT_TRUE(trace.has("status:4"));
  EXPECT_EQ(namesOf(list), (std::vector<std::string>{"Keys", "Keys"}));
  for (int i = 0; i < list.ports.count(); ++i) {
    EXPECT_TRUE(list.ports.get(i)->isOpen);
    EXPECT_FALSE(list.ports.get(i)->stopped.load());
  }
  EXPECT_EQ(list.findPort(qoStr("Pads")), nullptr);
  EXPECT_EQ(list.indexOf(qoStr("Pads")), -1);
  EXPECT_EQ(list.findPort(qoStr("Keys"))->deviceId, 0);
  EXPECT_EQ(list.indexOf(qoStr("Keys")), 0);
  EXPECT_EQ(list.findPort(qoStr("keys")), nullptr);
  EXPECT_EQ(list.portAt(-1), nullptr);
  EXPECT_EQ(list.portAt(2), nullptr);
  EXPECT_EQ(list.portAt(1)->deviceId, 3);
}

// Close-all closes every port; destroying the list after that closes
// nothing twice. Receivers stay the caller's.
TEST(midiPortInListTest, CloseAllThenClear) {
  midiFakeOut device(0, 2);
  midiInClient receiver;
  {
    midiPortInList list;
    list.detect();
    list.portAt(1)->attach(&receiver);
    midiTraceLines trace;
    EXPECT_TRUE(list.closeAll());
    EXPECT_EQ(trace.indexOf("MIDI-IN：開放 ..."), 0);
    EXPECT_EQ(trace.indexOf("[0] Fake MIDI In 1"), 1);
    EXPECT_LT(trace.indexOf("MIDI-IN：開放 ...OK"), trace.indexOf("[1] Fake MIDI In 2"));
    for (int i = 0; i < list.ports.count(); ++i) EXPECT_FALSE(list.ports.get(i)->isOpen);
    device.clearInLog();
  }
  EXPECT_TRUE(device.inLog().empty());
  EXPECT_EQ(receiver.shortCount, 0);
}

// No input device: an empty list, and detecting again closes what the
// first detection opened.
TEST(midiPortInListTest, DetectingAgainStartsFromNothing) {
  midiFakeOut device(0, 1);
  midiPortInList list;
  list.detect();
  ASSERT_EQ(list.ports.count(), 1);
  device.inDevices = 0;
  device.clearInLog();
  list.detect();
  EXPECT_EQ(list.ports.count(), 0);
  EXPECT_EQ(device.inLog(), (Lines{"stop", "reset", "unprepare", "close"}));
}

}  // namespace
