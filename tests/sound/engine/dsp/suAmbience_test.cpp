#include "suAmbience.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "suOutputPoint.h"

#include "../../../base/core/qoTraceCapture.h"

namespace {

TEST(suAmbience, SetFormatGivesTwoZeroedChannelsEachWay) {
  suAmbience room;
  EXPECT_EQ(0, room.inputChannels);
  EXPECT_EQ(0, room.outputChannels);
  EXPECT_FALSE(room.process(1.0));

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
  EXPECT_FALSE(room.process(1.0));
  ASSERT_EQ(1u, log.messages().size());
  EXPECT_EQ(0u, log.messages()[0].find("E:suAmbience:"));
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

namespace {

// Path in metres from p to an ear of the default room (ears at x = -0.5
// and 0.5, 1 m high).
double earPath(double x, double y, double z, double earX) {
  return std::sqrt((x - earX) * (x - earX) + y * y + (z - 1.0) * (z - 1.0));
}

// The default room at 340 m/s: whole frames of the path's travel time.
int pathFrames(double metres, double rate) { return (int)std::floor(metres / 340.0 * rate); }

// Power of -1 dB at 2 m, 10 dB less per decade of distance.
double pathGain(double metres) { return std::pow(10.0, -0.1) * 2.0 / metres; }

// Runs blocks through process with an impulse on both inputs in the first
// frame; answers the outputs joined.
std::vector<std::vector<double>> impulseThrough(suAmbience& amb, int blocks, double gain) {
  const int n = amb.blockFrames;
  std::vector<std::vector<double>> out(2);
  for (int b = 0; b < blocks; ++b) {
    for (int i = 0; i < n; ++i) amb.inputs[0][i] = amb.inputs[1][i] = (b == 0 && i == 0) ? 1.0 : 0.0;
    EXPECT_TRUE(amb.process(gain));
    for (int c = 0; c < 2; ++c) out[c].insert(out[c].end(), amb.outputs[c], amb.outputs[c] + n);
  }
  return out;
}

// Each ear hears "L" and "R" at their own delays and gains and nothing in
// between, across block borders.
TEST(suAmbience, AnImpulseReachesEachEarThroughBothPointsOfTheDefaultRoom) {
  suAmbience amb;
  ASSERT_TRUE(amb.resetToDefault());
  amb.setLevel2(0.5);
  ASSERT_TRUE(amb.setFormat(44100.0, 512));
  auto out = impulseThrough(amb, 6, 2.0);
  const double g = 0.5 * 0.5 * 2.0;
  // "L" at (-15, -2, 1) is near the left ear, "R" at (15, -2, 1) near the right.
  const double nearPath = earPath(-15.0, -2.0, 1.0, -0.5), farPath = earPath(-15.0, -2.0, 1.0, 0.5);
  const int nearFrame = pathFrames(nearPath, 44100.0), farFrame = pathFrames(farPath, 44100.0);
  ASSERT_EQ(1898, nearFrame);
  ASSERT_EQ(2027, farFrame);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    for (int i = 0; i < (int)out[c].size(); ++i) {
      if (i == nearFrame)
        EXPECT_NEAR(g * pathGain(nearPath), out[c][i], 1e-12);
      else if (i == farFrame)
        EXPECT_NEAR(g * pathGain(farPath), out[c][i], 1e-12);
      else
        ASSERT_EQ(0.0, out[c][i]) << i;
    }
  }
}

// Nothing to hear: false, and the output of an earlier block is gone.
TEST(suAmbience, ProcessIsSilentWithoutAnEnabledPointOrAGain) {
  struct Case {
    const char* name;
    bool disableAll;
    double level2, gain;
  } cases[] = {
      {"every point disabled", true, 1.0, 1.0},
      {"level 2 at 0", false, 0.0, 1.0},
      {"gain 0", false, 1.0, 0.0},
      {"negative gain", false, 1.0, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suAmbience amb;
    amb.resetToDefault();
    if (c.disableAll)
      for (int i = 0; i < amb.points.count(); ++i) amb.points.at(i)->enabled = false;
    amb.setLevel2(c.level2);
    ASSERT_TRUE(amb.setFormat(44100.0, 16));
    for (int i = 0; i < 16; ++i) {
      amb.inputs[0][i] = amb.inputs[1][i] = 1.0;
      amb.outputs[0][i] = amb.outputs[1][i] = 9.0;
    }
    EXPECT_FALSE(amb.process(c.gain));
    for (int i = 0; i < 16; ++i) {
      ASSERT_EQ(0.0, amb.outputs[0][i]) << i;
      ASSERT_EQ(0.0, amb.outputs[1][i]) << i;
    }
  }
  suAmbience unformatted;
  unformatted.resetToDefault();
  EXPECT_FALSE(unformatted.process(1.0));
}

TEST(suAmbience, LevelsClampToTheUnitRange) {
  struct Case {
    double in, want;
  } cases[] = {{-0.5, 0.0}, {0.0, 0.0}, {0.3, 0.3}, {1.0, 1.0}, {2.0, 1.0}};
  for (const Case& c : cases) {
    suAmbience amb;
    amb.setLevel1(c.in);
    amb.setLevel2(c.in);
    amb.setLevel3(c.in);
    EXPECT_EQ(c.want, amb.level1) << c.in;
    EXPECT_EQ(c.want, amb.level2) << c.in;
    EXPECT_EQ(c.want, amb.level3) << c.in;
  }
}

TEST(suAmbience, ReachIsTheRoomOrTheFarthestPointAndAMetre) {
  struct Case {
    const char* name;
    double radius;
    std::vector<suPoint3d> points;
    double want;
  } cases[] = {
      {"no points", 20.0, {}, 20.0},
      {"the default points lie inside", 20.0, {{-15.0, -2.0, 1.0}, {15.0, -2.0, 1.0}}, 20.0},
      {"a point beyond the room", 20.0, {{30.0, -40.0, 0.0}, {1.0, 0.0, 0.0}}, 51.0},
      {"a larger room", 60.0, {{30.0, -40.0, 0.0}}, 60.0},
      {"height counts", 1.0, {{0.0, 0.0, 3.0}}, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suAmbience amb;
    amb.room.setRoomRadius(c.radius);
    for (const suPoint3d& p : c.points) amb.points.append(new suOutputPoint("p", p.x, p.y, p.z));
    EXPECT_DOUBLE_EQ(c.want, amb.reach());
  }
}

// setFormat re-collects the enabled points and sizes every point's lines to
// the room's longest delay; setMaxDelay moves that cap and re-places the
// points under it.
TEST(suAmbience, FormatAndLongestDelayReachEveryPoint) {
  suAmbience amb;
  amb.resetToDefault();
  amb.points.append(new suOutputPoint("far", 0.0, -1000.0, 1.0));
  amb.points.at(0)->enabled = false;
  ASSERT_TRUE(amb.setFormat(44100.0, 64));
  ASSERT_EQ(2, amb.enabledPoints.count());
  EXPECT_EQ(amb.points.at(1), amb.enabledPoints.get(0));
  const int cap = (int)std::floor(40.0 / 340.0 * 44100.0);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cap, amb.points.at(i)->delayLineLeft.length);
    EXPECT_EQ(44100.0, amb.points.at(i)->sampleRate);
  }
  EXPECT_NEAR(40.0 / 340.0, amb.points.at(2)->delayLeft, 1e-15);

  ASSERT_TRUE(amb.setMaxDelay(0.5));
  EXPECT_EQ(0.5, amb.room.maxDelay);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(22050, amb.points.at(i)->delayLineRight.length);
    EXPECT_EQ(0.5, amb.points.at(i)->delayCapacity);
  }
  EXPECT_EQ(0.5, amb.points.at(2)->delayLeft);
  EXPECT_NEAR(earPath(15.0, -2.0, 1.0, 0.5) / 340.0, amb.points.at(1)->delayRight, 1e-12);
}

// A copy is as formatted as its source: the block size comes with blocks
// of that size, so processing the copy stays inside them.
TEST(suAmbience, CopyAndCloneBringBlocksOfTheCopiedSize) {
  suAmbience formatted;
  formatted.resetToDefault();
  formatted.setLevel3(0.75);
  ASSERT_TRUE(formatted.setFormat(48000.0, 256));

  suAmbience* copy = formatted.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ(256, copy->blockFrames);
  EXPECT_EQ(48000.0, copy->sampleRate);
  EXPECT_EQ(0.75, copy->level3);
  EXPECT_EQ(2, copy->inputChannels);
  ASSERT_NE(nullptr, copy->outputs[1]);
  EXPECT_NE(formatted.outputs[1], copy->outputs[1]);
  ASSERT_EQ(2, copy->enabledPoints.count());
  for (int i = 0; i < 256; ++i) copy->inputs[0][i] = copy->inputs[1][i] = 0.0;
  EXPECT_TRUE(copy->process(1.0));

  // An unformatted source leaves the copy without blocks: nothing runs.
  suAmbience plain;
  ASSERT_TRUE(copy->copyFrom(plain));
  EXPECT_EQ(0, copy->blockFrames);
  EXPECT_EQ(0, copy->outputChannels);
  EXPECT_EQ(0, copy->points.count());
  EXPECT_FALSE(copy->process(1.0));
  delete copy;

  // Equal sizes keep the blocks the workstation already routes into.
  suAmbience same;
  ASSERT_TRUE(same.setFormat(44100.0, 256));
  double* kept = same.inputs[0];
  ASSERT_TRUE(same.copyFrom(formatted));
  EXPECT_EQ(kept, same.inputs[0]);
  EXPECT_EQ(48000.0, same.sampleRate);
}

// A reader replaces the points of a formatted ambience and calls update:
// the new points get their lines and sound at their own delay.
TEST(suAmbience, PointsReplacedInAFormattedAmbienceSoundAfterUpdate) {
  suAmbience amb;
  amb.resetToDefault();
  ASSERT_TRUE(amb.setFormat(44100.0, 128));
  amb.enabledPoints.clear();
  amb.points.deleteAll();
  amb.points.append(new suOutputPoint("01", -0.5, -3.0, 1.0));
  ASSERT_TRUE(amb.update());
  ASSERT_EQ(1, amb.enabledPoints.count());
  auto out = impulseThrough(amb, 4, 1.0);
  EXPECT_NEAR(pathGain(3.0), out[0][pathFrames(3.0, 44100.0)], 1e-12);
  const double right = earPath(-0.5, -3.0, 1.0, 0.5);
  EXPECT_NEAR(pathGain(right), out[1][pathFrames(right, 44100.0)], 1e-12);
}

}  // namespace

// A NaN and both infinities in the player's signal, with both filters of
// every point on: no output sample is ever NaN or infinite (the filters
// and the lines clear them), and once the lines have passed the block the
// room sounds as loud as a twin fed without them.
TEST(suAmbience, NanAndInfinityNeverReachTheOutput) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  suAmbience hit, twin;
  for (suAmbience* a : {&hit, &twin}) {
    ASSERT_TRUE(a->resetToDefault());
    for (int i = 0; i < a->points.count(); ++i) {
      a->points.at(i)->filter1On = true;
      a->points.at(i)->filter2On = true;
    }
    ASSERT_TRUE(a->setFormat(44100.0, 256));
  }
  uint32_t seed = 99;
  double sumHit = 0.0, sumTwin = 0.0;
  for (int b = 0; b < 60; ++b) {
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 256; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double x = (seed >> 8) / 16777216.0 - 0.5;
        twin.inputs[c][i] = x;
        hit.inputs[c][i] = (b == 10 && i == 5 * (c + 1)) ? bad[(i + c) % 3] : x;
      }
    }
    if (b == 10) hit.inputs[0][100] = bad[2];
    ASSERT_TRUE(hit.process(1.0));
    ASSERT_TRUE(twin.process(1.0));
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 256; ++i) {
        ASSERT_TRUE(std::isfinite(hit.outputs[c][i])) << "block " << b << " channel " << c << " frame " << i;
        if (b >= 40) {
          sumHit += hit.outputs[c][i] * hit.outputs[c][i];
          sumTwin += twin.outputs[c][i] * twin.outputs[c][i];
        }
      }
    }
  }
  ASSERT_GT(sumTwin, 0.0);
  EXPECT_NEAR(1.0, std::sqrt(sumHit / sumTwin), 0.1);
}
