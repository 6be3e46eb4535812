#include "suToneTremolo.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <typeinfo>

#include "suToneVibrato.h"
#include "suTremoloRandom.h"
#include "suTremoloShape.h"

TEST(suToneTremolo, StartsOnItsDefaults) {
  suToneTremolo t;
  EXPECT_EQ(t.type, 1);
  EXPECT_EQ(t.rate, 6.0);
  EXPECT_EQ(t.depth, 70);
  EXPECT_EQ(t.phase, 0.0);
  EXPECT_EQ(t.randomPhase, 1);
  EXPECT_EQ(t.pulseWidth, 25);
  EXPECT_EQ(t.invert, 0);
  EXPECT_EQ(t.partials.count(), 6);

  suToneVibrato v;
  EXPECT_EQ(v.type, 1);
  EXPECT_EQ(v.rate, 6.0);
  EXPECT_EQ(v.depth, 100);
  EXPECT_EQ(v.range, 1.0);
  EXPECT_EQ(v.phase, 0.0);
  EXPECT_EQ(v.randomPhase, 1);
}

// Both settings' setters keep their values in range; a rate of 0.1 is
// stored as 0.5 in both.
TEST(suToneTremolo, SettersOfBothSettingsClamp) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct RateCase {
    double in, out;
  } rates[] = {{0.1, 0.5}, {0.5, 0.5}, {0.0, 0.5}, {-2.0, 0.5}, {nan, 0.5}, {6.2, 6.2}, {100.0, 100.0}};
  for (const RateCase& c : rates) {
    SCOPED_TRACE(c.in);
    suToneTremolo t;
    suToneVibrato v;
    EXPECT_TRUE(t.setRate(c.in));
    EXPECT_TRUE(v.setRate(c.in));
    EXPECT_EQ(t.rate, c.out);
    EXPECT_EQ(v.rate, c.out);
  }
  struct IntCase {
    int in, out;
  } ints[] = {{150, 100}, {-5, 0}, {0, 0}, {100, 100}, {42, 42}};
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.in);
    suToneTremolo t;
    suToneVibrato v;
    EXPECT_TRUE(t.setDepth(c.in));
    EXPECT_TRUE(t.setPulseWidth(c.in));
    EXPECT_TRUE(v.setDepth(c.in));
    EXPECT_EQ(t.depth, c.out);
    EXPECT_EQ(t.pulseWidth, c.out);
    EXPECT_EQ(v.depth, c.out);
  }
  struct DoubleCase {
    double in, phase, range;
  } doubles[] = {{-1.0, 0.0, 0.0}, {400.0, 360.0, 64.0}, {33.5, 33.5, 33.5}, {nan, 0.0, 0.0}};
  for (const DoubleCase& c : doubles) {
    SCOPED_TRACE(c.in);
    suToneTremolo t;
    suToneVibrato v;
    EXPECT_TRUE(t.setPhase(c.in));
    EXPECT_TRUE(v.setPhase(c.in));
    EXPECT_TRUE(v.setRange(c.in));
    EXPECT_EQ(t.phase, c.phase);
    EXPECT_EQ(v.phase, c.phase);
    EXPECT_EQ(v.range, c.range);
  }
}

TEST(suToneTremolo, FactoryMakesTheWaveformOfTheType) {
  struct Case {
    int type;
    bool invert;
    const std::type_info* made;
  } cases[] = {
      {1, false, &typeid(suTremoloSine)},     {2, false, &typeid(suTremoloSquare)},
      {3, false, &typeid(suTremoloSaw)},      {3, true, &typeid(suTremoloSawInverted)},
      {4, false, &typeid(suTremoloTriangle)}, {5, false, &typeid(suTremoloPulse)},
      {5, true, &typeid(suTremoloPulse)},     {6, false, &typeid(suTremoloSpectrum)},
      {7, false, &typeid(suTremoloRandom)},   {0, false, nullptr},
      {8, false, nullptr},                    {-3, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << (c.invert ? " inverted" : ""));
    suToneTremolo t;
    t.type = c.type;
    t.invert = c.invert;
    std::unique_ptr<suTremoloShape> g = t.makeGenerator(48000.0, 1.0);
    if (!c.made) {
      EXPECT_EQ(g, nullptr);
      continue;
    }
    ASSERT_TRUE(g);
    EXPECT_EQ(typeid(*g), *c.made);
    // Started: the setting read, the rate, the depth and the step in place.
    EXPECT_EQ(g->setting, &t);
    EXPECT_EQ(g->sampleRate, 48000.0);
    EXPECT_EQ(g->rate, 6.0);
    EXPECT_EQ(g->depth, 0.7);
    EXPECT_EQ(g->halfDepth, 0.35);
    EXPECT_GT(g->phaseStep, 0.0);
  }
}
