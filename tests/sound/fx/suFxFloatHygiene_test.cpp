// The effect units' recursive state against the two faults of a render
// thread's arithmetic: NaN and infinity fed in must leave the output within
// a block and the unit must sound again; and after a loud note and ten
// seconds of silence, run as the render thread runs them (inside a
// suFloatGuard), no state holds a subnormal number.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "suFloatGuard.h"
#include "suFx.h"
#include "suFx2BandEq.h"
#include "suFx3BandEq.h"
#include "suFxChorus.h"
#include "suFxCompressor.h"
#include "suFxDelay.h"
#include "suFxDistortion.h"
#include "suFxDrive.h"
#include "suFxFilter.h"
#include "suFxFlanger.h"
#include "suFxLimiter.h"
#include "suFxMaximizer.h"
#include "suFxPhaser.h"
#include "suFxReverb.h"
#include "suFxStateScan.h"

namespace {

const double kRate = 44100.0;
const int kFrames = 256;

struct UnitType {
  const char* name;
  std::function<std::unique_ptr<suFx>()> make;
};

// Every type with state or a filter, at its defaults; the filter with both
// sections on.
const std::vector<UnitType>& unitTypes() {
  static const std::vector<UnitType> all = {
      {"delay", [] { return std::unique_ptr<suFx>(new suFxDelay); }},
      {"reverb", [] { return std::unique_ptr<suFx>(new suFxReverb); }},
      {"chorus", [] { return std::unique_ptr<suFx>(new suFxChorus); }},
      {"flanger",
       [] {
         auto u = std::unique_ptr<suFx>(new suFxFlanger);
         u->setControl(8, 127);  // feedback 100 %
         return u;
       }},
      {"phaser", [] { return std::unique_ptr<suFx>(new suFxPhaser); }},
      {"filter",
       [] {
         auto u = std::unique_ptr<suFx>(new suFxFilter);
         u->setControl(4, 1);
         u->setControl(7, 1);
         return u;
       }},
      {"2-band eq", [] { return std::unique_ptr<suFx>(new suFx2BandEq); }},
      {"3-band eq", [] { return std::unique_ptr<suFx>(new suFx3BandEq); }},
      {"compressor", [] { return std::unique_ptr<suFx>(new suFxCompressor); }},
      {"limiter", [] { return std::unique_ptr<suFx>(new suFxLimiter); }},
      {"maximizer", [] { return std::unique_ptr<suFx>(new suFxMaximizer); }},
      {"drive", [] { return std::unique_ptr<suFx>(new suFxDrive); }},
      {"distortion", [] { return std::unique_ptr<suFx>(new suFxDistortion); }},
  };
  return all;
}

std::unique_ptr<suFx> prepared(const UnitType& type) {
  std::unique_ptr<suFx> u = type.make();
  u->setChannels(2);
  EXPECT_TRUE(u->setFormat(kRate, kFrames));
  return u;
}

// Seeded noise at half scale, the same on every run.
struct Noise {
  uint32_t state = 12345u;
  double next() {
    state = state * 1664525u + 1013904223u;
    return ((state >> 8) / 16777216.0 - 0.5);
  }
};

// One block: the inputs from fill(channel, frame), process, the outputs
// appended to out (both channels).
void runBlock(suFx& u, const std::function<double(int, int)>& fill, std::vector<double>* out) {
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < kFrames; ++i) u.inputs[c][i] = fill(c, i);
  ASSERT_TRUE(u.process());
  if (!out) return;
  for (int c = 0; c < 2; ++c) out->insert(out->end(), u.outputs[c], u.outputs[c] + kFrames);
}

double rms(const std::vector<double>& v) {
  double sum = 0.0;
  for (double x : v) sum += x * x;
  return v.empty() ? 0.0 : std::sqrt(sum / v.size());
}

}  // namespace

// Given a unit playing noise beside a twin, when one block carries a NaN
// and both infinities, then from the next block on every output is finite,
// the state holds no NaN or infinity, and the unit sounds as loud as its
// twin again.
TEST(suFxFloatHygiene, NanAndInfinityLeaveEveryUnitWithinABlock) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const UnitType& type : unitTypes()) {
    SCOPED_TRACE(type.name);
    std::unique_ptr<suFx> hit = prepared(type);
    std::unique_ptr<suFx> twin = prepared(type);
    Noise noise;
    std::vector<double> signal((size_t)kFrames * 2);
    auto fromSignal = [&](int c, int i) { return signal[(size_t)c * kFrames + i]; };
    auto nextSignal = [&] {
      for (double& s : signal) s = noise.next();
    };
    for (int b = 0; b < 20; ++b) {
      nextSignal();
      runBlock(*hit, fromSignal, nullptr);
      runBlock(*twin, fromSignal, nullptr);
    }
    nextSignal();
    runBlock(*twin, fromSignal, nullptr);
    runBlock(*hit,
             [&](int c, int i) {
               if (c == 0 && i == 10) return nan;
               if (c == 1 && i == 20) return inf;
               if (c == 0 && i == 30) return -inf;
               return fromSignal(c, i);
             },
             nullptr);
    // A tenth of a second and a half, the last half measured.
    std::vector<double> hitOut, twinOut;
    for (int b = 0; b < 100; ++b) {
      nextSignal();
      std::vector<double> h;
      runBlock(*hit, fromSignal, &h);
      runBlock(*twin, fromSignal, b >= 50 ? &twinOut : nullptr);
      for (size_t i = 0; i < h.size(); ++i) ASSERT_TRUE(std::isfinite(h[i])) << "block " << b << " sample " << i;
      if (b >= 50) hitOut.insert(hitOut.end(), h.begin(), h.end());
    }
    fxstate::Scan scan;
    fxstate::scanUnit(scan, *hit);
    EXPECT_EQ(0, scan.notFinite) << scan.firstNotFinite;
    const double want = rms(twinOut);
    ASSERT_GT(want, 0.01);
    EXPECT_NEAR(1.0, rms(hitOut) / want, 0.25);
  }
}

namespace {

// A delay and a reverb whose tails reach the subnormal range within the
// ten seconds: the delay's 1 ms loop at 90 % feedback passes 1e-308 after
// about 7 s and, without flushing, its smallest subnormal times 0.9 rounds
// back to itself for ever; the reverb at 0.05 s falls 60 dB per 0.05 s.
std::unique_ptr<suFx> fastDelay() {
  std::unique_ptr<suFxDelay> u(new suFxDelay);
  u->setControl(suFxDelay::kIdTime, 0);  // 1 ms
  u->setControl(suFxDelay::kIdFeedback, 114);  // about 90 %
  u->setChannels(2);
  u->setFormat(kRate, kFrames);
  return std::unique_ptr<suFx>(u.release());
}

std::unique_ptr<suFx> fastReverb() {
  std::unique_ptr<suFxReverb> u(new suFxReverb);
  u->setChannels(2);
  u->setFormat(kRate, kFrames);
  u->reverbTime = 0.05;
  u->applyParams();
  return std::unique_ptr<suFx>(u.release());
}

// Half a second of a 440 Hz sine at 0.9, then ten seconds of silence.
void loudNoteThenSilence(suFx& u) {
  const double w = 2.0 * 3.14159265358979323846 * 440.0 / kRate;
  const int noteBlocks = (int)(0.5 * kRate / kFrames);
  const int silentBlocks = (int)(10.0 * kRate / kFrames);
  long at = 0;
  for (int b = 0; b < noteBlocks; ++b, at += kFrames)
    runBlock(u, [&](int, int i) { return 0.9 * std::sin(w * (at + i)); }, nullptr);
  for (int b = 0; b < silentBlocks; ++b) runBlock(u, [](int, int) { return 0.0; }, nullptr);
}

}  // namespace

// The scan sees the fault: without the guard the delay's and the reverb's
// tails sit in the subnormal range after the ten seconds.
TEST(suFxFloatHygiene, WithoutTheGuardTheTailsEndSubnormal) {
  ASSERT_FALSE(suFloatGuard::flushing());
  for (auto make : {fastDelay, fastReverb}) {
    std::unique_ptr<suFx> u = make();
    loudNoteThenSilence(*u);
    fxstate::Scan scan;
    ASSERT_TRUE(fxstate::scanUnit(scan, *u));
    EXPECT_GT(scan.subnormal, 0) << u->descriptor.longName.text();
  }
}

// Run as the render thread runs them, the delay, the reverb and every other
// unit with state hold no subnormal number (and nothing else not finite)
// after a loud note and ten seconds of silence.
TEST(suFxFloatHygiene, AfterTenSecondsOfSilenceNoStateIsSubnormal) {
  suFloatGuard flush;
  std::vector<std::unique_ptr<suFx>> units;
  units.push_back(fastDelay());
  units.push_back(fastReverb());
  for (const UnitType& type : unitTypes()) units.push_back(prepared(type));
  for (std::unique_ptr<suFx>& u : units) {
    SCOPED_TRACE(u->descriptor.longName.text());
    loudNoteThenSilence(*u);
    fxstate::Scan scan;
    if (!fxstate::scanUnit(scan, *u)) continue;  // a shaper: no state
    EXPECT_GT(scan.values, 0);
    EXPECT_EQ(0, scan.subnormal) << scan.firstSubnormal;
    EXPECT_EQ(0, scan.notFinite) << scan.firstNotFinite;
  }
}
