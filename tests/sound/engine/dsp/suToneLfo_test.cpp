/*
 * Checks an oscillator that turns one running phase into an amplitude factor (tremolo) and a pitch
 * ratio (vibrato), both weighted by a ramped amount. Settings go in through setters, prepare()
 * derives the phase step and the depths from them and rewinds, and then tick() gives one sample or
 * fill() a run of them. Expected values come from the same shapes written out in long double.
 * Phase and ramp time advance together, so a replay must save and restore both.
 */
#include "suToneLfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "suShapeReference.h"

namespace {

const long double lfoPi = 3.141592653589793238462643383279502884L;

// Brings any phase into one turn. fmod keeps the sign of its input, so a negative remainder gets a
// full turn added: -pi / 2 becomes 3 pi / 2.
long double lfoMod(long double x) {
  const long double m = std::fmod(x, 2 * lfoPi);
  return m < 0 ? m + 2 * lfoPi : m;
}

// The shape tables in long double.
long double tremoloRef(int code, long double x) {
  // n runs half a turn ahead of m; the two saws use it, so they jump at pi and stand at 0.5 for
  // phase 0.
  const long double m = lfoMod(x), n = lfoMod(x + lfoPi);
  switch (code) {
    case 1: return std::cos(x) * 0.5L + 0.5L;
    case 2: {
      // A triangle in step with the cosine: a runs 0 .. 2 over a turn, giving 1 at phase 0, 0.5 at
      // pi / 2 and 0 at pi.
      const long double a = 2 * m / (2 * lfoPi);
      return a >= 1 ? a - 1 : 1 - a;
    }
    case 3: return m >= lfoPi ? 1 : 0;
    case 4: return 1 - n / (2 * lfoPi);
    case 5: return n / (2 * lfoPi);
  }
  // Codes outside 1 .. 5 have no shape and count as 0, which leaves the amplitude factor at 1.
  return 0;
}

// Unlike the tremolo values, which run 0 .. 1 and are taken away from the amplitude, these run -1
// .. 1 and bend the pitch both ways.
long double vibratoRef(int code, long double x) {
  const long double m = lfoMod(x);
  switch (code) {
    case 1: return std::sin(x);
    case 2: {
      // The shift by three quarters of a turn puts this triangle in step with the sine: phase 0
      // gives c = 3 and so 0, pi / 2 gives c = 0 and so 1.
      const long double c = 4 * lfoMod(x + 3 * lfoPi / 2) / (2 * lfoPi);
      return c >= 2 ? c - 3 : 1 - c;
    }
    case 3: return m >= lfoPi ? -1 : 1;
    case 4: return 1 - 2 * m / (2 * lfoPi);
    case 5: return 2 * m / (2 * lfoPi) - 1;
  }
  return 0;
}

}  // namespace

TEST(suToneLfo, ShapesFollowTheirTables) {
  // Known points, then a sweep away from the jumps.
  struct Point {
    int code;
    double x, tremolo, vibrato;
  } points[] = {
      {1, 0.0, 1.0, 0.0},           {1, suShapePi, 0.0, 0.0},        {2, 0.0, 1.0, 0.0},
      {2, suShapePi / 2, 0.5, 1.0}, {2, suShapePi, 0.0, 0.0},       {3, 0.5, 0.0, 1.0},
      {3, 4.0, 1.0, -1.0},          {4, 0.0, 0.5, 1.0},              {4, suShapePi, 1.0, 0.0},
      {5, 0.0, 0.5, -1.0},          {5, suShapePi / 2, 0.75, -0.5},  {0, 1.0, 0.0, 0.0},
      {6, 1.0, 0.0, 0.0},           {-2, 1.0, 0.0, 0.0},
  };
  suToneLfo lfo;
  for (const Point& p : points) {
    SCOPED_TRACE(testing::Message() << "code " << p.code << " at " << p.x);
    lfo.setTremoloShape(p.code);
    lfo.setVibratoShape(p.code);
    EXPECT_NEAR(lfo.tremoloShapeValue(p.x), p.tremolo, 1e-12);
    EXPECT_NEAR(lfo.vibratoShapeValue(p.x), p.vibrato, 1e-12);
  }
  for (int code = 1; code <= 5; ++code) {
    lfo.setTremoloShape(code);
    lfo.setVibratoShape(code);
    // The sweep covers more than six turns, so the wrapping of the phase is tested along with the
    // shapes.
    for (double x = 0.013; x < 40.0; x += 0.0371) {
      SCOPED_TRACE(testing::Message() << "code " << code << " at " << x);
      const double t = lfo.tremoloShapeValue(x), v = lfo.vibratoShapeValue(x);
      EXPECT_NEAR(t, double(tremoloRef(code, x)), 1e-12);
      EXPECT_NEAR(v, double(vibratoRef(code, x)), 1e-12);
      EXPECT_TRUE(t >= 0.0 && t <= 1.0);
      EXPECT_TRUE(v >= -1.0 && v <= 1.0);
    }
  }
}

// prepare() scales the rate by 2 to its exponent and both depths by 4 to theirs. In the second row
// the tremolo would be 4 x 0.5 = 2 and is held to 1, while the vibrato becomes 4 x 2 = 8 with no
// such limit.
TEST(suToneLfo, PrepareDerivesStepAndAmounts) {
  struct Case {
    double rate, rateExp, depthExp, tremolo, vibrato, fs;
  } cases[] = {
      {6.0, 1.0, 0.0, 0.5, 0.0, 44100.0},  // step = 2 x 6 x 2 pi / fs
      {6.0, -1.0, 1.0, 0.5, 2.0, 8000.0},  // tremolo amount 4 x 0.5 held to 1
      {0.5, 0.3, -1.0, 1.0, 12.0, 192000.0},
  };
  for (const Case& c : cases) {
    suToneLfo lfo;
    lfo.setRate(c.rate);
    lfo.setRateExponent(c.rateExp);
    lfo.setDepthExponent(c.depthExp);
    lfo.setTremoloDepth(c.tremolo);
    lfo.setVibratoDepth(c.vibrato);
    ASSERT_TRUE(lfo.prepare(c.fs));
    const long double r = std::pow(2.0L, c.rateExp), d = std::pow(4.0L, c.depthExp);
    EXPECT_NEAR(lfo.phaseStep, double(r * c.rate * 2 * lfoPi / c.fs), 1e-17);
    EXPECT_NEAR(lfo.tremoloAmount, double(std::fmin(d * c.tremolo, 1.0L)), 1e-15);
    EXPECT_NEAR(lfo.vibratoAmount, double(d * c.vibrato), 1e-14);
    // At pi the cosine and triangle tremolo and the sine and triangle vibrato are all 0, so those
    // shapes start without a step.
    EXPECT_EQ(lfo.phase, suShapePi);
    EXPECT_EQ(lfo.amplitudeFactor, 1.0);
    EXPECT_EQ(lfo.pitchRatio, 1.0);
  }
  suToneLfo lfo;
  lfo.setRateExponent(1.0);
  lfo.prepare(44100.0);
  EXPECT_NEAR(lfo.phaseStep, 2.0 * 6.0 * 2.0 * suShapePi / 44100.0, 1e-18);
}

TEST(suToneLfo, DefaultsAndSetterLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  suToneLfo lfo;
  EXPECT_EQ(lfo.rate, 6.0);
  EXPECT_EQ(lfo.tremoloDepth, 0.5);
  EXPECT_EQ(lfo.vibratoDepth, 0.0);
  EXPECT_EQ(lfo.tremoloShape, 1);
  EXPECT_EQ(lfo.vibratoShape, 1);
  EXPECT_EQ(lfo.amount.start, 0.0);
  EXPECT_EQ(lfo.amount.end, 0.0);
  EXPECT_TRUE(lfo.amount.rampInEnabled && lfo.amount.rampOutEnabled);
  // One input goes to every setter: the rate has a floor of 0.5, the exponents stay within -1 ..
  // 1, the tremolo depth within 0 .. 1, and the vibrato depth only has to be 0 or more.
  struct Case {
    double in, rate, exponent, tremolo, vibrato;
  } cases[] = {{0.1, 0.5, 0.1, 0.1, 0.1},   {-3.0, 0.5, -1.0, 0.0, 0.0}, {2.0, 2.0, 1.0, 1.0, 2.0},
               {nan, 0.5, 0.0, 0.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    // The rows share one object, so NaN meets the 2.0 stored before it. The rate falls to 0.5 and
    // the rest to 0, which shows that NaN is replaced rather than skipped.
    lfo.setRate(c.in);
    lfo.setRateExponent(c.in);
    lfo.setDepthExponent(c.in);
    lfo.setTremoloDepth(c.in);
    lfo.setVibratoDepth(c.in);
    EXPECT_EQ(lfo.rate, c.rate);
    EXPECT_EQ(lfo.rateExponent, c.exponent);
    EXPECT_EQ(lfo.depthExponent, c.exponent);
    EXPECT_EQ(lfo.tremoloDepth, c.tremolo);
    EXPECT_EQ(lfo.vibratoDepth, c.vibrato);
  }
  lfo.setTremoloShape(4);
  lfo.setVibratoDepth(3.0);
  lfo.reset();
  EXPECT_EQ(lfo.tremoloShape, 1);
  EXPECT_EQ(lfo.vibratoDepth, 0.0);
  EXPECT_EQ(lfo.rate, 6.0);
  // Without a usable sample rate there is no phase step, so 0 and NaN are refused.
  EXPECT_FALSE(lfo.prepare(0.0));
  EXPECT_FALSE(lfo.prepare(std::numeric_limits<double>::quiet_NaN()));
}

// Amplitude factor and pitch ratio per sample against the formulas, with the
// amount following its ramp (0 during the delay: both 1.0).
TEST(suToneLfo, TickFollowsTheFormulasSampleBySample) {
  struct Case {
    int tremoloShape, vibratoShape;
    double tremolo, vibrato, rateExp, depthExp, amountEnd;
  } cases[] = {
      {1, 1, 0.5, 1.0, 0.0, 0.0, 1.0}, {2, 4, 1.0, 0.5, 1.0, 0.5, 0.7},
      {3, 5, 0.3, 2.0, -0.5, -1.0, 1.0}, {5, 2, 0.0, 0.0, 0.0, 0.0, 1.0},
      {4, 3, 0.8, 0.0, 0.2, 0.0, 0.4},   {7, 9, 1.0, 1.0, 0.0, 0.0, 1.0},
  };
  const double fs = 8000.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shapes " << c.tremoloShape << "/" << c.vibratoShape);
    suToneLfo lfo;
    lfo.setRate(5.0);
    lfo.setTremoloShape(c.tremoloShape);
    lfo.setVibratoShape(c.vibratoShape);
    lfo.setTremoloDepth(c.tremolo);
    lfo.setVibratoDepth(c.vibrato);
    lfo.setRateExponent(c.rateExp);
    lfo.setDepthExponent(c.depthExp);
    lfo.amount.setEnd(c.amountEnd);
    // The amount is 0 until 0.1 s, reaches its end value at 0.4 s, holds it to 0.8 s and is back
    // at 0 at 1.0 s. The run of 1.2 s therefore covers every stage and the rest after it.
    lfo.amount.setDelay(0.1);
    lfo.amount.setRampTime(0.3);
    lfo.amount.setReleaseDelay(0.4);
    lfo.amount.setReleaseTime(0.2);
    ASSERT_TRUE(lfo.prepare(fs));
    // The ramp in and ramp out are switched on here by hand because the oscillator's own amount
    // has them on from the start.
    suParamRamp amount;  // the same ramp, ticked beside it
    amount.setRampInEnabled(true);
    amount.setRampOutEnabled(true);
    amount.setStart(0.0);
    amount.setEnd(c.amountEnd);
    amount.setDelay(0.1);
    amount.setRampTime(0.3);
    amount.setReleaseDelay(0.4);
    amount.setReleaseTime(0.2);
    amount.prepare(fs);
    const long double d = std::pow(4.0L, c.depthExp);
    const long double tremoloAmount = std::fmin(d * c.tremolo, 1.0L), vibratoAmount = d * c.vibrato;
    const long double step = std::pow(2.0L, c.rateExp) * 5.0L * 2 * lfoPi / fs;
    for (int n = 0; n < int(1.2 * fs); ++n) {
      // Sample n is taken at the phase before the step, so the first tick answers for pi itself.
      const long double x = lfoPi + n * step;
      // Both ramps tick before the skip further down; skipping a tick along with its checks would
      // put them out of step for the rest of the run.
      const double a = amount.tick();
      ASSERT_TRUE(lfo.tick());
      long double wantAmp = 1, wantPitch = 1;
      if (a != 0.0) {
        // The vibrato amount counts semitones: shape 1 at full amount 1 gives 2 to the power 1 /
        // 12, about 1.059.
        if (vibratoAmount != 0) wantPitch = std::pow(2.0L, vibratoRef(c.vibratoShape, x) * a * vibratoAmount / 12);
        // In the second row the tremolo amount is held to 1 and the ramp ends at 0.7, so the
        // factor dips to 0.3 at the deepest point.
        if (tremoloAmount != 0) wantAmp = 1 - tremoloRef(c.tremoloShape, x) * a * tremoloAmount;
      }
      // Near the jumps of the square and the saws (m at 0 or pi) the summed
      // phase may fall on the other side.
      const long double m = lfoMod(x);
      if (std::fmin(std::fmin(m, 2 * lfoPi - m), std::fabs(m - lfoPi)) < 1e-9) continue;
      ASSERT_NEAR(lfo.amplitudeFactor, double(wantAmp), 1e-11) << n;
      ASSERT_NEAR(lfo.pitchRatio, double(wantPitch), 1e-11) << n;
      // With the amount at 0 the factors must be exactly 1.0, not merely close to it.
      if (a == 0.0) {
        ASSERT_EQ(lfo.amplitudeFactor, 1.0);
        ASSERT_EQ(lfo.pitchRatio, 1.0);
      }
    }
  }
}

// A layer fills runs of factors in one call: the ticks' values (within
// 1e-9: the sines are turned rather than called) over runs of any length,
// the phase bit for bit, and "flat" exactly when every factor of the run is
// 1.0.
TEST(suToneLfo, FillGivesTheTicksValuesInRuns) {
  struct Case {
    int shape;
    double tremolo, vibrato, amountStart, amountEnd;
  } cases[] = {
      {1, 0.5, 1.0, 0.0, 1.0}, {2, 0.0, 0.5, 0.0, 0.7}, {4, 0.8, 0.0, 0.0, 0.4},
      {1, 0.5, 1.0, 0.0, 0.0},  // amount 0 throughout: flat runs only
      {9, 1.0, 1.0, 0.0, 1.0},  // no shape: flat factors at any amount
  };
  // Three rounds make 2430 samples, about 0.11 s, while the ramp is over after 0.045 s. Runs thus
  // fall before, across and after it, and the longest, 511, still fits the buffers of 512.
  const int runs[] = {1, 64, 7, 33, 64, 64, 2, 511, 64};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << c.shape << " amount " << c.amountEnd);
    suToneLfo ticked, filled;
    for (suToneLfo* lfo : {&ticked, &filled}) {
      lfo->setRate(7.0);
      lfo->setTremoloShape(c.shape);
      lfo->setVibratoShape(c.shape);
      lfo->setTremoloDepth(c.tremolo);
      lfo->setVibratoDepth(c.vibrato);
      lfo->amount.setStart(c.amountStart);
      lfo->amount.setEnd(c.amountEnd);
      lfo->amount.setDelay(0.01);
      lfo->amount.setRampTime(0.02);
      lfo->amount.setReleaseDelay(0.005);
      lfo->amount.setReleaseTime(0.01);
      ASSERT_TRUE(lfo->prepare(22050.0));
    }
    std::vector<double> amp(512), pitch(512);
    int n = 0;
    for (int round = 0; round < 3; ++round)
      for (int run : runs) {
        // The buffers are read back after flat runs as well, so fill() has to write the ones and
        // not just report them.
        const bool flat = filled.fill(amp.data(), pitch.data(), run);
        bool allOne = true;
        for (int i = 0; i < run; ++i, ++n) {
          ASSERT_TRUE(ticked.tick());
          ASSERT_NEAR(amp[i], ticked.amplitudeFactor, 1e-9) << n;
          ASSERT_NEAR(pitch[i], ticked.pitchRatio, 1e-9) << n;
          if (ticked.amplitudeFactor == 1.0 && ticked.pitchRatio == 1.0 && c.amountEnd == 0.0) {
            ASSERT_EQ(amp[i], 1.0);
            ASSERT_EQ(pitch[i], 1.0);
          }
          allOne = allOne && amp[i] == 1.0 && pitch[i] == 1.0;
        }
        ASSERT_EQ(flat, allOne) << n;
        // Compared exactly, since a difference in the phase would carry over into the following
        // runs.
        ASSERT_EQ(filled.phase, ticked.phase) << n;
      }
  }
}

// Saved phase and time replay blocks bit for bit, as the voice's first-pass
// blocks do; splitting a run into random stretches changes nothing.
TEST(suToneLfo, SavedPhaseReplaysBitForBit) {
  suToneLfo lfo;
  lfo.amount.setEnd(1.0);
  lfo.amount.setDelay(0.01);
  lfo.amount.setRampTime(0.05);
  lfo.setVibratoDepth(1.0);
  lfo.setTremoloShape(2);
  lfo.prepare(44100.0);
  // Two values per tick, amplitude then pitch; the split run below has to store them in the same
  // order.
  std::vector<double> whole;
  for (int i = 0; i < 20000; ++i) {
    lfo.tick();
    whole.push_back(lfo.amplitudeFactor);
    whole.push_back(lfo.pitchRatio);
  }
  // Preparing again rewinds both the phase and the amount's time, so the second run starts where
  // the first did.
  lfo.prepare(44100.0);
  std::mt19937 gen(6);
  std::vector<double> split;
  while (split.size() < whole.size()) {
    // The length is 1 .. 300 ticks, cut to what is left. The remainder is halved because each tick
    // stores two values.
    const size_t len = std::min<size_t>(1 + gen() % 300, (whole.size() - split.size()) / 2);
    // The first pass moves phase and ramp time on and its output is dropped. Restoring only one of
    // them would pair the right shape with the wrong amount in the second pass.
    lfo.savePhase();
    lfo.amount.saveTime();
    for (size_t i = 0; i < len; ++i) lfo.tick();
    lfo.restorePhase();
    lfo.amount.restoreTime();
    for (size_t i = 0; i < len; ++i) {
      lfo.tick();
      split.push_back(lfo.amplitudeFactor);
      split.push_back(lfo.pitchRatio);
    }
  }
  EXPECT_EQ(split, whole);
}

// Every shape at the four rates with the extreme exponents, depths and zero
// ramp times: finite factors within their ranges (0.5 s per run).
TEST(suToneLfo, StaysFiniteAtExtremeSettings) {
  for (double fs : suShapeRates) {
    for (int code = 1; code <= 5; ++code) {
      for (double e : {-1.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << fs << " Hz, shape " << code << ", exponent " << e);
        suToneLfo lfo;
        // Below the floor, so the rate becomes 0.5; the exponent then makes it 0.25 or 1 Hz.
        lfo.setRate(0.1);
        lfo.setRateExponent(e);
        lfo.setDepthExponent(e);
        lfo.setTremoloDepth(1.0);
        // With exponent 1 this asks for 4 x 48 = 192 semitones, a ratio of up to 2 to the 16th,
        // which must still be finite, and its inverse still above 0.
        lfo.setVibratoDepth(48.0);
        lfo.setTremoloShape(code);
        lfo.setVibratoShape(code);
        lfo.amount.setEnd(1.0);
        lfo.amount.setDelay(0.0);
        // With no ramp time the amount has to jump, which must not end in a division by 0; the
        // release at 0.25 s jumps likewise, halfway through the run.
        lfo.amount.setRampTime(0.0);
        lfo.amount.setReleaseDelay(0.25);
        lfo.amount.setReleaseTime(0.0);
        ASSERT_TRUE(lfo.prepare(fs));
        for (int i = 0; i < int(fs / 2); ++i) {
          lfo.tick();
          ASSERT_TRUE(lfo.amplitudeFactor >= 0.0 && lfo.amplitudeFactor <= 1.0) << i;
          ASSERT_TRUE(std::isfinite(lfo.pitchRatio) && lfo.pitchRatio > 0.0) << i;
        }
      }
    }
  }
}

// Runs of factors against the formulas in long double, over long notes (a
// phase of hundreds of radians), deep vibrato (to two octaves, where the
// power of 2 is computed from its series) and every shape: within 1e-9.
TEST(suToneLfo, FillFollowsTheFormulasOverLongNotes) {
  struct Case {
    int tremoloShape, vibratoShape;
    double tremolo, vibrato, rate;
  } cases[] = {
      {1, 1, 0.5, 1.0, 6.0}, {1, 1, 1.0, 24.0, 19.0}, {2, 1, 0.3, 7.0, 11.0},
      {1, 2, 0.9, 0.2, 3.0}, {4, 5, 0.6, 12.0, 8.0},  {3, 3, 0.4, 3.0, 13.0},
  };
  const double fs = 8000.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shapes " << c.tremoloShape << "/" << c.vibratoShape << " vibrato "
                                    << c.vibrato);
    suToneLfo lfo;
    lfo.setRate(c.rate);
    lfo.setTremoloShape(c.tremoloShape);
    lfo.setVibratoShape(c.vibratoShape);
    lfo.setTremoloDepth(c.tremolo);
    lfo.setVibratoDepth(c.vibrato);
    lfo.amount.setEnd(1.0);
    lfo.amount.setDelay(0.05);
    lfo.amount.setRampTime(0.5);
    lfo.amount.setReleaseDelay(3.0);
    lfo.amount.setReleaseTime(1.0);
    ASSERT_TRUE(lfo.prepare(fs));
    // The exponents are left at 0, so rate and depths enter the formulas unscaled.
    const long double step = (long double)c.rate * 2 * lfoPi / fs;
    std::vector<double> amp(64), pitch(64);
    int n = 0;
    while (n < int(5.0 * fs)) {
      // Read before fill(), which moves the time on: this is the time of the run's first sample.
      const double t0 = lfo.amount.time;
      lfo.fill(amp.data(), pitch.data(), 64);
      for (int i = 0; i < 64; ++i, ++n) {
        const long double x = lfoPi + n * step;
        const long double m = lfoMod(x);
        if (std::fmin(std::fmin(m, 2 * lfoPi - m), std::fabs(m - lfoPi)) < 1e-9) continue;
        // The amount ramp is straight (curve 0): its value by the formula.
        const double t = t0 + i / fs;
        long double a = 1;
        // The corners add up from the settings: delay 0.05, ramp to 0.55, hold for 3 s to 3.55,
        // release over 1 s to 4.55.
        if (t < 0.05) a = 0;
        else if (t < 0.55) a = (t - 0.05) / 0.5;
        else if (t >= 3.55 && t < 4.55) a = 1 - (t - 3.55) / 1.0;
        else if (t >= 4.55) a = 0;
        // Near the ramp's corners the summed time may fall on either side.
        if (std::fabs(t - 0.05) < 2 / fs || std::fabs(t - 3.55) < 2 / fs || std::fabs(t - 4.55) < 2 / fs) continue;
        const long double wantPitch = std::pow(2.0L, vibratoRef(c.vibratoShape, x) * a * c.vibrato / 12);
        const long double wantAmp = 1 - tremoloRef(c.tremoloShape, x) * a * c.tremolo;
        ASSERT_NEAR(amp[i], double(wantAmp), 1e-9) << n;
        // Checked as a quotient because two octaves either way take the ratio from 0.25 to 4, and
        // the error allowed should grow with it.
        ASSERT_NEAR(pitch[i] / double(wantPitch), 1.0, 1e-9) << n;
      }
    }
  }
}
