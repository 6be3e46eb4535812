// The ambience editor's changes go through the workstation's queue: each is
// built on the interface thread (delay lines included) and the renderer's
// side (enabled points, levels, the points' tuning) changes at the next
// block, the live ambience keeping its own format; the replacement is freed
// whether it runs or not, and points the renderer reads are freed only
// after it let go of them.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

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
  suOutputPoint* sounding = r.live.enabledPoints.get(0);
  ASSERT_TRUE(r.ws.queueAmbienceReplace(&r.live, read, nullptr, 0));
  // The interface's side at once, made ready at the live rate...
  EXPECT_EQ(r.live.points.count(), 1);
  EXPECT_EQ(std::string(r.live.name.text()), "hall");
  EXPECT_DOUBLE_EQ(r.live.points.at(0)->sampleRate, 48000.0);
  EXPECT_GT(r.live.points.at(0)->delayLineLeft.length, 0);
  // ...the renderer's at the next block, its old points kept till then.
  EXPECT_EQ(r.live.enabledPoints.count(), 2);
  EXPECT_EQ(r.live.enabledPoints.get(0), sounding);
  EXPECT_DOUBLE_EQ(r.live.level2, 1.0);
  EXPECT_FALSE(gone);
  r.block();
  EXPECT_TRUE(gone);
  EXPECT_EQ(r.live.points.count(), 1);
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
  EXPECT_EQ(r.live.enabledPoints.count(), 2);  // idle output: drained at once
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

  suOutputPoint* sounding = r.live.enabledPoints.get(0);
  ASSERT_TRUE(r.ws.queueAmbienceMaxTime(&r.live, 0.5));
  // New points with lines of the new length, made here; the renderer keeps
  // the old ones until the next block.
  EXPECT_DOUBLE_EQ(r.live.room.maxDelay, 0.5);
  EXPECT_DOUBLE_EQ(r.live.points.at(0)->delayCapacity, 0.5);
  EXPECT_EQ(r.live.points.at(0)->delayLineLeft.length, 24000);
  EXPECT_FALSE(r.live.points.at(1)->enabled);
  EXPECT_EQ(r.live.enabledPoints.get(0), sounding);
  r.block();
  EXPECT_EQ(r.live.enabledPoints.count(), 1);
  EXPECT_EQ(r.live.enabledPoints.get(0), r.live.points.at(0));
}

TEST(suWsAmbience, ANewPointGetsItsDelayLinesBeforeItSounds) {
  suWsAmbienceRig r;
  r.block();
  suOutputPoint* added = r.live.points.append(new suOutputPoint("C", 0.0, -5.0, 1.0));
  ASSERT_TRUE(r.ws.queueAmbienceRebuild(&r.live));
  EXPECT_GT(added->delayLineLeft.length, 0);
  EXPECT_DOUBLE_EQ(added->sampleRate, 48000.0);
  EXPECT_EQ(r.live.enabledPoints.count(), 2);
  r.block();
  EXPECT_EQ(r.live.enabledPoints.count(), 3);
}

TEST(suWsAmbience, AMovedPointIsTunedAtTheNextBlock) {
  suWsAmbienceRig r;
  r.block();
  suOutputPoint* point = r.live.points.at(0);
  const double gainBefore = point->runGainLeft;
  const int readBefore = point->delayLineLeft.readIndex;
  point->position.set(-2.0, -1.0, 1.0);  // nearer the listener
  point->setCutoff2(300.0);
  point->filter2On = true;
  ASSERT_TRUE(r.ws.queueAmbienceTune(&r.live, point));
  // The shown values at once; what the renderer uses only between blocks.
  EXPECT_NE(point->linearGainLeft, gainBefore);
  EXPECT_DOUBLE_EQ(point->runGainLeft, gainBefore);
  EXPECT_EQ(point->delayLineLeft.readIndex, readBefore);
  EXPECT_FALSE(point->runFilter2On);
  r.block();
  EXPECT_DOUBLE_EQ(point->runGainLeft, point->linearGainLeft);
  EXPECT_TRUE(point->runFilter2On);
  EXPECT_DOUBLE_EQ(point->filter2.cutoff, 300.0);
  EXPECT_DOUBLE_EQ(r.live.points.at(1)->runGainLeft, r.live.points.at(1)->linearGainLeft);  // untouched
}

// The renderer drains and renders the room on its own thread while the
// interface moves points, switches filters, adds and deletes points, loads
// a replacement and changes the longest delay: no crash, finite output.
TEST(suWsAmbience, EditsWhileTheRoomRendersOnAnotherThread) {
  suWsAmbienceRig r;
  r.block();
  std::atomic<bool> stop{false};
  std::atomic<bool> finite{true};
  std::atomic<int> blocks{0};
  std::thread render([&] {
    int position = 64;
    unsigned seed = 99;
    while (!stop.load()) {
      qoTestClock::advance(1);
      r.ws.render(nullptr, 64, 7, position);
      position += 64;
      for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 64; ++i) {
          seed = seed * 1664525u + 1013904223u;
          r.live.inputs[c][i] = ((seed >> 9) / 4194304.0 - 1.0) * 0.5;
        }
      }
      r.live.process(1.0);
      for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < 64; ++i) {
          if (!std::isfinite(r.live.outputs[c][i])) finite.store(false);
        }
      }
      blocks.fetch_add(1);
    }
  });
  for (int round = 0; round < 300; ++round) {
    suOutputPoint* point = r.live.points.at(round % r.live.points.count());
    point->position.set(-10.0 + round % 20, -3.0, 1.0);
    point->filter1On = round % 3 == 0;
    point->setCutoff2(100.0 + round);
    r.ws.queueAmbienceTune(&r.live, round % 2 ? point : nullptr);
    if (round % 10 == 3) {
      r.live.points.append(new suOutputPoint("N", 3.0, -4.0, 1.0));
      r.ws.queueAmbienceRebuild(&r.live);
    }
    if (round % 10 == 7 && r.live.points.count() > 1) {
      suOutputPoint* taken = r.live.points.take(r.live.points.count() - 1);
      r.ws.queueAmbienceRebuild(&r.live);
      r.ws.postDestroy(taken);
    }
    if (round % 50 == 20) r.ws.queueAmbienceMaxTime(&r.live, 0.2 + (round % 3) * 0.1);
    if (round % 50 == 45) {
      suAmbience* read = new suAmbience();
      read->resetToDefault();
      read->setLevel2(0.5);
      r.ws.queueAmbienceReplace(&r.live, read, nullptr, 0);
    }
    // Keep the queue from filling: wait for a block now and then.
    if (round % 5 == 0) {
      const int seen = blocks.load();
      while (blocks.load() < seen + 1) std::this_thread::yield();
    }
  }
  const int seen = blocks.load();
  while (blocks.load() < seen + 2) std::this_thread::yield();
  stop.store(true);
  render.join();
  EXPECT_TRUE(finite.load());
  EXPECT_EQ(r.live.enabledPoints.count(), r.live.points.count());
}

}  // namespace
