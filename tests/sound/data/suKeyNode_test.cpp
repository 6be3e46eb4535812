#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "suKeyNode.h"

TEST(suKeyNode, defaults) {
  suKeyNode n;
  EXPECT_EQ(0, n.kind);
  EXPECT_EQ(44100.0, n.sampleRate);
  EXPECT_EQ(16, n.bits);
  EXPECT_EQ(440.0, n.pitch);
  EXPECT_EQ(1.0, n.speed);
  EXPECT_FALSE(n.fixedPitch);
  EXPECT_EQ(0.05, n.releaseTime);
  EXPECT_TRUE(n.enabled);
  EXPECT_FALSE(n.collectFlag);
  EXPECT_FALSE(n.ownPitchRule);
  EXPECT_FALSE(n.ownRelease);
}

// Pitches are limited to 0.5 .. 20000 Hz; a damaged value lands on the
// lower bound rather than staying unusable.
TEST(suKeyNode, setPitchLimitsToTheAudibleRange) {
  const struct {
    double in, stored;
  } cases[] = {{0.0, 0.5},        {-3.0, 0.5},        {0.4, 0.5},       {0.5, 0.5},
               {440.0, 440.0},    {20000.0, 20000.0}, {30000.0, 20000.0},
               {std::numeric_limits<double>::quiet_NaN(), 0.5},
               {std::numeric_limits<double>::infinity(), 20000.0}};
  for (const auto& c : cases) {
    suKeyNode n;
    EXPECT_TRUE(n.setPitch(c.in));
    EXPECT_EQ(c.stored, n.pitch) << c.in;
    EXPECT_EQ(c.stored, n.getPitch()) << c.in;
  }
}

TEST(suKeyNode, scalePitchIsNotLimited) {
  suKeyNode n;
  EXPECT_TRUE(n.scalePitch(100.0));
  EXPECT_EQ(44000.0, n.pitch);
}

// The base accepts every operation and never sounds; its clone is a base
// node carrying every field.
TEST(suKeyNode, baseAcceptsEverythingAndNeverSounds) {
  suKeyNode n;
  n.sampleRate = 48000.0;
  n.bits = 24;
  n.speed = 2.0;
  n.fixedPitch = true;
  n.releaseTime = 0.3;
  n.enabled = false;
  n.collectFlag = true;
  n.ownPitchRule = true;
  n.ownRelease = true;
  n.setPitch(261.0);
  EXPECT_TRUE(n.waveChanged(nullptr));
  EXPECT_TRUE(n.dropWave(nullptr));
  EXPECT_TRUE(n.validateWaves(nullptr));
  EXPECT_TRUE(n.dropRegion(nullptr));
  EXPECT_TRUE(n.dropLink(nullptr));
  EXPECT_TRUE(n.validateLinks(nullptr));
  EXPECT_TRUE(n.revalidate());
  EXPECT_EQ(0, n.size());
  EXPECT_TRUE(n.bake(nullptr));
  EXPECT_TRUE(n.bakeIfNeeded(nullptr));
  EXPECT_TRUE(n.finish());
  EXPECT_TRUE(n.prepare(nullptr, nullptr));
  EXPECT_EQ(1.0, n.tuneRatio());
  EXPECT_EQ(0, n.length());
  qoPtrList<void*> list;
  int32_t record[4] = {1, 2, 3, 4};
  EXPECT_TRUE(n.collect(list, record));
  EXPECT_EQ(0, list.count());
  EXPECT_TRUE(n.relay1(1, 2, 3));
  EXPECT_TRUE(n.relay2(1, 2, 3));

  std::unique_ptr<suKeyNode> copy(n.clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(0, copy->kind);
  EXPECT_EQ(48000.0, copy->sampleRate);
  EXPECT_EQ(24, copy->bits);
  EXPECT_EQ(261.0, copy->pitch);
  EXPECT_EQ(2.0, copy->speed);
  EXPECT_TRUE(copy->fixedPitch);
  EXPECT_EQ(0.3, copy->releaseTime);
  EXPECT_FALSE(copy->enabled);
  EXPECT_TRUE(copy->collectFlag);
  EXPECT_TRUE(copy->ownPitchRule);
  EXPECT_TRUE(copy->ownRelease);
}
