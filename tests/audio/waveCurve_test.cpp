/*
 * Checks a wave curve that maps x in 0 .. 1 to a factor in 0 .. 1, from its stored fields to the
 * evaluated result. Two helpers write and compare the six numeric fields, and most tests run a
 * table of cases through a fresh curve each time, so no state passes from one case to the next.
 * Shape and preset are separate: applying a preset leaves the shape untouched, so tests that
 * evaluate a preset on its matching shape set both. The last tests cover the edges, where a
 * segment has no length or x lies outside it.
 */
#include "waveCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace curveTest {

// Filled by position throughout, with peak ahead of start. Reordering the fields would still
// compile but would shift the numbers in each table.
struct CurveValues {
  double breakPoint, peak, start, end, curvature1, curvature2;
};

// Writes the fields directly instead of through the setters, so no limit is applied to what a test
// puts in.
void setValues(waveCurve& c, const CurveValues& v) {
  c.breakPoint = v.breakPoint;
  c.peakValue = v.peak;
  c.startValue = v.start;
  c.endValue = v.end;
  c.curvature1 = v.curvature1;
  c.curvature2 = v.curvature2;
}

// Compares exactly, since the expected numbers are stored and read back without arithmetic. The
// preset argument only labels a failure; it does not affect the comparison.
void expectValues(const waveCurve& c, const CurveValues& v, int preset) {
  EXPECT_EQ(c.breakPoint, v.breakPoint) << preset;
  EXPECT_EQ(c.peakValue, v.peak) << preset;
  EXPECT_EQ(c.startValue, v.start) << preset;
  EXPECT_EQ(c.endValue, v.end) << preset;
  EXPECT_EQ(c.curvature1, v.curvature1) << preset;
  EXPECT_EQ(c.curvature2, v.curvature2) << preset;
}

TEST(waveCurve, ResetGivesTheRisingPreset) {
  waveCurve c;
  // Each field starts at something other than its reset value, so a field that reset() forgets
  // shows up as a failure.
  c.enabled = 0;
  c.controller = 2;
  c.shape = 1;
  setValues(c, {0.3, 0.4, 0.5, 0.6, 0.7, 0.8});
  EXPECT_TRUE(c.reset());
  EXPECT_EQ(c.enabled, 1);
  EXPECT_EQ(c.controller, 0);
  EXPECT_EQ(c.shape, 3);
  expectValues(c, {0.0, 1.0, 0.0, 0.0, 0.5, 0.5}, 3);
  // With the break point at 0, start 0 and peak 1, the curve reduces to x raised to an exponent.
  // Curvature 0.5 gives tan(0.75 * pi/2), about 2.414, and 0.25 to that power is about 0.0352. The
  // rounded figure guards the formula on the next line against a mistake shared with the code.
  EXPECT_NEAR(c.valueAt(0.25), 0.0352, 0.00005);
  EXPECT_NEAR(c.valueAt(0.25), std::pow(0.25, std::tan(0.75 * 1.5707963267948966)), 1e-12);
}

TEST(waveCurve, CopyAndClone) {
  waveCurve source;
  source.enabled = 0;
  source.controller = 4;
  source.shape = 2;
  setValues(source, {0.3, 0.4, 0.5, 0.6, 0.7, -0.8});
  waveCurve c;
  EXPECT_TRUE(c.copyFrom(source));
  // The caller owns what clone() returns, so the unique_ptr deletes it.
  std::unique_ptr<waveCurve> copy(source.clone());
  // ASSERT stops the test here on a null clone, before the loop dereferences it.
  ASSERT_TRUE(copy);
  for (const waveCurve* x : {&c, copy.get()}) {
    EXPECT_EQ(x->enabled, 0);
    EXPECT_EQ(x->controller, 4);
    EXPECT_EQ(x->shape, 2);
    expectValues(*x, {0.3, 0.4, 0.5, 0.6, 0.7, -0.8}, 0);
  }
}

TEST(waveCurve, PresetsLeaveTheShapeAlone) {
  struct Case {
    int32_t preset;
    CurveValues values;
  };
  // Unknown presets change only the values every preset sets.
  const Case cases[] = {
      {1, {1.0, 1.0, 0.0, 0.0, -0.5, -0.5}}, {2, {0.5, 1.0, 0.0, 0.0, -0.5, 0.5}},
      {3, {0.0, 1.0, 0.0, 0.0, 0.5, 0.5}},   {0, {0.3, 1.0, 0.0, 0.0, 0.7, 0.8}},
      {4, {0.3, 1.0, 0.0, 0.0, 0.7, 0.8}},   {-1, {0.3, 1.0, 0.0, 0.0, 0.7, 0.8}},
  };
  for (const Case& k : cases) {
    waveCurve c;
    // Shape 2 differs from presets 1 and 3, so a preset that also wrote the shape would be caught
    // there.
    c.shape = 2;
    setValues(c, {0.3, 0.4, 0.5, 0.6, 0.7, 0.8});
    EXPECT_TRUE(c.applyPreset(k.preset));
    EXPECT_EQ(c.shape, 2);
    expectValues(c, k.values, k.preset);
  }
}

TEST(waveCurve, SettersKeepTheirLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Pairs a setter with the field it writes through member pointers, so one loop covers them all.
  // This needs the setters to share a signature and the fields to be accessible.
  struct Setter {
    bool (waveCurve::*set)(double);
    double waveCurve::*field;
    double lo, hi;
  };
  const Setter setters[] = {
      {&waveCurve::setBreakPoint, &waveCurve::breakPoint, 0.0, 1.0},
      {&waveCurve::setPeakValue, &waveCurve::peakValue, 0.0, 1.0},
      {&waveCurve::setStartValue, &waveCurve::startValue, 0.0, 1.0},
      {&waveCurve::setEndValue, &waveCurve::endValue, 0.0, 1.0},
      {&waveCurve::setCurvature1, &waveCurve::curvature1, -1.0, 1.0},
      {&waveCurve::setCurvature2, &waveCurve::curvature2, -1.0, 1.0},
  };
  // Member pointers print nothing useful, so the position in the table identifies the setter in a
  // failure message.
  int index = 0;
  for (const Setter& s : setters) {
    struct Case {
      double in, stored;
    };
    // Out-of-range input is clamped rather than refused, and the setter still returns true: for a
    // curvature, 1.001 is stored as 1 and -1.001 as -1. NaN is stored as the low limit, which
    // keeps it out of the later arithmetic.
    const Case cases[] = {{s.lo, s.lo}, {s.hi, s.hi}, {s.lo - 0.001, s.lo}, {s.hi + 0.001, s.hi},
                          {0.25, 0.25}, {nan, s.lo}, {inf, s.hi}, {-inf, s.lo}};
    for (const Case& c : cases) {
      waveCurve curve;
      EXPECT_TRUE((curve.*s.set)(c.in));
      EXPECT_EQ(curve.*s.field, c.stored) << "setter " << index << " " << c.in;
    }
    ++index;
  }
}

TEST(waveCurve, NamesAndDescription) {
  struct Case {
    int32_t kind;
    const char* name;
  };
  // Codes outside 0 .. 4 give an empty string. The comparison is byte by byte, so the encoding of
  // these literals matters.
  const Case controllers[] = {{0, "OFF"}, {1, "ﾀﾞｲﾅﾐｸｽ"}, {2, "ｱｸｾﾝﾄ"}, {3, "ﾉｲｽﾞ"},
                              {4, "ﾄｰﾝ"}, {5, ""},        {-1, ""}};
  for (const Case& c : controllers)
    EXPECT_STREQ(waveCurveControllerName(c.kind).text(), c.name) << c.kind;
  const Case shapes[] = {{1, "弱"}, {2, "中"}, {3, "強"}, {0, ""}, {4, ""}};
  for (const Case& c : shapes) EXPECT_STREQ(waveCurveShapeName(c.kind).text(), c.name) << c.kind;

  struct Described {
    int32_t controller, shape;
    const char* text;
  };
  // The parentheses stay even when a name is empty: controller 7 leaves only the shape part, and
  // shape 9 leaves an empty pair.
  const Described described[] = {
      {0, 3, "OFF(強)"}, {1, 2, "ﾀﾞｲﾅﾐｸｽ(中)"}, {4, 1, "ﾄｰﾝ(弱)"}, {7, 2, "(中)"}, {2, 9, "ｱｸｾﾝﾄ()"},
  };
  for (const Described& d : described) {
    waveCurve c;
    c.controller = d.controller;
    c.shape = d.shape;
    EXPECT_STREQ(c.describe().text(), d.text) << d.controller << " " << d.shape;
  }
}

// Each shape on its own preset: falling, peaked and rising between 0 and 1.
TEST(waveCurve, PresetShapes) {
  struct Case {
    int32_t shape;
    double x, value;
  };
  const Case cases[] = {
      {1, 0.0, 1.0}, {1, 1.0, 0.0}, {2, 0.0, 0.0}, {2, 0.5, 1.0},
      {2, 1.0, 0.0}, {3, 0.0, 0.0}, {3, 1.0, 1.0},
  };
  for (const Case& k : cases) {
    waveCurve c;
    c.shape = k.shape;
    c.applyPreset(k.shape);
    EXPECT_NEAR(c.valueAt(k.x), k.value, 1e-12) << k.shape << " at " << k.x;
  }
  for (int32_t shape = 1; shape <= 3; ++shape) {
    waveCurve c;
    c.shape = shape;
    c.applyPreset(shape);
    double last = c.valueAt(0.0);
    for (int i = 1; i <= 100; ++i) {
      const double x = i / 100.0;
      const double v = c.valueAt(x);
      // Preset 2 peaks at 0.5, so the step from 0.49 to 0.5 still counts as rising and the one
      // from 0.5 to 0.51 is the first that must not rise.
      const bool rising = shape == 3 || (shape == 2 && x <= 0.5);
      if (rising)
        EXPECT_GE(v, last) << shape << " at " << x;
      else
        EXPECT_LE(v, last) << shape << " at " << x;
      last = v;
    }
  }
  // A shape outside 1 .. 3 ignores x and gives the start value.
  waveCurve other;
  other.shape = 0;
  other.startValue = 0.3;
  EXPECT_EQ(other.valueAt(0.7), 0.3);
}

// A break point at 0 or 1 leaves a segment of no length: passed once x
// reaches it, not yet entered before. Distinct values show which is given.
TEST(waveCurve, SegmentsOfNoLength) {
  struct Case {
    int32_t shape;
    double breakPoint, x, value;
  };
  const double start = 0.2, peak = 0.9, end = 0.4;
  const Case cases[] = {
      {1, 0.0, 0.0, start}, {1, 0.0, 0.5, start}, {1, 0.0, 1.0, start},
      {2, 1.0, 1.0, end},   {2, 0.0, 0.0, peak},  {3, 1.0, 1.0, peak},
      {3, 1.0, 0.5, start}, {3, 1.0, 0.0, start}, {3, 0.0, 0.0, start},
  };
  for (const Case& k : cases) {
    waveCurve c;
    c.shape = k.shape;
    setValues(c, {k.breakPoint, peak, start, end, 0.5, -0.5});
    EXPECT_NEAR(c.valueAt(k.x), k.value, 1e-12) << k.shape << " bp " << k.breakPoint << " x " << k.x;
  }
}

// Past its segment a curve holds the segment's last value instead of
// running on beyond it.
TEST(waveCurve, HoldsItsValueOutsideTheSegment) {
  waveCurve c;
  c.shape = 1;
  // Shape 1 runs from the peak at x 0 to the start value at the break point, here from 0.2 to 0.6
  // at 0.5, so 0.6 is what must hold from there on.
  setValues(c, {0.5, 0.2, 0.6, 0.0, 0.5, 0.5});
  EXPECT_NEAR(c.valueAt(0.8), 0.6, 1e-12);
  EXPECT_NEAR(c.valueAt(1.0), 0.6, 1e-12);
  c.shape = 3;
  // Shape 3 is the other way round: it holds the start value 0.3 up to the break point and only
  // then heads for the peak.
  setValues(c, {0.5, 0.7, 0.3, 0.0, -0.5, 0.5});
  EXPECT_NEAR(c.valueAt(0.2), 0.3, 1e-12);
}

// A factor within 0 .. 1, never NaN or infinite, over x and a little
// beyond it.
void expectFactors(const waveCurve& c, const char* what) {
  // Counting in integers avoids accumulated rounding and hits 0 and 1 exactly; the range is -0.1
  // .. 1.1.
  for (int i = -10; i <= 110; ++i) {
    const double y = c.valueAt(i / 100.0);
    // A failing ASSERT leaves only this helper, so a bad curve reports one failure and the caller
    // goes on to the next combination.
    ASSERT_TRUE(std::isfinite(y) && y >= 0.0 && y <= 1.0)
        << what << ": shape " << c.shape << " bp " << c.breakPoint << " k " << c.curvature1 << "/"
        << c.curvature2 << " x " << i / 100.0 << " gave " << y;
  }
}

TEST(waveCurve, ValueAtIsAlwaysAFactor) {
  // Shapes and presets 0 and 4 are unknown codes, included so that the fallback paths must stay in
  // range too.
  for (int32_t shape = 0; shape <= 4; ++shape) {
    for (int32_t preset = 0; preset <= 4; ++preset) {
      waveCurve c;
      c.shape = shape;
      c.applyPreset(preset);
      expectFactors(c, "preset");
    }
  }
  // Break points at and next to 0 and 1, with any curvature and values.
  const double breakPoints[] = {0.0, 1e-300, 0.5, 1.0 - 1e-16, 1.0};
  const double curvatures[] = {-1.0, -0.5, 0.0, 0.5, 1.0};
  // The zeros for break point and curvatures are placeholders that the loops below replace. The
  // rows cover a rise to the peak, a flat curve, a peak below both ends, and three different
  // values.
  const CurveValues values[] = {{0, 1.0, 0.0, 0.0, 0, 0}, {0, 0.3, 0.3, 0.3, 0, 0},
                                {0, 0.0, 1.0, 1.0, 0, 0}, {0, 0.6, 0.2, 0.9, 0, 0}};
  for (int32_t shape = 0; shape <= 4; ++shape)
    for (double bp : breakPoints)
      for (double k1 : curvatures)
        for (double k2 : curvatures)
          for (const CurveValues& v : values) {
            waveCurve c;
            c.shape = shape;
            setValues(c, {bp, v.peak, v.start, v.end, k1, k2});
            expectFactors(c, "values");
          }
}

}  // namespace curveTest
