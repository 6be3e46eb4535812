#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "midiDevOut.h"
#include "midiFakeOut.h"
#include "midiLong.h"
#include "midiOutApi.h"
#include "midiTestHelpers.h"

namespace {

typedef std::vector<unsigned char> Bytes;
typedef std::vector<std::string> Lines;

const unsigned char kSysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};

// A second open or close of the same state calls nothing and traces
// nothing.
TEST(midiDevOutTest, OpensOnceAndClosesOnce) {
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  EXPECT_EQ(port.open(), 0);
  int calls = device.calls;
  midiTraceLines trace;
  EXPECT_EQ(port.open(), 0);
  EXPECT_EQ(device.calls, calls);
  EXPECT_TRUE(port.isOpen);
  EXPECT_EQ(port.statusText(), qoStr("Fake MIDI 1 - OK"));
  EXPECT_TRUE(port.close());
  calls = device.calls;
  Lines closing = trace.lines();
  EXPECT_TRUE(port.close());
  EXPECT_EQ(device.calls, calls);
  EXPECT_EQ(trace.lines(), closing);
  EXPECT_EQ(closing, (Lines{"MIDI-OUT：開放 ...", "[0] Fake MIDI 1", "MIDI-OUT：リセット ...",
                            "MIDI-OUT：リセット ...OK", "MIDI-OUT：開放 ...OK"}));
  EXPECT_EQ(device.closes, 1);
  EXPECT_EQ(device.resets, 1);
  EXPECT_FALSE(port.isOpen);
  EXPECT_EQ(port.handle.load(), nullptr);
  EXPECT_EQ(port.lastStatus, 0);
  EXPECT_EQ(port.statusText(), qoStr("Fake MIDI 1 - inactive"));
}

// The driver's answer to the open decides the result; a failed port stays
// closed with the driver's answer as its last status.
TEST(midiDevOutTest, OpenResultsByDriverAnswer) {
  const struct {
    MMRESULT answer;
    int result;
  } cases[] = {{MMSYSERR_NOERROR, 0},     {MMSYSERR_ALLOCATED, 10}, {MIDIERR_NODEVICE, 9},
               {MMSYSERR_BADDEVICEID, 11}, {MMSYSERR_NOMEM, 11},    {MMSYSERR_INVALPARAM, 11},
               {MMSYSERR_ERROR, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    midiFakeOut device(2);
    device.openResult = c.answer;
    midiDevOut port(1, qoStr("Fake MIDI 2"));
    midiTraceLines trace;
    EXPECT_EQ(port.open(), c.result);
    Lines expected = {"MIDI-OUT：起動 ...", "[1] Fake MIDI 2", "status:" + std::to_string(c.answer)};
    if (c.result == 0) expected.push_back("MIDI-OUT：起動 ...OK");
    EXPECT_EQ(trace.lines(), expected);
    EXPECT_EQ(port.isOpen, c.result == 0);
    EXPECT_EQ(port.handle.load() != nullptr, c.result == 0);
    EXPECT_EQ(port.lastStatus, (int)c.answer);
  }
}

// A closed port, or one without a device, sends nothing and says so.
TEST(midiDevOutTest, SendsOnAClosedPortReachNothingAndAnswerFalse) {
  midiFakeOut device(0);
  midiDevOut port(0, qoStr("none"));
  EXPECT_EQ(port.open(), 11);
  int calls = device.calls;
  DWORD message = midiPacked(0x90, 60, 100);
  EXPECT_FALSE(port.sendShort(&message));
  EXPECT_FALSE(port.sendLong(kSysex, 6));
  EXPECT_FALSE(port.sendLong(kSysex, 0));
  EXPECT_FALSE(port.sendLong(nullptr, 6));
  EXPECT_EQ(device.calls, calls);
  EXPECT_TRUE(device.messages.empty());
}

// The device takes messages in the order they are sent, each with the
// clock's time.
TEST(midiDevOutTest, DeviceRecordsInOrderWithTheClock) {
  qoTestClock clock(5000);
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port.open(), 0);
  const unsigned char reset[] = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
  EXPECT_TRUE(port.sendLong(reset, (int)sizeof(reset)));
  clock.advance(10);
  DWORD program = midiPacked(0xC1, 5, 0);
  EXPECT_TRUE(port.sendShort(&program));
  clock.advance(10);
  DWORD on = midiPacked(0x91, 64, 90);
  DWORD off = midiPacked(0x81, 64, 0);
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
}

// MOM_DONE comes on the device's thread, where winmm allows no heap or
// multimedia call: the callback only keeps the buffer, and the port's next
// long message unprepares and frees it.
TEST(midiDevOutTest, HandedBackBuffersAreFreedAtTheNextLongMessage) {
  midiFakeOut device;
  long held = midiLong::heldCount();
  {
    midiDevOut port(0, qoStr("Fake MIDI 1"));
    ASSERT_EQ(port.open(), 0);
    ASSERT_TRUE(port.sendLong(kSysex, 6));
    ASSERT_TRUE(port.sendLong(kSysex, 6));
    EXPECT_EQ(midiLong::heldCount(), held + 2);
    int calls = device.calls;
    EXPECT_EQ(device.returnBuffers(), 2);
    EXPECT_EQ(device.calls, calls);
    EXPECT_EQ(device.unprepares, 0);
    EXPECT_EQ(midiLong::heldCount(), held + 2);
    ASSERT_TRUE(port.sendLong(kSysex, 3));
    EXPECT_EQ(device.unprepares, 2);
    EXPECT_EQ(midiLong::heldCount(), held + 1);
    // Handed back and never sent after: the port frees it when destroyed,
    // still open, after its close.
    EXPECT_EQ(device.returnBuffers(), 1);
  }
  EXPECT_EQ(device.unprepares, 3);
  EXPECT_EQ(midiLong::heldCount(), held);
}

// A long message sent and the port closed at once: the reset has the
// driver hand every buffer back, at once or late from its own thread, and
// the close frees them all before the device closes.
TEST(midiDevOutTest, CloseFreesEveryBufferBeforeTheDeviceCloses) {
  const int modes[] = {midiFakeOut::kAtOnce, midiFakeOut::kLate};
  for (int mode : modes) {
    SCOPED_TRACE(mode);
    qoTestClock clock;  // standing still: the close never gives up
    midiFakeOut device;
    device.outReturn = mode;
    long held = midiLong::heldCount();
    midiDevOut port(0, qoStr("Fake MIDI 1"));
    ASSERT_EQ(port.open(), 0);
    const unsigned char a[] = {0xF0, 0x01, 0xF7};
    const unsigned char b[] = {0xF0, 0x02, 0x03, 0xF7};
    EXPECT_TRUE(port.sendLong(a, 3));
    EXPECT_TRUE(port.sendLong(b, 4));
    EXPECT_TRUE(port.sendLong(kSysex, 6));
    EXPECT_EQ(midiLong::heldCount(), held + 3);
    EXPECT_TRUE(port.close());
    ASSERT_EQ(device.heldAtClose.size(), 1u);
    EXPECT_EQ(device.heldAtClose[0], held);
    EXPECT_EQ(device.unprepares, 3);
    EXPECT_EQ(device.openHandles, 0);
    EXPECT_EQ(midiLong::heldCount(), held);
  }
}

// A buffer the driver never hands back: after 5000 ms of the clock the
// close gives up (warning), closes the device and leaves the buffer to the
// driver; when the notice comes after all, the buffer is freed without a
// device.
TEST(midiDevOutTest, ABufferThatComesBackAfterTheCloseIsFreedToo) {
  qoTestClock clock;
  clock.tickEachRead(100);
  midiFakeOut device;
  device.outReturn = midiFakeOut::kNever;
  long held = midiLong::heldCount();
  {
    midiDevOut port(0, qoStr("Fake MIDI 1"));
    ASSERT_EQ(port.open(), 0);
    ASSERT_TRUE(port.sendLong(kSysex, 6));
    midiTraceLines trace;
    uint32_t start = qoTestClock::now();
    EXPECT_TRUE(port.close());
    EXPECT_GT(qoTestClock::now() - start, 5000u);
    EXPECT_LE(qoTestClock::now() - start, 5300u);
    EXPECT_TRUE(trace.has("W:midiDevOut:136"));
    EXPECT_EQ(device.closes, 1);
    EXPECT_EQ(device.heldAtClose[0], held + 1);
    EXPECT_EQ(device.returnBuffers(), 1);
    EXPECT_EQ(midiLong::heldCount(), held + 1);
  }
  EXPECT_EQ(device.unprepares, 0);
  EXPECT_EQ(midiLong::heldCount(), held);
}

// winmm refuses a close while the driver still holds a long message: the
// port resets and tries again, and forgets the handle only once a close
// has gone through; every buffer is freed before the device closes.
TEST(midiDevOutTest, ARefusedCloseResetsAndTriesAgain) {
  qoTestClock clock;
  const struct {
    int refusals;
    int resets;
  } cases[] = {{1, 2}, {2, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refusals);
    midiFakeOut device;
    long held = midiLong::heldCount();
    midiDevOut port(0, qoStr("Fake MIDI 1"));
    ASSERT_EQ(port.open(), 0);
    ASSERT_TRUE(port.sendLong(kSysex, 6));
    device.closeRefusals = c.refusals;
    midiTraceLines trace;
    EXPECT_TRUE(port.close());
    EXPECT_EQ(device.refusedCloses, c.refusals);
    EXPECT_EQ(device.resets, c.resets);
    EXPECT_EQ(device.closes, 1);
    EXPECT_EQ(device.openHandles, 0);
    EXPECT_EQ(device.heldAtClose, std::vector<long>{held});
    EXPECT_FALSE(port.isOpen);
    EXPECT_EQ(port.handle.load(), nullptr);
    Lines warnings;
    for (const std::string& line : trace.lines())
      if (line.rfind("W:", 0) == 0 || line.rfind("E:", 0) == 0) warnings.push_back(line);
    EXPECT_EQ(warnings, Lines((size_t)c.refusals, "W:midiDevOut:137"));
    EXPECT_EQ(trace.lines().back(), "MIDI-OUT：開放 ...OK");
  }
}

// A device that refuses every close stays open with its handle: the close
// answers false (logged), the port still plays, and a later close that
// the driver accepts closes it.
TEST(midiDevOutTest, ACloseRefusedEveryTimeKeepsThePortOpen) {
  qoTestClock clock;
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port.open(), 0);
  HMIDIOUT opened = port.handle.load();
  device.closeRefusals = -1;
  midiTraceLines trace;
  EXPECT_FALSE(port.close());
  EXPECT_EQ(device.refusedCloses, 3);
  EXPECT_EQ(device.resets, 3);
  EXPECT_TRUE(trace.has("E:midiDevOut:138"));
  EXPECT_FALSE(trace.has("MIDI-OUT：開放 ...OK"));
  EXPECT_TRUE(port.isOpen);
  EXPECT_EQ(port.handle.load(), opened);
  EXPECT_EQ(port.statusText(), qoStr("Fake MIDI 1 - OK"));
  EXPECT_EQ(device.openHandles, 1);
  DWORD on = midiPacked(0x90, 60, 100);
  EXPECT_TRUE(port.sendShort(&on));
  EXPECT_EQ(device.messages.size(), 1u);
  // Opening again is not needed: the port is still open.
  int opens = device.opens;
  EXPECT_EQ(port.open(), 0);
  EXPECT_EQ(device.opens, opens);

  device.closeRefusals = 0;
  EXPECT_TRUE(port.close());
  EXPECT_EQ(device.closes, 1);
  EXPECT_EQ(device.openHandles, 0);
  EXPECT_FALSE(port.isOpen);
  EXPECT_EQ(port.handle.load(), nullptr);
}

// A port destroyed while its device refuses every close leaves the driver
// a callback to call: the buffer it hands back afterwards reaches nothing
// of the freed port.
TEST(midiDevOutTest, APortGoneWhileItsDeviceStaysOpenIsNotReachedByTheCallback) {
  qoTestClock clock;
  // Each wait for the buffer gives up at once, as after 5000 ms.
  clock.tickEachRead(1000);
  midiFakeOut device;
  device.outReturn = midiFakeOut::kNever;
  device.closeRefusals = -1;
  alignas(midiDevOut) unsigned char storage[sizeof(midiDevOut)];
  midiDevOut* port = new (storage) midiDevOut(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port->open(), 0);
  ASSERT_TRUE(port->sendLong(kSysex, 6));
  port->~midiDevOut();
  EXPECT_EQ(device.refusedCloses, 3);
  EXPECT_EQ(device.openHandles, 1);
  // What the heap would hand to the next object in the port's place.
  std::memset(storage, 0xA5, sizeof storage);
  EXPECT_EQ(device.returnBuffers(), 1);
  EXPECT_EQ(std::count(storage, storage + sizeof storage, (unsigned char)0xA5), (long)sizeof storage);
}

// A driver that refuses the prepare or the long message gets nothing kept.
TEST(midiDevOutTest, RefusedLongMessagesAreDropped) {
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port.open(), 0);
  long held = midiLong::heldCount();
  const unsigned char sysex[] = {0xF0, 0x7F, 0xF7};
  midiTraceLines trace;
  device.prepareResult = MMSYSERR_NOMEM;
  EXPECT_FALSE(port.sendLong(sysex, 3));
  device.prepareResult = MMSYSERR_NOERROR;
  device.longResult = MIDIERR_NOTREADY;
  EXPECT_FALSE(port.sendLong(sysex, 3));
  EXPECT_EQ(trace.lines(), (Lines{"E:midiDevOut:233", "E:midiDevOut:240"}));
  EXPECT_EQ(device.pendingCount(), 0);
  EXPECT_TRUE(device.messages.empty());
  EXPECT_EQ(midiLong::heldCount(), held);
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
  ASSERT_TRUE(port.sendLong(kSysex, 3));
  EXPECT_EQ(device.returnBuffers(), 1);
  long held = midiLong::heldCount();
  device.unprepareResult = MMSYSERR_ERROR;
  midiTraceLines trace;
  EXPECT_FALSE(port.freeHandedBack());
  EXPECT_EQ(trace.lines(), (Lines{"E:midiDevOut:254"}));
  EXPECT_EQ(device.unprepares, 1);
  EXPECT_EQ(midiLong::heldCount(), held);
  device.unprepareResult = MMSYSERR_NOERROR;
  EXPECT_TRUE(port.close());
}

TEST(midiDevOutTest, FailedShortMessageAnswersFalseWithItsWarning) {
  midiFakeOut device;
  midiDevOut port(0, qoStr("Fake MIDI 1"));
  ASSERT_EQ(port.open(), 0);
  device.shortResult = MMSYSERR_ERROR;
  DWORD on = midiPacked(0x90, 60, 1);
  midiTraceLines trace;
  EXPECT_FALSE(port.sendShort(&on));
  EXPECT_EQ(trace.lines(), (Lines{"W:midiDevOut:178"}));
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
