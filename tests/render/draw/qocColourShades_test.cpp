/*
 * Checks how two base colours become three shades, channel by channel: A plus 50, A minus 100 and
 * B plus 20, each held to 0..255. A new object already holds derived shades, but after a base is
 * changed they are stale until derive() runs. copyFrom() carries over the stored values without
 * recomputing them.
 */
#include "qocColourShades.h"

#include <gtest/gtest.h>

namespace {

TEST(qocColourShades, DeriveLightensAndDarkensEachChannelWithinRange) {
  struct Case {
    COLORREF a, b;
    COLORREF lightA, darkA, lightB;
  };
  const Case cases[] = {
      // The defaults: A darkened by 100 stops at black.
      {RGB(80, 80, 80), RGB(50, 50, 50), RGB(130, 130, 130), RGB(0, 0, 0), RGB(70, 70, 70)},
      // Lightened past white stops at white.
      {RGB(240, 240, 240), RGB(30, 30, 30), RGB(255, 255, 255), RGB(140, 140, 140),
       RGB(50, 50, 50)},
      // Channel by channel.
      {RGB(10, 200, 230), RGB(250, 0, 240), RGB(60, 250, 255), RGB(0, 100, 130),
       RGB(255, 20, 255)},
  };
  for (const Case& c : cases) {
    qocColourShades s;
    s.baseA = c.a;
    s.baseB = c.b;
    EXPECT_TRUE(s.derive());
    // COLORREF keeps blue in the high byte, so RGB(10, 200, 230) shows as e6c80a in a failure
    // message.
    EXPECT_EQ(s.lightA, c.lightA) << std::hex << c.a;
    EXPECT_EQ(s.darkA, c.darkA) << std::hex << c.a;
    EXPECT_EQ(s.lightB, c.lightB) << std::hex << c.b;
  }
}

TEST(qocColourShades, ConstructedWithTheDefaultsDerived) {
  qocColourShades s;
  EXPECT_EQ(s.baseA, RGB(80, 80, 80));
  EXPECT_EQ(s.lightA, RGB(130, 130, 130));
  EXPECT_EQ(s.darkA, RGB(0, 0, 0));
  EXPECT_EQ(s.baseB, RGB(50, 50, 50));
  EXPECT_EQ(s.lightB, RGB(70, 70, 70));
  EXPECT_EQ(s.fixed1, RGB(240, 240, 240));
  EXPECT_EQ(s.fixed2, RGB(200, 200, 200));
}

TEST(qocColourShades, CopyFromTakesTheShadesAsTheyStand) {
  qocColourShades from;
  from.baseA = RGB(1, 2, 3);  // not derived: the copy must not derive either
  // Deriving from RGB(1, 2, 3) would give lightA RGB(51, 52, 53), so these values survive only a
  // plain copy.
  from.lightA = RGB(4, 5, 6);
  from.darkA = RGB(7, 8, 9);
  from.baseB = RGB(10, 11, 12);
  from.lightB = RGB(13, 14, 15);
  from.fixed1 = RGB(16, 17, 18);
  from.fixed2 = RGB(19, 20, 21);
  qocColourShades to;
  EXPECT_TRUE(to.copyFrom(from));
  EXPECT_EQ(to.baseA, from.baseA);
  EXPECT_EQ(to.lightA, from.lightA);
  EXPECT_EQ(to.darkA, from.darkA);
  EXPECT_EQ(to.baseB, from.baseB);
  EXPECT_EQ(to.lightB, from.lightB);
  EXPECT_EQ(to.fixed1, from.fixed1);
  EXPECT_EQ(to.fixed2, from.fixed2);
}

}  // namespace
