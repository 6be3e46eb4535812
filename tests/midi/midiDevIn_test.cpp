#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "midiDevIn.h"
#include "midiFakeOut.h"
#include "midiInClient.h"
#include "midiLong.h"
#include "midiTestHelpers.h"

namespace {

typedef std::vector<std::string> Lines;
typedef std::vector<unsigned char> Bytes;

// What a receiver saw, in order: its id with the status byte (short) or
// the bytes (long).
struct Seen {
  int receiver;
  int status;
  Bytes bytes;
};

// A receiver that notes every message it is handed, reading it as the
// port hands it: three bytes through the pointer, or the buffer's
// recorded bytes.
class noting : public midiInClient {
public:
  noting(int id, std::vector<Seen>* log) : m_id(id), m_log(log) {}
  bool onShort(const DWORD* message) override {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(message);
    m_log->push_back(Seen{m_id, b[0], Bytes{b[0], b[1], b[2]}});
    return midiInClient::onShort(message);
  }
  bool onLong(midiLong* buffer) override {
    m_log->push_back(Seen{m_id, -1, Bytes(buffer->data, buffer->data + buffer->header->dwBytesRecorded)});
    return midiInClient::onLong(buffer);
  }

private:
  int m_id;
  std::vector<Seen>* m_log;
};

// A receiver that holds on to a long message until released.
class holding : public midiInClient {
public:
  bool onLong(midiLong* buffer) override {
    inside = true;
    while (!released.load()) std::this_thread::yield();
    return midiInClient::onLong(buffer);
  }
  std::atomic<bool> inside{false};
  std::atomic<bool> released{false};
};

// A receiver whose count the test may read while messages arrive.
class counting : public midiInClient {
public:
  bool onShort(const DWORD* message) override {
    ++seen;
    return midiInClient::onShort(message);
  }
  std::atomic<int> seen{0};
};

// One fake input device and its port, open and recording.
struct InRig {
  InRig() : device(0, 1) {
    EXPECT_EQ(port.open(), 0);
    device.clearInLog();
  }
  midiFakeOut device;
  midiDevIn port{0, qoStr("Fake MIDI In 1")};
};

// The driver's answer to the open decides the result; an open port has
// its buffer queued and is recording.
TEST(midiDevInTest, OpenResultsByDriverAnswer) {
  const struct {
    MMRESULT answer;
    int result;
  } cases[] = {{MMSYSERR_NOERROR, 0},     {MIDIERR_NODEVICE, 6}, {MMSYSERR_ALLOCATED, 7},
               {MMSYSERR_BADDEVICEID, 8}, {MMSYSERR_NOMEM, 8},   {MMSYSERR_ERROR, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    midiFakeOut device(0, 1);
    device.inOpenResult = c.answer;
    midiDevIn port(0, qoStr("Fake MIDI In 1"));
    midiTraceLines trace;
    EXPECT_EQ(port.open(), c.result);
    Lines expected = {"MIDI-IN：起動 ...", "[0] Fake MIDI In 1", "status:" + std::to_string(c.answer)};
    if (c.result == 0)
      expected.insert(expected.end(), {"MIDI-IN：起動 ...OK", "MIDI-IN：開始 ...", "MIDI-IN：start.s",
                                       "MIDI-IN：start.e", "MIDI-IN：開始 ...OK"});
    EXPECT_EQ(trace.lines(), expected);
    EXPECT_EQ(port.isOpen, c.result == 0);
    EXPECT_EQ(port.stopped.load(), c.result != 0);
    EXPECT_EQ(device.inLog(), c.result == 0 ? (Lines{"open", "prepare", "add", "start"}) : (Lines{"open"}));
    EXPECT_EQ(port.longBuffer.size, c.result == 0 ? 256u : 0u);
  }
}

// Without its buffer the port does not record: the device is closed again
// and the open answers 8.
TEST(midiDevInTest, AFailedBufferAllocationClosesTheDevice) {
  HANDLE small = HeapCreate(0, 0x10000, 0x10000);
  ASSERT_NE(small, nullptr);
  midiFakeOut device(0, 1);
  {
    midiDevIn port(0, qoStr("Fake MIDI In 1"));
    port.longBufferSize = 0x100000;  // beyond the small heap
    HANDLE before = midiLong::heapInstall(small);
    midiTraceLines trace;
    int result = port.open();
    midiLong::heapInstall(before);
    EXPECT_EQ(result, 8);
    EXPECT_TRUE(trace.has("E:midiLong:36"));
    EXPECT_FALSE(trace.has("MIDI-IN：起動 ...OK"));
    EXPECT_EQ(device.inLog(), (Lines{"open", "close"}));
    EXPECT_FALSE(port.isOpen);
    EXPECT_EQ(port.handle.load(), nullptr);
    EXPECT_TRUE(port.stopped.load());
    EXPECT_TRUE(port.close());
    EXPECT_EQ(device.inLog().size(), 2u);
  }
  HeapDestroy(small);
}

// A refusal while starting: logged, the start answers false (the open
// still answers 0), and a buffer that was not queued leaves the port
// stopped, so no stop waits for it.
TEST(midiDevInTest, RefusalsWhileStarting) {
  const struct {
    MMRESULT midiFakeOut::*call;
    const char* line;
    bool stopped;
    Lines calls;
  } cases[] = {
      {&midiFakeOut::inPrepareResult, "E:midiDevIn:195", true, {"open", "prepare"}},
      {&midiFakeOut::inAddResult, "E:midiDevIn:238", true, {"open", "prepare", "add", "unprepare"}},
      {&midiFakeOut::inStartResult, "E:midiDevIn:385", false, {"open", "prepare", "add", "start"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    midiFakeOut device(0, 1);
    device.*c.call = MMSYSERR_ERROR;
    midiDevIn port(0, qoStr("Fake MIDI In 1"));
    midiTraceLines trace;
    EXPECT_EQ(port.open(), 0);
    EXPECT_TRUE(trace.has(c.line));
    EXPECT_FALSE(trace.has("MIDI-IN：開始 ...OK"));
    EXPECT_EQ(port.stopped.load(), c.stopped);
    EXPECT_EQ(device.inLog(), c.calls);
    device.*c.call = MMSYSERR_NOERROR;
    EXPECT_TRUE(port.close());
    EXPECT_EQ(device.inHeldCount(), 0);
    EXPECT_FALSE(trace.has("W:midiDevIn:168"));
  }
}

// A refusal while stopping: the stop or the reset refused answers false
// (the port keeps running, or keeps resetting); an unprepare refused is
// logged and the stop is done.
TEST(midiDevInTest, RefusalsWhileStopping) {
  const struct {
    MMRESULT midiFakeOut::*call;
    const char* line;
    bool answer;
    bool stopped;
    bool resetting;
  } cases[] = {
      {&midiFakeOut::inStopResult, "E:midiDevIn:325", false, false, false},
      {&midiFakeOut::inResetResult, "E:midiDevIn:336", false, false, true},
      {&midiFakeOut::inUnprepareResult, "E:midiDevIn:215", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    InRig rig;
    rig.device.*c.call = MMSYSERR_ERROR;
    midiTraceLines trace;
    EXPECT_EQ(rig.port.stop(), c.answer);
    EXPECT_TRUE(trace.has(c.line));
    EXPECT_EQ(trace.has("MIDI-IN：停止 ...OK"), c.answer);
    EXPECT_EQ(rig.port.stopped.load(), c.stopped);
    EXPECT_EQ(rig.port.resetting.load(), c.resetting);
    rig.device.*c.call = MMSYSERR_NOERROR;
    EXPECT_TRUE(rig.port.close());
    EXPECT_FALSE(rig.port.isOpen);
    EXPECT_EQ(rig.device.inHeldCount(), 0);
  }
}

// Starting a running port, stopping a stopped one, closing a closed one
// and opening an open one call nothing.
TEST(midiDevInTest, RepeatedStepsCallNothing) {
  InRig rig;
  int calls = rig.device.calls;
  EXPECT_EQ(rig.port.open(), 0);
  EXPECT_TRUE(rig.port.start());
  EXPECT_EQ(rig.device.calls, calls);
  EXPECT_TRUE(rig.port.stop());
  calls = rig.device.calls;
  midiTraceLines trace;
  EXPECT_TRUE(rig.port.stop());
  EXPECT_EQ(rig.device.calls, calls);
  EXPECT_TRUE(rig.port.close());
  calls = rig.device.calls;
  Lines closing = trace.lines();
  EXPECT_TRUE(rig.port.close());
  EXPECT_TRUE(rig.port.stop());
  EXPECT_TRUE(rig.port.start());
  EXPECT_EQ(rig.device.calls, calls);
  EXPECT_EQ(trace.lines(), closing);
  EXPECT_EQ(closing, (Lines{"MIDI-IN：開放 ...", "[0] Fake MIDI In 1", "MIDI-IN：開放 ...OK"}));
}

// Timing clock (F8h) and active sensing (FEh) never reach a receiver;
// every other status does, system common and real-time ones included, to
// every receiver in attach order.
TEST(midiDevInTest, EveryStatusButClockAndSensingReachesTheReceiversInOrder) {
  InRig rig;
  std::vector<Seen> log;
  noting first(1, &log), second(2, &log);
  rig.port.attach(&first);
  rig.port.attach(&second);
  std::vector<Seen> expected;
  for (int status = 0x80; status <= 0xFF; ++status) {
    rig.device.inShort(0, midiPacked(status, 0x3C, 0x64));
    if (status == 0xF8 || status == 0xFE) continue;
    for (int r : {1, 2}) expected.push_back(Seen{r, status, Bytes{(unsigned char)status, 0x3C, 0x64}});
  }
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].receiver, expected[i].receiver) << i;
    EXPECT_EQ(log[i].status, expected[i].status) << i;
    EXPECT_EQ(log[i].bytes, expected[i].bytes) << i;
  }
  EXPECT_EQ(first.shortCount, 126);
  EXPECT_EQ(rig.port.lastShort, midiPacked(0xFF, 0x3C, 0x64));
}

// A stopped port ignores what arrives; started again it delivers.
TEST(midiDevInTest, AStoppedPortIgnoresMessages) {
  InRig rig;
  std::vector<Seen> log;
  noting receiver(1, &log);
  rig.port.attach(&receiver);
  ASSERT_TRUE(rig.port.stop());
  rig.device.inShort(0, midiPacked(0x90, 60, 1));
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(rig.port.start());
  EXPECT_TRUE(rig.device.inLong(0, Bytes{0xF0, 1, 0xF7}));
  rig.device.inShort(0, midiPacked(0x80, 60, 0));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].status, 0x80);
}

// The same receiver attached twice gets each message twice; one detach
// removes one occurrence; detaching one that is absent changes nothing.
TEST(midiDevInTest, AttachAndDetachByOccurrence) {
  InRig rig;
  std::vector<Seen> log;
  noting a(1, &log), b(2, &log);
  EXPECT_TRUE(rig.port.attach(&a));
  EXPECT_TRUE(rig.port.attach(&b));
  EXPECT_TRUE(rig.port.attach(&a));
  EXPECT_EQ(rig.port.receiverCount(), 3);
  EXPECT_EQ(rig.port.indexOfReceiver(&a), 0);
  rig.device.inShort(0, midiPacked(0xB0, 7, 100));
  EXPECT_EQ(a.shortCount, 2);
  EXPECT_EQ(b.shortCount, 1);
  EXPECT_TRUE(rig.port.detach(&a));
  EXPECT_EQ(rig.port.indexOfReceiver(&a), 1);
  rig.device.inShort(0, midiPacked(0xB0, 7, 90));
  EXPECT_EQ(a.shortCount, 3);
  EXPECT_EQ(log.back().receiver, 1);  // now after b
  EXPECT_TRUE(rig.port.detach(&a));
  EXPECT_TRUE(rig.port.detach(&a));
  EXPECT_EQ(rig.port.indexOfReceiver(&a), -1);
  EXPECT_EQ(rig.port.receiverCount(), 1);
}

// A long message reaches the receivers with the bytes the driver recorded
// (at most the buffer's 256) and the buffer is queued again.
TEST(midiDevInTest, LongMessagesAreHandedOutAndTheBufferQueuedAgain) {
  InRig rig;
  std::vector<Seen> log;
  noting receiver(1, &log);
  rig.port.attach(&receiver);
  Bytes sysex = {0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7};
  EXPECT_TRUE(rig.device.inLong(0, sysex));
  Bytes big(300, 0x11);
  EXPECT_TRUE(rig.device.inLong(0, big));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].bytes, sysex);
  EXPECT_EQ(log[1].bytes, Bytes(256, 0x11));
  EXPECT_EQ(receiver.longCount, 2);
  EXPECT_EQ(rig.device.inLog(), (Lines{"add", "add"}));
  EXPECT_EQ(rig.device.inHeldCount(), 1);
}

// A stop while the receivers handle a long message answers false after
// its trace and touches nothing; once they are done it stops.
TEST(midiDevInTest, AStopDuringALongDeliveryAnswersFalse) {
  InRig rig;
  holding receiver;
  rig.port.attach(&receiver);
  ASSERT_TRUE(rig.device.inLong(0, Bytes{0xF0, 0x7E, 0xF7}, false));
  while (!receiver.inside.load()) std::this_thread::yield();
  midiTraceLines trace;
  EXPECT_FALSE(rig.port.stop());
  EXPECT_EQ(trace.lines(), (Lines{"MIDI-IN：停止 ...", "MIDI-IN：処理中"}));
  EXPECT_TRUE(rig.device.inLog().empty());
  EXPECT_FALSE(rig.port.stopped.load());
  receiver.released = true;
  rig.device.joinDevice();
  EXPECT_FALSE(rig.port.busy.load());
  EXPECT_TRUE(rig.port.stop());
  EXPECT_TRUE(rig.port.stopped.load());
}

// The reset hands the buffer back at once or later from the device's
// thread: the stop waits for it without asking, then unprepares it.
TEST(midiDevInTest, AStopWaitsForTheBuffer) {
  const int modes[] = {midiFakeOut::kAtOnce, midiFakeOut::kLate};
  for (int mode : modes) {
    SCOPED_TRACE(mode);
    qoTestClock clock;  // standing still: no question comes due
    midiBoxScript boxes([](int) { return IDNO; });
    InRig rig;
    rig.device.inReturn = mode;
    midiTraceLines trace;
    EXPECT_TRUE(rig.port.stop());
    EXPECT_EQ(trace.lines(), (Lines{"MIDI-IN：停止 ...", "MIDI-IN：stop.s", "MIDI-IN：stop.e",
                                    "MIDI-IN：リセット ...", "MIDI-IN：リセット ...OK", "MIDI-IN：停止 ...OK"}));
    EXPECT_EQ(rig.device.inLog(), (Lines{"stop", "reset", "unprepare"}));
    EXPECT_TRUE(midiBoxScript::s_texts.empty());
    EXPECT_TRUE(rig.port.stopped.load());
    EXPECT_FALSE(rig.port.resetting.load());
    EXPECT_EQ(rig.device.inHeldCount(), 0);
  }
}

// A buffer that does not come back: the stop asks every 5000 ms of the
// test clock, Yes keeps it waiting, No ends the stop with true and the
// buffer still out. Its late return finishes the stop; the close then
// frees it.
TEST(midiDevInTest, AStopAsksEvery5000MsUntilNo) {
  qoTestClock clock(100000);
  static std::vector<uint32_t> asked;
  asked.clear();
  midiBoxScript boxes([](int n) {
    asked.push_back(qoTestClock::now());
    return n < 2 ? IDYES : IDNO;
  });
  long held = midiLong::heldCount();
  {
    InRig rig;
    rig.device.inReturn = midiFakeOut::kNever;
    clock.tickEachRead(100);
    uint32_t start = qoTestClock::now();
    EXPECT_TRUE(rig.port.stop());
    clock.tickEachRead(0);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_GT(asked[0] - start, 5000u);
    for (size_t i = 1; i < asked.size(); ++i) {
      EXPECT_GT(asked[i] - asked[i - 1], 5000u);
      EXPECT_LE(asked[i] - asked[i - 1], 5100u);
    }
    EXPECT_EQ(midiBoxScript::s_texts[0], "MIDI IN を停止中です。処理を続行しますか？");
    EXPECT_EQ(midiBoxScript::s_styles[0], (unsigned)(MB_YESNO | MB_ICONQUESTION | MB_TOPMOST));
    EXPECT_TRUE(rig.port.resetting.load());
    EXPECT_FALSE(rig.port.stopped.load());
    EXPECT_EQ(rig.device.inLog(), (Lines{"stop", "reset"}));

    EXPECT_EQ(rig.device.returnInBuffers(), 1);
    EXPECT_TRUE(rig.port.stopped.load());
    EXPECT_FALSE(rig.port.resetting.load());
    midiTraceLines trace;
    EXPECT_TRUE(rig.port.close());
    EXPECT_FALSE(trace.has("W:midiDevIn:168"));
    EXPECT_EQ(rig.device.inLog(), (Lines{"stop", "reset", "unprepare", "close"}));
    EXPECT_EQ(asked.size(), 3u);
  }
  EXPECT_EQ(midiLong::heldCount(), held);
}

// A close after an abandoned stop resets and waits again. A buffer that
// never comes back stays allocated (the driver may still write into it),
// with a warning, and the device is closed after.
TEST(midiDevInTest, ACloseAfterAnAbandonedStopKeepsABufferThatNeverReturns) {
  qoTestClock clock;
  midiBoxScript boxes([](int) { return IDNO; });
  long held = midiLong::heldCount();
  {
    InRig rig;
    rig.device.inReturn = midiFakeOut::kNever;
    clock.tickEachRead(100);
    EXPECT_TRUE(rig.port.stop());
    midiTraceLines trace;
    EXPECT_TRUE(rig.port.close());
    clock.tickEachRead(0);
    EXPECT_EQ(midiBoxScript::s_texts.size(), 2u);
    EXPECT_EQ(rig.device.inLog(), (Lines{"stop", "reset", "reset", "close"}));
    EXPECT_TRUE(trace.has("W:midiDevIn:168"));
    EXPECT_TRUE(trace.has("W:midiDevIn:172"));  // the device still holds it
    EXPECT_LT(trace.indexOf("W:midiDevIn:168"), trace.indexOf("W:midiDevIn:172"));
    EXPECT_FALSE(rig.port.isOpen);
    EXPECT_EQ(rig.port.handle.load(), nullptr);
    EXPECT_EQ(rig.port.longBuffer.header, nullptr);
  }
  EXPECT_EQ(midiLong::heldCount(), held + 1);
}

// The buffer returning while the close waits: freed, no warning.
TEST(midiDevInTest, ACloseAfterAnAbandonedStopFreesABufferThatReturns) {
  qoTestClock clock;
  static midiFakeOut* device = nullptr;
  midiBoxScript boxes([](int n) {
    if (n == 0) return IDNO;
    device->returnInBuffers();
    return IDYES;
  });
  long held = midiLong::heldCount();
  {
    InRig rig;
    device = &rig.device;
    rig.device.inReturn = midiFakeOut::kNever;
    clock.tickEachRead(100);
    EXPECT_TRUE(rig.port.stop());
    midiTraceLines trace;
    EXPECT_TRUE(rig.port.close());
    clock.tickEachRead(0);
    EXPECT_EQ(midiBoxScript::s_texts.size(), 2u);
    EXPECT_EQ(rig.device.inLog(), (Lines{"stop", "reset", "reset", "unprepare", "close"}));
    EXPECT_FALSE(trace.has("W:midiDevIn:168"));
    EXPECT_FALSE(trace.has("W:midiDevIn:172"));
  }
  EXPECT_EQ(midiLong::heldCount(), held);
}

// A close while the receivers still handle a long message (the stop
// refuses) waits for them, keeps the buffer from being queued again,
// resets and frees it.
TEST(midiDevInTest, ACloseDuringALongDeliveryWaitsForIt) {
  qoTestClock clock;
  static holding* receiver = nullptr;
  midiBoxScript boxes([](int) {
    receiver->released = true;
    return IDYES;
  });
  long held = midiLong::heldCount();
  {
    InRig rig;
    holding holder;
    receiver = &holder;
    rig.port.attach(&holder);
    ASSERT_TRUE(rig.device.inLong(0, Bytes{0xF0, 0x7E, 0xF7}, false));
    while (!holder.inside.load()) std::this_thread::yield();
    clock.tickEachRead(100);
    midiTraceLines trace;
    EXPECT_TRUE(rig.port.close());
    clock.tickEachRead(0);
    rig.device.joinDevice();
    EXPECT_TRUE(trace.has("MIDI-IN：処理中"));
    EXPECT_FALSE(trace.has("W:midiDevIn:168"));
    EXPECT_EQ(holder.longCount, 1);
    EXPECT_EQ(rig.device.inLog(), (Lines{"reset", "unprepare", "close"}));
    rig.port.detach(&holder);
  }
  EXPECT_EQ(midiLong::heldCount(), held);
}

// Receivers come and go while the device delivers 100 000 messages: the
// walk over the list never sees it half changed, and a receiver attached
// throughout gets every message.
TEST(midiDevInTest, AttachAndDetachDuringDeliveries) {
  InRig rig;
  counting steady;
  midiInClient coming;
  rig.port.attach(&steady);
  const int kCount = 100000;
  rig.device.inStream(0, kCount, midiPacked(0x90, 64, 80));
  int rounds = 0;
  while (steady.seen.load() < kCount) {
    rig.port.attach(&coming);
    rig.port.detach(&coming);
    ++rounds;
  }
  rig.device.joinDevice();
  EXPECT_EQ(steady.seen.load(), kCount);
  EXPECT_EQ(steady.shortCount, kCount);
  EXPECT_LE(coming.shortCount, kCount);
  EXPECT_GT(rounds, 0);
  EXPECT_EQ(rig.port.receiverCount(), 1);
}

// The receiver base counts and keeps its connected flag.
TEST(midiDevInTest, TheReceiverBase) {
  midiInClient client;
  EXPECT_FALSE(client.connected);
  EXPECT_TRUE(client.connect());
  EXPECT_TRUE(client.connected);
  DWORD message = midiPacked(0x90, 1, 2);
  EXPECT_TRUE(client.onShort(&message));
  EXPECT_TRUE(client.onLong(nullptr));
  EXPECT_EQ(client.shortCount, 1);
  EXPECT_EQ(client.longCount, 1);
  EXPECT_TRUE(client.disconnect());
  EXPECT_FALSE(client.connected);
}

}  // namespace
