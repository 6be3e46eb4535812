/*
 * Covers the sine vibrato together with what it shares with the random one: the factory, the
 * checks in setup, cloning and copying, and behaviour at extreme settings. Generators come from
 * suToneVibrato::makeGenerator, which picks the class by type. Each tick advances the phase and
 * leaves pitchExponent and centreOffset behind for the same sample, and pitchRatio is read after
 * it. Random starts and random targets draw from one shared generator, so the tests seed it
 * wherever results must repeat.
 */
#include "suVibratoSine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>
#include <vector>

#include "suShapeReference.h"
#include "suToneVibrato.h"
#include "suVibratoRandom.h"

// The three outputs and the pitch ratio against the formulas in long double.
TEST(suVibratoSine, FollowsItsFormulasSampleBySample) {
  struct Case {
    double fs, rate;
    int depth;
    double range, phaseDeg, scale, pitchHz, speed;
  } cases[] = {
      {44100.0, 6.0, 100, 1.0, 0.0, 1.0, 440.0, 1.0},
      {8000.0, 6.2, 50, 2.5, 90.0, 0.5, 261.6, 1.5},
      {96000.0, 0.1, 100, 64.0, 300.0, 2.0, 1000.0, 0.75},  // counts as 0.5 Hz
  };
  const long double pi = 3.141592653589793238462643383279502884L;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fs << " Hz, rate " << c.rate);
    suToneVibrato v;
    v.rate = c.rate;
    v.depth = c.depth;
    v.range = c.range;
    v.phase = c.phaseDeg;
    v.randomPhase = 0;
    std::unique_ptr<suVibratoShape> g = v.makeGenerator(c.fs, c.scale, c.pitchHz, c.speed, 3.0);
    ASSERT_TRUE(g);
    ASSERT_EQ(typeid(*g), typeid(suVibratoSine));
    // Rounded to half steps with 0.5 as the least: 6.2 gives floor(12.9) / 2 = 6.0, and 0.1 gives
    // 0, raised to 0.5.
    const long double q = std::fmax(0.5L, std::floor(2.0L * c.rate + 0.5L) / 2);
    // Speed enters only here. The deviations below divide by the rate without it, so a faster run
    // keeps its depth.
    const long double step = c.speed * 2 * pi * q / c.fs;
    // 1200 cents make an octave: depth 50 with range 2.5 is 125 / 1200, about 0.104 octaves.
    const long double octaves = c.depth * (long double)c.range / 1200;
    // A sinusoidal frequency deviation summed over time becomes a phase deviation divided by the
    // angular rate, hence the 2 pi q below the line.
    const long double phaseDev = c.fs * (c.pitchHz / 440.0L * octaves * 0.05946L) / (2 * pi * q);
    const long double centreDev = c.pitchHz * octaves * c.scale / (2 * pi * q);
    // The extra 3 pi / 2 starts an unshifted run at the sine's lowest point, where 1 + s is 0 and
    // centreOffset begins at 0. From there the offset moves between 0 and twice centreDev.
    const long double phase0 = c.phaseDeg * pi / 180 + 3 * pi / 2;
    // The shape sums its phase sample by sample: tolerances relative, 1e-9.
    for (int n = 0; n < 20000; ++n) {
      const long double s = std::sin(phase0 + n * step);
      // Tick comes first: the fields and the ratio checked below belong to the sample it has just
      // produced.
      const double out = g->tick();
      ASSERT_NEAR(out, double(s * phaseDev), 1e-9 * std::fabs(double(phaseDev)) + 1e-12) << n;
      ASSERT_NEAR(g->pitchExponent, double(s * octaves), 1e-9 * double(octaves)) << n;
      ASSERT_NEAR(g->centreOffset, double(centreDev * (1 + s)), 1e-9 * double(centreDev)) << n;
      ASSERT_NEAR(g->pitchRatio(1.5), double(std::pow(2.0L, 1.5L * s * octaves)), 1e-9) << n;
    }
  }
}

TEST(suVibratoSine, RandomStartTurnsToANonNegativeSine) {
  // Across many draws every start lies where the sine is not negative, and
  // is 3 pi / 2 plus the drawn degrees plus whole quarter turns.
  suRefRandom ref = suSeedShared(1);
  suToneVibrato v;
  v.randomPhase = 1;
  for (int i = 0; i < 400; ++i) {
    // Each makeGenerator takes one draw for its start, so the reference must also draw once per
    // pass to stay in step.
    const int deg = ref.next() % 360;
    std::unique_ptr<suVibratoShape> g = v.makeGenerator(44100.0, 1.0, 440.0, 1.0, 1.0);
    ASSERT_TRUE(g);
    // 30 drawn degrees give 300, where the sine is negative; one quarter turn leads to 390, where
    // it is 0.5. The comparison below is exact, so the order of these additions matters.
    double want = 1.5 * suShapePi + deg * suShapePi / 180.0;
    while (std::sin(want) < 0.0) want += suShapePi / 2.0;
    ASSERT_EQ(g->phase, want) << i;
    ASSERT_GE(std::sin(g->phase), 0.0);
  }
}

TEST(suVibratoSine, QuarterTurnAndTheBaseAnswers) {
  suToneVibrato v;
  v.randomPhase = 0;
  std::unique_ptr<suVibratoShape> g = v.makeGenerator(44100.0, 1.0, 440.0, 1.0, 1.0);
  EXPECT_EQ(g->phase, 1.5 * suShapePi);
  EXPECT_TRUE(g->quarterTurn());
  EXPECT_EQ(g->phase, 1.5 * suShapePi + suShapePi / 2.0);
  EXPECT_TRUE(g->refresh());

  // The base class works on its own as a neutral shape: output and ratio stay at 1.0. It has no
  // clone to offer, so a derived class must supply its own.
  suVibratoShape base;
  EXPECT_TRUE(base.setup(&v, 8000.0, 1.0, 440.0, 1.0, 1.0));
  EXPECT_EQ(base.setting, &v);
  EXPECT_EQ(base.sampleRate, 8000.0);
  EXPECT_EQ(base.tick(), 1.0);
  EXPECT_EQ(base.pitchRatio(3.0), 1.0);
  EXPECT_EQ(base.clone(), nullptr);
}

TEST(suVibratoSine, FactoryMakesTheTypeOrNothing) {
  struct Case {
    int type;
    const std::type_info* made;
  } cases[] = {{1, &typeid(suVibratoSine)}, {2, &typeid(suVibratoRandom)}, {0, nullptr},
               {3, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    suToneVibrato v;
    v.type = c.type;
    std::unique_ptr<suVibratoShape> g = v.makeGenerator(44100.0, 1.0, 440.0, 1.0, 1.0);
    if (!c.made) {
      EXPECT_EQ(g, nullptr);
      continue;
    }
    ASSERT_TRUE(g);
    // Dereferencing makes typeid report the dynamic class, not the base type of the pointer.
    EXPECT_EQ(typeid(*g), *c.made);
    // The generator keeps a pointer to the setting and not a copy, so v is declared first and
    // outlives g.
    EXPECT_EQ(g->setting, &v);
  }
}

TEST(suVibratoSine, SetupRefusesWhatWouldGiveNoNumbers) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  suToneVibrato v;
  // Each row spoils a single argument: a missing setting, a sample rate that is zero, negative or
  // infinite, or a scale, pitch or speed that is not finite.
  struct Case {
    const suToneVibrato* setting;
    double fs, scale, pitch, speed;
  } cases[] = {{nullptr, 44100.0, 1.0, 440.0, 1.0}, {&v, 0.0, 1.0, 440.0, 1.0},
               {&v, -1.0, 1.0, 440.0, 1.0},       {&v, inf, 1.0, 440.0, 1.0},
               {&v, 44100.0, nan, 440.0, 1.0},    {&v, 44100.0, 1.0, inf, 1.0},
               {&v, 44100.0, 1.0, 440.0, nan}};
  for (const Case& c : cases) {
    suVibratoSine s;
    suVibratoRandom r;
    EXPECT_FALSE(s.setup(c.setting, c.fs, c.scale, c.pitch, c.speed, 1.0));
    EXPECT_FALSE(r.setup(c.setting, c.fs, c.scale, c.pitch, c.speed, 1.0));
    // A refused setup leaves no setting attached, which tells it apart from a completed one.
    EXPECT_EQ(s.setting, nullptr);
    EXPECT_EQ(r.setting, nullptr);
  }
}

TEST(suVibratoSine, ClonesAndCopiesContinueTheRunBitForBit) {
  for (int type = 1; type <= 2; ++type) {
    SCOPED_TRACE(type);
    suSeedShared(21);
    suToneVibrato v;
    v.type = type;
    v.rate = 5.5;
    std::unique_ptr<suVibratoShape> g = v.makeGenerator(8000.0, 2.0, 300.0, 1.0, 1.0);
    // Moves the state well away from the start, so that a clone which merely began afresh would
    // differ.
    for (int n = 0; n < 777; ++n) g->tick();
    std::unique_ptr<suVibratoShape> c(g->clone());
    ASSERT_TRUE(c);
    // Built anew and therefore at its own starting state, which copyFrom has to replace
    // completely.
    std::unique_ptr<suVibratoShape> d = v.makeGenerator(8000.0, 2.0, 300.0, 1.0, 1.0);
    d->copyFrom(*g);
    // Each run from the same point of the generator.
    std::vector<double> runs[3];
    suVibratoShape* shapes[3] = {g.get(), c.get(), d.get()};
    for (int k = 0; k < 3; ++k) {
      // The random type goes on drawing while it runs. Without reseeding, the second shape would
      // continue the sequence where the first one stopped, and equal states would still diverge.
      qoRandom::shared().seed(1000);
      for (int n = 0; n < 20000; ++n) {
        runs[k].push_back(shapes[k]->tick());
        runs[k].push_back(shapes[k]->pitchRatio(1.0));
      }
    }
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(runs[2], runs[0]);
  }
}

// Both waveforms at the four rates with absurd stored rates, full depth and
// range: finite outputs and pitch ratios (0.25 s per run, not 10 s).
TEST(suVibratoSine, StaysFiniteAtExtremeSettings) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  suSeedShared(8);
  for (double fs : suShapeRates) {
    // Unlike a non-finite sample rate, an infinite or NaN vibrato rate is not refused: a generator
    // must still be made, and its output must stay finite.
    for (double rate : {0.0, 0.1, 0.5, 1000.0, inf, nan}) {
      for (int type = 1; type <= 2; ++type) {
        SCOPED_TRACE(testing::Message() << fs << " Hz, rate " << rate << ", type " << type);
        suToneVibrato v;
        v.type = type;
        v.rate = rate;
        v.depth = 100;
        v.range = 64.0;
        std::unique_ptr<suVibratoShape> g = v.makeGenerator(fs, 1.0, 20000.0, 1.0, 1.0);
        ASSERT_TRUE(g);
        for (int i = 0; i < int(fs / 4); ++i) {
          ASSERT_TRUE(std::isfinite(g->tick())) << i;
          ASSERT_TRUE(std::isfinite(g->pitchRatio(1.0))) << i;
          ASSERT_TRUE(std::isfinite(g->centreOffset)) << i;
        }
      }
    }
  }
}
