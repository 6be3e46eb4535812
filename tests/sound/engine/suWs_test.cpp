#include "suWs.h"

#include <gtest/gtest.h>

namespace {

TEST(suWs, AttenuationStaysWithinMinusOneAndZero) {
  suWs ws;
  EXPECT_EQ(ws.levelFactor, 1.0);
  EXPECT_EQ(ws.attenuation(), 0.0);
  const double cases[][2] = {{-0.25, -0.25}, {-3.0, -1.0}, {0.5, 0.0}, {-1.0, -1.0}};
  for (const auto& c : cases) {
    ws.setAttenuation(c[0]);
    EXPECT_EQ(ws.attenuation(), c[1]) << c[0];
  }
}

TEST(suWs, EffectSetsHaveThreeAndSevenPositions) {
  suWs ws;
  EXPECT_EQ(ws.fxPositions(1), 3);
  EXPECT_EQ(ws.fxPositions(2), 7);
  EXPECT_EQ(ws.fxPositions(3), 7);
  EXPECT_EQ(ws.fxPositions(4), 0);
}

}  // namespace
