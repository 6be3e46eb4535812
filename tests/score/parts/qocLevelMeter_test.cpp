#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "../../base/core/qoTestClock.h"
#include "qocLevelMeter.h"

namespace {

TEST(qocLevelMeter, NewMeterStepsByHalfFromZero) {
  qocLevelMeter meter;
  EXPECT_EQ(100, meter.interval);
  EXPECT_EQ(0u, meter.lastTick.load());
  EXPECT_DOUBLE_EQ(0.5, meter.step);
  EXPECT_DOUBLE_EQ(0.0, meter.peak);
  EXPECT_DOUBLE_EQ(0.0, meter.level);
}

TEST(qocLevelMeter, NoteOnClampsTheVelocityAndLiftsThePeak) {
  struct Case {
    int velocity;
    double level;
  };
  const Case cases[] = {{200, 1.0}, {127, 1.0}, {64, 64 / 127.0}, {1, 1 / 127.0}, {0, 0.0}, {-5, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.velocity);
    qocLevelMeter meter;
    EXPECT_TRUE(meter.noteOn(60, c.velocity));
    EXPECT_DOUBLE_EQ(c.level, meter.level);
    EXPECT_DOUBLE_EQ(1.0, meter.peak);
  }
}

TEST(qocLevelMeter, NoteOffLeavesTheValuesAndResetClearsThem) {
  qocLevelMeter meter;
  meter.noteOn(60, 127);
  EXPECT_TRUE(meter.noteOff(60, 64));
  EXPECT_DOUBLE_EQ(1.0, meter.level);
  EXPECT_DOUBLE_EQ(1.0, meter.peak);
  EXPECT_TRUE(meter.reset());
  EXPECT_DOUBLE_EQ(0.0, meter.level);
  EXPECT_DOUBLE_EQ(0.0, meter.peak);
}

// One table walks a meter through note-ons and ticks on the test clock:
// each row moves the clock by `advance`, then plays a note (velocity >= 0)
// or ticks, and checks the answer and the values after it.
TEST(qocLevelMeter, DecaysOneStepPerIntervalOnTheTestClock) {
  struct Row {
    const char* what;
    uint32_t advance;
    int velocity;  // -1: tick
    bool answer;
    double peak;
    double level;
  };
  const Row rows[] = {
      {"full-scale note", 0, 127, true, 1.0, 1.0},
      {"first tick (clock far past 0)", 0, -1, true, 0.5, 0.5},
      {"50 ms later: too soon, nothing changes", 50, -1, false, 0.5, 0.5},
      {"100 ms after the step", 50, -1, true, 0.0, 0.0},
      {"never below 0", 100, -1, true, 0.0, 0.0},
      {"half-scale note between ticks", 30, 64, true, 1.0, 64 / 127.0},
      {"the note kept the tick timing", 70, -1, true, 0.5, 64 / 127.0 - 0.5},
      {"99 ms: too soon", 99, -1, false, 0.5, 64 / 127.0 - 0.5},
      {"100 ms", 1, -1, true, 0.0, 0.0},
  };
  qoTestClock clock(1000);
  qocLevelMeter meter;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    clock.advance(r.advance);
    uint32_t before = meter.lastTick.load();
    bool answer = r.velocity >= 0 ? meter.noteOn(60, r.velocity) : meter.tick();
    EXPECT_EQ(r.answer, answer);
    EXPECT_DOUBLE_EQ(r.peak, meter.peak);
    EXPECT_NEAR(r.level, meter.level, 1e-12);
    bool stepped = r.velocity < 0 && r.answer;
    EXPECT_EQ(stepped ? clock.now() : before, meter.lastTick.load());
  }
}

TEST(qocLevelMeter, DecayGoesOnAcrossTheClockWrap) {
  qoTestClock clock(0xFFFFFFC0u);
  qocLevelMeter meter;
  EXPECT_TRUE(meter.tick());
  meter.noteOn(60, 127);
  clock.set(0x30);  // 0x70 ms later, after the wrap
  EXPECT_TRUE(meter.tick());
  EXPECT_DOUBLE_EQ(0.5, meter.level);
  clock.set(0x40);  // 16 ms later
  EXPECT_FALSE(meter.tick());
}

// Notes come from the playback threads while the display ticks: in every
// round two ticks race a note-on. Exactly one tick takes the step, and the
// note is never lost under a step (peak 0.5 or 1.0, never 0).
TEST(qocLevelMeter, RacingTicksAndNoteOnLoseNothing) {
  qoTestClock clock(1000);
  qocLevelMeter meter;
  const int kRounds = 2000;
  std::atomic<int> go{0};
  std::atomic<int> done{0};
  std::atomic<int> stepsTaken{0};
  auto worker = [&](int role) {
    for (int round = 1; round <= kRounds; ++round) {
      while (go.load() < round) std::this_thread::yield();
      if (role == 0)
        meter.noteOn(60, 127);
      else if (meter.tick())
        ++stepsTaken;
      ++done;
    }
  };
  std::thread a(worker, 0), b(worker, 1), c(worker, 2);
  int badSteps = 0, lostNotes = 0;
  for (int round = 1; round <= kRounds; ++round) {
    // Peak at 0.5 before the race, the step due.
    meter.noteOn(60, 127);
    clock.advance(100);
    meter.tick();
    clock.advance(100);
    stepsTaken = 0;
    done = 0;
    go = round;
    while (done.load() < 3) std::this_thread::yield();
    if (stepsTaken.load() != 1) ++badSteps;
    double peak = meter.peak;
    if (peak != 0.5 && peak != 1.0) ++lostNotes;
  }
  a.join();
  b.join();
  c.join();
  EXPECT_EQ(0, badSteps);
  EXPECT_EQ(0, lostNotes);
}

}  // namespace
