/*
 * Checks the curves that turn a note number into a gain or a release value. Both kinds share one
 * path: the note's distance from the centre note, scaled by the depth and bend of its half, gives
 * a position, and each kind then turns that position into its value with its own base and spread.
 * The setters clamp what they are given, and the limits for base and spread depend on the kind.
 * Many tests work through a suKeyCurve reference or pointer to show that the right kind's
 * behaviour is reached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "suKeyCurve.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(suKeyCurve, defaultsOfEachKind) {
  suKeyGainCurve gain;
  suKeyReleaseCurve release;
  EXPECT_EQ(69, gain.centreNote);
  EXPECT_EQ(0.0, gain.base);
  EXPECT_EQ(1.0, gain.spread);
  EXPECT_EQ(69, release.centreNote);
  EXPECT_EQ(0.05, release.base);
  EXPECT_EQ(8.0, release.spread);
  // The casts give both list elements the same pointer type, which the braced list needs to deduce
  // its element type.
  for (const suKeyCurve* c : {static_cast<const suKeyCurve*>(&gain), static_cast<const suKeyCurve*>(&release)}) {
    EXPECT_EQ(0.0, c->lowDepth);
    EXPECT_EQ(0.0, c->highDepth);
    EXPECT_EQ(0.0, c->lowBend);
    EXPECT_EQ(0.0, c->highBend);
  }
  // Flat with the defaults: every note gets the centre value.
  for (int32_t n : {0, 69, 127}) {
    // Both depths are 0, so the position is 0 at any note: the gain is 10^(0 * 1 + 0) = 1 and the
    // release is 8^0 * 0.05 = 0.05.
    EXPECT_DOUBLE_EQ(1.0, gain.value(n)) << n;
    EXPECT_DOUBLE_EQ(0.05, release.value(n)) << n;
  }
}

// Each setter through the virtual slot, so a kind's own limits are the ones
// that apply; NaN fails the lower test and lands on the lower limit.
TEST(suKeyCurve, settersKeepTheirLimits) {
  // Picks both the setter to call and the field to read back. Being a plain enum, it prints as its
  // number in a failure message.
  enum Field { Base, Spread, LowDepth, HighDepth, LowBend, HighBend };
  const struct {
    bool release;
    Field field;
    double in, stored;
  } cases[] = {
      {false, Base, 50.0, 50.0},      {false, Base, -50.0, -50.0},    {false, Spread, 150.0, 100.0},
      {false, Spread, -1.0, 0.0},     {false, Spread, kNaN, 0.0},     {false, Spread, 2.5, 2.5},
      {true, Base, 25.0, 20.0},       {true, Base, -1.0, 0.0},        {true, Base, kNaN, 0.0},
      {true, Base, 0.3, 0.3},         {true, Spread, 0.5, 1.0},       {true, Spread, 101.0, 100.0},
      {true, Spread, kNaN, 1.0},      {false, LowDepth, 2.0, 1.0},    {false, HighDepth, -2.0, -1.0},
      {true, LowBend, kNaN, -1.0},    {true, HighBend, 0.25, 0.25},   {false, LowBend, -3.0, -1.0},
  };
  for (const auto& c : cases) {
    // New curves for each case, so no stored value carries over from the case before.
    suKeyGainCurve g;
    suKeyReleaseCurve r;
    suKeyCurve& curve = c.release ? static_cast<suKeyCurve&>(r) : static_cast<suKeyCurve&>(g);
    double* target = nullptr;
    switch (c.field) {
      case Base: EXPECT_TRUE(curve.setBase(c.in)); target = &curve.base; break;
      case Spread: EXPECT_TRUE(curve.setSpread(c.in)); target = &curve.spread; break;
      case LowDepth: EXPECT_TRUE(curve.setLowDepth(c.in)); target = &curve.lowDepth; break;
      case HighDepth: EXPECT_TRUE(curve.setHighDepth(c.in)); target = &curve.highDepth; break;
      case LowBend: EXPECT_TRUE(curve.setLowBend(c.in)); target = &curve.lowBend; break;
      case HighBend: EXPECT_TRUE(curve.setHighBend(c.in)); target = &curve.highBend; break;
    }
    // Exact comparison is right here: a setter stores either the input unchanged or the limit
    // itself, with no arithmetic between.
    EXPECT_EQ(c.stored, *target) << (c.release ? "release " : "gain ") << c.field << " " << c.in;
  }
  suKeyGainCurve g;
  const struct {
    int32_t in, stored;
  } notes[] = {{-5, 0}, {0, 0}, {64, 64}, {127, 127}, {300, 127}};
  // The centre note is held to the range 0 to 127, which the position needs to split the keyboard
  // into two halves.
  for (const auto& n : notes) {
    g.setCentreNote(n.in);
    EXPECT_EQ(n.stored, g.centreNote) << n.in;
  }
}

// The low half runs from lowDepth at note 0 to 0 at the centre, the high
// half from 0 to highDepth at note 127; straight lines without bends.
TEST(suKeyCurve, positionRunsFromTheDepthsToTheCentre) {
  // With centre 60, note 30 is halfway down the low half, (60 - 30) / 60 = 0.5, and a low depth of
  // -1 gives -0.5. With centre 67, note 97 is (97 - 67) / (127 - 67) = 0.5 of the high half, and a
  // high depth of -1 gives -0.5. The depths are independent, so both ends may lie on the same side
  // of 0 or on opposite sides.
  const struct {
    int32_t centre;
    double lowDepth, highDepth;
    int32_t note;
    double position;
  } cases[] = {
      {69, -1.0, 1.0, 0, -1.0}, {69, -1.0, 1.0, 69, 0.0}, {69, -1.0, 1.0, 127, 1.0},
      {60, -1.0, 0.5, 30, -0.5}, {67, 0.8, -1.0, 97, -0.5}, {67, 0.8, -1.0, 0, 0.8},
      // A centre at either end: no division by a zero-wide half.
      {0, -1.0, 1.0, 0, 0.0},   {0, -1.0, 1.0, 127, 1.0},  {127, -1.0, 1.0, 127, 0.0},
      {127, -1.0, 1.0, 0, -1.0},
  };
  for (const auto& c : cases) {
    suKeyGainCurve g;
    g.setCentreNote(c.centre);
    g.setLowDepth(c.lowDepth);
    g.setHighDepth(c.highDepth);
    // The division by the half's width can round, hence a small tolerance instead of equality.
    EXPECT_NEAR(c.position, g.position(c.note), 1e-12) << c.centre << " @" << c.note;
  }
}

// A bend moves the inner points but never the ends.
TEST(suKeyCurve, bendsShapeTheHalvesBetweenFixedEnds) {
  // Both curves get the same depths, so any difference between them comes from the bends alone.
  // Note 30 lies in the low half and note 100 in the high half of the default centre 69.
  suKeyGainCurve straight, bent;
  for (suKeyGainCurve* g : {&straight, &bent}) {
    g->setLowDepth(-1.0);
    g->setHighDepth(1.0);
  }
  bent.setLowBend(0.7);
  bent.setHighBend(-0.7);
  EXPECT_DOUBLE_EQ(-1.0, bent.position(0));
  EXPECT_DOUBLE_EQ(1.0, bent.position(127));
  EXPECT_EQ(0.0, bent.position(69));
  EXPECT_NE(straight.position(30), bent.position(30));
  EXPECT_NE(straight.position(100), bent.position(100));
  EXPECT_LT(std::fabs(bent.position(30)), 1.0);
}

// The values at notes 0, centre and 127 with both depths at their limits.
TEST(suKeyCurve, valuesAtTheEndsAndTheCentre) {
  // At the ends the position equals the depth. Gain: 10^-1 = 0.1 and 10^1 = 10. Release: 0.05 / 8
  // = 0.00625 and 0.05 * 8 = 0.4.
  suKeyGainCurve gain;
  suKeyReleaseCurve release;
  for (suKeyCurve* c : {static_cast<suKeyCurve*>(&gain), static_cast<suKeyCurve*>(&release)}) {
    c->setLowDepth(-1.0);
    c->setHighDepth(1.0);
  }
  EXPECT_DOUBLE_EQ(0.1, gain.value(0));
  EXPECT_DOUBLE_EQ(1.0, gain.value(69));
  EXPECT_DOUBLE_EQ(10.0, gain.value(127));
  EXPECT_DOUBLE_EQ(0.05 / 8.0, release.value(0));
  EXPECT_DOUBLE_EQ(0.05, release.value(69));
  EXPECT_DOUBLE_EQ(0.4, release.value(127));
  // Base and spread: 10^(pos * spread + base); spread^pos * base.
  gain.setBase(0.5);
  gain.setSpread(2.0);
  // Position 1 gives the exponent 1 * 2 + 0.5 = 2.5, and position -1 gives -2 + 0.5 = -1.5. The
  // base shifts the exponent of a gain curve.
  EXPECT_DOUBLE_EQ(std::pow(10.0, 2.5), gain.value(127));
  EXPECT_DOUBLE_EQ(std::pow(10.0, -1.5), gain.value(0));
  // For a release curve the base is a factor: 4^1 * 2 = 8 at the top and 4^-1 * 2 = 0.5 at the
  // bottom.
  release.setBase(2.0);
  release.setSpread(4.0);
  EXPECT_DOUBLE_EQ(8.0, release.value(127));
  EXPECT_DOUBLE_EQ(0.5, release.value(0));
}

TEST(suKeyCurve, initAndResetWithBaseGoBackToTheKindsDefaults) {
  suKeyReleaseCurve r;
  r.setCentreNote(40);
  r.setSpread(30.0);
  r.setLowDepth(0.5);
  r.setHighBend(0.5);
  // Every field goes back to the kind's default except the base, which takes the argument.
  EXPECT_TRUE(r.resetWithBase(0.2));
  EXPECT_EQ(69, r.centreNote);
  EXPECT_EQ(0.2, r.base);
  EXPECT_EQ(8.0, r.spread);
  EXPECT_EQ(0.0, r.lowDepth);
  EXPECT_EQ(0.0, r.highBend);
  // The argument passes the same limit as setBase, so 50 is stored as 20.
  EXPECT_TRUE(r.resetWithBase(50.0));
  EXPECT_EQ(20.0, r.base);

  // Through the common slot each kind restores its own defaults.
  suKeyGainCurve g;
  g.setBase(3.0);
  g.setSpread(7.0);
  suKeyCurve& asBase = g;
  // Called through the base class, yet the gain defaults 0 and 1 must come back, not the release
  // curve's 0.05 and 8.
  EXPECT_TRUE(asBase.init());
  EXPECT_EQ(0.0, g.base);
  EXPECT_EQ(1.0, g.spread);
  r.setBase(1.0);
  suKeyCurve& releaseAsBase = r;
  releaseAsBase.init();
  EXPECT_EQ(0.05, r.base);
  EXPECT_EQ(8.0, r.spread);
}

TEST(suKeyCurve, copyFromTakesEveryField) {
  suKeyReleaseCurve from, to;
  from.setCentreNote(50);
  from.setBase(1.5);
  from.setSpread(12.0);
  from.setLowDepth(-0.25);
  from.setHighDepth(0.75);
  from.setLowBend(0.5);
  from.setHighBend(-0.5);
  // Gives the target a low depth of its own, so a field that copyFrom left behind would show.
  to.setLowDepth(0.9);
  EXPECT_TRUE(to.copyFrom(from));
  EXPECT_EQ(50, to.centreNote);
  EXPECT_EQ(1.5, to.base);
  EXPECT_EQ(12.0, to.spread);
  EXPECT_EQ(-0.25, to.lowDepth);
  EXPECT_EQ(0.75, to.highDepth);
  EXPECT_EQ(0.5, to.lowBend);
  EXPECT_EQ(-0.5, to.highBend);
  // The notes cover both ends, the centre 50 and a point inside each half. Equal fields go through
  // the same arithmetic, so the values must match exactly.
  for (int32_t n : {0, 20, 50, 90, 127}) EXPECT_EQ(from.value(n), to.value(n)) << n;
  // Copying itself changes nothing.
  EXPECT_TRUE(to.copyFrom(to));
  EXPECT_EQ(1.5, to.base);
  EXPECT_EQ(50, to.centreNote);
}
