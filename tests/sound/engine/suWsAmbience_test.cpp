// The ambience editor's changes go through the workstation's queue: a
// replacement is applied at the next block with the live ambience keeping
// its own format, the replacement is freed whether it runs or not, and a
// new longest delay resizes the points' delay lines there.
#include <gtest/gtest.h>

#include "../../base/core/qoTestClock.h"
#include "../../base/core/qoTraceCapture.h"
#include "suAmbience.h"
#include "suOutputPoint.h"
#include "suWs.h"

namespace {

class suWsWatchedAmbience : public suAmbience {
public:
  explicit suWsWatchedAmbience(bool* flag) : gone(flag) {}
  ~suWsWatchedAmbience() override { *gone = true; }
  bool* gone;
};

struct suWsAmbienceRig {
  suWsAmbienceRig() : clock(200000) {
    ws.startUp(0);
    ws.setOutputFormat(48000.0, 16, 64);
    live.resetToDefault();
    live.setFormat(48000.0, 64);
  }
  void block() {
    qoTestClock::advance(1);
    ws.render(nullptr, 64, 7, position);
    position += 64;
  }
  qoTestClock clock;
  suWs ws;
  suAmbience live;
  int position = 0;
};

TEST(suWsAmbience, AReplacementTakesOverAtTheNextBlockInTheLiveFormat) {
  suWsAmbienceRig r;
  r.block();  // output runs: commands wait for the next block
  bool gone = false;
  // As read from a preset: unformatted, one point, another name.
  suWsWatchedAmbience* read = new suWsWatchedAmbience(&gone);
  read->points.append(new suOutputPoint("C", 0.0, -5.0, 1.0));
  read->name = "hall";
  read->setLevel2(0.25);
  ASSERT_TRUE(r.ws.queueAmbienceReplace(&r.live, read, nullptr, 0));
  EXPECT_EQ(r.live.points.count(), 2);
  EXPECT_FALSE(gone);
  r.block();
  EXPECT_TRUE(gone);
  EXPECT_EQ(r.live.points.count(), 1);
  EXPECT_EQ(std::string(r.live.name.text()), "hall");
  EXPECT_DOUBLE_EQ(r.live.level2, 0.25);
  EXPECT_EQ(r.live.blockFrames, 64);
  EXPECT_DOUBLE_EQ(r.live.sampleRate, 48000.0);
  EXPECT_EQ(r.live.enabledPoints.count(), 1);
  EXPECT_EQ(r.live.inputChannels, 2);
}

TEST(suWsAmbience, NoReplacementResetsToTheDefault) {
  suWsAmbienceRig r;
  r.live.points.deleteAll();
  r.live.name = "hall";
  ASSERT_TRUE(r.ws.queueAmbienceReplace(&r.live, nullptr, nullptr, 0));
  EXPECT_EQ(r.live.points.count(), 2);
  EXPECT_EQ(std::string(r.live.name.text()), "default");
  EXPECT_EQ(r.live.blockFrames, 64);
}

TEST(suWsAmbience, AReplacementIsFreedWithoutALiveAmbienceOrWhenNeverRun) {
  bool gone = false;
  {
    suWsAmbienceRig r;
    qoTraceCapture log;
    EXPECT_FALSE(r.ws.queueAmbienceReplace(nullptr, new suWsWatchedAmbience(&gone), nullptr, 0));
    EXPECT_TRUE(gone);
    EXPECT_FALSE(r.ws.queueAmbienceRebuild(nullptr));
    EXPECT_FALSE(r.ws.queueAmbienceMaxTime(nullptr, 1.0));
    EXPECT_EQ(log.messages().size(), 3u);
    gone = false;
    r.block();
    ASSERT_TRUE(r.ws.queueAmbienceReplace(&r.live, new suWsWatchedAmbience(&gone), nullptr, 0));
    EXPECT_FALSE(gone);
  }
  // The workstation went with the command still queued.
  EXPECT_TRUE(gone);
}

TEST(suWsAmbience, RebuildAndLongestDelay) {
  suWsAmbienceRig r;
  r.block();
  r.live.points.at(1)->enabled = false;
  ASSERT_TRUE(r.ws.queueAmbienceRebuild(&r.live));
  EXPECT_EQ(r.live.enabledPoints.count(), 2);
  r.block();
  EXPECT_EQ(r.live.enabledPoints.count(), 1);
  EXPECT_EQ(r.live.blockFrames, 64);

  ASSERT_TRUE(r.ws.queueAmbienceMaxTime(&r.live, 0.5));
  EXPECT_DOUBLE_EQ(r.live.room.maxDelay, 40.0 / 340.0);
  r.block();
  EXPECT_DOUBLE_EQ(r.live.room.maxDelay, 0.5);
  EXPECT_DOUBLE_EQ(r.live.points.at(0)->delayCapacity, 0.5);
}

}  // namespace
