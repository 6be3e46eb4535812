/*
 * Checks the key node base class, the factories that create nodes by kind or for a note, and
 * copying between kinds. The base is tested first for its defaults, pitch limits and neutral
 * answers, since the other kinds are handled through the same pointer type. The factory tests then
 * compare the kind number with the actual class and the pitch with a temperament table. The last
 * test runs every pairing of source and target kinds to show that a copy carries the settings but
 * leaves the target's kind alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suSampleKeyNode.h"
#include "suSetKeyNode.h"
#include "suTemperament.h"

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
  // 440 x 100 = 44000, well above the 20000 at which setPitch would have stopped.
  EXPECT_EQ(44000.0, n.pitch);
}

// The base accepts every operation and never sounds; its clone is a base
// node carrying every field.
TEST(suKeyNode, baseAcceptsEverythingAndNeverSounds) {
  // Each field set here differs from its default, so the clone checks below can tell a copied
  // field from one that was just constructed.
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
  // The ratio stays 1.0 although speed is 2.0 and the pitch has been moved to 261.
  EXPECT_EQ(1.0, n.tuneRatio());
  EXPECT_EQ(0, n.length());
  qoPtrList<void*> list;
  int32_t record[4] = {1, 2, 3, 4};
  EXPECT_TRUE(n.collect(list, record));
  // The list stays empty even though collectFlag is set: the base adds no record of its own.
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

// ---- Creating a node by kind for a note ----

TEST(suKeyNodeCreate, kindsGiveTheirClassesAndNothingElse) {
  const struct {
    int32_t kind;
    bool sampled, main, set;
  } cases[] = {{1, true, false, false}, {2, false, true, false}, {3, false, false, true},
               {0, false, false, false}, {4, false, false, false}, {-1, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::unique_ptr<suKeyNode> n(suKeyNode::createOfKind(c.kind));
    const bool any = c.sampled || c.main || c.set;
    ASSERT_EQ(any, n != nullptr);
    // Unknown kinds give a null pointer, which the checks below must not dereference.
    if (!any) continue;
    EXPECT_EQ(c.kind, n->kind);
    // Comparing all three casts for each kind also shows that a node does not pass for one of the
    // other two classes.
    EXPECT_EQ(c.sampled, dynamic_cast<suSampleKeyNode*>(n.get()) != nullptr);
    EXPECT_EQ(c.main, dynamic_cast<suMainKeyNode*>(n.get()) != nullptr);
    EXPECT_EQ(c.set, dynamic_cast<suSetKeyNode*>(n.get()) != nullptr);
  }
}

// The node takes the table's frequency of its note; a note the table has
// no frequency for gives no node rather than one pitched at 0.5 Hz.
TEST(suKeyNodeCreate, forNotePitchesFromTheTemperament) {
  suTemperament equal;
  const struct {
    int note;
    double hz;
  } cases[] = {{69, 440.0}, {60, 261.6255653005986}, {57, 220.0}, {0, 8.175798915643707},
               {127, 12543.853951415975}};
  for (int32_t kind : {1, 2, 3}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << "kind " << kind << " note " << c.note);
      std::unique_ptr<suKeyNode> n(suKeyNode::createForNote(kind, c.note, equal));
      ASSERT_TRUE(n);
      EXPECT_EQ(kind, n->kind);
      // The tolerance scales with the frequency, because the notes run from about 8 Hz to 12544 Hz
      // and one absolute bound would not suit both ends.
      EXPECT_NEAR(c.hz, n->pitch, c.hz * 1e-12);
    }
  }
  // The raw results need no owner as long as the checks hold, since null is expected each time.
  for (int note : {-1, 128, 1000}) EXPECT_EQ(nullptr, suKeyNode::createForNote(1, note, equal)) << note;
  for (int32_t kind : {0, 4}) EXPECT_EQ(nullptr, suKeyNode::createForNote(kind, 69, equal)) << kind;

  // A detuned table decides the pitch.
  suTemperament detuned;
  detuned.setReference(442.0);
  detuned.setOffset(0, -0.5);
  // Called once both settings are in place and before any node takes its pitch from the table.
  detuned.recompute();
  std::unique_ptr<suKeyNode> a(suKeyNode::createForNote(1, 69, detuned));
  std::unique_ptr<suKeyNode> c(suKeyNode::createForNote(1, 60, detuned));
  ASSERT_TRUE(a && c);
  EXPECT_DOUBLE_EQ(442.0, a->pitch);
  // Note 60 lies 9 semitones below 69, and the offset for C lowers it by another half, giving 442
  // x 2^(-9.5/12), about 255.3 Hz. Note 69 is not a C, so it stays at the reference of 442.
  EXPECT_NEAR(442.0 * std::pow(2.0, -9.5 / 12.0), c->pitch, 1e-9);
}

// A node copying one of another class keeps its own kind: the kind must
// keep naming the node's class.
TEST(suKeyNodeCreate, copyAcrossKindsKeepsTheOwnKind) {
  for (int32_t target = 0; target <= 3; ++target) {
    for (int32_t source = 0; source <= 3; ++source) {
      SCOPED_TRACE(::testing::Message() << source << " -> " << target);
      // Kind 0 has to be built directly, because createOfKind answers null for it.
      std::unique_ptr<suKeyNode> t(target ? suKeyNode::createOfKind(target) : new suKeyNode());
      std::unique_ptr<suKeyNode> s(source ? suKeyNode::createOfKind(source) : new suKeyNode());
      // 123 Hz and 24 bits differ from the base defaults of 440 and 16, so finding them in the
      // target shows that the copy took place.
      s->setPitch(123.0);
      s->bits = 24;
      EXPECT_TRUE(t->copyFrom(*s));
      EXPECT_EQ(target, t->kind);
      EXPECT_EQ(123.0, t->pitch);
      EXPECT_EQ(24, t->bits);
    }
  }
}
