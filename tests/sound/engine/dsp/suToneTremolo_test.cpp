/*
 * Exercises the tremolo and vibrato settings side by side, then the tremolo alone as the source of
 * its waveform generators. The setters limit or ignore unsuitable values and still return true, so
 * the checks read the fields back. makeGenerator turns the type and invert fields into a started
 * generator that points back at its setting. Reset, copyFrom and clone are tested with the nested
 * partial list as well as the plain fields, because that list holds pointers and has to be rebuilt
 * or duplicated.
 */
#include "suToneTremolo.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <typeinfo>

#include "suTonePartial.h"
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
  // Only a lower limit shows here: zero and negative rates are raised to 0.5, while 100.0 is
  // stored as given.
  struct RateCase {
    double in, out;
  } rates[] = {{0.1, 0.5}, {0.5, 0.5}, {0.0, 0.5}, {-2.0, 0.5}, {6.2, 6.2}, {100.0, 100.0}};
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
  // One input goes to setters with different ranges: phase is held to 0..360 and the vibrato range
  // to 0..64. So 400.0 gives 360.0 and 64.0; the phase is limited rather than wrapped to 40.0.
  struct DoubleCase {
    double in, phase, range;
  } doubles[] = {{-1.0, 0.0, 0.0}, {400.0, 360.0, 64.0}, {33.5, 33.5, 33.5}};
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

// Types 1 to 7 each select a class, and a type outside them yields a null pointer rather than a
// fallback waveform. The invert flag changes the class for type 3 only; an inverted type 5 is
// still suTremoloPulse.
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
    // Must stop the test on null, because the next line dereferences g to read its dynamic type.
    ASSERT_TRUE(g);
    EXPECT_EQ(typeid(*g), *c.made);
    // Started: the setting read, the rate, the depth and the step in place.
    EXPECT_EQ(g->setting, &t);
    EXPECT_EQ(g->sampleRate, 48000.0);
    EXPECT_EQ(g->rate, 6.0);
    // The default depth of 70 percent becomes the fraction 70 / 100 = 0.7, and its half is 0.35.
    // The default rate of 6.0 is already a multiple of 0.5, so the generator's rounding leaves it
    // alone.
    EXPECT_EQ(g->depth, 0.7);
    EXPECT_EQ(g->halfDepth, 0.35);
    EXPECT_GT(g->phaseStep, 0.0);
  }
}

// A NaN or an infinity read from a file passes every clamp comparison; it
// must leave the field as it was instead of reaching the generators.
TEST(suToneTremolo, NonFiniteValuesLeaveFieldsAsTheyWere) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double x : bad) {
    SCOPED_TRACE(x);
    suToneTremolo t;
    suToneVibrato v;
    // The values stored first differ from the defaults (7.5 against 6.0, 45.0 against 0.0), so a
    // setter that fell back to the default would be noticed as well as one that stored x.
    ASSERT_TRUE(t.setRate(7.5) && t.setPhase(45.0));
    ASSERT_TRUE(v.setRate(8.5) && v.setPhase(90.0) && v.setRange(3.0));
    EXPECT_TRUE(t.setRate(x));
    EXPECT_TRUE(t.setPhase(x));
    EXPECT_TRUE(v.setRate(x));
    EXPECT_TRUE(v.setPhase(x));
    EXPECT_TRUE(v.setRange(x));
    EXPECT_EQ(t.rate, 7.5);
    EXPECT_EQ(t.phase, 45.0);
    EXPECT_EQ(v.rate, 8.5);
    EXPECT_EQ(v.phase, 90.0);
    EXPECT_EQ(v.range, 3.0);
    // A generator made afterwards runs at the rate that was kept.
    std::unique_ptr<suTremoloShape> g = t.makeGenerator(44100.0, 1.0);
    ASSERT_TRUE(g);
    // The comparison can be exact because 7.5 is a multiple of 0.5. A stored rate of 6.2 would run
    // as 6.0, since generators round to the nearest half.
    EXPECT_EQ(g->rate, 7.5);
  }
}

// The rate edges the two settings treat differently: the vibrato keeps
// 0.5 and anything above; the tremolo stores 0.5 for 0.5 or less.
TEST(suToneTremolo, RateJustAboveTheFloorIsKept) {
  suToneTremolo t;
  suToneVibrato v;
  EXPECT_TRUE(t.setRate(0.5000001));
  EXPECT_TRUE(v.setRate(0.5000001));
  EXPECT_EQ(t.rate, 0.5000001);
  EXPECT_EQ(v.rate, 0.5000001);
  EXPECT_TRUE(t.setRate(0.4999999));
  EXPECT_TRUE(v.setRate(0.4999999));
  EXPECT_EQ(t.rate, 0.5);
  EXPECT_EQ(v.rate, 0.5);
}

TEST(suToneTremolo, ResetRestoresEveryFieldAndThePartials) {
  suToneTremolo t;
  // Every field is moved off its default by direct assignment; a field left at its default here
  // would pass even if reset skipped it.
  t.name = qoStr("tr");
  t.type = 5;
  t.rate = 9.0;
  t.depth = 10;
  t.phase = 180.0;
  t.randomPhase = 0;
  t.pulseWidth = 80;
  t.invert = 1;
  ASSERT_TRUE(t.partials.setPercent(40));
  t.partials.at(0)->level = 5;
  t.partials.at(2)->enabled = 1;
  EXPECT_TRUE(t.reset());
  // The expected values come from a newly constructed setting, so reset is held to whatever the
  // constructor gives and not to a second list of numbers.
  const suToneTremolo fresh;
  EXPECT_EQ(t.name.length(), 0);
  EXPECT_EQ(t.type, fresh.type);
  EXPECT_EQ(t.rate, fresh.rate);
  EXPECT_EQ(t.depth, fresh.depth);
  EXPECT_EQ(t.phase, fresh.phase);
  EXPECT_EQ(t.randomPhase, fresh.randomPhase);
  EXPECT_EQ(t.pulseWidth, fresh.pulseWidth);
  EXPECT_EQ(t.invert, fresh.invert);
  EXPECT_EQ(t.partials.percent, 0);
  // The counts have to agree before the loop, which dereferences at(i) in both lists; an index
  // past the end gives null.
  ASSERT_EQ(t.partials.count(), fresh.partials.count());
  for (int i = 0; i < fresh.partials.count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.partials.at(i)->enabled, fresh.partials.at(i)->enabled);
    EXPECT_EQ(t.partials.at(i)->level, fresh.partials.at(i)->level);
    EXPECT_EQ(t.partials.at(i)->multiplier, fresh.partials.at(i)->multiplier);
  }
}

// copyFrom and clone carry every field and duplicate the partial list:
// editing the source afterwards leaves the copies alone.
TEST(suToneTremolo, CopiesHoldIndependentPartials) {
  suToneTremolo a;
  a.name = qoStr("wobble");
  a.type = 6;
  a.rate = 3.5;
  a.depth = 33;
  a.phase = 12.0;
  a.randomPhase = 0;
  a.pulseWidth = 60;
  a.invert = 1;
  ASSERT_TRUE(a.partials.setPercent(-20));
  a.partials.at(1)->level = 77;
  a.partials.at(1)->enabled = 1;

  suToneTremolo b;
  // b already holds its own six default partials, so copyFrom has to replace a list, whereas clone
  // builds a new object. The clone is handed over as a raw pointer that the caller must delete,
  // hence the unique_ptr.
  ASSERT_TRUE(b.copyFrom(a));
  std::unique_ptr<suToneTremolo> c(a.clone());
  ASSERT_TRUE(c);
  const suToneTremolo* copies[] = {&b, c.get()};
  for (const suToneTremolo* copy : copies) {
    EXPECT_TRUE(copy->name == "wobble");
    EXPECT_EQ(copy->type, 6);
    EXPECT_EQ(copy->rate, 3.5);
    EXPECT_EQ(copy->depth, 33);
    EXPECT_EQ(copy->phase, 12.0);
    EXPECT_EQ(copy->randomPhase, 0);
    EXPECT_EQ(copy->pulseWidth, 60);
    EXPECT_EQ(copy->invert, 1);
    EXPECT_EQ(copy->partials.percent, -20);
    ASSERT_EQ(copy->partials.count(), a.partials.count());
    // Equal contents would not reveal a shared list, so the addresses are compared too.
    for (int i = 0; i < a.partials.count(); ++i) EXPECT_NE(copy->partials.at(i), a.partials.at(i));
    EXPECT_EQ(copy->partials.at(1)->level, 77);
  }
  // The source is changed in place first and then reset, which restores its default list. A copy
  // sharing partial 1 could not still read 77: the edit sets it to 1, and the default level there
  // is 0.
  a.partials.at(1)->level = 1;
  ASSERT_TRUE(a.partials.setPercent(90));
  a.reset();
  EXPECT_EQ(b.partials.at(1)->level, 77);
  EXPECT_EQ(c->partials.at(1)->level, 77);
  EXPECT_EQ(b.partials.percent, -20);
  EXPECT_EQ(c->partials.percent, -20);
}
