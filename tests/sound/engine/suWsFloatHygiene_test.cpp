// The workstation's render road and the float hygiene of its units: the
// units run with flush-to-zero and denormals-are-zero on the wave device's
// thread, and a delay and a reverb in the master chain hold no subnormal
// number after a loud note and ten seconds of silence rendered by the real
// workstation.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "../fx/suFxStateScan.h"
#include "../fx/suTestFx.h"
#include "suFloatGuard.h"
#include "suFxDelay.h"
#include "suFxReverb.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

// Counts the blocks it runs and those that ran with both bits set.
class suFlushProbeFx : public suTestFx {
public:
  bool processBlock() override {
    ++blocks;
    if (suFloatGuard::flushing()) ++flushed;
    return suTestFx::processBlock();
  }
  std::atomic<int> blocks{0};
  std::atomic<int> flushed{0};
};

}  // namespace

TEST(suWsFloatHygiene, UnitsRunWithFlushToZeroOnTheDevicesThread) {
  suWsOnDevice d;
  suFlushProbeFx* probe = new suFlushProbeFx;
  ASSERT_TRUE(d.ws.setMasterEffect(1, probe));  // the workstation owns it
  ASSERT_TRUE(d.open());
  ASSERT_EQ(4, d.fake.play(4));
  EXPECT_GT(probe->blocks.load(), 0);
  EXPECT_EQ(probe->blocks.load(), probe->flushed.load());
  EXPECT_NE(d.deviceThread.load(), GetCurrentThreadId());
  EXPECT_FALSE(suFloatGuard::flushing());  // this thread's word untouched
}

// A delay whose 1 ms loop at about 90 % feedback, and a reverb at 0.05 s,
// both reach the subnormal range within the ten seconds when nothing
// flushes (the effect units' own tests show that).
TEST(suWsFloatHygiene, AfterALoudNoteAndTenSecondsOfSilenceTheChainHoldsNoSubnormal) {
  suWsChainRig rig(44100.0);
  const int frames = suWsChainRig::kFrames;
  suFxDelay* delay = new suFxDelay;
  delay->setChannels(2);
  delay->setControl(suFxDelay::kIdTime, 0);
  delay->setControl(suFxDelay::kIdFeedback, 114);
  suFxReverb* reverb = new suFxReverb;
  reverb->setChannels(2);
  reverb->reverbTime = 0.05;
  reverb->applyParams();
  ASSERT_TRUE(rig.chain(delay, reverb));
  ASSERT_FALSE(suFloatGuard::flushing());

  rig.player.value = 0.9;
  const int noteBlocks = (int)(0.5 * 44100.0 / frames);
  const int silentBlocks = (int)(10.0 * 44100.0 / frames);
  int b = 0;
  for (; b < noteBlocks; ++b) rig.render(b);
  double loud = 0.0;
  for (int i = 0; i < frames; ++i) loud = std::max(loud, std::fabs(rig.ws.masterBusL.data[i]));
  EXPECT_GT(loud, 0.5);
  rig.player.value = 0.0;
  for (int n = 0; n < silentBlocks; ++n, ++b) rig.render(b);

  for (suFx* unit : {static_cast<suFx*>(delay), static_cast<suFx*>(reverb)}) {
    SCOPED_TRACE(unit->descriptor.longName.text());
    fxstate::Scan scan;
    ASSERT_TRUE(fxstate::scanUnit(scan, *unit));
    EXPECT_GT(scan.values, 1000);
    EXPECT_EQ(0, scan.subnormal) << scan.firstSubnormal;
    EXPECT_EQ(0, scan.notFinite) << scan.firstNotFinite;
  }
  EXPECT_FALSE(suFloatGuard::flushing());  // render gave the word back
}
