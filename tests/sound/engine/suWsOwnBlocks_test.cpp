// Waiting for the render when the waiting thread renders the blocks itself,
// as the WAVE export does on the interface thread: no other thread can be
// inside a block, so a player's removal, an analyser's stop and a post into
// a full queue drain where they are. Waiting until output looks idle
// instead would hold the thread for two seconds of the clock, and for ever
// on one that stands still (the clock here moves only when a block is
// rendered).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "suAnalysisSet.h"
#include "suWsTestKit.h"

namespace {

// One block of r, written into a stereo 16-bit buffer (an analyser reads
// the device block).
void block(suWsBlocks& r) {
  std::vector<int16_t> buffer(2 * (size_t)r.frames);
  qoTestClock::advance(1);
  r.ws.render(buffer.data(), r.frames, 7, r.position);
  r.position += r.frames;
}

// Runs one block of r and then work on a thread of its own, which is thus
// the thread that rendered last; answers whether work ended within a bound
// of real time. When it did not, the clock is moved past the idle time so
// that the thread can end and the test fail rather than hang.
bool endsAfterItsOwnBlock(suWsBlocks& r, const std::function<void()>& work) {
  std::atomic<bool> done{false};
  std::thread renderer([&] {
    block(r);
    work();
    done = true;
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done.load() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const bool ended = done.load();
  if (!ended) qoTestClock::advance(3000);
  renderer.join();
  return ended;
}

TEST(suWsOwnBlocks, ARemovedPlayerIsLetGoAtOnceAndNoLaterBlockReachesIt) {
  suWsBlocks r(44100.0, 32);
  suPlayerLog log;
  suTestPlayer player(0.5, &log);
  ASSERT_TRUE(r.ws.registerPlayer(&player));
  block(r);
  ASSERT_EQ(1, log.prepares.load());
  bool answer = false;
  ASSERT_TRUE(endsAfterItsOwnBlock(r, [&] { answer = r.ws.unregisterPlayer(&player); }));
  EXPECT_TRUE(answer);
  EXPECT_EQ(0, r.ws.participants.size());
  const int prepares = log.prepares.load();
  EXPECT_EQ(2, prepares);
  block(r);
  EXPECT_EQ(prepares, log.prepares.load());
}

TEST(suWsOwnBlocks, AStoppedAnalyserLeavesTheHubAtOnce) {
  suWsBlocks r(44100.0, 32);
  suAnalysisSet set;
  suTapListener* analyser = r.ws.buildAnalyser(11, &set);
  ASSERT_NE(nullptr, analyser);
  block(r);
  ASSERT_GE(r.ws.tap.indexOf(analyser), 0);
  bool answer = false;
  ASSERT_TRUE(endsAfterItsOwnBlock(r, [&] { answer = r.ws.stopAnalysis(&set); }));
  EXPECT_TRUE(answer);
  EXPECT_EQ(-1, r.ws.tap.indexOf(analyser));
  EXPECT_EQ(nullptr, r.ws.analyserOf(&set));
}

// The workstation's own changes are never dropped by a full queue: the
// post that finds it full empties it here, in order.
TEST(suWsOwnBlocks, APostIntoAFullQueueDrainsIt) {
  suWsBlocks r(44100.0, 32);
  suPlayerLog log;
  suTestPlayer player(0.5, &log);
  ASSERT_TRUE(r.ws.registerPlayer(&player));
  block(r);
  const int posts = suWs::queueCapacity + 10;
  ASSERT_TRUE(endsAfterItsOwnBlock(r, [&] {
    for (int i = 0; i < posts; ++i) r.ws.resetParticipant(&player);
  }));
  EXPECT_LT(r.ws.commands.count(), int(suWs::queueCapacity));
  EXPECT_GT(r.ws.commands.count(), 0);
  block(r);
  EXPECT_EQ(0, r.ws.commands.count());
  EXPECT_EQ(1, r.ws.participants.size());
}

}  // namespace
