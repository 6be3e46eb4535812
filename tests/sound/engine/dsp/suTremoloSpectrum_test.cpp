/*
 * Checks the tremolo whose shape is a weighted sum of sine partials (type 6) from its settings
 * down to single samples. spectrumSetting writes a partial list into a suToneTremolo,
 * makeGenerator turns that setting into a generator, and the tests then call tick and compare. The
 * expected values come from the formula worked out separately in long double, from the plain sine
 * generator, or from the constant 1.0. The later tests cast the generator to suTremoloSpectrum to
 * read its partial count, level sum and steps directly.
 */
#include "suTremoloSpectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "suShapeReference.h"
#include "suTonePartial.h"
#include "suToneTremolo.h"

namespace {

struct SpectrumPartial {
  bool enabled;
  double multiplier;
  int level;
  double phase;
};

// The list can only grow here: entries beyond ps stay in place but are disabled at level 0, so
// they add nothing to the sum. An empty ps therefore does not give an empty list.
void spectrumSetting(suToneTremolo& t, const std::vector<SpectrumPartial>& ps) {
  t.type = 6;
  // Fill the list with exactly these partials.
  while (t.partials.count() < int(ps.size())) t.partials.partials.append(new suTonePartial());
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
    // Rates snap to half steps: 3.2 gives floor(6.9) / 2 = 3.0.
    const long double q = std::floor(2.0L * c.rate + 0.5L) / 2;
    std::vector<long double> phase, step, level;
    long double sum = 0;
    for (const SpectrumPartial& p : c.partials) {
      if (!p.enabled || p.level <= 0) continue;
      // The partial's rate is derived from the already rounded rate and rounded again, with 0.5 as
      // the floor. For rate 3.2 and multiplier 4.1 that is floor(25.1) / 2 = 12.5, not 13.12.
      const long double pq = std::fmax(0.5L, std::floor(2 * q * p.multiplier + 0.5L) / 2);
      step.push_back(2 * pi * pq / fs);
      level.push_back(p.level);
      sum += p.level;
      // The common start angle is scaled by the multiplier before the 90 degrees and the own phase
      // are added: 30 degrees at 2.5 with own phase 90 starts at 75 + 90 + 90 = 255.
      phase.push_back(c.randomPhase ? p.phase * pi / 180
                                    : (c.startDeg * p.multiplier + 90) * pi / 180 + p.phase * pi / 180);
    }
    for (int n = 0; n < 16000; ++n) {
      long double s = 0;
      for (size_t i = 0; i < phase.size(); ++i) s += std::sin(phase[i] + n * step[i]) * level[i];
      // Dividing by the level sum keeps the shape within -1 to 1. At depth 70 the output then runs
      // from (-0.35 - 0.5) * 0.7 + 1 = 0.405 up to 0.895.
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
  // Only the type changes between the two generators, so both start from the same 33 degrees.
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
    // spectrumSetting cannot shrink the list, so the empty case removes the default entries
    // itself.
    if (c.partials.empty()) deleteOwnedItems(t.partials.partials);
    // At full depth a sum of 0 put through the formula would give 0.5, so an output of 1.0 shows
    // that the modulation is skipped altogether.
    t.depth = 100;
    std::unique_ptr<suTremoloShape> g = t.makeGenerator(44100.0, 1.0);
    ASSERT_TRUE(g);
    EXPECT_EQ(static_cast<suTremoloSpectrum*>(g.get())->partialCount, 0);
    for (int n = 0; n < 1000; ++n) ASSERT_EQ(g->tick(), 1.0);
  }
}

TEST(suTremoloSpectrum, TakesAtMostSixPartials) {
  std::vector<SpectrumPartial> ps;
  // Levels run from 10 to 18 and multipliers from 1 to 9, so the sum and the last multiplier tell
  // which six were taken: the first ones.
  for (int i = 0; i < 9; ++i) ps.push_back({true, 1.0 + i, 10 + i, 0.0});
  suToneTremolo t;
  spectrumSetting(t, ps);
  std::unique_ptr<suTremoloShape> g = t.makeGenerator(44100.0, 1.0);
  const suTremoloSpectrum* s = static_cast<suTremoloSpectrum*>(g.get());
  EXPECT_EQ(s->partialCount, 6);
  EXPECT_EQ(s->levelSum, 10 + 11 + 12 + 13 + 14 + 15);
  EXPECT_EQ(s->multiplier[5], 6.0);
}

TEST(suTremoloSpectrum, SetSpeedScalesEveryPartial) {
  suToneTremolo t;
  spectrumSetting(t, {{true, 1.0, 50, 0.0}, {true, 3.0, 50, 0.0}});
  t.rate = 2.0;
  std::unique_ptr<suTremoloShape> g = t.makeGenerator(1000.0, 1.0);
  suTremoloSpectrum* s = static_cast<suTremoloSpectrum*>(g.get());
  // Rate 2.0 times multiplier 3.0 is 6 turns a second, spread over 1000 samples.
  EXPECT_NEAR(s->partialStep[1], 2.0 * suShapePi * 6.0 / 1000.0, 1e-15);
  s->setSpeed(0.5);
  // The speed is applied to the nominal step, which stays unscaled. Halving is exact in binary, so
  // plain equality holds.
  EXPECT_EQ(s->partialStep[0], 0.5 * s->partialNominalStep[0]);
  EXPECT_EQ(s->partialStep[1], 0.5 * s->partialNominalStep[1]);
  EXPECT_EQ(s->phaseStep, 0.5 * s->nominalStep);
}
