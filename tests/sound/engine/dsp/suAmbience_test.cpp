#include "suAmbience.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "suOutputPoint.h"

#include "../../../base/core/qoTraceCapture.h"

namespace {

TEST(suAmbience, SetFormatGivesTwoZeroedChannelsEachWay) {
  suAmbience room;
  EXPECT_EQ(0, room.inputChannels);
  EXPECT_EQ(0, room.outputChannels);
  EXPECT_FALSE(room.render(1.0));

  ASSERT_TRUE(room.setFormat(22050.0, 64));
  EXPECT_EQ(2, room.inputChannels);
  EXPECT_EQ(2, room.outputChannels);
  EXPECT_EQ(64, room.blockFrames);
  EXPECT_EQ(22050.0, room.sampleRate);
  double* all[] = {room.inputs[0], room.inputs[1], room.outputs[0], room.outputs[1]};
  for (double* block : all) {
    ASSERT_NE(nullptr, block);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(0.0, block[i]);
  }
  EXPECT_NE(room.inputs[0], room.inputs[1]);
  EXPECT_NE(room.outputs[0], room.inputs[0]);

  qoTraceCapture log;
  EXPECT_FALSE(room.setFormat(22050.0, 0));
  EXPECT_EQ(0, room.inputChannels);
  EXPECT_EQ(0, room.outputChannels);
  EXPECT_EQ(nullptr, room.inputs[0]);
  EXPECT_FALSE(room.render(1.0));
  ASSERT_EQ(1u, log.messages().size());
  EXPECT_EQ(0u, log.messages()[0].find("E:suAmbience:"));
}

TEST(suAmbience, RenderReplacesItsOutputWithTheScaledInput) {
  struct Case {
    double level2, level, gain;
    bool answer;
  } cases[] = {
      {1.0, 1.0, 1.0, true},
      {0.5, 1.0, 0.25, true},
      {0.5, 0.4, 0.1, true},
      {1.0, 0.0, 0.0, false},
      {0.0, 1.0, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level2 << " x " << c.level);
    suAmbience room;
    ASSERT_TRUE(room.setFormat(44100.0, 4));
    room.level2 = c.level2;
    for (int i = 0; i < 4; ++i) {
      room.inputs[0][i] = 0.1 * (i + 1);
      room.inputs[1][i] = -0.2 * (i + 1);
      room.outputs[0][i] = 9.0;  // what an earlier block left
      room.outputs[1][i] = 9.0;
    }
    EXPECT_EQ(c.answer, room.render(c.level));
    for (int i = 0; i < 4; ++i) {
      EXPECT_DOUBLE_EQ(c.gain * 0.1 * (i + 1), room.outputs[0][i]);
      EXPECT_DOUBLE_EQ(c.gain * -0.2 * (i + 1), room.outputs[1][i]);
    }
  }
}

}  // namespace

namespace {

TEST(suAmbience, DefaultGivesTwoPointsThirtyMetresApart) {
  suAmbience room;
  EXPECT_EQ(0, room.points.count());
  EXPECT_EQ("default", std::string(room.name.text()));
  room.name = "hall";
  room.setLevel3(0.9);
  ASSERT_TRUE(room.resetToDefault());
  ASSERT_EQ(2, room.points.count());
  EXPECT_EQ("L", std::string(room.points.at(0)->name.text()));
  EXPECT_EQ("R", std::string(room.points.at(1)->name.text()));
  EXPECT_LT(room.points.at(0)->position.x, room.room.listenerCentre().x);
  EXPECT_GT(room.points.at(1)->position.x, room.room.listenerCentre().x);
  EXPECT_EQ(30.0, room.points.at(1)->position.x - room.points.at(0)->position.x);
  EXPECT_EQ("default", std::string(room.name.text()));
  EXPECT_EQ(0.5, room.level3);
  EXPECT_EQ(2, room.enabledPoints.count());
  room.reset();
  EXPECT_EQ(0, room.points.count());
  EXPECT_EQ(0, room.enabledPoints.count());
}

TEST(suAmbience, CopyIsDeepAndUpdateFollowsTheEnabledPoints) {
  suAmbience a;
  a.resetToDefault();
  a.points.at(0)->enabled = false;
  a.setLevel1(0.25);
  a.setLevel2(2.0);
  a.room.setSpeedOfSound(300.0);
  a.name = "hall";
  EXPECT_EQ(1.0, a.level2);

  suAmbience b;
  ASSERT_TRUE(b.copyFrom(a));
  ASSERT_EQ(2, b.points.count());
  EXPECT_NE(a.points.at(0), b.points.at(0));
  EXPECT_EQ(0.25, b.level1);
  EXPECT_EQ(300.0, b.room.speedOfSound);
  EXPECT_EQ("hall", std::string(b.name.text()));
  ASSERT_EQ(1, b.enabledPoints.count());
  EXPECT_EQ(b.points.at(1), b.enabledPoints.get(0));

  b.points.at(0)->enabled = true;
  ASSERT_TRUE(b.update());
  EXPECT_EQ(2, b.enabledPoints.count());
  // update placed the points in the room: "R" is 15.5 m right and 2 m ahead
  // of the left ear.
  EXPECT_NEAR(std::hypot(15.5, 2.0) / 300.0, b.points.at(1)->delayLeft, 1e-12);
  // a keeps its own points.
  EXPECT_FALSE(a.points.at(0)->enabled);
}

}  // namespace
