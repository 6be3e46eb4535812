#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "suSampleKeyNode.h"

namespace {

void fillRamp(suSampleKeyNode& n, int32_t frames) {
  ASSERT_TRUE(n.samples.allocate(frames));
  for (int32_t i = 0; i < frames; ++i) n.samples.data[i] = (i % 7) * 0.1 - 0.3;
}

}  // namespace

TEST(suSampleKeyNode, defaultsAndKind) {
  suSampleKeyNode n;
  EXPECT_EQ(1, n.kind);
  EXPECT_EQ(0.0, n.tune);
  EXPECT_EQ(0, n.loopStart);
  EXPECT_EQ(0, n.loopLength);
  EXPECT_EQ(0, n.samples.count);
  EXPECT_EQ(0, n.length());
}

TEST(suSampleKeyNode, tuneIsLimitedToOneSemitone) {
  const struct {
    double in, stored;
  } cases[] = {{3.0, 1.0}, {-5.0, -1.0}, {0.5, 0.5}, {-1.0, -1.0},
               {std::numeric_limits<double>::quiet_NaN(), -1.0}};
  for (const auto& c : cases) {
    suSampleKeyNode n;
    EXPECT_TRUE(n.setTune(c.in));
    EXPECT_EQ(c.stored, n.tune) << c.in;
  }
  suSampleKeyNode n;
  n.setTune(3.0);
  EXPECT_DOUBLE_EQ(std::pow(2.0, 1.0 / 12.0), n.tuneRatio());
  n.setPitch(440.0);
  EXPECT_DOUBLE_EQ(440.0 * std::pow(2.0, 1.0 / 12.0), n.tunedPitch());
}

// Frame count / speed, rounded; a damaged speed gives no length rather than
// an undefined conversion.
TEST(suSampleKeyNode, lengthFollowsSpeed) {
  const struct {
    int32_t frames;
    double speed;
    int32_t length;
  } cases[] = {{1000, 2.0, 500},
               {999, 2.0, 500},
               {1000, 1.0, 1000},
               {1000, 0.5, 2000},
               {1000, 3.0, 333},
               {1000, 0.0, 0},
               {1000, -1.0, 0},
               {1000, std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    suSampleKeyNode n;
    fillRamp(n, c.frames);
    n.speed = c.speed;
    EXPECT_EQ(c.length, n.length()) << c.frames << " / " << c.speed;
  }
}

TEST(suSampleKeyNode, finishPutsTheLoopAtTheEnd) {
  suSampleKeyNode n;
  fillRamp(n, 1000);
  n.loopLength = 200;
  EXPECT_TRUE(n.finish());
  EXPECT_EQ(800, n.loopStart);
  n.loopLength = 0;
  n.finish();
  EXPECT_EQ(1000, n.loopStart);
}

// A copy owns its own samples: changing or deleting the original leaves it
// intact.
TEST(suSampleKeyNode, cloneCopiesSamplesLoopTuneAndBase) {
  std::unique_ptr<suSampleKeyNode> n(new suSampleKeyNode());
  fillRamp(*n, 1000);
  n->loopLength = 200;
  n->setTune(0.25);
  n->setPitch(220.0);
  n->speed = 2.0;
  n->ownRelease = true;
  n->releaseTime = 1.5;
  n->finish();
  std::unique_ptr<suKeyNode> copy(n->clone());
  ASSERT_TRUE(copy);
  suSampleKeyNode* c = dynamic_cast<suSampleKeyNode*>(copy.get());
  ASSERT_TRUE(c);
  n->samples.data[5] = 9.0;
  n.reset();
  EXPECT_EQ(1, c->kind);
  ASSERT_EQ(1000, c->samples.count);
  EXPECT_EQ((5 % 7) * 0.1 - 0.3, c->samples.data[5]);
  EXPECT_EQ(200, c->loopLength);
  EXPECT_EQ(800, c->loopStart);
  EXPECT_EQ(0.25, c->tune);
  EXPECT_EQ(220.0, c->pitch);
  EXPECT_EQ(2.0, c->speed);
  EXPECT_TRUE(c->ownRelease);
  EXPECT_EQ(1.5, c->releaseTime);
}

// Copying from a node of another kind keeps only the base fields: the old
// samples and loop go.
TEST(suSampleKeyNode, copyFromAnotherKindClearsOwnData) {
  suSampleKeyNode n;
  fillRamp(n, 100);
  n.loopLength = 10;
  n.finish();
  suKeyNode base;
  base.setPitch(330.0);
  EXPECT_TRUE(n.copyFrom(base));
  EXPECT_EQ(0, n.samples.count);
  EXPECT_EQ(0, n.loopLength);
  EXPECT_EQ(0, n.loopStart);
  EXPECT_EQ(330.0, n.pitch);
  // Copying onto itself keeps everything.
  fillRamp(n, 50);
  EXPECT_TRUE(n.copyFrom(n));
  EXPECT_EQ(50, n.samples.count);
}

TEST(suSampleKeyNode, clearAndNormalize) {
  suSampleKeyNode n;
  fillRamp(n, 100);
  EXPECT_TRUE(n.normalize(0.5));
  EXPECT_DOUBLE_EQ(0.5, n.samples.peak());
  n.loopLength = 40;
  EXPECT_TRUE(n.clear());
  EXPECT_EQ(0, n.samples.count);
  EXPECT_EQ(0, n.loopLength);
  EXPECT_EQ(0, n.loopStart);
  EXPECT_TRUE(n.normalize(0.5));  // nothing to scale
  ASSERT_TRUE(n.samples.allocate(10));
  n.samples.zero();
  n.normalize(1.0);
  EXPECT_EQ(0.0, n.samples.peak());
}
