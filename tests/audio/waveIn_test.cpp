/*
 * Drives waveIn against a fake recording device and checks what reaches the owner, what reaches
 * the driver and in which order. Open makes the buffers, start prepares and adds them, and each
 * filled block then passes through phase 1, capture and phase 2 before its buffer is added again.
 * Stop resets the device, lets the buffered time run out and only then unprepares, while close
 * also frees the buffers and the handle. Two tests race a device thread against stop from either
 * side of the callback's add. The test clock has to tick before a stop, because that wait is
 * measured on it.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "suFloatGuard.h"
#include "waveFakeDevice.h"
#include "waveIn.h"

namespace {

// The owner's side: every callback in order and the bytes of each block.
struct InOwner {
  // Phases and captures share one list, so their order relative to each other can be compared.
  std::vector<std::string> events;
  std::vector<std::vector<unsigned char>> blocks;
  double lastRate = 0;
  int lastType = 0;
  static int capture(void* user, void* buffer, int frames, double rate, int type) {
    InOwner* self = (InOwner*)user;
    self->events.push_back("capture");
    self->lastRate = rate;
    self->lastType = type;
    const unsigned char* bytes = (const unsigned char*)buffer;
    // Copied, because the same few buffers are filled again after the callback. The 4 is the bytes
    // of one stereo 16-bit frame, so another format would need another factor.
    self->blocks.emplace_back(bytes, bytes + frames * 4);
    return 0;
  }
  static int phase(void* user, int n) {
    ((InOwner*)user)->events.push_back(std::to_string(n));
    return 0;
  }
};

bool hasInLine(const qoTraceCapture& log, const std::string& text) {
  std::vector<std::string> lines = log.messages();
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

}  // namespace

TEST(waveIn, OpenLogsAndNothingRunsBeforeStart) {
  qoTestClock clock;
  waveFakeDevice fake(0, 2);
  qoTraceCapture log;
  InOwner owner;
  waveIn in;
  EXPECT_FALSE(in.isRunning());
  EXPECT_TRUE(in.isStopped());
  waveFormat f;
  f.framesPerBuffer = 1024;
  ASSERT_TRUE(in.open(1, f, InOwner::capture, InOwner::phase, &owner));
  std::vector<std::string> lines = log.messages();
  // Stops the test before the indexing below could run past a short log.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ("WAVE-IN：起動 ...", lines[0]);
  EXPECT_EQ("deviceID:1 bs:1024 rate:44100 bits:16", lines[1]);
  EXPECT_EQ("WAVE-IN：起動 ...OK", lines[2]);
  EXPECT_EQ(4, fake.lastFormat.nBlockAlign);
  ASSERT_EQ(3, in.buffers.count());
  // 1024 frames of 4 bytes each.
  EXPECT_EQ(4096u, in.buffers.get(2)->header.dwBufferLength);
  EXPECT_EQ(0u, in.buffers.get(2)->header.dwLoops);
  EXPECT_FALSE(in.isRunning());
  // A second open is refused while a device is open, even for another device number.
  EXPECT_FALSE(in.open(0, f, InOwner::capture, InOwner::phase, &owner));
}

TEST(waveIn, DeliversEachFilledBlockInPhasesAndAddsItAgain) {
  qoTestClock clock;
  waveFakeDevice fake(0, 1);
  InOwner owner;
  waveIn in;
  // The locals are destroyed in reverse order, so the waveIn goes before the owner it calls back
  // into, the fake device and the clock. Keep it declared last.
  ASSERT_TRUE(in.open(0, waveFormat(), InOwner::capture, InOwner::phase, &owner));
  ASSERT_TRUE(in.start());
  EXPECT_TRUE(in.isRunning());
  EXPECT_FALSE(in.isStopped());
  std::vector<std::string> calls = {"open", "prepare", "prepare", "prepare", "add", "add", "add", "start"};
  EXPECT_EQ(calls, fake.log());
  EXPECT_TRUE(in.start());  // recording: nothing more
  EXPECT_EQ(1, fake.count("start"));

  // One block more than there are buffers, so the fourth can only arrive if a delivered buffer was
  // added again.
  ASSERT_EQ(4, fake.record(4));
  ASSERT_EQ(4u, owner.blocks.size());
  // The running byte signal arrives whole and in order.
  unsigned char next = 0;
  for (const std::vector<unsigned char>& block : owner.blocks) {
    ASSERT_EQ(8192u, block.size());
    // The unsigned char wraps from 255 to 0, so a block of 8192 bytes runs through the values 32
    // times.
    for (unsigned char b : block) ASSERT_EQ(next++, b);
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 4; ++i) expected.insert(expected.end(), {"1", "capture", "2"});
  EXPECT_EQ(expected, owner.events);
  EXPECT_EQ(44100.0, owner.lastRate);
  EXPECT_EQ(7, owner.lastType);
  EXPECT_EQ(3, fake.queuedCount());
  qoTestClock::tickEachRead(1);
}

TEST(waveIn, StopDropsTheBlocksOfTheResetAndWaitsOutTheRing) {
  qoTestClock clock;
  waveFakeDevice fake(0, 1);
  qoTraceCapture log;
  InOwner owner;
  waveIn in;
  ASSERT_TRUE(in.open(0, waveFormat(), InOwner::capture, InOwner::phase, &owner));
  in.start();
  fake.record(1);
  qoTestClock::tickEachRead(1);
  EXPECT_TRUE(in.stop());
  // The reset handed three partly recorded buffers back: none delivered.
  EXPECT_EQ(1u, owner.blocks.size());
  EXPECT_EQ(0, fake.queuedAfterReset.load());
  EXPECT_EQ(0, fake.queuedCount());
  ASSERT_EQ(3u, fake.unprepareTimes.size());
  uint32_t after = fake.unprepareTimes[0] - in.lastDoneTime.load();
  // The first unprepare must come well after the 139 ms that three buffers of 46.44 ms hold,
  // counted from the last finished buffer.
  EXPECT_GT(after, 185u);
  EXPECT_LE(after, 188u);
  EXPECT_TRUE(in.isStopped());
  EXPECT_FALSE(in.isRunning());
  EXPECT_TRUE(hasInLine(log, "WAVE-IN：停止 ... OK"));
  // Stopping again succeeds without a second reset.
  EXPECT_TRUE(in.stop());
  EXPECT_EQ(1, fake.count("reset"));
}

// The callback is held inside capture until the stop has begun, so it must notice the stop
// afterwards and keep its buffer back. The count of three adds at the end is then those of start
// alone.
TEST(waveIn, ACallbackRacingTheStopAddsNothingAfterTheReset) {
  qoTestClock clock;
  waveFakeDevice fake(0, 1);
  struct Racer {
    waveIn* in;
    std::atomic<bool> entered{false};
    static int capture(void* user, void*, int, double, int) {
      Racer* self = (Racer*)user;
      self->entered = true;
      // A time limit, so that a stop that never raises its flag fails the test instead of hanging
      // it.
      ULONGLONG guard = GetTickCount64() + 5000;
      while (!self->in->stopping && GetTickCount64() < guard) std::this_thread::yield();
      return 0;
    }
  } racer;
  waveIn in;
  // Set before the device can run, as capture reads it on the device's thread.
  racer.in = &in;
  ASSERT_TRUE(in.open(0, waveFormat(), Racer::capture, nullptr, &racer));
  in.start();
  fake.playAsync();
  while (!racer.entered) std::this_thread::yield();
  qoTestClock::tickEachRead(1);
  in.stop();
  // The device's thread must have ended before its counts are read.
  fake.joinDevice();
  EXPECT_EQ(0, fake.queuedAfterReset.load());
  EXPECT_EQ(0, fake.queuedCount());
  EXPECT_EQ(3u, fake.unprepareTimes.size());
  EXPECT_EQ(3, fake.count("add"));
}

// The other side of the race: here the callback has already decided to add when the stop begins.
// The reset must wait for that add, or the buffer would be queued after it and stay with the
// driver.
TEST(waveIn, AStopDuringTheCallbacksAddResetsOnlyAfterIt) {
  qoTestClock clock;
  waveFakeDevice fake(0, 1);
  InOwner owner;
  waveIn in;
  ASSERT_TRUE(in.open(0, waveFormat(), InOwner::capture, InOwner::phase, &owner));
  in.start();
  std::atomic<bool> adding{false};
  // Set after start, so the three adds made there pass without the hook and only the callback's
  // add is held.
  fake.beforeQueue = [&] {
    adding = true;
    while (!in.stopping) std::this_thread::yield();
    // Gives a stop that does not wait 200 ms in which to reset too early, which queuedAfterReset
    // would then show. When the stop does wait, resets stays 0 and the loop runs out its time.
    ULONGLONG guard = GetTickCount64() + 200;
    while (fake.resets == 0 && GetTickCount64() < guard) std::this_thread::yield();
  };
  fake.playAsync();
  while (!adding) std::this_thread::yield();
  qoTestClock::tickEachRead(1);
  in.stop();
  fake.joinDevice();
  EXPECT_EQ(0, fake.queuedAfterReset.load());
  EXPECT_EQ(0, fake.queuedCount());
  EXPECT_EQ(3u, fake.unprepareTimes.size());
}

TEST(waveIn, FailuresLeaveTheDeviceStoppedAndNothingWithTheDriver) {
  qoTestClock clock;
  qoTestClock::tickEachRead(1);
  {
    waveFakeDevice fake(0, 1);
    qoTraceCapture log;
    fake.prepareResult = MMSYSERR_NOMEM;
    waveIn in;
    // The null user works only because no block is recorded in these scopes: the callbacks of
    // InOwner would write through it.
    ASSERT_TRUE(in.open(0, waveFormat(), InOwner::capture, InOwner::phase, nullptr));
    in.start();
    // The whole line is compared, so the number in it must match as well.
    EXPECT_TRUE(hasInLine(log, "E:waveIn:197"));
  }
  {
    waveFakeDevice fake(0, 1);
    fake.inStartResult = MMSYSERR_ERROR;
    waveIn in;
    ASSERT_TRUE(in.open(0, waveFormat(), InOwner::capture, InOwner::phase, nullptr));
    EXPECT_FALSE(in.start());
    EXPECT_TRUE(in.isStopped());
    EXPECT_FALSE(in.isRunning());
    // The added buffers were taken back before a close can free them.
    EXPECT_EQ(0, fake.queuedCount());
    EXPECT_EQ(3u, fake.unprepareTimes.size());
    EXPECT_TRUE(in.close());
  }
  {
    waveFakeDevice fake(0, 1);
    fake.openResult = WAVERR_BADFORMAT;
    waveIn in;
    EXPECT_FALSE(in.open(0, waveFormat(), InOwner::capture, InOwner::phase, nullptr));
    EXPECT_EQ(0, in.buffers.count());
  }
}

TEST(waveIn, CloseStopsFreesResetsAndCloses) {
  qoTestClock clock;
  qoTestClock::tickEachRead(1);
  waveFakeDevice fake(0, 1);
  qoTraceCapture log;
  InOwner owner;
  waveIn in;
  EXPECT_FALSE(in.close());  // none open
  ASSERT_TRUE(in.open(0, waveFormat(), InOwner::capture, InOwner::phase, &owner));
  in.start();
  fake.record(2);
  fake.closeResult = MMSYSERR_ERROR;
  EXPECT_FALSE(in.close());
  EXPECT_NE(nullptr, in.handle);
  // A failed close has already freed the buffers but keeps the handle, so that close can be called
  // again.
  EXPECT_EQ(0, in.buffers.count());
  fake.closeResult = MMSYSERR_NOERROR;
  EXPECT_TRUE(in.close());
  EXPECT_EQ(nullptr, in.handle);
  EXPECT_EQ(nullptr, in.capture);
  // The first reset and the three unprepares belong to the stop, the next reset and close to the
  // failed attempt. The second attempt has no buffers left and makes only the last two calls.
  std::vector<std::string> tail = {"reset", "unprepare", "unprepare", "unprepare", "reset", "close", "reset", "close"};
  std::vector<std::string> calls = fake.log();
  ASSERT_GE(calls.size(), tail.size());
  EXPECT_EQ(tail, std::vector<std::string>(calls.end() - (long)tail.size(), calls.end()));
  EXPECT_TRUE(hasInLine(log, "WAVE-IN：開放 ...OK"));
}

namespace {

// Notes whether each callback ran with flush-to-zero and denormals-are-zero.
struct FlushInOwner {
  std::vector<bool> flushing;
  static int capture(void* user, void*, int, double, int) {
    ((FlushInOwner*)user)->flushing.push_back(suFloatGuard::flushing());
    return 0;
  }
  static int phase(void* user, int) {
    ((FlushInOwner*)user)->flushing.push_back(suFloatGuard::flushing());
    return 0;
  }
};

}  // namespace

// The capture and both phases run with both bits on the device's thread;
// the thread that called in gets its own word back.
TEST(waveIn, CallbacksRunWithFlushToZeroAndTheCallersWordComesBack) {
  qoTestClock clock;
  waveFakeDevice fake(0, 1);
  FlushInOwner owner;
  waveIn in;
  ASSERT_TRUE(in.open(0, waveFormat(), FlushInOwner::capture, FlushInOwner::phase, &owner));
  ASSERT_TRUE(in.start());
  ASSERT_EQ(2, fake.record(2));
  // Two blocks with three callbacks each; the direct onData call below adds three more, which
  // makes nine.
  ASSERT_EQ(6u, owner.flushing.size());
  const unsigned before = suFloatGuard::controlWord();
  // If this thread already had the bits set, finding its word unchanged after the call would prove
  // nothing.
  ASSERT_FALSE(suFloatGuard::flushing());
  in.onData(&in.buffers.get(0)->header);  // as the driver would, on this thread
  EXPECT_EQ(before, suFloatGuard::controlWord());
  ASSERT_EQ(9u, owner.flushing.size());
  for (size_t i = 0; i < owner.flushing.size(); ++i) EXPECT_TRUE(owner.flushing[i]) << i;
  qoTestClock::tickEachRead(1);
}
