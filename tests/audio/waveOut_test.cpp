/*
 * Runs waveOut against a fake wave device and a test clock, so that completions and waits happen
 * on command. open allocates a silent ring, start queues it, and a completion calls phase 1,
 * render and phase 2 before the buffer is queued again. stop resets the device and unprepares the
 * buffers after a wait. The delicate part is the device's thread: a callback may be running when a
 * stop or a device loss arrives, and several tests force that overlap. waveOut is declared after
 * the objects it uses, so it is destroyed before them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "qoClock.h"
#include "suFloatGuard.h"
#include "waveFakeDevice.h"
#include "waveOut.h"

namespace {

// The owner's side: every callback in order, and each render writes the
// block's serial number into every byte.
struct OutOwner {
  std::vector<std::string> events;
  int blocks = 0;
  int lastFrames = 0;
  int lastType = 0;
  static int render(void* user, void* buffer, int frames, int type) {
    OutOwner* self = (OutOwner*)user;
    self->events.push_back("render");
    self->lastFrames = frames;
    self->lastType = type;
    // Counted before the fill, so the first block is filled with 1 and a zero byte means the
    // ring's initial silence. The 4 below is the size in bytes of a 16-bit stereo frame.
    ++self->blocks;
    std::memset(buffer, self->blocks, (size_t)frames * 4);
    return 0;
  }
  static int phase(void* user, int n) {
    ((OutOwner*)user)->events.push_back(std::to_string(n));
    return 0;
  }
};

// Compares whole lines, so a message with extra text around the wanted one does not match.
bool hasLine(const qoTraceCapture& log, const std::string& text) {
  std::vector<std::string> lines = log.messages();
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

}  // namespace

TEST(waveOut, OpenLogsBuildsTheFormatAndAllocatesASilentRing) {
  qoTestClock clock;
  waveFakeDevice fake(2);
  qoTraceCapture log;
  OutOwner owner;
  waveOut out;
  waveFormat f;
  ASSERT_TRUE(out.open(1, f, OutOwner::render, OutOwner::phase, &owner));
  std::vector<std::string> lines = log.messages();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ("WAVE-OUT：起動 ...", lines[0]);
  EXPECT_EQ("deviceID:1 bs:2048 rate:44100 bits:16", lines[1]);
  EXPECT_EQ("WAVE-OUT：起動 ...OK", lines[2]);
  EXPECT_EQ(1, fake.lastDevice);
  EXPECT_EQ(WAVE_FORMAT_PCM, fake.lastFormat.wFormatTag);
  EXPECT_EQ(2, fake.lastFormat.nChannels);
  EXPECT_EQ(44100u, fake.lastFormat.nSamplesPerSec);
  // 2 channels x 16 bits / 8 = 4 bytes a frame, and 44100 x 4 = 176400 bytes a second.
  EXPECT_EQ(4, fake.lastFormat.nBlockAlign);
  EXPECT_EQ(176400u, fake.lastFormat.nAvgBytesPerSec);
  EXPECT_EQ(1, out.deviceState.load());
  ASSERT_EQ(3, out.buffers.count());
  for (int i = 0; i < 3; ++i) {
    // 2048 frames x 4 bytes = 8192. dwUser carries the buffer's index in the ring.
    EXPECT_EQ(8192u, out.buffers.get(i)->header.dwBufferLength);
    EXPECT_EQ((DWORD_PTR)i, out.buffers.get(i)->header.dwUser);
  }
  EXPECT_TRUE(out.isStopped());
  // Opening queues nothing; the first writes come from start.
  EXPECT_EQ(0, fake.count("write"));
  EXPECT_FALSE(out.open(0, f, OutOwner::render, OutOwner::phase, &owner));  // already open
}

TEST(waveOut, RefusedOpenAllocatesNothing) {
  waveFakeDevice fake(1);
  fake.openResult = WAVERR_BADFORMAT;
  waveOut out;
  EXPECT_FALSE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, nullptr));
  EXPECT_EQ(nullptr, out.handle);
  EXPECT_EQ(0, out.buffers.count());
  EXPECT_TRUE(out.isStopped());
}

TEST(waveOut, PlaysTheSilentRingThenRendersEachCompletionInPhases) {
  qoTestClock clock;
  waveFakeDevice fake(1);
  OutOwner owner;
  waveOut out;
  ASSERT_TRUE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, &owner));
  out.start();
  EXPECT_FALSE(out.isStopped());
  EXPECT_EQ(3, fake.count("prepare"));
  EXPECT_EQ(3, fake.count("write"));
  out.start();  // running: nothing more
  EXPECT_EQ(3, fake.count("write"));

  // Six completions take the ring of three round twice, because a completed buffer is rendered and
  // queued again straight away.
  ASSERT_EQ(6, fake.play(6));
  ASSERT_EQ(6u, fake.played.size());
  // The three buffers of the fresh ring are silent; then the blocks come
  // in render order.
  for (int i = 0; i < 6; ++i) {
    // Position 3 expects block 1 and position 5 expects block 3; 0 stands for the silence.
    int expected = i < 3 ? 0 : i - 2;
    const std::vector<unsigned char>& bytes = fake.played[(size_t)i];
    EXPECT_EQ(8192u, bytes.size());
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [&](unsigned char b) { return b == expected; })) << i;
  }
  std::vector<std::string> expected;
  for (int i = 0; i < 6; ++i) expected.insert(expected.end(), {"1", "render", "2"});
  EXPECT_EQ(expected, owner.events);
  EXPECT_EQ(2048, owner.lastFrames);
  EXPECT_EQ(7, owner.lastType);
  EXPECT_EQ(3, fake.queuedCount());
  // The clock began at 1000, and 2048 / 44100 s is 46.4 ms, cut to 46 a buffer, so six completions
  // end at 1276.
  EXPECT_EQ(1000u + 6 * 46, out.lastDoneTime.load());
  qoTestClock::tickEachRead(1);  // lets the closing stop's wait end
}

TEST(waveOut, ARestartPlaysTheBlocksLastRenderedFirst) {
  qoTestClock clock;
  waveFakeDevice fake(1);
  OutOwner owner;
  waveOut out;
  ASSERT_TRUE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, &owner));
  out.start();
  fake.play(3);  // silence out; blocks 1, 2, 3 rendered into buffers 0, 1, 2
  // The test clock stands still unless told to move, and stop waits for it to advance. One
  // millisecond for each read lets that wait end; the clock is frozen again afterwards.
  qoTestClock::tickEachRead(1);
  out.stop();
  qoTestClock::tickEachRead(0);
  // Drops the first run's buffers, so that index 0 is the first one played after the restart.
  fake.played.clear();
  out.start();
  EXPECT_FALSE(out.isStopped());
  fake.play(4);
  ASSERT_EQ(4u, fake.played.size());
  // stop keeps the rendered contents. Blocks 1 to 3 still sit in buffers 0 to 2 and are queued as
  // they are; block 4 is rendered when buffer 0 completes again.
  int expected[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(expected[i], fake.played[(size_t)i][0]) << i;
  qoTestClock::tickEachRead(1);
}

TEST(waveOut, StopUnpreparesOnlyAfterTheRingDurationSinceTheLastCompletion) {
  // waitMs matches one buffer more than the ring holds, in whole milliseconds: (3 + 1) x 2048 x
  // 1000 / 44100 = 185, (2 + 1) x 4410 x 1000 / 44100 = 300, and (4 + 1) x 256 x 1000 / 48000 =
  // 26.
  struct Case {
    int buffers, frames, rate;
    uint32_t waitMs;
  } cases[] = {{3, 2048, 44100, 185}, {2, 4410, 44100, 300}, {4, 256, 48000, 26}};
  for (const Case& c : cases) {
    qoTestClock clock;
    waveFakeDevice fake(1);
    qoTraceCapture log;
    OutOwner owner;
    waveOut out;
    waveFormat f;
    f.bufferCount = c.buffers;
    f.framesPerBuffer = c.frames;
    f.sampleRate = c.rate;
    ASSERT_TRUE(out.open(0, f, OutOwner::render, OutOwner::phase, &owner));
    out.start();
    fake.play(2);
    qoTestClock::tickEachRead(1);
    EXPECT_TRUE(out.stop());
    qoTestClock::tickEachRead(0);
    EXPECT_TRUE(out.isStopped());
    EXPECT_FALSE(out.stopping.load());
    ASSERT_EQ((size_t)c.buffers, fake.unprepareTimes.size()) << c.waitMs;
    // Measured from the last completion, not from the call to stop. The clock moves 1 ms at each
    // read, hence the allowance of 3 ms for the reads around the wait.
    uint32_t after = fake.unprepareTimes[0] - out.lastDoneTime.load();
    EXPECT_GT(after, c.waitMs);
    EXPECT_LE(after, c.waitMs + 3);
    EXPECT_EQ(0, fake.queuedCount());
    EXPECT_EQ(0, fake.queuedAfterReset.load());
    EXPECT_FALSE(hasLine(log, "E:waveOut:250"));
    EXPECT_TRUE(hasLine(log, "WAVE-OUT：停止 ... OK"));
    // The buffers the reset handed back were neither rendered nor queued.
    EXPECT_EQ(2, owner.blocks);
    EXPECT_TRUE(out.stop());  // stopped: nothing more
    // Still 1 after the second stop, which reports success without another reset.
    EXPECT_EQ(1, fake.count("reset"));
  }
}

TEST(waveOut, ACallbackRacingTheStopQueuesNothingAfterTheReset) {
  qoTestClock clock;
  waveFakeDevice fake(1);
  qoTraceCapture log;
  // Its render stays inside the callback on the device's thread until stop has set stopping, so
  // the callback reaches the point of queueing its buffer while the stop is under way. entered
  // tells the test's thread that the callback is inside; it is atomic because both threads use it.
  struct Racer {
    waveOut* out;
    std::atomic<bool> entered{false};
    static int render(void* user, void*, int, int) {
      Racer* self = (Racer*)user;
      self->entered = true;
      // Hold the callback until the stop has begun; the guard only ends a
      // stop that never comes.
      ULONGLONG guard = GetTickCount64() + 5000;
      while (!self->out->stopping && GetTickCount64() < guard) std::this_thread::yield();
      return 0;
    }
  } racer;
  waveOut out;
  racer.out = &out;
  // The phase callback may be null.
  ASSERT_TRUE(out.open(0, waveFormat(), Racer::render, nullptr, &racer));
  out.start();
  fake.playAsync();
  while (!racer.entered) std::this_thread::yield();
  qoTestClock::tickEachRead(1);
  out.stop();
  // The device's thread must have finished before the checks below read what it changed.
  fake.joinDevice();
  EXPECT_TRUE(out.stopping.load() == false && out.isStopped());
  EXPECT_EQ(0, fake.queuedAfterReset.load());
  EXPECT_EQ(0, fake.queuedCount());
  EXPECT_EQ(3u, fake.unprepareTimes.size());
  EXPECT_FALSE(hasLine(log, "E:waveOut:250"));
  EXPECT_EQ(3, fake.count("write"));  // the racing buffer was not written again
}

TEST(waveOut, AStopDuringTheCallbacksWriteResetsOnlyAfterIt) {
  qoTestClock clock;
  waveFakeDevice fake(1);
  qoTraceCapture log;
  OutOwner owner;
  waveOut out;
  ASSERT_TRUE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, &owner));
  out.start();
  std::atomic<bool> writing{false};
  // The callback's write holds until the stop has begun, then gives a
  // reset the chance to overtake it (a sound stop waits for the callback).
  fake.beforeQueue = [&] {
    writing = true;
    while (!out.stopping) std::this_thread::yield();
    // Real time bounds this wait, not the test clock. No reset should come while the write is in
    // progress, so with a correct stop the loop runs its full 200 ms.
    ULONGLONG guard = GetTickCount64() + 200;
    while (fake.resets == 0 && GetTickCount64() < guard) std::this_thread::yield();
  };
  fake.playAsync();
  while (!writing) std::this_thread::yield();
  qoTestClock::tickEachRead(1);
  out.stop();
  fake.joinDevice();
  EXPECT_EQ(0, fake.queuedAfterReset.load());
  EXPECT_EQ(0, fake.queuedCount());
  EXPECT_EQ(3u, fake.unprepareTimes.size());
  EXPECT_FALSE(hasLine(log, "E:waveOut:250"));
}

TEST(waveOut, CloseStopsFreesAndClosesAndRefusesBeforeTheOpenMessage) {
  qoTestClock clock;
  qoTestClock::tickEachRead(1);
  {
    waveFakeDevice fake(1);
    fake.sendOpenMessage = false;
    waveOut out;
    ASSERT_TRUE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, nullptr));
    // Without the open message close refuses and leaves the handle and the ring as they were,
    // although open itself returned true.
    EXPECT_FALSE(out.close());
    EXPECT_NE(nullptr, out.handle);
    EXPECT_EQ(3, out.buffers.count());
    EXPECT_EQ(0, fake.count("close"));
  }
  {
    waveFakeDevice fake(1);
    qoTraceCapture log;
    OutOwner owner;
    waveOut out;
    EXPECT_TRUE(out.close() == false);  // never opened: no open message either
    ASSERT_TRUE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, &owner));
    out.start();
    fake.play(1);
    EXPECT_TRUE(out.close());
    EXPECT_EQ(nullptr, out.handle);
    EXPECT_EQ(nullptr, out.render);
    EXPECT_EQ(0, out.buffers.count());
    // deviceState goes from 1 after a completed open to 2 after a close.
    EXPECT_EQ(2, out.deviceState.load());
    EXPECT_EQ(1, fake.count("close"));
    EXPECT_TRUE(hasLine(log, "WAVE-OUT：開放 ...OK"));
  }
}

TEST(waveOut, FailuresAreLoggedWithTheirLines) {
  qoTestClock clock;
  qoTestClock::tickEachRead(1);
  {
    waveFakeDevice fake(1);
    qoTraceCapture log;
    fake.prepareResult = MMSYSERR_NOMEM;
    waveOut out;
    ASSERT_TRUE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, nullptr));
    // start returns true even when the driver refuses the buffers, so the log line is the sign of
    // the failure. Its number is part of the expected text: if waveOut logs another one, this test
    // has to change with it.
    EXPECT_TRUE(out.start());
    EXPECT_TRUE(hasLine(log, "E:waveOut:227"));
  }
  {
    waveFakeDevice fake(1);
    qoTraceCapture log;
    fake.writeResult = MMSYSERR_NOMEM;
    waveOut out;
    ASSERT_TRUE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, nullptr));
    EXPECT_TRUE(out.start());
    EXPECT_TRUE(hasLine(log, "E:waveOut:275"));
    // Failed writes still leave it counted as running.
    EXPECT_FALSE(out.isStopped());
  }
  {
    waveFakeDevice fake(1);
    qoTraceCapture log;
    OutOwner owner;
    waveOut out;
    ASSERT_TRUE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, &owner));
    out.start();
    fake.closeResult = MMSYSERR_ERROR;
    EXPECT_FALSE(out.close());
    EXPECT_TRUE(hasLine(log, "E:waveOut:152"));
    EXPECT_NE(nullptr, out.handle);  // the handle stays, the ring is gone
    EXPECT_EQ(0, out.buffers.count());
    fake.closeResult = MMSYSERR_NOERROR;
    // A failed close can be repeated: the handle was kept, and the second call succeeds although
    // the ring is already empty.
    EXPECT_TRUE(out.close());
  }
}

namespace {
// The wait hook is a plain function that receives nothing but the milliseconds, so these globals
// give it the object and count its calls.
int g_waveOutWaits = 0;
waveOut* g_waveOutLost = nullptr;
void waveOutLostWait(uint32_t ms) {
  EXPECT_EQ(500u, ms);
  // The callback ends during the second wait, so onDeviceLost has to look at inCallback again
  // after each wait. Checking it once would either hang or stop after one wait.
  if (++g_waveOutWaits == 2) g_waveOutLost->inCallback = false;
}
}  // namespace

TEST(waveOut, DeviceLostFreesTheRingWithoutClosing) {
  qoTestClock clock;
  waveFakeDevice fake(1);
  qoTraceCapture log;
  OutOwner owner;
  waveOut out;
  ASSERT_TRUE(out.open(0, waveFormat(), OutOwner::render, OutOwner::phase, &owner));
  // A callback still runs: the loss waits in steps of 500 ms.
  out.inCallback = true;
  g_waveOutLost = &out;
  g_waveOutWaits = 0;
  // Replaces the wait for the one call and then puts the former one back, so that later tests are
  // not left with this hook.
  qoWaitFn before = qoWaitInstall(waveOutLostWait);
  EXPECT_TRUE(out.onDeviceLost());
  qoWaitInstall(before);
  EXPECT_EQ(2, g_waveOutWaits);
  EXPECT_EQ(nullptr, out.handle);
  EXPECT_EQ(nullptr, out.render);
  EXPECT_EQ(0, out.buffers.count());
  EXPECT_EQ(0, fake.count("reset"));
  EXPECT_EQ(0, fake.count("close"));
  EXPECT_TRUE(hasLine(log, "WAVE-OUT：消失"));
  EXPECT_TRUE(out.isStopped());
}

namespace {

// Notes whether each callback ran with flush-to-zero and denormals-are-zero.
struct FlushOwner {
  // A completion adds three entries, from phase 1, render and phase 2: six after two completions
  // and nine after the direct call.
  std::vector<bool> flushing;
  static int render(void* user, void*, int, int) {
    ((FlushOwner*)user)->flushing.push_back(suFloatGuard::flushing());
    return 0;
  }
  static int phase(void* user, int) {
    ((FlushOwner*)user)->flushing.push_back(suFloatGuard::flushing());
    return 0;
  }
};

}  // namespace

// The render and both phases run with both bits on the device's thread;
// the thread that called in gets its own word back.
TEST(waveOut, CallbacksRunWithFlushToZeroAndTheCallersWordComesBack) {
  qoTestClock clock;
  waveFakeDevice fake(1);
  FlushOwner owner;
  waveOut out;
  ASSERT_TRUE(out.open(0, waveFormat(), FlushOwner::render, FlushOwner::phase, &owner));
  out.start();
  ASSERT_EQ(2, fake.play(2));
  ASSERT_EQ(6u, owner.flushing.size());
  // Taken on the test's own thread, which does not flush. If the callback left its bits set, later
  // arithmetic on this thread would go on treating denormals as zero.
  const unsigned before = suFloatGuard::controlWord();
  ASSERT_FALSE(suFloatGuard::flushing());
  out.onBufferDone(&out.buffers.get(0)->header);  // as the driver would, on this thread
  EXPECT_EQ(before, suFloatGuard::controlWord());
  ASSERT_EQ(9u, owner.flushing.size());
  for (size_t i = 0; i < owner.flushing.size(); ++i) EXPECT_TRUE(owner.flushing[i]) << i;
  qoTestClock::tickEachRead(1);  // lets the closing stop's wait end
}
