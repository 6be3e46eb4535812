// The workstation's analysers of an analysis set and its time-axis update:
// built and stopped between blocks of the fake wave-output device (or at
// once while output is idle), one analyser per set, and a tone's layout
// brought up to date before its length is read.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "suAnalysisSet.h"
#include "suFormantList.h"
#include "suPcmTone.h"
#include "suToneLayerSet.h"
#include "suWsTestKit.h"

namespace {

// What a feed changes in an engine: frames collected and the view last
// written.
std::pair<int, waveSpectrumView*> engineState(suAnalysisSet& set, int engine) {
  return {set.engines[engine].filled, set.engines[engine].current.load()};
}

}  // namespace

// Sized on the interface thread at once (sizing allocates), joining the
// hub between two blocks: until the next block the hub lacks it. Then
// output blocks feed engine 0; the stop waits for the block that removes
// it, and no block feeds the set after.
TEST(suWsAnalysers, BuiltAndStoppedBetweenBlocksOfTheDevice) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  suAnalysisSet set;
  ASSERT_EQ(10, set.bits);
  suTapListener* analyser = d.ws.buildAnalyser(12, &set);
  ASSERT_NE(nullptr, analyser);
  EXPECT_EQ(analyser, d.ws.analyserOf(&set));
  EXPECT_EQ(-1, d.ws.tap.indexOf(analyser));
  EXPECT_EQ(12, set.bits);
  EXPECT_EQ(4096, set.engines[0].blockSize());
  ASSERT_EQ(1, d.fake.play(1));
  EXPECT_GE(d.ws.tap.indexOf(analyser), 0);
  auto before = engineState(set, 0);
  ASSERT_EQ(1, d.fake.play(1));
  EXPECT_NE(before, engineState(set, 0));

  std::atomic<bool> stopped{false}, answer{false};
  std::thread stopper([&] {
    answer = d.ws.stopAnalysis(&set);
    stopped = true;
  });
  // No block comes: the stop keeps waiting.
  for (int i = 0; i < 25 && !stopped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(stopped);
  while (!stopped) {
    d.fake.play(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  stopper.join();
  EXPECT_TRUE(answer);
  EXPECT_EQ(-1, d.ws.tap.indexOf(analyser));
  EXPECT_EQ(nullptr, d.ws.analyserOf(&set));
  before = engineState(set, 0);
  ASSERT_EQ(2, d.fake.play(2));
  EXPECT_EQ(before, engineState(set, 0));
}

// Building again for the same set replaces its analyser: the rebuild
// waits for the block that takes the old one out of the hub before it
// sizes the set, and the block after adds the new one; the hub ends with
// the new one only, at the new size.
TEST(suWsAnalysers, ARebuildReplacesTheSetsAnalyser) {
  suWsOnDevice d;
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));
  suAnalysisSet set, other;
  suTapListener* first = d.ws.buildAnalyser(11, &set);
  suTapListener* kept = d.ws.buildAnalyser(9, &other);
  ASSERT_EQ(1, d.fake.play(1));
  std::atomic<suTapListener*> second{nullptr};
  std::atomic<bool> built{false};
  std::thread rebuild([&] {
    second = d.ws.buildAnalyser(8, &set);
    built = true;
  });
  for (int i = 0; i < 25 && !built; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_FALSE(built);
  EXPECT_EQ(11, set.bits);  // the old analyser still in the hub
  while (!built) {
    d.fake.play(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  rebuild.join();
  ASSERT_NE(nullptr, second.load());
  EXPECT_EQ(second.load(), d.ws.analyserOf(&set));
  ASSERT_EQ(1, d.fake.play(1));
  EXPECT_EQ(-1, d.ws.tap.indexOf(first));
  EXPECT_GE(d.ws.tap.indexOf(second), 0);
  EXPECT_GE(d.ws.tap.indexOf(kept), 0);
  EXPECT_EQ(2, d.ws.tap.allListeners.count());
  EXPECT_EQ(8, set.bits);
  EXPECT_EQ(256, set.engines[0].blockSize());
  EXPECT_EQ(9, other.bits);
  // Both still running at the workstation's end: it deletes them.
}

// While output is idle the build and the stop run on the caller's thread
// before they answer.
TEST(suWsAnalysers, WhileOutputIsIdleBothRunAtOnce) {
  suWs ws;
  ws.startUp(0);
  ws.setOutputFormat(48000.0, 16, 256);
  suAnalysisSet set;
  suTapListener* analyser = ws.buildAnalyser(9, &set);
  ASSERT_NE(nullptr, analyser);
  EXPECT_GE(ws.tap.indexOf(analyser), 0);
  EXPECT_EQ(9, set.bits);
  EXPECT_EQ(48000.0, set.engines[0].viewA.sampleRate);
  EXPECT_TRUE(ws.stopAnalysis(&set));
  EXPECT_EQ(-1, ws.tap.indexOf(analyser));
  EXPECT_EQ(0, ws.commands.count());
}

TEST(suWsAnalysers, RefusalsQueueNothing) {
  suWsBlocks r(44100.0);
  suAnalysisSet set;
  const struct Case {
    int bits;
    suAnalysisSet* set;
  } cases[] = {{7, &set}, {13, &set}, {10, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(nullptr, r.ws.buildAnalyser(c.bits, c.set));
  }
  EXPECT_EQ(nullptr, r.ws.analyserOf(&set));
  EXPECT_EQ(0, r.ws.tap.allListeners.count());
  EXPECT_EQ(10, set.bits);
  EXPECT_FALSE(r.ws.stopAnalysis(nullptr));
  // A set never analysed: nothing to stop, nothing to wait for.
  EXPECT_TRUE(r.ws.stopAnalysis(&set));
  EXPECT_EQ(0, r.ws.commands.count());
}

// Mode 2 lays a tone out from its own times: a filter frame moved since
// the last layout counts in the length only after it.
TEST(suWsUpdate, Mode2LaysTheLayerOutBeforeItsLengthIsRead) {
  suWs ws;
  suPcmTone layer;
  layer.formants.append(new suToneLayerSet());
  suToneLayerSet* moved = layer.formants.append(new suToneLayerSet());
  ASSERT_TRUE(ws.update(2, &layer));
  const double start = layer.duration();
  ASSERT_LT(start, 3.0);
  moved->setTime(3.0);
  EXPECT_DOUBLE_EQ(start, layer.duration());  // stale until laid out
  EXPECT_TRUE(ws.update(2, &layer));
  EXPECT_DOUBLE_EQ(layer.startDelay + 3.0, layer.duration());
  // A length scaled by a sound creation returns to the tone's own.
  layer.setDuration(0.5);
  EXPECT_TRUE(ws.update(2, &layer));
  EXPECT_DOUBLE_EQ(layer.startDelay + 3.0, layer.duration());
  EXPECT_TRUE(ws.update(2, nullptr));
  for (int other : {0, 1, 3}) EXPECT_FALSE(ws.update(other, &layer)) << other;
}
