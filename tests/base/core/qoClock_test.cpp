#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <atomic>

#include "qoClock.h"

static std::atomic<uint32_t> fakeNow{0};
static uint32_t fakeClock() { return fakeNow.load(); }

// The real clock: the answer lies between two timeGetTime readings.
static void expectRealClock() {
  const uint32_t before = timeGetTime();
  const uint32_t now = qoTimeMs();
  const uint32_t after = timeGetTime();
  EXPECT_LE(now - before, after - before);
}

TEST(qoClock, AnswersTimeGetTimeByDefault) { expectRealClock(); }

TEST(qoClock, InstalledClockIsWhatItAnswersUntilRestored) {
  fakeNow = 5000;
  const qoClockFn previous = qoClockInstall(fakeClock);
  EXPECT_EQ(qoTimeMs(), 5000u);
  fakeNow = 0xFFFFFFF0u;  // the clock is 32-bit and may wrap
  EXPECT_EQ(qoTimeMs(), 0xFFFFFFF0u);

  qoClockRestore();
  expectRealClock();

  // The answer of install puts the earlier clock back.
  EXPECT_EQ(qoClockInstall(fakeClock), previous);
  EXPECT_EQ(qoClockInstall(previous), fakeClock);
  expectRealClock();
}

TEST(qoClock, InstallingNullRestoresTheRealClock) {
  qoClockInstall(fakeClock);
  fakeNow = 7;
  ASSERT_EQ(qoTimeMs(), 7u);
  qoClockInstall(nullptr);
  expectRealClock();
}
