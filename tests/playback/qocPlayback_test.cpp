#include <gtest/gtest.h>

#include <vector>

#include "qocPlayback.h"

namespace {

// The states a controller passes through, one step at a time, until it is
// idle again (at most 20 steps).
std::vector<int> walk(qocPlayback& playback) {
  std::vector<int> states;
  for (int i = 0; i < 20 && playback.state() != stateIdle; ++i) {
    playback.step();
    states.push_back(playback.state());
  }
  return states;
}

// With setup, the steps run reset, channel setup, locating, running and
// ending; the setup mode is done once the channel setup ends, the busy flag
// once the performance runs, the playing flag with the end.
TEST(qocPlaybackTest, StepsFromSetupToIdle) {
  qocPlayback playback;
  playback.setSetupMode(2);
  playback.playing = true;
  playback.busy = true;
  playback.setState(stateResetStart);
  std::vector<int> expected = {5, 6, 7, 8, 9, 10, 11, 12, 13, 1};
  std::vector<int> seen;
  for (int i = 0; i < 10; ++i) {
    playback.step();
    seen.push_back(playback.state());
    const int state = playback.state();
    if (state == stateLocateStart) {
      EXPECT_EQ(playback.setupMode, 0);
    }
    if (state == stateRunStart || state == stateRunning) {
      EXPECT_EQ(playback.busy, state == stateRunStart);
    }
    if (state == stateEndStart) {
      EXPECT_TRUE(playback.isPlaying());
    }
  }
  EXPECT_EQ(seen, expected);
  EXPECT_FALSE(playback.isPlaying());
}

TEST(qocPlaybackTest, StepsFromLocateToIdle) {
  qocPlayback playback;
  playback.playing = true;
  playback.setState(stateLocateStart);
  EXPECT_EQ(walk(playback), (std::vector<int>{9, 10, 11, 12, 13, 1}));
  EXPECT_FALSE(playback.isPlaying());
}

// Idle, claimed and preparing belong to the play request: the step leaves
// them as they are.
TEST(qocPlaybackTest, StepLeavesTheRequestsStates) {
  for (int state : {stateIdle, stateClaimed, statePreparing}) {
    qocPlayback playback;
    playback.setState(state);
    playback.step();
    playback.step();
    EXPECT_EQ(playback.state(), state);
  }
}

TEST(qocPlaybackTest, PreparationMarksThePerformancePlaying) {
  qocPlayback playback;
  EXPECT_FALSE(playback.isPlaying());
  EXPECT_TRUE(playback.prepare(false));
  EXPECT_TRUE(playback.isPlaying());
}

TEST(qocPlaybackTest, ProgramWideInstance) {
  qocPlayback* before = qocPlayback::instance();
  ASSERT_TRUE(qocPlayback::createGlobal());
  qocPlayback* made = qocPlayback::instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->state(), stateIdle);
  qocPlayback mine;
  EXPECT_EQ(qocPlayback::setInstance(&mine), made);
  // Destroying the made one leaves a controller set by someone else.
  qocPlayback::destroyGlobal();
  EXPECT_EQ(qocPlayback::instance(), &mine);
  qocPlayback::setInstance(before);
}

}  // namespace
