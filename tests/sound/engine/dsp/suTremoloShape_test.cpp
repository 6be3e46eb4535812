/*
 * Runs the tremolo generators sample by sample against formulas written out separately in this
 * file. Most tests fill a suToneTremolo, obtain a generator from makeGenerator and compare
 * successive tick values, so the number of ticks already taken fixes which sample is being
 * checked. Other tests cover start phases, speed changes, refused setups, copies made in mid-run
 * and extreme settings. Random phases and the fluctuation draw from one shared generator, so tests
 * that depend on its numbers seed it first. The last group checks the spectrum waveform, whose
 * partials each have their own phase and step.
 */
#include "suTremoloShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>
#include <vector>

#include "suShapeReference.h"
#include "suTonePartial.h"
#include "suToneTremolo.h"
#include "suTremoloRandom.h"

namespace {

// A setting for the plain waveforms, random phase off.
void plainSetting(suToneTremolo& t, int type, bool invert, double rate, int depth, double phase) {
  // The fields are assigned directly, past the setters, and pulseWidth is left as it was. Random
  // phase is switched off because the reference formulas need a known start phase.
  t.type = type;
  t.invert = invert ? 1 : 0;
  t.rate = rate;
  t.depth = depth;
  t.phase = phase;
  t.randomPhase = 0;
}

// Subtracting the floor gives a result in 0..1 for negative input too, where fmod would keep the
// sign.
double tremoloFracRef(double x) {
  return x - std::floor(x);
}

// The output the table of waveforms gives at a phase.
double plainOutput(int type, bool invert, double phase, double depthPct, double pulsePct) {
  const double depth = depthPct / 100.0, half = depthPct / 200.0;
  switch (type) {
    // Depth enters twice, in the swing and in the outer factor. At 70 percent the middle is 1 -
    // 0.5 * 0.7 = 0.65 and the swing 0.35 * 0.7 = 0.245, so the top is 0.895 and not 1.0; only at
    // 100 percent does the output span 0 to 1.
    case 1: return (std::sin(phase) * half - 0.5) * depth + 1.0;
    case 2: return tremoloFracRef(phase) >= 0.5 ? 1.0 - depth : 1.0;
    case 3:
      // The inverted saw starts at 1 - depth and climbs towards 1.0, while the plain one starts at
      // 1.0 and falls.
      return invert ? 1.0 - (1.0 - tremoloFracRef(phase)) * depth
                    : 1.0 - tremoloFracRef(phase) * depth;
    case 4: {
      // The triangle's phase counts two units per cycle: down during the first, back up during the
      // second.
      const double a = std::fmod(phase, 2.0);
      return 1.0 - depth * (a < 1.0 ? a : 2.0 - a);
    }
    // The width is divided by 200, so 100 percent means half a cycle high, the same as the square,
    // and 40 percent means a fifth of a cycle.
    case 5: return tremoloFracRef(phase) >= pulsePct / 200.0 ? 1.0 - depth : 1.0;
  }
  // NaN fails any ASSERT_NEAR, so a type without a formula here cannot pass by accident.
  return std::numeric_limits<double>::quiet_NaN();
}

// Start phase and step per waveform, as the table states them.
void plainPhase(int type, double startDeg, double rate, double fs, double* phase, double* step) {
  // Phase units differ by waveform: radians for the sine, half cycles for the triangle, whole
  // cycles for the rest. At 0 degrees the sine starts at pi / 2, its top, and the triangle at 360
  // / 180 = 2.0, which fmod folds to 0, also its top.
  if (type == 1) {
    *phase = (startDeg + 90.0) * suShapePi / 180.0;
    *step = 2.0 * suShapePi * rate / fs;
  } else if (type == 4) {
    *phase = (startDeg + 90.0 + 270.0) / 180.0;
    *step = 2.0 * rate / fs;
  } else {
    *phase = startDeg / 360.0;
    *step = rate / fs;
  }
}

}  // namespace

TEST(suTremoloShape, PlainWaveformsFollowTheirFormulasSampleBySample) {
  struct Case {
    int type;
    bool invert;
  } kinds[] = {{1, false}, {2, false}, {3, false}, {3, true}, {4, false}, {5, false}};
  const double fs = 8000.0;
  for (const Case& k : kinds) {
    // 6.2 is rounded to the nearest half, floor(12.4 + 0.5) / 2 = 6.0, while 2.5 is kept. The
    // reference has to use the rounded rate, or the phases would drift apart.
    for (double rate : {6.2, 2.5}) {
      for (double startDeg : {0.0, 45.0, 200.0}) {
        for (int depth : {70, 100}) {
          SCOPED_TRACE(testing::Message() << "type " << k.type << (k.invert ? " inverted" : "")
                                          << " rate " << rate << " phase " << startDeg
                                          << " depth " << depth);
          suToneTremolo t;
          plainSetting(t, k.type, k.invert, rate, depth, startDeg);
          t.pulseWidth = 40;
          std::unique_ptr<suTremoloShape> g = t.makeGenerator(fs, 1.0);
          ASSERT_TRUE(g);
          const double q = std::floor(2.0 * rate + 0.5) / 2.0;
          EXPECT_EQ(g->rate, q);
          double phase, step;
          plainPhase(k.type, startDeg, q, fs, &phase, &step);
          EXPECT_NEAR(g->phaseStep, step, 1e-18);
          for (int n = 0; n < 8000; ++n) {
            const double want = plainOutput(k.type, k.invert, phase, depth, 40);
            const double got = g->tick();
            ASSERT_NEAR(got, want, 1e-12) << "sample " << n;
            // The reference adds up its phase one step at a time. Near the jumps of the square,
            // saw and pulse, a differently rounded phase could fall on the other side and miss by
            // the full depth, far more than the tolerance.
            phase += step;
          }
        }
      }
    }
  }
}

TEST(suTremoloShape, SineStartsAtTheTopAndReachesTheBottomHalfACycleLater) {
  suToneTremolo t;
  plainSetting(t, 1, false, 1.0, 100, 0.0);
  std::unique_ptr<suTremoloShape> g = t.makeGenerator(44100.0, 1.0);
  ASSERT_TRUE(g);
  // At phase pi / 2 the formula gives (1 * 0.5 - 0.5) * 1 + 1 = 1.0.
  EXPECT_EQ(g->tick(), 1.0);
  // The tick above was sample 0 and this loop takes samples 1 to 22049, so the next call returns
  // sample 22050, exactly half of the 44100-sample cycle.
  for (int n = 1; n < 22050; ++n) g->tick();
  EXPECT_NEAR(g->tick(), 0.0, 1e-9);

  // Depth 70 %: 0.65 +- 0.245, both ends reached within a cycle.
  plainSetting(t, 1, false, 1.0, 70, 0.0);
  g = t.makeGenerator(44100.0, 1.0);
  double lo = 2.0, hi = -2.0;
  for (int n = 0; n < 44100; ++n) {
    const double v = g->tick();
    lo = std::fmin(lo, v);
    hi = std::fmax(hi, v);
  }
  EXPECT_NEAR(lo, 0.405, 1e-9);
  EXPECT_NEAR(hi, 0.895, 1e-9);
  // The outer bounds are much tighter than the 1e-9 above: the extremes may be missed slightly
  // between samples but hardly overshot.
  EXPECT_GE(lo, 0.405 - 1e-15);
  EXPECT_LE(hi, 0.895 + 1e-15);
}

// 25 / 200 = 0.125 of a cycle, and 0.125 * 8000 = 1000 samples high.
TEST(suTremoloShape, PulseOfWidth25SwitchesAfterAnEighthOfEachCycle) {
  suToneTremolo t;
  plainSetting(t, 5, false, 1.0, 60, 0.0);
  t.setPulseWidth(25);
  std::unique_ptr<suTremoloShape> g = t.makeGenerator(8000.0, 1.0);
  ASSERT_TRUE(g);
  // 8000 samples a cycle: high for the first 1000, low for the other 7000
  // (the summed phase may land on either side of a cycle's corners).
  for (int cycle = 0; cycle < 3; ++cycle) {
    int high = 0;
    for (int n = 0; n < 8000; ++n) {
      const double v = g->tick();
      // Samples 0, 999, 1000 and 7999 are left out of the exact checks, as rounding in the phase
      // may move a corner by one sample; the count below allows for the same shift.
      if (n > 0 && n < 999) {
        ASSERT_EQ(v, 1.0) << n;
      }
      if (n > 1000 && n < 7999) {
        ASSERT_EQ(v, 1.0 - 0.6) << n;
      }
      if (v == 1.0) ++high;
    }
    EXPECT_NEAR(high, 1000, 1);
  }
}

TEST(suTremoloShape, DepthZeroGivesExactlyOneForEveryWaveform) {
  struct Case {
    int type;
    bool invert;
  } kinds[] = {{1, false}, {2, false}, {3, false}, {3, true}, {4, false},
               {5, false}, {6, false}, {7, false}};
  suSeedShared(7);
  for (const Case& k : kinds) {
    SCOPED_TRACE(k.type);
    suToneTremolo t;
    t.type = k.type;
    t.invert = k.invert;
    t.depth = 0;
    t.randomPhase = 1;
    // A second counting partial makes the spectrum case a real weighted sum instead of a single
    // sine.
    t.partials.at(2)->enabled = 1;
    t.partials.at(2)->level = 40;
    std::unique_ptr<suTremoloShape> g = t.makeGenerator(44100.0, 1.0);
    ASSERT_TRUE(g);
    for (int n = 0; n < 30000; ++n) ASSERT_EQ(g->tick(), 1.0) << n;
  }
}

TEST(suTremoloShape, RandomStartPhaseDrawsFromTheSharedGenerator) {
  // The returned reference yields the same sequence as the shared generator, so each draw made by
  // the code must be matched by one ref.next() here.
  suRefRandom ref = suSeedShared(1);
  const int first = ref.next();  // 16838: 278 degrees
  suToneTremolo t;
  plainSetting(t, 2, false, 3.0, 100, 123.0);
  t.randomPhase = 1;
  std::unique_ptr<suTremoloShape> g = t.makeGenerator(8000.0, 1.0);
  ASSERT_TRUE(g);
  // The drawn phase replaces the setting's 123 degrees: 16838 % 360 = 278, giving 278 / 360 of a
  // cycle.
  EXPECT_EQ(g->phase, (first % 360) / 360.0);
  // Each resetPhase draws again.
  g->resetPhase();
  EXPECT_EQ(g->phase, (ref.next() % 360) / 360.0);
  // With the flag off nothing is drawn.
  t.randomPhase = 0;
  g = t.makeGenerator(8000.0, 1.0);
  EXPECT_EQ(g->phase, 123.0 / 360.0);
  // Both sequences are still in step, which shows that the start with the flag off consumed no
  // number.
  EXPECT_EQ(qoRandom::shared().next(), ref.next());
}

TEST(suTremoloShape, SetSpeedScalesTheNominalStep) {
  suToneTremolo t;
  plainSetting(t, 1, false, 4.0, 50, 0.0);
  std::unique_ptr<suTremoloShape> g = t.makeGenerator(48000.0, 2.0);
  ASSERT_TRUE(g);
  EXPECT_NEAR(g->nominalStep, 2.0 * suShapePi * 4.0 / 48000.0, 1e-18);
  EXPECT_EQ(g->phaseStep, 2.0 * g->nominalStep);
  // Speed applies to the nominal step, not the current one: 0.25 after 2.0 gives a quarter of
  // nominal, not half. An infinite speed is refused with false and leaves the step in place.
  EXPECT_TRUE(g->setSpeed(0.25));
  EXPECT_EQ(g->phaseStep, 0.25 * g->nominalStep);
  EXPECT_FALSE(g->setSpeed(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(g->phaseStep, 0.25 * g->nominalStep);
}

TEST(suTremoloShape, SetupRefusesWhatWouldGiveNoNumbers) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  suToneTremolo t;
  suTremoloSine g;
  struct Case {
    const suToneTremolo* setting;
    double fs, speed;
  } cases[] = {{nullptr, 44100.0, 1.0}, {&t, 0.0, 1.0},   {&t, -8000.0, 1.0},
               {&t, nan, 1.0},          {&t, inf, 1.0},   {&t, 44100.0, nan},
               {&t, 44100.0, inf}};
  for (const Case& c : cases) {
    // The same generator serves every case, so a refused start must leave it as constructed: no
    // setting, 44100.0 as its sample rate and a constant output of 1.0.
    EXPECT_FALSE(g.start(c.setting, c.fs, c.speed));
    EXPECT_EQ(g.setting, nullptr);
    EXPECT_EQ(g.sampleRate, 44100.0);
    EXPECT_EQ(g.tick(), 1.0);
  }
  t.rate = 0.0;
  // The factory reports a refused start as a null pointer. The zero sample rate is the cause; a
  // stored rate of 0.0 alone is accepted, as the extreme-settings test shows.
  EXPECT_EQ(t.makeGenerator(0.0, 1.0), nullptr);
}

// A copy made in the middle of a run goes on exactly as the original does
// (each run from the same point of the generator); copying across waveforms
// takes the shared values only.
TEST(suTremoloShape, ClonesAndCopiesContinueTheRunBitForBit) {
  for (int type = 1; type <= 7; ++type) {
    SCOPED_TRACE(type);
    suSeedShared(99);
    suToneTremolo t;
    t.type = type;
    t.rate = 7.0;
    t.depth = 80;
    t.pulseWidth = 60;
    t.partials.at(1)->enabled = 1;
    t.partials.at(1)->level = 30;
    std::unique_ptr<suTremoloShape> g = t.makeGenerator(8000.0, 1.0);
    ASSERT_TRUE(g);
    for (int n = 0; n < 1234; ++n) g->tick();
    std::unique_ptr<suTremoloShape> c(g->clone());
    ASSERT_TRUE(c);
    EXPECT_EQ(typeid(*c), typeid(*g));
    // d starts afresh, with a newly drawn phase where the waveform uses one, so it can match g
    // only if copyFrom carries over the whole running state.
    std::unique_ptr<suTremoloShape> d = t.makeGenerator(8000.0, 1.0);
    d->copyFrom(*g);
    std::vector<double> runs[3];
    suTremoloShape* shapes[3] = {g.get(), c.get(), d.get()};
    for (int k = 0; k < 3; ++k) {
      // The runs come one after another, and some waveforms draw random numbers while ticking.
      // Without the same seed before each run, the later ones would see different numbers.
      qoRandom::shared().seed(1000);
      for (int n = 0; n < 5000; ++n) runs[k].push_back(shapes[k]->tick());
    }
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(runs[2], runs[0]);
  }
  suTremoloShape base;
  // The base class has no waveform to duplicate and returns null, so a caller holding a
  // suTremoloShape must allow for that.
  EXPECT_EQ(base.clone(), nullptr);
  suTremoloPulse pulse;
  suTremoloSquare square;
  square.phase = 0.3;
  square.depth = 0.5;
  EXPECT_TRUE(pulse.copyFrom(square));
  EXPECT_EQ(pulse.phase, 0.3);
  // The square has no width to give, so the pulse keeps its own, 25 / 200 = 0.125.
  EXPECT_EQ(pulse.width, 0.125);
}

// Every waveform at the four rates with the slowest, a fast and absurd
// stored rates and the full depth: finite values within 0 .. 1 throughout
// (0.25 s per run rather than 10 s, to keep the test quick).
TEST(suTremoloShape, StaysFiniteAndInRangeAtExtremeSettings) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  suSeedShared(5);
  for (double fs : suShapeRates) {
    for (double rate : {0.0, 0.1, 0.5, 1000.0, 1e12, inf, nan}) {
      for (int type = 1; type <= 7; ++type) {
        for (int invert = 0; invert < 2; ++invert) {
          SCOPED_TRACE(testing::Message() << fs << " Hz, rate " << rate << ", type " << type);
          suToneTremolo t;
          t.type = type;
          t.invert = uint8_t(invert);
          // Direct assignment is essential here, because setRate would raise 0.0 to 0.5 and ignore
          // the infinity and NaN before a generator saw them.
          t.rate = rate;
          t.depth = 100;
          t.pulseWidth = 100;
          for (int i = 0; i < 6; ++i) {
            t.partials.at(i)->enabled = 1;
            t.partials.at(i)->level = 100;
          }
          std::unique_ptr<suTremoloShape> g = t.makeGenerator(fs, 1.0);
          ASSERT_TRUE(g);
          // 0.25 s: enough for a cycle of every rate but the slowest, whose
          // first segments and half cycle it covers.
          const int n = int(fs / 4);
          // The fluctuation may pass its target by part of a step where a
          // segment ends between samples.
          const double slack = type == 7 ? 0.5 : 1e-12;
          for (int i = 0; i < n; ++i) {
            const double v = g->tick();
            // The condition states what must hold, so NaN, for which both comparisons are false,
            // fails as well.
            ASSERT_TRUE(v >= -slack && v <= 1.0 + slack) << i << ": " << v;
          }
        }
      }
    }
  }
}

// ---- the tremolo of a spectrum ----

namespace {

struct SpectrumPartial {
  bool enabled;
  double multiplier;
  int level;
  double phase;
};

void spectrumSetting(suToneTremolo& t, const std::vector<SpectrumPartial>& ps) {
  t.type = 6;
  // Fill the list with exactly these partials.
  while (t.partials.count() < int(ps.size())) t.partials.partials.append(new suTonePartial());
  // The list may be longer than ps, since a new setting already has six partials. The surplus ones
  // are disabled and set to level 0 so that they do not count.
  for (int i = 0; i < t.partials.count(); ++i) {
    suTonePartial* p = t.partials.at(i);
    const bool given = i < int(ps.size());
    p->enabled = given && ps[i].enabled;
    p->multiplier = given ? ps[i].multiplier : 1.0;
    p->level = given ? ps[i].level : 0;
    p->phase = given ? ps[i].phase : 0.0;
  }
}

}  // namespace

// The weighted sum of the partials that count, each at its own quantised
// rate and start phase, against the formula in long double.
TEST(suTremoloSpectrum, FollowsTheWeightedSumSampleBySample) {
  struct Case {
    std::vector<SpectrumPartial> partials;
    double rate;
    int depth;
    double startDeg;
    bool randomPhase;
  } cases[] = {
      {{{true, 1.0, 100, 0.0}}, 6.0, 70, 0.0, false},
      {{{true, 1.0, 80, 10.0}, {true, 2.5, 40, 90.0}, {false, 3.0, 100, 0.0}, {true, 4.1, 20, 0.0}},
       3.2, 100, 30.0, false},
      // Level 0 does not count; the random-phase flag keeps only own phases.
      {{{true, 0.5, 0, 0.0}, {true, 1.5, 60, 45.0}, {true, 2.0, 30, 270.0}}, 2.0, 90, 75.0, true},
  };
  const double fs = 8000.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.partials.size() << " partials, rate " << c.rate);
    suSeedShared(3);
    suToneTremolo t;
    spectrumSetting(t, c.partials);
    t.rate = c.rate;
    t.depth = c.depth;
    t.phase = c.startDeg;
    t.randomPhase = c.randomPhase;
    std::unique_ptr<suTremoloShape> g = t.makeGenerator(fs, 1.0);
    ASSERT_TRUE(g);
    const long double pi = 3.141592653589793238462643383279502884L;
    const long double q = std::floor(2.0L * c.rate + 0.5L) / 2;
    std::vector<long double> phase, step, level;
    long double sum = 0;
    for (const SpectrumPartial& p : c.partials) {
      // The same filter decides the sum of levels, so a skipped partial neither sounds nor weakens
      // the others.
      if (!p.enabled || p.level <= 0) continue;
      // Rounding happens twice. A rate of 3.2 first becomes 3.0; multiplier 4.1 then gives 12.3,
      // which becomes 12.5. No partial runs below 0.5.
      const long double pq = std::fmax(0.5L, std::floor(2 * q * p.multiplier + 0.5L) / 2);
      step.push_back(2 * pi * pq / fs);
      level.push_back(p.level);
      sum += p.level;
      // The common start phase is scaled by the multiplier but the partial's own phase is not: 30
      // degrees at multiplier 2.5 with own phase 90 gives 75 + 90 + 90 = 255 degrees.
      phase.push_back(c.randomPhase ? p.phase * pi / 180
                                    : (c.startDeg * p.multiplier + 90) * pi / 180 + p.phase * pi / 180);
    }
    for (int n = 0; n < 16000; ++n) {
      long double s = 0;
      // The phase is computed as n * step rather than summed, so the reference gathers no rounding
      // error over the 16000 samples.
      for (size_t i = 0; i < phase.size(); ++i) s += std::sin(phase[i] + n * step[i]) * level[i];
      const long double want = (s / sum * (c.depth / 200.0L) - 0.5L) * (c.depth / 100.0L) + 1;
      ASSERT_NEAR(g->tick(), double(want), 1e-9) << n;
    }
  }
}

TEST(suTremoloSpectrum, OnePartialAtLevel100IsTheSine) {
  suToneTremolo t;  // the default list: partial 1 enabled at 100
  t.type = 6;
  t.randomPhase = 0;
  t.phase = 33.0;
  std::unique_ptr<suTremoloShape> s = t.makeGenerator(44100.0, 1.0);
  // s keeps the class it was made with, so changing the type affects only the next generator.
  // Random phase is off because the sine would otherwise start at a drawn phase.
  t.type = 1;
  std::unique_ptr<suTremoloShape> sine = t.makeGenerator(44100.0, 1.0);
  for (int n = 0; n < 44100; ++n) ASSERT_NEAR(s->tick(), sine->tick(), 1e-12) << n;
}

// No partial that counts: nothing to divide by, the output is 1.0.
TEST(suTremoloSpectrum, WithoutPartialsOutputsOne) {
  struct Case {
    const char* what;
    std::vector<SpectrumPartial> partials;
  } cases[] = {
      {"all disabled", {{false, 1.0, 100, 0.0}, {false, 2.0, 50, 0.0}}},
      {"all at level 0", {{true, 1.0, 0, 0.0}, {true, 2.0, 0, 0.0}}},
      {"empty list", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suToneTremolo t;
    spectrumSetting(t, c.partials);
    // spectrumSetting cannot shorten the list and would leave six disabled partials, so the empty
    // case has to delete them.
    if (c.partials.empty()) deleteOwnedItems(t.partials.partials);
    t.depth = 100;
    std::unique_ptr<suTremoloShape> g = t.makeGenerator(44100.0, 1.0);
    ASSERT_TRUE(g);
    EXPECT_EQ(static_cast<suTremoloSpectrum*>(g.get())->partialCount, 0);
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(g->tick(), 1.0);
  }
}

TEST(suTremoloSpectrum, TakesAtMostSixPartials) {
  std::vector<SpectrumPartial> ps;
  for (int i = 0; i < 9; ++i) ps.push_back({true, 1.0 + i, 10 + i, 0.0});
  suToneTremolo t;
  spectrumSetting(t, ps);
  std::unique_ptr<suTremoloShape> g = t.makeGenerator(44100.0, 1.0);
  const suTremoloSpectrum* s = static_cast<suTremoloSpectrum*>(g.get());
  EXPECT_EQ(s->partialCount, 6);
  // The first six in list order are taken, with levels 10 to 15 adding up to 75; the other three
  // do not enter the sum.
  EXPECT_EQ(s->levelSum, 10 + 11 + 12 + 13 + 14 + 15);
  EXPECT_EQ(s->multiplier[5], 6.0);
}

TEST(suTremoloSpectrum, SetSpeedScalesEveryPartial) {
  suToneTremolo t;
  spectrumSetting(t, {{true, 1.0, 50, 0.0}, {true, 3.0, 50, 0.0}});
  t.rate = 2.0;
  std::unique_ptr<suTremoloShape> g = t.makeGenerator(1000.0, 1.0);
  suTremoloSpectrum* s = static_cast<suTremoloSpectrum*>(g.get());
  // Rate 2.0 times multiplier 3.0 is 6 cycles a second, or 2 * pi * 6 / 1000 radians a sample.
  EXPECT_NEAR(s->partialStep[1], 2.0 * suShapePi * 6.0 / 1000.0, 1e-15);
  s->setSpeed(0.5);
  EXPECT_EQ(s->partialStep[0], 0.5 * s->partialNominalStep[0]);
  EXPECT_EQ(s->partialStep[1], 0.5 * s->partialNominalStep[1]);
  // The shared step has to follow the speed too, along with the separate steps of the partials.
  EXPECT_EQ(s->phaseStep, 0.5 * s->nominalStep);
}
