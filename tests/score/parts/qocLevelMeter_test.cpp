#include <gtest/gtest.h>

#include "qoClock.h"
#include "qocLevelMeter.h"

namespace {

uint32_t g_now = 0;

uint32_t testClock() {
  return g_now;
}

class qocLevelMeterTest : public ::testing::Test {
protected:
  void SetUp() override {
    g_now = 1000;
    previous = qoClockInstall(testClock);
  }
  void TearDown() override { qoClockInstall(previous); }
  qoClockFn previous = nullptr;
};

TEST_F(qocLevelMeterTest, NoteOnClampsTheVelocity) {
  qocLevelMeter meter;
  EXPECT_EQ(100, meter.interval);
  EXPECT_DOUBLE_EQ(0.5, meter.step);
  EXPECT_DOUBLE_EQ(0.0, meter.level);
  meter.noteOn(60, 200);
  EXPECT_DOUBLE_EQ(1.0, meter.level);
  EXPECT_DOUBLE_EQ(1.0, meter.peak);
  meter.noteOn(60, -5);
  EXPECT_DOUBLE_EQ(0.0, meter.level);
  EXPECT_DOUBLE_EQ(1.0, meter.peak);
  meter.noteOn(60, 127);
  meter.noteOff(60, 64);  // no effect
  EXPECT_DOUBLE_EQ(1.0, meter.level);
  meter.reset();
  EXPECT_DOUBLE_EQ(0.0, meter.level);
  EXPECT_DOUBLE_EQ(0.0, meter.peak);
}

TEST_F(qocLevelMeterTest, DecaysToZeroInTwoStepsAtMostOnePerInterval) {
  qocLevelMeter meter;
  meter.noteOn(60, 127);
  EXPECT_TRUE(meter.tick());
  EXPECT_DOUBLE_EQ(0.5, meter.level);
  EXPECT_DOUBLE_EQ(0.5, meter.peak);
  g_now += 50;
  EXPECT_FALSE(meter.tick());
  EXPECT_DOUBLE_EQ(0.5, meter.level);
  g_now += 50;
  EXPECT_TRUE(meter.tick());
  EXPECT_DOUBLE_EQ(0.0, meter.level);
  g_now += 100;
  EXPECT_TRUE(meter.tick());
  EXPECT_DOUBLE_EQ(0.0, meter.level);  // never below 0
}

TEST_F(qocLevelMeterTest, DecayGoesOnAcrossTheClockWrap) {
  qocLevelMeter meter;
  g_now = 0xFFFFFFC0u;
  meter.tick();
  meter.noteOn(60, 127);
  g_now = 0x30;  // 0x70 ms later, after the wrap
  EXPECT_TRUE(meter.tick());
  EXPECT_DOUBLE_EQ(0.5, meter.level);
}

}  // namespace
