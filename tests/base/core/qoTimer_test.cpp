/*
 * Runs qoTimer against the real multimedia timer and checks when its callbacks arrive, which
 * thread they come on and what they are given. The fixture publishes its Probe through a file-wide
 * pointer. onTick records there what it saw and signals events, and the tests wait on those events
 * with time limits instead of sleeping for a guessed time. Failures are checked through the trace
 * log, which is opened afresh on a temporary file for each test.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "qoTimer.h"
#include "qoTrace.h"
#include "qoTraceCapture.h"

namespace {

// What the callbacks saw. One probe per test; the callback finds it through
// a file-wide pointer so the user value can be any pointer-sized number.
struct Probe {
  // Atomic, because the timer's thread writes these while the test's thread reads them.
  std::atomic<int> count{0};
  std::atomic<int> wanted{1};
  std::atomic<DWORD> threadId{0};
  std::atomic<bool> otherUser{false};
  std::atomic<uintptr_t> lastUser{0};
  std::atomic<int> lastPeriod{0};
  // Needs no atomic type, since it is set before a timer starts and is just read afterwards.
  uintptr_t expectedUser = 0;
  HANDLE reached = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // For the callback that blocks until released.
  bool block = false;
  HANDLE entered = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> finished{false};

  ~Probe() {
    CloseHandle(reached);
    CloseHandle(entered);
    CloseHandle(release);
  }
  // Waits (at most 5 s) until n more callbacks than now have arrived.
  bool waitForMore(int n) {
    wanted = INT_MAX;  // no callback may signal an old target meanwhile
    ResetEvent(reached);
    const int target = count + n;
    wanted = target;
    // A callback may have raised count while wanted was still INT_MAX and so signalled nothing.
    // This check catches a target that was reached in that gap.
    if (count >= target) return true;
    return WaitForSingleObject(reached, 5000) == WAIT_OBJECT_0 && count >= target;
  }
};

Probe* probe = nullptr;

bool onTick(qoTimer* timer) {
  Probe* p = probe;
  if (!p) return false;
  // The observations are stored before count goes up, so a test that has seen the count also sees
  // values at least that recent.
  p->threadId = GetCurrentThreadId();
  p->lastUser = timer->userValue();
  p->lastPeriod = timer->period();
  if (timer->userValue() != p->expectedUser) p->otherUser = true;
  if (p->block) {
    SetEvent(p->entered);
    // The time limit keeps a failed test from holding the timer's thread forever.
    WaitForSingleObject(p->release, 5000);
    p->finished = true;
  }
  if (++p->count >= p->wanted) SetEvent(p->reached);
  return true;
}

// A user value above 32 bits: cut to an int it would come back wrong.
const uintptr_t kOwner = (uintptr_t)0x123456789ABCull;

class qoTimerTest : public ::testing::Test {
protected:
  void SetUp() override {
    probe = &state;
    state.expectedUser = kOwner;
    char dir[MAX_PATH];
    GetTempPathA(sizeof(dir), dir);
    // With 0 as the number Windows picks an unused name and creates the file, so a test reads its
    // own lines alone.
    GetTempFileNameA(dir, "qtm", 0, logPath);
    ASSERT_TRUE(traceOpen(logPath));
  }
  void TearDown() override {
    // Timers local to the test body are already destroyed here, so no running callback can still
    // be using the probe.
    probe = nullptr;
    DeleteFileA(logPath);
  }
  // The messages of the log lines, without time and line end.
  std::vector<std::string> log() {
    std::vector<std::string> lines;
    for (std::string& line : traceLinesOf(traceFileText(logPath))) {
      const size_t text = line.find("\" ");
      // A line without the quote and blank is kept whole, so an unexpected format shows up in the
      // comparison instead of vanishing.
      lines.push_back(text == std::string::npos ? line : line.substr(text + 2));
    }
    return lines;
  }
  // No callback arrives within a short bounded wait.
  bool quiet() {
    state.wanted = INT_MAX;
    ResetEvent(state.reached);
    const int before = state.count;
    state.wanted = before + 1;
    // 100 ms is twenty periods of a 5 ms timer, so an event left running has ample time to show.
    // The count is compared once more for a callback that slips in at the end of the wait.
    const bool none = WaitForSingleObject(state.reached, 100) == WAIT_TIMEOUT;
    return none && state.count == before;
  }
  static TIMECAPS caps() {
    TIMECAPS c = {};
    timeGetDevCaps(&c, sizeof(c));
    return c;
  }

  Probe state;
  char logPath[MAX_PATH] = {};
};

TEST_F(qoTimerTest, CallsBackOnItsOwnThreadUntilStopped) {
  qoTimer timer;
  EXPECT_FALSE(timer.isRunning());
  ASSERT_TRUE(timer.start(5, onTick, kOwner));
  EXPECT_TRUE(timer.isRunning());
  ASSERT_TRUE(state.waitForMore(5));
  EXPECT_NE(state.threadId.load(), GetCurrentThreadId());
  EXPECT_FALSE(state.otherUser);
  EXPECT_EQ(state.lastPeriod, 5);

  EXPECT_TRUE(timer.stop());
  EXPECT_FALSE(timer.isRunning());
  // Stopping also clears the owner and the period, not just the event.
  EXPECT_EQ(timer.userValue(), 0u);
  EXPECT_EQ(timer.period(), 0);
  EXPECT_TRUE(quiet());
  EXPECT_TRUE(log().empty());
}

TEST_F(qoTimerTest, StopWaitsForTheCallbackInProgress) {
  qoTimer timer;
  state.block = true;
  ASSERT_TRUE(timer.start(5, onTick, kOwner));
  ASSERT_EQ(WaitForSingleObject(state.entered, 5000), WAIT_OBJECT_0);

  HANDLE stopped = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<bool> finishedWhenStopped{false};
  // stop blocks while the callback is held, so it runs on a second thread and leaves this one free
  // to release the callback. The finished flag is copied right after stop returns, to show which
  // of the two came first.
  std::thread stopper([&] {
    timer.stop();
    finishedWhenStopped = state.finished.load();
    SetEvent(stopped);
  });
  // While the callback is held, stop must not come back.
  EXPECT_EQ(WaitForSingleObject(stopped, 200), (DWORD)WAIT_TIMEOUT);
  SetEvent(state.release);
  // Joining before the release would block here until the callback's own wait timed out.
  stopper.join();
  CloseHandle(stopped);
  EXPECT_TRUE(finishedWhenStopped);
  EXPECT_TRUE(quiet());
}

// Zero and negative periods are accepted and raised to the device's minimum, and period() reports
// the raised value, not the requested one.
TEST_F(qoTimerTest, PeriodBelowDeviceMinimumRunsAtTheMinimum) {
  const UINT minimum = caps().wPeriodMin;
  const int periods[] = {0, -5};
  for (int period : periods) {
    qoTimer timer;
    ASSERT_TRUE(timer.start(period, onTick, kOwner)) << period;
    EXPECT_EQ(timer.period(), (int)minimum) << period;
    ASSERT_TRUE(state.waitForMore(3)) << period;
    EXPECT_EQ(state.lastPeriod, (int)minimum) << period;
    EXPECT_TRUE(timer.stop());
  }
}

TEST_F(qoTimerTest, RestartKeepsCallbackAndOwnerWithTheNewPeriod) {
  qoTimer timer;
  ASSERT_TRUE(timer.start(20, onTick, kOwner));
  ASSERT_TRUE(state.waitForMore(1));

  ASSERT_TRUE(timer.restart(5));
  EXPECT_EQ(timer.period(), 5);
  EXPECT_EQ(timer.userValue(), kOwner);
  // Cleared so that the value checked below must come from a callback after the restart.
  state.lastUser = 0;
  ASSERT_TRUE(state.waitForMore(5));
  EXPECT_EQ(state.lastUser, kOwner);
  EXPECT_EQ(state.lastPeriod, 5);
  EXPECT_FALSE(state.otherUser);
  EXPECT_TRUE(timer.stop());
  EXPECT_TRUE(quiet());
  EXPECT_TRUE(log().empty());
}

TEST_F(qoTimerTest, StartingARunningTimerReplacesItsEvent) {
  {
    qoTimer timer;
    ASSERT_TRUE(timer.start(5, onTick, kOwner));
    ASSERT_TRUE(timer.start(7, onTick, kOwner));
    ASSERT_TRUE(state.waitForMore(2));
    // onTick reads the period from the object, so a leftover first event would report 7 as well.
    // The quiet check after stop is what reveals one.
    EXPECT_EQ(state.lastPeriod, 7);
    timer.stop();
    // No first event is left running against the object.
    EXPECT_TRUE(quiet());
    ASSERT_TRUE(timer.start(5, onTick, kOwner));
    ASSERT_TRUE(state.waitForMore(1));
  }  // destroying a running timer stops it
  EXPECT_TRUE(quiet());
}

TEST_F(qoTimerTest, IdleTimerStopsQuietly) {
  {
    qoTimer timer;
    // Stopping an idle timer counts as success and logs nothing, however often it is repeated.
    EXPECT_TRUE(timer.stop());
    EXPECT_TRUE(timer.stop());
    EXPECT_FALSE(timer.isRunning());
  }
  EXPECT_TRUE(log().empty());
}

TEST_F(qoTimerTest, EventThatCannotBeMadeIsError102) {
  const UINT maximum = caps().wPeriodMax;
  qoTimer timer;
  // Periods are raised to the minimum but not lowered to the maximum, so one above it makes the
  // start fail.
  EXPECT_FALSE(timer.start((int)maximum + 1, onTick, kOwner));
  EXPECT_FALSE(timer.isRunning());
  EXPECT_EQ(log(), std::vector<std::string>{"E:qoTimer:102"});
  EXPECT_TRUE(timer.stop());
}

TEST_F(qoTimerTest, FailedRestartIsError64AndLeavesTheTimerIdle) {
  const UINT maximum = caps().wPeriodMax;
  qoTimer timer;
  ASSERT_TRUE(timer.start(5, onTick, kOwner));
  EXPECT_FALSE(timer.restart((int)maximum + 1));
  EXPECT_FALSE(timer.isRunning());
  // Two lines in this order: the start inside restart reports 102, then restart itself reports 64.
  EXPECT_EQ(log(), (std::vector<std::string>{"E:qoTimer:102", "E:qoTimer:64"}));
  EXPECT_TRUE(quiet());

  // The callback and owner given to the failed start still restart it.
  ASSERT_TRUE(timer.restart(5));
  ASSERT_TRUE(state.waitForMore(2));
  EXPECT_EQ(state.lastUser, kOwner);
}

// A timer that was never started and one that was stopped both have no callback to go on with.
// That differs from a failed restart, which keeps it. No event is attempted, so 64 appears without
// a 102 before it.
TEST_F(qoTimerTest, RestartWithoutACallbackIsRefused) {
  qoTimer never;
  EXPECT_FALSE(never.restart(10));
  EXPECT_FALSE(never.isRunning());

  qoTimer stopped;
  ASSERT_TRUE(stopped.start(5, onTick, kOwner));
  stopped.stop();
  EXPECT_FALSE(stopped.restart(10));
  EXPECT_FALSE(stopped.isRunning());

  EXPECT_EQ(log(), (std::vector<std::string>{"E:qoTimer:64", "E:qoTimer:64"}));
}

}  // namespace
