#include "suBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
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
