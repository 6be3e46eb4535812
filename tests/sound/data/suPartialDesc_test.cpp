/*
 * Checks the record that describes one partial: the defaults it starts with, its clone, and how a
 * partial fills it in through describe. The record stores a base frequency and a factor, and the
 * absolute frequency is worked out from the two on request. Both clone and describe hand back a
 * new record that the caller must delete.
 */
#include "suPartialDesc.h"

#include <gtest/gtest.h>

#include <memory>

#include "suPartial.h"
#include "suTestText.h"

TEST(suPartialDescTest, NewRecordAndItsAbsoluteFrequency) {
  suPartialDesc d;
  EXPECT_EQ(1, d.enabled);
  EXPECT_EQ(440.0, d.frequency);
  EXPECT_EQ(1.0, d.factor);
  EXPECT_EQ(1.0, d.level);
  EXPECT_EQ(10.0, d.noiseWidth);
  EXPECT_EQ(0, d.auxValue);
  EXPECT_EQ("", str(d.label));
  EXPECT_EQ(2, d.filterKind);
  EXPECT_EQ(440.0, d.absoluteFrequency());
  // Neither part is 1 now, so the product differs from both: 110 x 2.5 = 275.
  d.frequency = 110.0;
  d.factor = 2.5;
  EXPECT_EQ(275.0, d.absoluteFrequency());
}

TEST(suPartialDescTest, CloneCopiesEveryField) {
  suPartialDesc d;
  // Each value differs from the default checked above, so a field left out by clone would show up
  // as its default.
  d.enabled = 0;
  d.frequency = 200.0;
  d.factor = 3.0;
  d.level = 0.25;
  d.noiseWidth = 80.0;
  d.auxValue = 5;
  d.label = "air";
  d.filterKind = 4;
  std::unique_ptr<suPartialDesc> c(d.clone());
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(0, c->enabled);
  EXPECT_EQ(200.0, c->frequency);
  EXPECT_EQ(3.0, c->factor);
  EXPECT_EQ(0.25, c->level);
  EXPECT_EQ(80.0, c->noiseWidth);
  EXPECT_EQ(5, c->auxValue);
  EXPECT_EQ("air", str(c->label));
  EXPECT_EQ(4, c->filterKind);
}

// describe holds the partial's frequency as base x factor, so the record's
// absolute frequency gives the partial's frequency back.
TEST(suPartialDescTest, DescribeHoldsThePartialRelativeToTheBase) {
  struct Case {
    double hz;
    double base;
    double factor;
    double absolute;
  };
  const Case cases[] = {
      {660.0, 220.0, 3.0, 660.0},
      {110.0, 440.0, 0.25, 110.0},
      {660.0, 0.0, 0.0, 0.0},  // no base: factor 0, not a division by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    suPartial p;
    p.enabled = 0;
    p.setFrequency(c.hz);
    p.setLevel(0.3);
    p.setNoiseWidth(250.0);
    p.label = "edge";
    p.kind = 4;
    p.auxValue = 9;  // not part of the description
    std::unique_ptr<suPartialDesc> d(p.describe(c.base));
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(0, d->enabled);
    EXPECT_EQ(c.base, d->frequency);
    // The factor is hz over base: 660 / 220 = 3, and 110 / 440 = 0.25.
    EXPECT_DOUBLE_EQ(c.factor, d->factor);
    EXPECT_DOUBLE_EQ(c.absolute, d->absoluteFrequency());
    EXPECT_EQ(0.3, d->level);
    EXPECT_EQ(250.0, d->noiseWidth);
    EXPECT_EQ("edge", str(d->label));
    EXPECT_EQ(4, d->filterKind);
    EXPECT_EQ(0, d->auxValue);
  }
  // A new partial's description: enabled, level 0.5, width 100, kind 2.
  suPartial fresh;
  std::unique_ptr<suPartialDesc> d(fresh.describe(440.0));
  EXPECT_EQ(1, d->enabled);
  // With a base of 440, a factor of 1 means that a new partial stands at 440 Hz.
  EXPECT_EQ(1.0, d->factor);
  EXPECT_EQ(0.5, d->level);
  EXPECT_EQ(100.0, d->noiseWidth);
  EXPECT_EQ(2, d->filterKind);
}
