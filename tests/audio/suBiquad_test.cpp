#include "suBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "suLowPass.h"

// The base runs only through a derived section; the low-pass gives it
// coefficients.

namespace {

std::vector<double> testSignal(int n) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = std::sin(i * 0.37) + 0.25 * std::cos(i * 1.9) + (i % 7 == 0 ? 0.5 : 0.0);
  return v;
}

// The difference equation as written: every coefficient divided by a0 at
// each sample, from the stored unnormalised coefficients.
std::vector<double> referenceFilter(const suBiquad& c, const std::vector<double>& in, double gain) {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  std::vector<double> out;
  for (double s : in) {
    double x = s * gain;
    double y = (c.b0 / c.a0) * x + (c.b1 / c.a0) * x1 + (c.b2 / c.a0) * x2 - (c.a1 / c.a0) * y1 -
               (c.a2 / c.a0) * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    out.push_back(y);
  }
  return out;
}

suLowPass makeSection(double fraction) {
  suLowPass f;
  f.setNormalisedCutoff(fraction);
  f.updateCoefficients();
  return f;
}

}  // namespace

TEST(suBiquad, ConstructsWithAllTenFieldsZero) {
  suBiquad b;
  for (double v : {b.a0, b.a1, b.a2, b.b0, b.b1, b.b2, b.x1, b.x2, b.y1, b.y2}) EXPECT_EQ(v, 0.0);
}

// Every processing form equals the written equation bit for bit, whatever
// the block split; the gain forms scale the input before it enters.
TEST(suBiquad, EveryProcessingFormEqualsTheDifferenceEquation) {
  const std::vector<double> in = testSignal(200);
  for (double fraction : {0.01, 0.1, 0.25, 0.49}) {
    SCOPED_TRACE(fraction);
    suLowPass proto = makeSection(fraction);
    ASSERT_NE(proto.a0, 1.0);  // stored unnormalised
    const std::vector<double> want = referenceFilter(proto, in, 1.0);
    const std::vector<double> wantHalf = referenceFilter(proto, in, 0.5);

    suLowPass inPlace = makeSection(fraction);
    std::vector<double> buf = in;
    // Uneven blocks, including 1 and 0: the state carries across calls.
    int at = 0;
    for (int len : {1, 0, 7, 64, 3, 125}) {
      inPlace.processInPlace(buf.data() + at, len);
      at += len;
    }
    ASSERT_EQ(at, 200);
    EXPECT_EQ(buf, want);

    suLowPass into = makeSection(fraction);
    std::vector<double> out(in.size());
    into.processInto(out.data(), in.data(), (int)in.size());
    EXPECT_EQ(out, want);

    suLowPass single = makeSection(fraction);
    for (size_t i = 0; i < in.size(); ++i) out[i] = single.processSample(in[i]);
    EXPECT_EQ(out, want);

    suLowPass gainInPlace = makeSection(fraction);
    buf = in;
    gainInPlace.processInPlaceGain(buf.data(), (int)buf.size(), 0.5);
    EXPECT_EQ(buf, wantHalf);
    EXPECT_EQ(gainInPlace.x1, in.back() * 0.5);  // the scaled input is the state

    suLowPass gainInto = makeSection(fraction);
    gainInto.processIntoGain(out.data(), in.data(), (int)in.size(), 0.5);
    EXPECT_EQ(out, wantHalf);
  }
}

TEST(suBiquad, CountOfZeroOrLessProcessesNothing) {
  suLowPass f = makeSection(0.1);
  double v = 1.0;
  for (int count : {0, -3}) {
    EXPECT_TRUE(f.processInPlace(&v, count));
    EXPECT_TRUE(f.processInPlaceGain(&v, count, 2.0));
    EXPECT_TRUE(f.processInto(&v, &v, count));
    EXPECT_TRUE(f.processIntoGain(&v, &v, count, 2.0));
  }
  EXPECT_EQ(v, 1.0);
  EXPECT_EQ(f.x1, 0.0);
  EXPECT_EQ(f.y1, 0.0);
}

TEST(suBiquad, ResetClearsTheHistoryAndKeepsTheCoefficients) {
  suLowPass f = makeSection(0.2);
  const double b0 = f.b0, a0 = f.a0, a1 = f.a1;
  for (int i = 0; i < 10; ++i) f.processSample(1.0);
  ASSERT_NE(f.y1, 0.0);
  EXPECT_TRUE(f.reset());
  EXPECT_EQ(f.x1, 0.0);
  EXPECT_EQ(f.x2, 0.0);
  EXPECT_EQ(f.y1, 0.0);
  EXPECT_EQ(f.y2, 0.0);
  EXPECT_EQ(f.b0, b0);
  EXPECT_EQ(f.a0, a0);
  EXPECT_EQ(f.a1, a1);
  EXPECT_EQ(f.processSample(1.0), f.b0 / f.a0);  // an impulse's first output
}

TEST(suBiquad, CopyFromCarriesStateSoBothContinueAlike) {
  suLowPass a = makeSection(0.05);
  const std::vector<double> in = testSignal(50);
  for (double s : in) a.processSample(s);
  suLowPass b = makeSection(0.4);  // different coefficients, overwritten
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_EQ(b.normalisedCutoff, a.normalisedCutoff);
  EXPECT_EQ(b.q, a.q);
  for (double s : in) EXPECT_EQ(a.processSample(s), b.processSample(s));
}

// The whole family: every kind of section against the long-double table,
// its analog prototype, the block splits and the extreme settings.

#include <random>

#include "suSectionFamily.h"

namespace {

const int kSectionKinds = 7;

std::vector<double> familyNoise(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = d(gen);
  return v;
}

// The band-pass's Q as its stored bandwidth makes it: alpha = s / (2 Q).
long double familyQ(int kind, const suBiquad& f, double q) {
  if (kind != kBandPass) return q;
  const long double w = suSectionAngle(kind, f);
  const long double arg = logl(2.0L) / 2 * static_cast<const suBandPass&>(f).relativeBandwidth * w / sinl(w);
  return 1.0L / (2 * sinhl(fminl(arg, 20.0L)));
}

}  // namespace

TEST(suBiquadFamily, CoefficientsMatchTheTableInLongDouble) {
  for (int kind = 0; kind < kSectionKinds; ++kind) {
    for (double rate : {8000.0, 44100.0, 192000.0}) {
      for (double hz : {5.0, 10.0, 440.0, 3000.0, 0.3 * rate, 0.49 * rate, rate}) {
        for (double q : {0.1, 0.7071, 1.0, 9.0}) {
          for (double gain : {-12.0, -3.5, 0.0, 12.0}) {
            SCOPED_TRACE(testing::Message() << suSectionName(kind) << " " << rate << " " << hz << " " << q
                                            << " " << gain);
            std::unique_ptr<suBiquad> f = suMakeSection(kind, rate, hz, q, gain);
            const suSectionCoefficients k = suReferenceCoefficients(kind, *f, q, gain);
            const long double want[] = {k.a0, k.a1, k.a2, k.b0, k.b1, k.b2};
            const double got[] = {f->a0, f->a1, f->a2, f->b0, f->b1, f->b2};
            for (int i = 0; i < 6; ++i) {
              const long double tol = 1e-12L * std::max(1.0L, fabsl(want[i]));
              EXPECT_LE(fabsl(got[i] - want[i]), tol) << "coefficient " << i;
            }
          }
        }
      }
    }
  }
}

// Magnitude at DC, at the section's frequency and at 0.45 x rate against
// the analog prototype; at DC and the frequency also the plain values
// (unit gain, Q, 0 dB, the full and the half shelf gain).
TEST(suBiquadFamily, MagnitudeMatchesThePrototype) {
  const long double pi = 3.141592653589793238462643383279502884L;
  for (int kind = 0; kind < kSectionKinds; ++kind) {
    for (double rate : {8000.0, 44100.0, 96000.0}) {
      for (double hz : {10.0, 100.0, 1000.0, 0.2 * rate}) {
        for (double q : {0.1, 1.0, 9.0}) {
          for (double gain : {-12.0, 6.0}) {
            SCOPED_TRACE(testing::Message() << suSectionName(kind) << " " << rate << " " << hz << " " << q
                                            << " " << gain);
            std::unique_ptr<suBiquad> f = suMakeSection(kind, rate, hz, q, gain);
            const long double w0 = suSectionAngle(kind, *f);
            const long double qq = familyQ(kind, *f, q);
            for (long double w : {0.0L, w0, 2 * pi * 0.45L}) {
              const long double want = suPrototypeMagnitude(kind, w0, w, qq, gain);
              // Near DC the poles lie close to z = 1 and the double
              // coefficients' rounding shows at about 1e-9.
              EXPECT_NEAR((double)suSectionMagnitude(*f, w), (double)want, 1e-8 * std::max(1.0L, want))
                  << "w " << (double)w;
            }
            const long double A2 = powl(10.0L, gain / 20.0L);
            const long double atDc[] = {1, 0, 0, 1, 1, A2, 1};
            const long double atW0[] = {q, q, 1, 1, A2, sqrtl(A2), sqrtl(A2)};
            EXPECT_NEAR((double)suSectionMagnitude(*f, 0), (double)atDc[kind], 1e-8 * (double)atDc[kind] + 1e-12);
            EXPECT_NEAR((double)suSectionMagnitude(*f, w0), (double)atW0[kind], 1e-8 * (double)atW0[kind]);
          }
        }
      }
    }
  }
}

TEST(suBiquadFamily, OneBlockSingleSamplesAndRandomSplitsAgree) {
  const int n = 4000;
  const std::vector<double> in = familyNoise(n, 11);
  std::mt19937 gen(12);
  for (int kind = 0; kind < kSectionKinds; ++kind) {
    SCOPED_TRACE(suSectionName(kind));
    std::unique_ptr<suBiquad> whole = suMakeSection(kind, 44100.0, 900.0, 2.0, 5.0);
    std::vector<double> want(n);
    whole->processInto(want.data(), in.data(), n);

    std::unique_ptr<suBiquad> single = suMakeSection(kind, 44100.0, 900.0, 2.0, 5.0);
    std::vector<double> got(n);
    for (int i = 0; i < n; ++i) got[i] = single->processSample(in[i]);
    EXPECT_EQ(got, want);

    for (int run = 0; run < 3; ++run) {
      std::unique_ptr<suBiquad> split = suMakeSection(kind, 44100.0, 900.0, 2.0, 5.0);
      std::vector<double> buf = in;
      std::uniform_int_distribution<int> len(0, 257);
      for (int at = 0; at < n;) {
        const int k = std::min(n - at, len(gen));
        if (run == 1)
          split->processInPlaceGain(buf.data() + at, k, 1.0);
        else
          split->processInPlace(buf.data() + at, k);
        at += k;
      }
      EXPECT_EQ(buf, want) << "run " << run;
    }

    // After reset the history is gone: an impulse gives b0 / a0 first, and
    // the whole run again gives the same output.
    EXPECT_TRUE(whole->reset());
    EXPECT_EQ(whole->processSample(1.0), whole->b0 / whole->a0);
    whole->reset();
    std::vector<double> again(n);
    whole->processInto(again.data(), in.data(), n);
    EXPECT_EQ(again, want);
  }
}

// At every rate, both ends of the frequency range, both ends of Q and of the
// gain: noise, a full-scale square and an impulse stay finite and bounded,
// and the impulse response dies away. One second of each signal (not ten)
// keeps the run short; the slowest section here (10 Hz, Q 9) falls by
// more than 30 dB within it.
TEST(suBiquadFamily, ExtremeSettingsStayFiniteAndDecay) {
  for (double rate : {8000.0, 44100.0, 96000.0, 192000.0}) {
    const int n = (int)rate;
    const std::vector<double> noise = familyNoise(n, 13);
    std::vector<double> square(n), impulse(n, 0.0);
    for (int i = 0; i < n; ++i) square[i] = (i / 40) % 2 ? 1.0 : -1.0;
    impulse[0] = 1.0;
    for (int kind = 0; kind < kSectionKinds; ++kind) {
      for (double hz : {10.0, 0.49 * rate}) {
        for (double q : {0.1, 9.0}) {
          for (double gain : {-12.0, 12.0}) {
            if (kind < kPeaking && gain < 0) continue;  // gain is the equaliser's alone
            SCOPED_TRACE(testing::Message() << suSectionName(kind) << " " << rate << " " << hz << " " << q
                                            << " " << gain);
            std::unique_ptr<suBiquad> f = suMakeSection(kind, rate, hz, q, gain);
            // Poles inside the unit circle.
            EXPECT_GT(f->a0, 0.0);
            EXPECT_LT(std::fabs(f->a2 / f->a0), 1.0);
            std::vector<double> out(n);
            const std::vector<double>* signals[] = {&noise, &square};
            for (const std::vector<double>* sig : signals) {
              f->reset();
              f->processInto(out.data(), sig->data(), n);
              double peak = 0.0;
              for (double y : out) {
                ASSERT_TRUE(std::isfinite(y));
                peak = std::fmax(peak, std::fabs(y));
              }
              EXPECT_LT(peak, 100.0);
            }
            f->reset();
            f->processInto(out.data(), impulse.data(), n);
            // The first tenth against the rest and against the last tenth.
            double early = 0.0, late = 0.0, last = 0.0;
            for (int i = 0; i < n; ++i) {
              ASSERT_TRUE(std::isfinite(out[i]));
              const double a = std::fabs(out[i]);
              if (i < n / 10)
                early = std::fmax(early, a);
              else
                late = std::fmax(late, a);
              if (i >= n - n / 10) last = std::fmax(last, a);
            }
            EXPECT_LE(late, early);
            EXPECT_LT(last, 0.5 * early);
          }
        }
      }
    }
  }
}

// A NaN or an infinity in the middle of noise: no output is NaN or infinite, and once two silent
// samples have moved the bad input out of x1 and x2 the section is as new:
// it answers the rest of the signal exactly as a fresh section does.
TEST(suBiquadFamily, NanAndInfinityLeaveTheSectionAfterThreeSamples) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  const std::vector<double> noise = familyNoise(400, 17);
  for (int kind = 0; kind < kSectionKinds; ++kind) {
    for (double b : bad) {
      SCOPED_TRACE(testing::Message() << suSectionName(kind) << " " << b);
      std::unique_ptr<suBiquad> hit = suMakeSection(kind, 44100.0, 1000.0, 0.7, 6.0);
      std::unique_ptr<suBiquad> fresh = suMakeSection(kind, 44100.0, 1000.0, 0.7, 6.0);
      for (int i = 0; i < 100; ++i) ASSERT_TRUE(std::isfinite(hit->processSample(noise[i])));
      ASSERT_TRUE(std::isfinite(hit->processSample(b)));
      ASSERT_TRUE(std::isfinite(hit->processSample(0.0)));
      ASSERT_TRUE(std::isfinite(hit->processSample(0.0)));
      EXPECT_EQ(0.0, hit->y1);
      for (int i = 100; i < 400; ++i) ASSERT_EQ(fresh->processSample(noise[i]), hit->processSample(noise[i])) << i;
    }
  }
}
