#include <gtest/gtest.h>

#include <vector>

#include "midiDevOut.h"
#include "midiFakeOut.h"
#include "midiOutApi.h"

namespace {

typedef std::vector<unsigned char> Bytes;

DWORD packed(int status, int data1, int data2) {
  return (DWORD)status | ((DWORD)data1 << 8) | ((DWORD)data2 << 16);
}

TEST(midiDevOutTest, OpensOnceAndClosesOnce) {
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  EXPECT_EQ(port.open(), 0);
  EXPECT_EQ(port.open(), 0);
  EXPECT_EQ(device.opens, 1);
  EXPECT_TRUE(port.isOpen);
  EXPECT_EQ(port.statusText(), qoStr("Fake MIDI 1 - OK"));
  EXPECT_TRUE(port.close());
  EXPECT_TRUE(port.close());
  EXPECT_EQ(device.closes, 1);
  EXPECT_EQ(device.resets, 1);
  EXPECT_FALSE(port.isOpen);
  EXPECT_EQ(port.statusText(), qoStr("Fake MIDI 1 - inactive"));
}

// The driver's answer to the open decides the result; the port stays
// closed and keeps the driver's answer as its last status.
TEST(midiDevOutTest, OpenFailuresByDriverAnswer) {
  struct Case {
    MMRESULT answer;
    int result;
  };
  const Case cases[] = {{MMSYSERR_ALLOCATED, 10}, {MIDIERR_NODEVICE, 9},   {MMSYSERR_BADDEVICEID, 11},
                        {MMSYSERR_NOMEM, 11},     {MMSYSERR_INVALPARAM, 11}, {MMSYSERR_ERROR, 11}};
  for (const Case& c : cases) {
    midiFakeOut device;
    device.openResult = c.answer;
    midiDevOut port(0, qoStr("Fake MIDI 1"));
    EXPECT_EQ(port.open(), c.result) << c.answer;
    EXPECT_FALSE(port.isOpen);
    EXPECT_EQ(port.handle, nullptr);
    EXPECT_EQ(port.lastStatus, (int)c.answer);
  }
}

// Under Wine without sound hardware there is no device: the open fails
// and every send is swallowed.
TEST(midiDevOutTest, NoDeviceSwallowsSends) {
  midiFakeOut device(0);
  midiDevOut port(0, qoStr("none"));
  EXPECT_EQ(port.open(), 11);
  DWORD message = packed(0x90, 60, 100);
  const unsigned char sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
  EXPECT_TRUE(port.sendShort(&message));
  EXPECT_TRUE(port.sendLong(sysex, 6));
  EXPECT_FALSE(port.sendLong(sysex, 0));
  EXPECT_FALSE(port.sendLong(nullptr, 6));
  EXPECT_TRUE(device.messages.empty());
}

// The device takes messages in the order they are sent, each with the
// clock's time; a long buffer stays the driver's until it comes back.
TEST(midiDevOutTest, DeviceRecordsInOrderWithTheClock) {
  qoTestClock clock(5000);
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port.open(), 0);
  const unsigned char reset[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
  EXPECT_TRUE(port.sendLong(reset, (int)sizeof(reset)));
  clock.advance(10);
  DWORD program = packed(0xC1, 5, 0);
  EXPECT_TRUE(port.sendShort(&program));
  clock.advance(10);
  DWORD on = packed(0x91, 64, 90);
  DWORD off = packed(0x81, 64, 0);
  EXPECT_TRUE(port.sendShort(&on));
  EXPECT_TRUE(port.sendShort(&off));
  ASSERT_EQ(device.messages.size(), 4u);
  EXPECT_TRUE(device.messages[0].isLong);
  EXPECT_EQ(device.messages[0].bytes, Bytes(reset, reset + sizeof(reset)));
  EXPECT_EQ(device.messages[0].time, 5000u);
  EXPECT_EQ(device.messages[1].bytes, (Bytes{0xC1, 5}));
  EXPECT_EQ(device.messages[1].time, 5010u);
  EXPECT_EQ(device.messages[2].bytes, (Bytes{0x91, 64, 90}));
  EXPECT_EQ(device.messages[3].bytes, (Bytes{0x81, 64, 0}));
  EXPECT_EQ(device.messages[3].time, 5020u);
  EXPECT_EQ(device.pendingCount(), 1);
  // MOM_DONE arrives later, on the device's thread: the port unprepares
  // and frees the buffer there.
  EXPECT_EQ(device.returnBuffers(), 1);
  EXPECT_EQ(device.unprepares, 1);
  EXPECT_EQ(device.pendingCount(), 0);
}

// Closing with buffers still playing: the reset hands them back while the
// handle is valid, so each is unprepared before the device closes.
TEST(midiDevOutTest, CloseTakesBackPendingBuffers) {
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port.open(), 0);
  const unsigned char a[] = {0xF0, 0x01, 0xF7};
  const unsigned char b[] = {0xF0, 0x02, 0x03, 0xF7};
  EXPECT_TRUE(port.sendLong(a, 3));
  EXPECT_TRUE(port.sendLong(b, 4));
  EXPECT_EQ(device.pendingCount(), 2);
  EXPECT_TRUE(port.close());
  EXPECT_EQ(device.pendingCount(), 0);
  EXPECT_EQ(device.unprepares, 2);
  EXPECT_EQ(device.openHandles, 0);
}

// A driver that refuses the prepare or the long message gets nothing kept.
TEST(midiDevOutTest, RefusedLongMessagesAreDropped) {
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port.open(), 0);
  const unsigned char sysex[] = {0xF0, 0x7F, 0xF7};
  device.prepareResult = MMSYSERR_NOMEM;
  EXPECT_FALSE(port.sendLong(sysex, 3));
  device.prepareResult = MMSYSERR_NOERROR;
  device.longResult = MIDIERR_NOTREADY;
  EXPECT_FALSE(port.sendLong(sysex, 3));
  EXPECT_EQ(device.pendingCount(), 0);
  EXPECT_TRUE(device.messages.empty());
  device.longResult = MMSYSERR_NOERROR;
  EXPECT_TRUE(port.sendLong(sysex, 3));
  EXPECT_EQ(device.messages.size(), 1u);
}

// A buffer whose unprepare fails is not freed: the driver may still use
// it. (The test leaves that one buffer behind.)
TEST(midiDevOutTest, FailedUnprepareKeepsTheBuffer) {
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port.open(), 0);
  const unsigned char sysex[] = {0xF0, 0x7F, 0xF7};
  ASSERT_TRUE(port.sendLong(sysex, 3));
  device.unprepareResult = MMSYSERR_ERROR;
  EXPECT_EQ(device.returnBuffers(), 1);
  EXPECT_EQ(device.unprepares, 1);
  device.unprepareResult = MMSYSERR_NOERROR;
  EXPECT_TRUE(port.close());
}

TEST(midiDevOutTest, FailedShortMessageStillAnswersTrue) {
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port.open(), 0);
  device.shortResult = MMSYSERR_ERROR;
  DWORD on = packed(0x90, 60, 1);
  EXPECT_TRUE(port.sendShort(&on));
  EXPECT_TRUE(device.messages.empty());
}

// Without a table installed the ports call winmm; the fake puts back what
// it replaced.
TEST(midiDevOutTest, TheFakeTableIsInstalledAndRemoved) {
  const midiOutApi* winmm = &midiOutCalls();
  {
    midiFakeOut device;
    EXPECT_NE(&midiOutCalls(), winmm);
  }
  EXPECT_EQ(&midiOutCalls(), winmm);
  EXPECT_EQ(midiOutApiInstall(nullptr), nullptr);
}

}  // namespace
