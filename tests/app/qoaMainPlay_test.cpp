#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "qoaMain.h"
#include "qoaTimer.h"
#include "qoaTimerTestEnv.h"
#include "qocMainSw.h"
#include "qocPart.h"
#include "qocScore.h"

namespace {

// A part that asks for a channel setup, or not.
class SetupPart : public qocPart {
public:
  explicit SetupPart(bool needs) : needs(needs) {}
  bool needsSetup() const override { return needs; }
  bool needs;
};

class qoaMainPlayTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    app = qoaMain::instance();
  }
  void TearDown() override {
    qocMainSw::destroyGlobal();
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
  }
  bool setupLampOn() { return qocMainSw::instance()->isOn(1); }

  qoaTestPlayback playback;
  qoaMain* app = nullptr;
};

// Each state a play request can find: where it leaves the controller,
// whether it prepared a timeline and whether it reset a running performance.
struct PlayRow {
  int before;
  int setupMode;
  int after;
  int preparations;
  int resets;
};

TEST_F(qoaMainPlayTest, PlayFromEachState) {
  const PlayRow rows[] = {
      {1, 0, 8, 1, 0},  {1, 2, 4, 1, 0},  {2, 0, 8, 1, 0},  {3, 0, 3, 0, 0},
      {4, 0, 8, 1, 1},  {5, 0, 8, 1, 1},  {6, 0, 8, 1, 1},  {7, 0, 8, 1, 1},
      {8, 0, 8, 0, 0},  {9, 0, 8, 1, 1},  {10, 0, 8, 1, 1}, {11, 2, 4, 1, 1},
      {12, 0, 8, 1, 1}, {13, 0, 8, 1, 1},
  };
  for (const PlayRow& row : rows) {
    SCOPED_TRACE(row.before);
    playback.setState(row.before);
    playback.setupMode = row.setupMode;
    playback.preparations = 0;
    playback.resets = 0;
    qocMainSw::instance()->setOn(1, false);
    EXPECT_TRUE(app->playFrom(1));
    EXPECT_EQ(playback.state(), row.after);
    EXPECT_EQ(playback.preparations, row.preparations);
    EXPECT_EQ(playback.resets, row.resets);
    EXPECT_EQ(setupLampOn(), row.after == 4);
    if (row.preparations > 0) {
      EXPECT_EQ(playback.stateWhilePreparing, 3);
      EXPECT_FALSE(playback.lastFromSetupOnly);
    }
    EXPECT_TRUE(playback.isPlaying());
    EXPECT_TRUE(playback.busy);
    EXPECT_EQ(playback.startUnit, 1);
  }
}

// Each state a stop request can find (3 comes with its own tests).
TEST_F(qoaMainPlayTest, StopFromEachState) {
  const int after[14] = {0, 1, 12, 3, 12, 12, 12, 12, 12, 12, 12, 12, 12, 13};
  for (int before = 1; before <= 13; ++before) {
    if (before == 3) continue;
    SCOPED_TRACE(before);
    playback.setState(before);
    EXPECT_TRUE(app->stopPlayback());
    EXPECT_EQ(playback.state(), after[before]);
  }
}

// A state no step knows would never change by itself: the stop ends it
// rather than waiting for ever.
TEST_F(qoaMainPlayTest, StopEndsAStateNoStepKnows) {
  for (int state : {0, 14, -1}) {
    playback.setState(state);
    EXPECT_TRUE(app->stopPlayback());
    EXPECT_EQ(playback.state(), 12) << state;
  }
}

// Reached from inside the preparation, the wait could never see idle: it
// returns at once and the request goes on.
TEST_F(qoaMainPlayTest, WaitFromInsidePreparationReturns) {
  bool waited = false;
  playback.duringPreparation = [&] { waited = app->waitPlaybackIdle(); };
  EXPECT_TRUE(app->playFrom(1));
  EXPECT_TRUE(waited);
  EXPECT_EQ(playback.state(), 8);
}

// A stop finding state 3 prepared elsewhere tries again until the state
// has left it, then ends the performance.
TEST_F(qoaMainPlayTest, StopWaitsWhileAnotherThreadPrepares) {
  playback.setState(3);
  playback.stateReads = 0;
  std::thread preparer([this] {
    while (playback.stateReads < 3) SwitchToThread();
    playback.lock.enter();
    playback.setState(8);
    playback.lock.leave();
  });
  EXPECT_TRUE(app->stopPlayback());
  preparer.join();
  EXPECT_EQ(playback.state(), 12);
  EXPECT_GE(playback.stateReads, 3);
}

// A second play request during the preparation returns at once and builds
// nothing; the first one goes on to locate.
TEST_F(qoaMainPlayTest, SecondPlayDuringPreparationBuildsNothing) {
  int stateSeen = 0;
  playback.duringPreparation = [&] {
    EXPECT_TRUE(app->playFrom(1));
    stateSeen = playback.state();
  };
  EXPECT_TRUE(app->playFrom(1));
  EXPECT_EQ(playback.preparations, 1);
  EXPECT_EQ(stateSeen, 3);
  EXPECT_EQ(playback.state(), 8);
}

// A stop reached from inside the preparation on the same thread cannot wait
// for state 3 to end: it is remembered, the request ends the performance
// when the preparation is done, and the steps bring it back to idle.
TEST_F(qoaMainPlayTest, StopFromInsidePreparationEnds) {
  playback.setupMode = 2;
  playback.duringPreparation = [&] { EXPECT_TRUE(app->stopPlayback()); };
  EXPECT_TRUE(app->playFrom(1));
  EXPECT_EQ(playback.state(), 12);
  EXPECT_FALSE(setupLampOn());
  EXPECT_FALSE(app->stopPending);
  EXPECT_FALSE(app->preparingPlay);
  playback.step();
  playback.step();
  EXPECT_EQ(playback.state(), 1);
  EXPECT_FALSE(playback.isPlaying());

  // The next request plays normally.
  playback.duringPreparation = nullptr;
  EXPECT_TRUE(app->playFrom(1));
  EXPECT_EQ(playback.state(), 4);
}

// End to end with the timer: the ticks step the stopped performance back to
// idle while the wait pumps messages.
TEST_F(qoaMainPlayTest, WaitPlaybackIdleReturnsOnceTheTicksEndIt) {
  qoaTestClock clock(0);
  EXPECT_TRUE(app->playFrom(1));
  EXPECT_EQ(playback.state(), 8);
  qoaTimer timer;
  timer.open(nullptr);
  EXPECT_TRUE(app->stopPlayback());
  EXPECT_TRUE(app->waitPlaybackIdle());
  EXPECT_EQ(playback.state(), 1);
  EXPECT_FALSE(playback.isPlaying());
  timer.close();
}

TEST_F(qoaMainPlayTest, PlayWithSetupPlaysTheSetupOnly) {
  EXPECT_TRUE(app->playWithSetup());
  EXPECT_EQ(playback.state(), 4);
  EXPECT_EQ(playback.startUnit, 0);
  EXPECT_TRUE(playback.lastFromSetupOnly);
  EXPECT_TRUE(setupLampOn());
}

// Setup mode 1 asks the parts: a part needing a channel setup makes the
// request set up first; none needing it plays without.
TEST_F(qoaMainPlayTest, SetupModeOneAsksTheParts) {
  qocScore* score = qocScore::instance();
  score->parts.append(new SetupPart(false));
  playback.setupMode = 1;
  EXPECT_TRUE(app->playFrom(1));
  EXPECT_EQ(playback.state(), 8);
  EXPECT_EQ(playback.setupMode, 1);

  score->parts.append(new SetupPart(true));
  score->parts.append(new SetupPart(false));
  playback.setState(1);
  EXPECT_TRUE(app->playFrom(1));
  EXPECT_EQ(playback.state(), 4);
  EXPECT_EQ(playback.setupMode, 2);
}

TEST_F(qoaMainPlayTest, WithoutAControllerPlayRefusesAndStopAnswersTrue) {
  qocPlayback* mine = qocPlayback::setInstance(nullptr);
  EXPECT_FALSE(app->playFrom(1));
  EXPECT_TRUE(app->stopPlayback());
  EXPECT_TRUE(app->waitPlaybackIdle());
  qocPlayback::setInstance(mine);
}

// waitPumping ends once the clock has passed the time, pumping meanwhile.
TEST_F(qoaMainPlayTest, WaitPumpingFollowsTheClock) {
  qoaTestClock clock(10);
  const uint32_t before = qoaTestClock::peek();
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 7, 0, 0);
  EXPECT_TRUE(app->waitPumping(100));
  EXPECT_GE(qoaTestClock::peek() - before, 100u);
  EXPECT_LE(qoaTestClock::peek() - before, 130u);
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 7, WM_USER + 7, PM_NOREMOVE));
  EXPECT_FALSE(app->pumpMessagePeek());
}

}  // namespace
