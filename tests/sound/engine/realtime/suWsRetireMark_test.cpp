// A marker deleted while a preview plays its loop, through the real
// workstation and wave: the marker leaves the wave at once, the next
// block's drain finishes the voice, and the marker (with its loop block)
// is freed only on the interface thread, when the command comes back.
// Freed memory reads as NaN here (poisoned), so a block that read the
// loop block after it was freed would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "../../../base/core/qoTestClock.h"
#include "suRtAllocCount.h"
#include "suWaveItem.h"
#include "suWs.h"
#include "suWsServices.h"
#include "suWsVoiceTarget.h"
#include "waveRenderReq.h"
#include "waveSample.h"

namespace {

const int kMarkFrames = 256;

// A marker that says when it is deleted.
class WatchedMark : public waveSample {
public:
  explicit WatchedMark(bool* flag) : gone(flag) {}
  ~WatchedMark() override { *gone = true; }
  bool* gone;
};

// What blocks rendered on a thread of their own showed: they are rendered
// as the device's callback renders them (a block's drain then hands its
// commands back rather than freeing them), and the thread ends before the
// test goes on.
struct BlocksSeen {
  long nonFinite = 0;
  double peak = 0.0;
  long allocations = 0;
};

BlocksSeen renderOnDevice(suWs& ws, int& position, int count) {
  BlocksSeen seen;
  std::thread device([&] {
    suRtAllocCount::markThread(true);
    const long before = suRtAllocCount::allocations() + suRtAllocCount::frees();
    for (int b = 0; b < count; ++b) {
      qoTestClock::advance(1);
      ws.render(nullptr, kMarkFrames, 7, position);
      position += kMarkFrames;
      for (int i = 0; i < kMarkFrames; ++i) {
        const double l = ws.outBusL.data[i], r = ws.outBusR.data[i];
        if (!std::isfinite(l) || !std::isfinite(r)) {
          ++seen.nonFinite;
          continue;
        }
        seen.peak = std::max(seen.peak, std::max(std::fabs(l), std::fabs(r)));
      }
    }
    seen.allocations = suRtAllocCount::allocations() + suRtAllocCount::frees() - before;
    suRtAllocCount::markThread(false);
  });
  device.join();
  return seen;
}

// A looped marker of the workstation's white noise with its loop block
// prepared, auditioned through the workstation's preview voices.
struct LoopAudition {
  explicit LoopAudition(suWs& ws) {
    EXPECT_TRUE(ws.makeWhiteNoise(wave));
    mark = new WatchedMark(&gone);
    mark->setStart(1000);
    mark->hasEnd = 1;
    mark->setEnd(4999);
    mark->looped = 1;
    mark->setLoopStart(3000);
    wave.data.marks.append(mark);
    EXPECT_TRUE(mark->prepareLoop(wave.data));
    suWsVoiceTarget target(&ws);
    waveRenderReq settings;
    settings.sample = mark;
    settings.loop = true;
    settings.pitchRatio = 1.0;
    settings.gain = 1.0;
    EXPECT_TRUE(wave.data.prepareLoopPlayback(nullptr, 0, 0, 0, &target, settings));
    voice = target.voice;
  }
  suWaveItem wave;
  WatchedMark* mark = nullptr;
  bool gone = false;
  suSampleVoice* voice = nullptr;
};

class suWsRetireMark : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(ws.startUp(0));
    ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, kMarkFrames));
    suRtAllocCount::poisonFreed(true);
  }
  void TearDown() override { suRtAllocCount::poisonFreed(false); }

  qoTestClock clock{700000};
  suWs ws;
  int position = 0;
};

TEST_F(suWsRetireMark, AMarkerDeletedWhileItsLoopSoundsStopsItsVoiceAndIsFreedOnTheInterfaceThread) {
  LoopAudition a(ws);
  ASSERT_TRUE(a.mark->hasPreparedLoop());
  ASSERT_NE(nullptr, a.voice);
  const BlocksSeen sounding = renderOnDevice(ws, position, 4);
  EXPECT_EQ(0, sounding.nonFinite);
  EXPECT_GT(sounding.peak, 0.1);  // the loop is heard

  // Output runs: the marker leaves the wave at once, its deletion waits.
  ASSERT_TRUE(a.wave.data.deleteMark(a.mark));
  EXPECT_LT(a.wave.data.marks.indexOf(a.mark), 0);
  EXPECT_EQ(nullptr, a.wave.data.getCurrentMark());
  EXPECT_FALSE(a.gone);

  // The next block finishes the voice before it mixes the previews, and
  // hands the command back unfreed.
  const BlocksSeen after = renderOnDevice(ws, position, 1);
  EXPECT_EQ(0, after.nonFinite);
  EXPECT_EQ(0.0, after.peak);
  EXPECT_EQ(0, (int)a.voice->playing.load());
  EXPECT_EQ(0, ws.voices.count());
  EXPECT_EQ(0, after.allocations);
  EXPECT_FALSE(a.gone);

  EXPECT_TRUE(ws.freeReturnedCommands());
  EXPECT_TRUE(a.gone);
  // Nothing read the freed block: the blocks after it are silent numbers.
  const BlocksSeen later = renderOnDevice(ws, position, 4);
  EXPECT_EQ(0, later.nonFinite);
  EXPECT_EQ(0.0, later.peak);
}

// Where no block can be reading (output idle, or no workstation at all)
// the marker is deleted at once.
TEST_F(suWsRetireMark, WithNoBlockUnderWayTheMarkerIsDeletedAtOnce) {
  for (bool withWorkstation : {true, false}) {
    SCOPED_TRACE(withWorkstation ? "output idle" : "no workstation");
    LoopAudition a(ws);
    renderOnDevice(ws, position, 2);
    qoTestClock::advance(3000);  // the device stopped
    suWsServices* before = withWorkstation ? nullptr : suWsServices::install(nullptr);
    EXPECT_TRUE(a.wave.data.deleteMark(a.mark));
    EXPECT_TRUE(a.gone);
    if (!withWorkstation) suWsServices::install(before);
    EXPECT_LT(a.wave.data.marks.indexOf(a.mark), 0);
    if (withWorkstation) {
      // The idle drain finished the voice before the marker went.
      EXPECT_EQ(0, (int)a.voice->playing.load());
    } else {
      ws.voices.stop(a.voice);
    }
    const BlocksSeen after = renderOnDevice(ws, position, 2);
    EXPECT_EQ(0, after.nonFinite);
  }
}

// A marker not in the wave's list is not the wave's to delete.
TEST_F(suWsRetireMark, AStrangerIsLeftAlone) {
  LoopAudition a(ws);
  bool strangerGone = false;
  WatchedMark stranger(&strangerGone);
  EXPECT_FALSE(a.wave.data.deleteMark(&stranger));
  EXPECT_FALSE(a.wave.data.deleteMark(nullptr));
  renderOnDevice(ws, position, 1);
  ws.freeReturnedCommands();
  EXPECT_FALSE(strangerGone);
  EXPECT_GE(a.wave.data.marks.indexOf(a.mark), 0);
  ws.voices.stop(a.voice);
}

}  // namespace
