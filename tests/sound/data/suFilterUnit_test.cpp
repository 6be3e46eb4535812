#include "suFilterUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "qoRandom.h"
#include "suFilterTestUtil.h"
#include "suPartial.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloShape.h"
#include "suVibratoShape.h"

namespace {

const double kFilterUnitTestPi = 3.14159265358979323846;
const double kFilterUnitTestRate = 44100.0;

std::unique_ptr<suFilterUnit> filterUnitTestMake(int32_t kind) {
  switch (kind) {
    case suFilterUnit::kBandPass:
      return std::unique_ptr<suFilterUnit>(new suFilterUnitBand());
    case suFilterUnit::kHighPass:
      return std::unique_ptr<suFilterUnit>(new suFilterUnitHigh());
    default:
      return std::unique_ptr<suFilterUnit>(new suFilterUnitLow());
  }
}

// The section formulas written out: frequency limited to 10 Hz .. 0.49 x
// rate, w = 2 pi f / rate, Q 1; the band-pass's width relative to its
// (limited) centre; one direct-form sample divided by a0.
struct filterUnitTestRef {
  int32_t kind;
  double rate;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  double step(double x, double hz, double widthHz) {
    if (hz < 10.0) hz = 10.0;
    if (hz > 0.49 * rate) hz = 0.49 * rate;
    const double w = 2.0 * kFilterUnitTestPi * hz / rate;
    const double c = std::cos(w), s = std::sin(w);
    double b0, b1, b2, a0, a1, a2;
    if (kind == suFilterUnit::kBandPass) {
      const double alpha = s * std::sinh(std::log(2.0) / 2.0 * (widthHz / hz) * w / s);
      b0 = alpha, b1 = 0.0, b2 = -alpha;
      a0 = 1.0 + alpha, a1 = -2.0 * c, a2 = 1.0 - alpha;
    } else {
      if (kind == suFilterUnit::kLowPass)
        b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0;
      else
        b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0;
      a0 = 1.0 + s / 2.0, a1 = -2.0 * c, a2 = 1.0 - s / 2.0;
    }
    const double y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// Two tones, an impulse and a step: every part of the response shows.
double filterUnitTestSignal(int n) {
  const double t = n / kFilterUnitTestRate;
  return 0.6 * std::sin(2.0 * kFilterUnitTestPi * 300.0 * t) +
         0.3 * std::sin(2.0 * kFilterUnitTestPi * 5000.0 * t) + (n == 0 ? 1.0 : 0.0) +
         (n >= 700 ? 0.25 : 0.0);
}

// A pitch factor that sweeps from 0.5 to 2 over the test, so the
// coefficients change at every sample.
double filterUnitTestPitch(int n, int count) { return 0.5 + 1.5 * n / count; }

}  // namespace

// The cut-off (centre) is the scaled frequency rounded to the nearest
// 0.5 Hz, for every kind.
TEST(suFilterUnit, SetupRoundsTheScaledFrequencyToHalfHertz) {
  struct Case {
    double hz, scale, expected;
  } cases[] = {{440.3, 1.0, 440.5}, {440.3, 2.0, 880.5}, {440.2, 1.0, 440.0},
               {440.25, 1.0, 440.5}, {1000.0, 0.5, 500.0}, {100.1, 3.0, 300.5}};
  for (int32_t kind : {suFilterUnit::kBandPass, suFilterUnit::kHighPass, suFilterUnit::kLowPass}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " " << c.hz << " x " << c.scale);
      std::unique_ptr<suPartial> spec = suFilterTestSpec(kind, c.hz, 0.5);
      std::unique_ptr<suFilterUnit> unit = filterUnitTestMake(kind);
      ASSERT_TRUE(unit->setup(kFilterUnitTestRate, 440.0, c.scale, spec.get()));
      EXPECT_EQ(kind, unit->kind);
      EXPECT_EQ(c.expected, suFilterTestHz(*unit));
    }
  }
}

// The fields the filter partial sets: rate, gain (the level), morph
// curvature (curve1 / -100) and the depth log2((f0 + f) / f).
TEST(suFilterUnit, SetupTakesGainCurvatureAndDepthFromThePartial) {
  std::unique_ptr<suPartial> spec = suFilterTestSpec(suFilterUnit::kLowPass, 880.0, 0.75);
  spec->setCurve1(-40);
  suFilterUnitLow unit;
  EXPECT_EQ(44100.0, unit.sampleRate);
  EXPECT_EQ(1.0, unit.gain);
  EXPECT_EQ(1.0, unit.modDepth);
  EXPECT_EQ(440.0, unit.cutoff);
  ASSERT_TRUE(unit.setup(48000.0, 440.0, 1.0, spec.get()));
  EXPECT_EQ(48000.0, unit.sampleRate);
  EXPECT_EQ(0.75, unit.gain);
  EXPECT_DOUBLE_EQ(0.4, unit.morphCurve);
  EXPECT_NEAR(std::log2(1.5), unit.modDepth, 1e-12);
  EXPECT_EQ(nullptr, unit.ampModulator());
  EXPECT_EQ(nullptr, unit.freqModulator());
  // Equal reference and filter frequency: one octave.
  spec->setFrequency(440.0);
  ASSERT_TRUE(unit.setup(48000.0, 440.0, 1.0, spec.get()));
  EXPECT_NEAR(1.0, unit.modDepth, 1e-12);
  // A frequency of 0 has no octave span: no depth rather than infinity.
  spec->setFrequency(0.0);
  ASSERT_TRUE(unit.setup(48000.0, 440.0, 1.0, spec.get()));
  EXPECT_EQ(0.0, unit.modDepth);
  EXPECT_EQ(0.0, unit.cutoff);
}

// The band-pass gain is the level times 10 / (log10(bandwidth) + 1).
TEST(suFilterUnit, BandGainFollowsTheBandwidth) {
  struct Case {
    double width, factor;
  } cases[] = {{10.0, 5.0}, {100.0, 10.0 / 3.0}, {1000.0, 2.5}, {0.5, 10.0 / (std::log10(0.5) + 1.0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    std::unique_ptr<suPartial> spec = suFilterTestSpec(suFilterUnit::kBandPass, 1000.0, 0.6, c.width);
    suFilterUnitBand unit;
    ASSERT_TRUE(unit.setup(kFilterUnitTestRate, 440.0, 1.0, spec.get()));
    EXPECT_NEAR(0.6 * c.factor, unit.gain, 1e-12);
    EXPECT_EQ(c.width, unit.bandwidth);
  }
}

// At 0.1 Hz the gain factor divides by zero, below it turns negative: such
// a band is refused and the unit keeps what it had.
TEST(suFilterUnit, BandRefusesBandwidthsWithoutGainFactor) {
  std::unique_ptr<suPartial> good = suFilterTestSpec(suFilterUnit::kBandPass, 1000.0, 0.5, 10.0);
  for (double width : {0.1, 0.05, 0.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(width);
    suFilterUnitBand unit;
    ASSERT_TRUE(unit.setup(kFilterUnitTestRate, 440.0, 1.0, good.get()));
    std::unique_ptr<suPartial> bad = suFilterTestSpec(suFilterUnit::kBandPass, 2000.0, 0.9, width);
    EXPECT_FALSE(unit.setup(kFilterUnitTestRate, 440.0, 1.0, bad.get()));
    EXPECT_EQ(1000.0, unit.centre);
    EXPECT_EQ(10.0, unit.bandwidth);
    EXPECT_DOUBLE_EQ(2.5, unit.gain);
  }
  // Just above the limit the gain is large but a number, and so is the output.
  std::unique_ptr<suPartial> narrow = suFilterTestSpec(suFilterUnit::kBandPass, 1000.0, 1.0, 0.11);
  suFilterUnitBand unit;
  ASSERT_TRUE(unit.setup(kFilterUnitTestRate, 440.0, 1.0, narrow.get()));
  EXPECT_TRUE(std::isfinite(unit.gain));
  EXPECT_GT(unit.gain, 0.0);
  for (int n = 0; n < 20000; ++n) ASSERT_TRUE(std::isfinite(unit.process(filterUnitTestSignal(n), 1.0)));
}

// No filter partial, or a rate that is no positive number: false, and the
// unit keeps its frequency, gain and rate.
TEST(suFilterUnit, SetupRefusesMissingPartialAndBadRate) {
  std::unique_ptr<suPartial> spec = suFilterTestSpec(suFilterUnit::kHighPass, 2000.0, 0.8);
  for (int32_t kind : {suFilterUnit::kBandPass, suFilterUnit::kHighPass, suFilterUnit::kLowPass}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<suFilterUnit> unit = filterUnitTestMake(kind);
    ASSERT_TRUE(unit->setup(22050.0, 440.0, 1.0, spec.get()));
    const double gain = unit->gain;
    EXPECT_FALSE(unit->setup(kFilterUnitTestRate, 440.0, 1.0, nullptr));
    for (double rate : {0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity()})
      EXPECT_FALSE(unit->setup(rate, 440.0, 1.0, spec.get()));
    EXPECT_EQ(22050.0, unit->sampleRate);
    EXPECT_EQ(gain, unit->gain);
    EXPECT_EQ(2000.0, suFilterTestHz(*unit));
  }
}

// Every kind's output on a test signal, with the pitch factor changing at
// every sample, equals the section formulas evaluated here, times the gain.
// The frequencies include one that p pulls below 10 Hz and one that p
// pushes above 0.49 x rate: the section holds them at those limits.
TEST(suFilterUnit, OutputEqualsTheSectionFormulas) {
  struct Case {
    int32_t kind;
    double hz, width;
  } cases[] = {{suFilterUnit::kLowPass, 1000.0, 100.0},  {suFilterUnit::kLowPass, 15.0, 100.0},
               {suFilterUnit::kLowPass, 20000.0, 100.0}, {suFilterUnit::kHighPass, 1000.0, 100.0},
               {suFilterUnit::kHighPass, 15.0, 100.0},   {suFilterUnit::kBandPass, 1000.0, 100.0},
               {suFilterUnit::kBandPass, 300.0, 10.0},   {suFilterUnit::kBandPass, 12000.0, 3000.0}};
  const int count = 4000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.hz << " Hz");
    std::unique_ptr<suPartial> spec = suFilterTestSpec(c.kind, c.hz, 0.7, c.width);
    std::unique_ptr<suFilterUnit> unit = filterUnitTestMake(c.kind);
    ASSERT_TRUE(unit->setup(kFilterUnitTestRate, 440.0, 1.0, spec.get()));
    const double gain = c.kind == suFilterUnit::kBandPass ? 0.7 * 10.0 / (std::log10(c.width) + 1.0) : 0.7;
    filterUnitTestRef ref{c.kind, kFilterUnitTestRate};
    double energy = 0.0;
    for (int n = 0; n < count; ++n) {
      const double p = filterUnitTestPitch(n, count);
      const double x = filterUnitTestSignal(n);
      const double expected = ref.step(x, p * c.hz, c.width) * gain;
      const double got = unit->process(x, p);
      ASSERT_NEAR(expected, got, 1e-10) << "sample " << n;
      energy += got * got;
    }
    EXPECT_GT(energy, 1e-3);  // the comparison saw a signal
  }
}

// A pitch factor of 0.5 halves the cut-off: a unit at 880 Hz played at 0.5
// gives exactly what a unit at 440 Hz gives at 1.0.
TEST(suFilterUnit, PitchFactorMovesTheCutoff) {
  for (int32_t kind : {suFilterUnit::kBandPass, suFilterUnit::kHighPass, suFilterUnit::kLowPass}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<suPartial> high = suFilterTestSpec(kind, 880.0, 0.5);
    std::unique_ptr<suPartial> low = suFilterTestSpec(kind, 440.0, 0.5);
    std::unique_ptr<suFilterUnit> a = filterUnitTestMake(kind);
    std::unique_ptr<suFilterUnit> b = filterUnitTestMake(kind);
    ASSERT_TRUE(a->setup(kFilterUnitTestRate, 440.0, 1.0, high.get()));
    ASSERT_TRUE(b->setup(kFilterUnitTestRate, 440.0, 1.0, low.get()));
    // The band-pass's width is in Hz: the same 100 Hz at either centre.
    for (int n = 0; n < 2000; ++n) {
      const double x = filterUnitTestSignal(n);
      ASSERT_DOUBLE_EQ(b->process(x, 1.0), a->process(x, 0.5)) << "sample " << n;
    }
  }
}

// reset clears the history: the response to the signal starts over.
TEST(suFilterUnit, ResetClearsTheSectionHistory) {
  for (int32_t kind : {suFilterUnit::kBandPass, suFilterUnit::kHighPass, suFilterUnit::kLowPass}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<suPartial> spec = suFilterTestSpec(kind, 700.0, 1.0);
    std::unique_ptr<suFilterUnit> unit = filterUnitTestMake(kind);
    ASSERT_TRUE(unit->setup(kFilterUnitTestRate, 440.0, 1.0, spec.get()));
    std::vector<double> first;
    for (int n = 0; n < 300; ++n) first.push_back(unit->process(filterUnitTestSignal(n), 1.0));
    EXPECT_TRUE(unit->reset());
    for (int n = 0; n < 300; ++n) ASSERT_EQ(first[n], unit->process(filterUnitTestSignal(n), 1.0));
  }
}

// A filter partial referring to a tremolo and a vibrato gives the unit its
// own generators (the vibrato's made at rate x scale): the output is the
// section's at p x f x the vibrato's pitch ratio for the depth, times the
// gain and the tremolo's value, sample by sample.
TEST(suFilterUnit, ModulatorsMoveTheCutoffAndTheLevel) {
  suToneTremolo tremolo;
  suToneVibrato vibrato;
  suFilterTestModulators(tremolo, vibrato);
  for (int32_t kind : {suFilterUnit::kBandPass, suFilterUnit::kHighPass, suFilterUnit::kLowPass}) {
    for (double scale : {1.0, 2.0}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " scale " << scale);
      std::unique_ptr<suPartial> spec = suFilterTestSpec(kind, 600.0, 0.9, 200.0);
      spec->setAmpModRef(&tremolo);
      spec->setPitchModRef(&vibrato);
      std::unique_ptr<suFilterUnit> unit = filterUnitTestMake(kind);
      ASSERT_TRUE(unit->setup(kFilterUnitTestRate, 300.0, scale, spec.get()));
      ASSERT_NE(nullptr, unit->ampModulator());
      ASSERT_NE(nullptr, unit->freqModulator());
      const double depth = std::log2((300.0 + 600.0) / 600.0);
      EXPECT_NEAR(depth, unit->modDepth, 1e-12);

      std::unique_ptr<suTremoloShape> amp = tremolo.makeGenerator(kFilterUnitTestRate, 1.0);
      std::unique_ptr<suVibratoShape> freq =
          vibrato.makeGenerator(kFilterUnitTestRate * scale, kFilterUnitTestRate, 300.0, 1.0, 1.0);
      ASSERT_TRUE(amp && freq);
      const double hz = 600.0 * scale;
      const double gain = kind == suFilterUnit::kBandPass ? 0.9 * 10.0 / (std::log10(200.0) + 1.0) : 0.9;
      filterUnitTestRef ref{kind, kFilterUnitTestRate};
      double lowest = 1e9, highest = 0.0;
      const int count = 12000;
      for (int n = 0; n < count; ++n) {
        const double p = filterUnitTestPitch(n, count);
        const double x = filterUnitTestSignal(n);
        freq->tick();
        const double f = p * hz * freq->pitchRatio(depth);
        lowest = std::fmin(lowest, f / (p * hz));
        highest = std::fmax(highest, f / (p * hz));
        const double expected = ref.step(x, f, 200.0) * gain * amp->tick();
        ASSERT_NEAR(expected, unit->process(x, p), 1e-10) << "sample " << n;
      }
      // The vibrato did swing the cut-off both ways.
      EXPECT_LT(lowest, 0.9);
      EXPECT_GT(highest, 1.1);
    }
  }
}

// A new setup replaces the modulators; one without references leaves none.
TEST(suFilterUnit, SetupWithoutReferencesDropsTheModulators) {
  suToneTremolo tremolo;
  suToneVibrato vibrato;
  std::unique_ptr<suPartial> spec = suFilterTestSpec(suFilterUnit::kLowPass, 600.0, 0.9);
  spec->setAmpModRef(&tremolo);
  spec->setPitchModRef(&vibrato);
  suFilterUnitLow unit;
  ASSERT_TRUE(unit.setup(kFilterUnitTestRate, 440.0, 1.0, spec.get()));
  ASSERT_NE(nullptr, unit.ampModulator());
  ASSERT_NE(nullptr, unit.freqModulator());
  std::unique_ptr<suPartial> plain = suFilterTestSpec(suFilterUnit::kLowPass, 600.0, 0.9);
  ASSERT_TRUE(unit.setup(kFilterUnitTestRate, 440.0, 1.0, plain.get()));
  EXPECT_EQ(nullptr, unit.ampModulator());
  EXPECT_EQ(nullptr, unit.freqModulator());
  ASSERT_TRUE(unit.setup(kFilterUnitTestRate, 440.0, 1.0, spec.get()));
  EXPECT_TRUE(unit.clear());
  EXPECT_EQ(nullptr, unit.ampModulator());
  EXPECT_EQ(nullptr, unit.freqModulator());
}

// A clone is of the same kind and carries on exactly where the original
// is: fields, section history and the modulators' running state.
TEST(suFilterUnit, CloneContinuesLikeTheOriginal) {
  suToneTremolo tremolo;
  tremolo.type = 4;
  tremolo.randomPhase = 0;
  suToneVibrato vibrato;
  vibrato.type = 1;
  vibrato.setRange(6.0);
  vibrato.randomPhase = 0;
  for (int32_t kind : {suFilterUnit::kBandPass, suFilterUnit::kHighPass, suFilterUnit::kLowPass}) {
    SCOPED_TRACE(kind);
    std::unique_ptr<suPartial> spec = suFilterTestSpec(kind, 900.0, 0.4, 50.0);
    spec->setAmpModRef(&tremolo);
    spec->setPitchModRef(&vibrato);
    spec->setCurve1(30);
    std::unique_ptr<suFilterUnit> unit = filterUnitTestMake(kind);
    ASSERT_TRUE(unit->setup(32000.0, 440.0, 1.5, spec.get()));
    unit->parallel = true;
    for (int n = 0; n < 500; ++n) unit->process(filterUnitTestSignal(n), 1.0);
    std::unique_ptr<suFilterUnit> copy(unit->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(kind, copy->kind);
    EXPECT_TRUE(copy->parallel);
    EXPECT_EQ(32000.0, copy->sampleRate);
    EXPECT_EQ(unit->gain, copy->gain);
    EXPECT_EQ(-0.3, copy->morphCurve);
    EXPECT_EQ(unit->modDepth, copy->modDepth);
    EXPECT_EQ(suFilterTestHz(*unit), suFilterTestHz(*copy));
    ASSERT_NE(nullptr, copy->ampModulator());
    ASSERT_NE(nullptr, copy->freqModulator());
    EXPECT_NE(unit->ampModulator(), copy->ampModulator());
    for (int n = 500; n < 3000; ++n) {
      const double x = filterUnitTestSignal(n);
      ASSERT_EQ(unit->process(x, 1.2), copy->process(x, 1.2)) << "sample " << n;
    }
  }
}

// copyFrom between kinds takes only the shared fields; the frequency stays.
TEST(suFilterUnit, CopyFromAnotherKindKeepsOwnFrequency) {
  std::unique_ptr<suPartial> spec = suFilterTestSpec(suFilterUnit::kHighPass, 3000.0, 0.3);
  suFilterUnitHigh high;
  ASSERT_TRUE(high.setup(kFilterUnitTestRate, 440.0, 1.0, spec.get()));
  suFilterUnitLow low;
  ASSERT_TRUE(low.copyFrom(high));
  EXPECT_EQ(suFilterUnit::kLowPass, low.kind);
  EXPECT_EQ(0.3, low.gain);
  EXPECT_EQ(440.0, low.cutoff);
  // Copying itself changes nothing.
  ASSERT_TRUE(high.copyFrom(high));
  EXPECT_EQ(3000.0, high.cutoff);
}

// Morphing puts the cut-off between a's and b's along b's curvature: a's
// at t = 0 and b's at t = 1 whatever the curvature, the straight middle
// with none, and a bent middle with some.
TEST(suFilterUnit, MorphEndsAreTheTwoCutoffs) {
  for (int32_t kind : {suFilterUnit::kHighPass, suFilterUnit::kLowPass}) {
    for (int curve : {-100, -50, 0, 50, 100}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " curve " << curve);
      std::unique_ptr<suPartial> sa = suFilterTestSpec(kind, 500.0, 1.0);
      std::unique_ptr<suPartial> sb = suFilterTestSpec(kind, 4500.0, 1.0);
      sb->setCurve1(curve);
      std::unique_ptr<suFilterUnit> a = filterUnitTestMake(kind);
      std::unique_ptr<suFilterUnit> b = filterUnitTestMake(kind);
      std::unique_ptr<suFilterUnit> m = filterUnitTestMake(kind);
      ASSERT_TRUE(a->setup(kFilterUnitTestRate, 440.0, 1.0, sa.get()));
      ASSERT_TRUE(b->setup(kFilterUnitTestRate, 440.0, 1.0, sb.get()));
      ASSERT_TRUE(m->morph(*a, *b, 0.0));
      EXPECT_EQ(500.0, suFilterTestHz(*m));
      ASSERT_TRUE(m->morph(*a, *b, 1.0));
      EXPECT_EQ(4500.0, suFilterTestHz(*m));
      ASSERT_TRUE(m->morph(*a, *b, 0.5));
      const double mid = suFilterTestHz(*m);
      if (curve == 0)
        EXPECT_DOUBLE_EQ(2500.0, mid);
      else
        EXPECT_NE(2500.0, mid);
      // A full curvature bends the middle onto an end.
      EXPECT_GE(mid, 500.0);
      EXPECT_LE(mid, 4500.0);
      // The next sample runs at the morphed cut-off.
      filterUnitTestRef ref{kind, kFilterUnitTestRate};
      m->reset();
      EXPECT_NEAR(ref.step(1.0, mid, 0.0), m->process(1.0, 1.0), 1e-12);
    }
  }
}

// Morphing is for the low-pass and high-pass kinds between units of their
// own kind; anything else is refused and the cut-off stays.
TEST(suFilterUnit, MorphRefusesOtherKinds) {
  suFilterUnitLow low, low2;
  suFilterUnitHigh high;
  suFilterUnitBand band, band2;
  low2.cutoff = 1000.0;
  EXPECT_FALSE(low.morph(low2, high, 0.5));
  EXPECT_FALSE(low.morph(high, low2, 0.5));
  EXPECT_EQ(440.0, low.cutoff);
  EXPECT_FALSE(high.morph(low, low2, 0.5));
  EXPECT_EQ(440.0, high.cutoff);
  EXPECT_FALSE(band.morph(band2, band2, 0.5));
  EXPECT_EQ(440.0, band.centre);
}
