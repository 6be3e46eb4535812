#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "qoMessageBox.h"
#include "qoaTimer.h"
#include "qoaTimerTestEnv.h"

namespace {

const char* const kOpenLines[] = {"タイマ：起動 ...", "タイマ：起動 ...OK", "タイマ：開始 ...",
                                  "タイマ：開始 ...OK"};
const char* const kCloseLines[] = {"タイマ：開放 ...", "タイマ：停止 ...", "タイマ：停止 ...OK",
                                   "タイマ：開放 ...OK"};

// The questions the timer asked, with the test clock at each, and what to
// answer: Yes while yesAnswers lasts, then No. With unlockOnAsk the answer
// first lets a blocked tick go by leaving the controller's lock.
struct TimerAsks {
  std::vector<std::string> texts;
  std::vector<uint32_t> times;
  int yesAnswers = 0;
  qoaTestPlayback* unlockOnAsk = nullptr;
};
TimerAsks* g_asks = nullptr;

int WINAPI answerTimerBox(HWND, const char* text, const char*, unsigned) {
  g_asks->texts.push_back(text);
  g_asks->times.push_back(qoaTestClock::peek());
  if (g_asks->unlockOnAsk) {
    g_asks->unlockOnAsk->lock.leave();
    g_asks->unlockOnAsk = nullptr;
  }
  if (g_asks->yesAnswers > 0) {
    --g_asks->yesAnswers;
    return IDYES;
  }
  return IDNO;
}

class qoaTimerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(trace.opened);
    qoMessageBox::open("qomva");
    g_asks = &asks;
    previousBox = qoMessageBoxInstall(answerTimerBox);
  }
  void TearDown() override {
    timer.close();
    qoMessageBoxInstall(previousBox);
    g_asks = nullptr;
    qoMessageBox::close();
  }
  // Opens the timer while the test holds the controller's lock and waits
  // until the first tick is inside the step, blocked on that lock.
  void openWithBlockedTick() {
    playback.lock.enter();
    timer.open(nullptr);
    ASSERT_EQ(WaitForSingleObject(playback.stepEntered, 10000), (DWORD)WAIT_OBJECT_0);
    ASSERT_TRUE(playback.inside);
  }

  qoTraceCapture trace;
  qoaTestPlayback playback;
  TimerAsks asks;
  qoMessageBoxFn previousBox = nullptr;
  qoaTimer timer;
};

TEST_F(qoaTimerTest, OpenStartsTheTicksAndCloseWritesItsFourLinesInOrder) {
  qoaTestClock clock(0);  // nobody is asked however long the pause takes
  timer.open(nullptr);
  EXPECT_TRUE(timer.opened);
  EXPECT_TRUE(timer.started);
  EXPECT_FALSE(timer.device.paused);
  // Ticks reach the controller.
  ASSERT_EQ(WaitForSingleObject(playback.stepEntered, 10000), (DWORD)WAIT_OBJECT_0);
  EXPECT_TRUE(timer.close());
  std::vector<std::string> expected(std::begin(kOpenLines), std::end(kOpenLines));
  expected.insert(expected.end(), std::begin(kCloseLines), std::end(kCloseLines));
  EXPECT_EQ(trace.messages(), expected);
  EXPECT_FALSE(timer.opened);
  EXPECT_FALSE(timer.started);
  EXPECT_FALSE(timer.device.opened);
  EXPECT_TRUE(asks.texts.empty());
}

TEST_F(qoaTimerTest, OpeningOrClosingTwiceWritesNothing) {
  qoaTestClock clock(0);
  timer.open(nullptr);
  timer.open(nullptr);
  timer.device.open();
  timer.device.start();  // already started
  EXPECT_EQ(trace.messages().size(), 4u);
  timer.close();
  timer.close();
  timer.device.release();
  timer.device.stop();
  EXPECT_EQ(trace.messages().size(), 8u);
}

// A stopped device lets the periodic timer run but no tick steps the
// controller until it starts again.
TEST_F(qoaTimerTest, StopPausesTheTicksAndStartResumesThem) {
  qoaTestClock clock(0);
  timer.open(nullptr);
  timer.device.stop();
  EXPECT_TRUE(timer.device.paused);
  EXPECT_FALSE(timer.device.stopRequest);
  EXPECT_TRUE(timer.device.timer.isRunning());
  const int steps = playback.stepsEntered;
  timer.device.tick();
  EXPECT_EQ(playback.stepsEntered, steps);
  ResetEvent(playback.stepEntered);
  timer.device.start();
  EXPECT_FALSE(timer.device.paused);
  ASSERT_EQ(WaitForSingleObject(playback.stepEntered, 10000), (DWORD)WAIT_OBJECT_0);
}

// Only an open, running and unpaused timer steps playback; otherwise the
// playback wait steps the controller itself.
TEST_F(qoaTimerTest, StepsPlaybackOnlyWhileTicking) {
  qoaTestClock clock(0);
  EXPECT_FALSE(timer.stepsPlayback());
  timer.open(nullptr);
  EXPECT_TRUE(timer.stepsPlayback());
  timer.device.stop();
  EXPECT_FALSE(timer.stepsPlayback());
  timer.device.start();
  EXPECT_TRUE(timer.stepsPlayback());
  timer.close();
  EXPECT_FALSE(timer.stepsPlayback());
}

// The timer thread is stuck in a tick: the pause is asked about once more
// than 5 s of the clock have passed, Yes waits another 5 s, No gives up
// without the OK line.
TEST_F(qoaTimerTest, SilentTimerThreadAsksAfterFiveSecondsOfTheClock) {
  qoaTestClock clock(100);
  openWithBlockedTick();
  asks.yesAnswers = 1;
  const uint32_t before = qoaTestClock::peek();
  EXPECT_TRUE(timer.device.stop());
  ASSERT_EQ(asks.texts.size(), 2u);
  EXPECT_EQ(asks.texts[0], "タイマーを停止中です。処理を続行しますか？");
  // The first read after the request starts the count.
  const uint32_t start = before + 100;
  EXPECT_GT(asks.times[0] - start, 5000u);
  EXPECT_LE(asks.times[0] - start, 5100u);
  EXPECT_GT(asks.times[1] - asks.times[0], 5000u);
  EXPECT_LE(asks.times[1] - asks.times[0], 5100u);
  std::vector<std::string> lines = trace.messages();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "タイマ：停止 ...");
  EXPECT_FALSE(timer.device.paused);
  EXPECT_TRUE(playback.inside);

  // Let the tick go and close with the clock held, so nobody is asked.
  qoaTestClock held(0);
  playback.lock.leave();
  timer.close();
  EXPECT_EQ(asks.texts.size(), 2u);
}

// After the user gave up on the pause, release still returns only when the
// tick in progress has left the controller: the owner deletes it next.
TEST_F(qoaTimerTest, ReleaseAfterGivingUpWaitsForTheRunningTick) {
  qoaTestClock clock(1000);
  openWithBlockedTick();
  EXPECT_TRUE(timer.device.stop());  // No: the tick still holds on
  ASSERT_EQ(asks.texts.size(), 1u);
  EXPECT_TRUE(playback.inside);
  // Release asks again; this time the answer lets the tick go.
  asks.unlockOnAsk = &playback;
  EXPECT_TRUE(timer.close());
  EXPECT_EQ(asks.texts.size(), 2u);
  EXPECT_FALSE(playback.inside);
  EXPECT_EQ(playback.stepsDone.load(), playback.stepsEntered.load());
  EXPECT_FALSE(timer.device.timer.isRunning());
  std::vector<std::string> lines = trace.messages();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.back(), "タイマ：開放 ...OK");

  // No tick after release: the device is paused and its timer gone.
  EXPECT_TRUE(timer.device.paused);
  EXPECT_FALSE(timer.device.stopRequest);
  const int steps = playback.stepsEntered;
  timer.device.tick();
  qoaTimerDevice::onTimer(&timer.device.timer);
  EXPECT_EQ(playback.stepsEntered, steps);
}

// Reopened after a release that gave up, the ticks step the controller
// again.
TEST_F(qoaTimerTest, ReopenAfterGivingUpTicksAgain) {
  qoaTestClock clock(1000);
  openWithBlockedTick();
  asks.unlockOnAsk = &playback;
  timer.close();
  qoaTestClock held(0);
  ResetEvent(playback.stepEntered);
  timer.open(nullptr);
  EXPECT_FALSE(timer.device.paused);
  ASSERT_EQ(WaitForSingleObject(playback.stepEntered, 10000), (DWORD)WAIT_OBJECT_0);
}

TEST(qoaTimerDeviceBaseTest, BusyCountAndMessage) {
  qoaTimerDeviceBase device;
  EXPECT_TRUE(device.paused);
  EXPECT_FALSE(device.opened);
  device.beginBusy();
  device.beginBusy();
  EXPECT_EQ(device.busy, 1);
  EXPECT_EQ(device.busyCount, 2);
  device.endBusy();
  EXPECT_EQ(device.busy, 1);
  device.endBusy();
  device.endBusy();
  EXPECT_EQ(device.busy, 0);
  EXPECT_EQ(device.busyCount, 0);
  EXPECT_FALSE(device.hasMessage());
  device.messageText = "x";
  EXPECT_TRUE(device.hasMessage());
  EXPECT_TRUE(device.message() == "x");
  device.release();
  EXPECT_FALSE(device.hasMessage());
}

TEST(qoaTimerServiceTest, ProgramWideInstance) {
  ASSERT_TRUE(qoaTimer::createGlobal());
  ASSERT_NE(qoaTimer::instance(), nullptr);
  EXPECT_FALSE(qoaTimer::instance()->opened);
  qoaTimer::destroyGlobal();
  EXPECT_EQ(qoaTimer::instance(), nullptr);
}

}  // namespace
