// Parameter changes reach a unit's cores only at the start of a block, on
// the thread that processes the unit; gain changes glide over a block and a
// moved delay cross-fades instead of jumping.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "suFx.h"
#include "suFxCatalog.h"
#include "suFxDelay.h"
#include "suFxDesc.h"
#include "suTestFx.h"

namespace {

// A unit whose applyParams copies its knob into the value its block reads,
// and notes the thread it ran on; processBlock reads that value at the
// start and at the end of a block, with a yield between, so that a write
// made inside the block shows.
class pickupProbeFx : public suTestFx {
public:
  pickupProbeFx() : suTestFx(1, 1.0) {}
  bool applyParams() override {
    applied.store(knob.load());
    if (std::this_thread::get_id() != renderThread) foreignApply.store(true);
    return true;
  }
  bool processBlock() override {
    const int before = applied.load();
    for (int i = 0; i < 3; ++i) std::this_thread::yield();
    if (applied.load() != before) tornBlocks.fetch_add(1);
    return suTestFx::processBlock();
  }
  std::atomic<int> knob{0};
  std::atomic<int> applied{0};
  std::atomic<int> tornBlocks{0};
  std::atomic<bool> foreignApply{false};
  std::thread::id renderThread;
};

TEST(suFxParamPickup, ValuesPostedFromTheInterfaceApplyOnlyAtABlockStartOnTheRenderThread) {
  pickupProbeFx unit;
  unit.setFormat(44100.0, 64);
  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  std::thread render([&] {
    unit.renderThread = std::this_thread::get_id();
    unit.foreignApply.store(false);  // prepare applied on the test's thread
    while (!stop.load()) {
      unit.process();
      blocks.fetch_add(1);
    }
  });
  while (blocks.load() < 1) std::this_thread::yield();
  // Given a render thread processing blocks, when the interface changes the
  // knob many times, then every change is applied between blocks by the
  // render thread itself.
  for (int i = 1; i <= 3000; ++i) {
    unit.knob.store(i);
    unit.setControl(suFx::kIdInputGain, i % 63);
    if (i % 16 == 0) std::this_thread::yield();
  }
  const int seen = blocks.load();
  while (blocks.load() < seen + 2) std::this_thread::yield();
  stop.store(true);
  render.join();
  EXPECT_FALSE(unit.foreignApply.load());
  EXPECT_EQ(0, unit.tornBlocks.load());
  // The last posted value has arrived.
  EXPECT_EQ(3000, unit.applied.load());
}

TEST(suFxParamPickup, TakeParamsAppliesOncePerPostedChange) {
  suTestFx unit(2, 1.0);
  unit.setFormat(44100.0, 32);
  const int start = unit.applyCount;
  EXPECT_FALSE(unit.takeParams());  // nothing posted
  unit.setControl(suFx::kIdOutputGain, 10);
  unit.setControl(suFx::kIdOutputGain, 20);
  EXPECT_EQ(start, unit.applyCount);
  EXPECT_TRUE(unit.takeParams());  // two posts, one apply
  EXPECT_EQ(start + 1, unit.applyCount);
  EXPECT_FALSE(unit.takeParams());
  unit.process();
  EXPECT_EQ(start + 1, unit.applyCount);
}

// Every effect type: blocks of noise rendered on one thread while the
// interface turns every knob; the output stays finite.
TEST(suFxParamPickup, EveryTypeRendersFiniteWhileItsKnobsTurn) {
  for (int type = 1; type <= 15; ++type) {
    suFxDesc desc;
    desc.typeCode = type;
    desc.source = "default";
    std::unique_ptr<suFx> unit(createEffect(&desc, 2, false, true));
    if (!unit) continue;
    SCOPED_TRACE(type);
    unit->setFormat(44100.0, 128);
    ASSERT_NE(nullptr, unit->inputs);
    qoPtrList<int> ids;
    unit->listParams(ids);
    std::atomic<bool> stop{false};
    std::atomic<bool> finite{true};
    std::atomic<int> blocks{0};
    std::thread render([&] {
      unsigned seed = 12345;
      while (!stop.load()) {
        for (int c = 0; c < unit->inputChannels; ++c) {
          for (int i = 0; i < unit->blockFrames; ++i) {
            seed = seed * 1664525u + 1013904223u;
            unit->inputs[c][i] = ((seed >> 9) / 4194304.0 - 1.0) * 0.8;
          }
        }
        unit->process();
        for (int c = 0; c < unit->outputChannels; ++c) {
          for (int i = 0; i < unit->blockFrames; ++i) {
            if (!std::isfinite(unit->outputs[c][i])) finite.store(false);
          }
        }
        blocks.fetch_add(1);
      }
    });
    unsigned pick = 7;
    for (int round = 0; round < 400; ++round) {
      for (int k = 0; k < ids.count(); ++k) {
        const int id = ids.get(k);
        if (id == suFx::kNextColumn || id == suFx::kEmptyRow || id == suFx::kIdPower) continue;
        pick = pick * 1103515245u + 12345u;
        const int lo = unit->controlMin(id), hi = unit->controlMax(id);
        unit->setControl(id, hi > lo ? lo + (int)((pick >> 8) % (unsigned)(hi - lo + 1)) : lo);
      }
      if (round % 8 == 0) std::this_thread::yield();
    }
    const int seen = blocks.load();
    while (blocks.load() < seen + 2) std::this_thread::yield();
    stop.store(true);
    render.join();
    EXPECT_TRUE(finite.load());
  }
}

// runBlock with a pass-through unit and a steady input of 1.0.
struct GlideRun {
  suTestFx unit{1, 1.0};
  std::vector<double> out;
  GlideRun() { unit.setFormat(44100.0, 256); }
  void block() {
    std::vector<double> in(256, 1.0);
    const double* source[1] = {in.data()};
    unit.runBlock(source, 1, 256);
    out.insert(out.end(), unit.outputs[0], unit.outputs[0] + 256);
  }
  double largestStep() const {
    double step = 0.0;
    for (size_t i = 1; i < out.size(); ++i) step = std::max(step, std::fabs(out[i] - out[i - 1]));
    return step;
  }
};

TEST(suFxParamPickup, AChangedGainGlidesOverTheNextBlock) {
  struct Case {
    bool input;
    int control;  // bipolar: -63 is -12 dB
  } cases[] = {{false, -63}, {true, -63}, {false, 63}, {true, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input ? "input " : "output ") + std::to_string(c.control));
    GlideRun run;
    run.block();
    EXPECT_DOUBLE_EQ(1.0, run.out.back());
    const double target = std::pow(10.0, run.unit.fromBipolarControl(c.control, -12.0, 12.0) / 10.0);
    run.unit.setControl(c.input ? suFx::kIdInputGain : suFx::kIdOutputGain, c.control);
    run.block();
    run.block();
    // No step: the change spreads over 256 samples.
    EXPECT_LT(run.largestStep(), std::fabs(target - 1.0) / 200.0);
    EXPECT_NEAR(target, run.out[511], 1e-12);  // reached at the block's end
    EXPECT_NEAR(target, run.out[600], 1e-12);
    const double peak = c.input ? run.unit.inputPeak : run.unit.outputPeak;
    EXPECT_NEAR(target, peak, 1e-12);
  }
}

// A wet-only delay of a 130 Hz sine, its time changed between blocks.
TEST(suFxParamPickup, AMovedDelayCrossFadesAndThenReadsTheNewTime) {
  suFxDelay unit;
  unit.setChannels(1);
  unit.setFormat(44100.0, 1024);
  unit.setWetOnly(true);
  unit.setControl(suFxDelay::kIdDryWet, 63);  // fully wet
  unit.setControl(suFxDelay::kIdFeedback, 0);
  unit.setControl(suFxDelay::kIdTime, 5);
  std::vector<double> in, out;
  int frame = 0;
  auto block = [&] {
    for (int i = 0; i < 1024; ++i, ++frame) {
      const double x = std::sin(2.0 * 3.14159265358979323846 * 130.0 * frame / 44100.0);
      unit.inputs[0][i] = x;
      in.push_back(x);
    }
    unit.process();
    out.insert(out.end(), unit.outputs[0], unit.outputs[0] + 1024);
  };
  for (int b = 0; b < 12; ++b) block();
  unit.setControl(suFxDelay::kIdTime, 12);
  const size_t changeAt = out.size();
  block();
  block();
  double step = 0.0;
  for (size_t i = changeAt - 1024; i < out.size(); ++i) step = std::max(step, std::fabs(out[i] - out[i - 1]));
  // The sine itself moves at most 2 pi 130 / 44100 (0.0185) per sample, the
  // cross-fade adds at most 2 / 1024.
  EXPECT_LT(step, 0.0185 + 2.0 / 1024);
  // After the glide the line reads the new time exactly.
  const int delay = (int)std::trunc(unit.timeMs / 1000.0 * 44100.0);
  ASSERT_GT(delay, 0);
  for (size_t i = changeAt + 1024; i < out.size(); ++i) ASSERT_DOUBLE_EQ(in[i - delay], out[i]) << i;
}

}  // namespace
