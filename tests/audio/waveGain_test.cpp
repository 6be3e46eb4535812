/*
 * Checks a gain held in decibels and read as a linear power factor, 10^(dB / 10), so -12 dB reads
 * as 10^-1.2 = 0.0631. Mute is a separate flag over the level: linear then answers 0 while
 * decibels stays as it was. Copies and clones carry both, and setting a level from either side
 * lifts the mute.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "waveGain.h"

TEST(waveGain, DecibelsAreAPowerRatio) {
  waveGain g;
  EXPECT_EQ(g.decibels, -12.0);
  EXPECT_NEAR(g.linear(), 0.0630957344, 1e-9);  // not the amplitude 0.251
  EXPECT_EQ(g.muted, 0);

  struct Case {
    double db, linear;
  } cases[] = {{0.0, 1.0}, {10.0, 10.0}, {-3.0, 0.5011872336}, {-20.0, 0.01}};
  for (const Case& c : cases) {
    EXPECT_TRUE(g.setDecibels(c.db));
    EXPECT_NEAR(g.linear(), c.linear, 1e-9) << c.db;
    EXPECT_TRUE(g.setLinear(c.linear));
    EXPECT_NEAR(g.decibels, c.db, 1e-8) << c.linear;
  }
  EXPECT_TRUE(g.setLinear(0.5));
  EXPECT_NEAR(g.decibels, -3.0103, 1e-4);
}

TEST(waveGain, MuteHoldsUntilTheNextSet) {
  waveGain g;
  EXPECT_TRUE(g.setDecibels(0.0));
  EXPECT_TRUE(g.mute());
  EXPECT_EQ(g.linear(), 0.0);
  EXPECT_EQ(g.decibels, 0.0);  // the level is kept under the mute

  waveGain copy;
  EXPECT_TRUE(copy.copyFrom(g));
  EXPECT_EQ(copy.muted, 1);
  EXPECT_EQ(copy.linear(), 0.0);
  waveGain* c = g.clone();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->muted, 1);
  EXPECT_EQ(c->decibels, 0.0);
  EXPECT_TRUE(c->setLinear(2.0));
  EXPECT_EQ(c->muted, 0);
  EXPECT_EQ(c->linear(), 2.0);
  delete c;

  EXPECT_TRUE(g.setDecibels(-6.0));
  EXPECT_EQ(g.muted, 0);
  EXPECT_NEAR(g.linear(), 0.2511886432, 1e-9);
  // Muted again first, so that reset is seen to lift the mute and not only to restore -12 dB.
  EXPECT_TRUE(g.mute());
  EXPECT_TRUE(g.reset());
  EXPECT_EQ(g.muted, 0);
  EXPECT_EQ(g.decibels, -12.0);
  EXPECT_NEAR(g.linear(), 0.0630957344, 1e-9);
}
