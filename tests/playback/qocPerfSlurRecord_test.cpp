#include <gtest/gtest.h>

#include <memory>

#include "qocPerfNote.h"
#include "qocPerfSlurRecord.h"

namespace {

// A slur over the ticks with both shapings on: lengths in 256ths of a
// whole note (64 is a quarter, 96 ticks), amounts in velocity steps.
void shapeSlur(qocPerfSlurRecord& slur, int start, int end, int attackLength, int attackAmount,
               int releaseLength, int releaseAmount) {
  slur.startTick = start;
  slur.endTick = end;
  slur.attackOn = 1;
  slur.releaseOn = 1;
  slur.attackShape.set(1, attackLength);
  slur.attackShape.set(2, attackAmount);
  slur.releaseShape.set(1, releaseLength);
  slur.releaseShape.set(2, releaseAmount);
}

// The envelope over one slur: the start shaping fades from its amount to
// nothing, the end shaping grows to its amount; ticks outside the slur
// take its ends.
TEST(qocPerfSlurRecordTest, EnvelopeOverTheSlur) {
  qocPerfSlurRecord slur;
  shapeSlur(slur, 0, 384, 64, 21, 64, -31);
  const struct {
    int tick;
    int change;
  } cases[] = {{-10, 21}, {0, 21}, {48, 10}, {95, 0}, {96, 0}, {200, 0},
               {288, 0},  {336, -15}, {384, -31}, {500, -31}};
  for (const auto& c : cases) EXPECT_EQ(slur.envelopeAt(c.tick), c.change) << "tick " << c.tick;
  slur.attackOn = 0;
  slur.releaseOn = 0;
  EXPECT_EQ(slur.envelopeAt(0), 0);
  EXPECT_EQ(slur.envelopeAt(384), 0);
}

// A slur shorter than its two shapings shortens both by the same amount,
// never below one tick; its start tick always gets the full attack.
TEST(qocPerfSlurRecordTest, ShortSlursShortenBothShapings) {
  struct {
    const char* name;
    int end, attackLength, releaseLength;
    int tick, change;
  } cases[] = {
      {"100 ticks: 50 and 50", 100, 64, 64, 25, 10},
      {"100 ticks: middle", 100, 64, 64, 50, 0},
      {"100 ticks: release", 100, 64, 64, 75, -15},
      {"no length: full attack", 0, 64, 64, 0, 21},
      {"one tick: attack 49, release 1", 1, 64, 0, 1, 20},
      {"one tick, start", 1, 64, 0, 0, 21},
      {"no shapings: one tick each", 384, 0, 0, 0, 21},
      {"no shapings: end", 384, 0, 0, 384, -31},
      {"no shapings: middle", 384, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qocPerfSlurRecord slur;
    shapeSlur(slur, 0, c.end, c.attackLength, 21, c.releaseLength, -31);
    EXPECT_EQ(slur.envelopeAt(c.tick), c.change);
  }
}

// shapeNotes adds each note's change at its sounding start; the notes stay
// the caller's when the slur goes, and a clone shares them.
TEST(qocPerfSlurRecordTest, ShapesNotesItDoesNotOwn) {
  qocPerfNote first, middle, last;
  first.start = 0;
  first.velocity = 80;
  middle.start = 192;
  middle.velocity = 80;
  last.start = 384;
  last.velocity = 80;
  std::unique_ptr<qocPerfSlurRecord> slur(new qocPerfSlurRecord());
  shapeSlur(*slur, 0, 384, 64, 21, 64, -31);
  slur->spanKind = 2;
  slur->position = 12;
  slur->segmentIndex = 1;
  slur->last = 1;
  slur->endFraction = 1.0;
  slur->notes.append(&first);
  slur->notes.append(&middle);
  slur->notes.append(&last);
  EXPECT_TRUE(slur->shapeNotes());
  EXPECT_EQ(first.velocity, 101);
  EXPECT_EQ(middle.velocity, 80);
  EXPECT_EQ(last.velocity, 49);

  std::unique_ptr<qocPerfSlurRecord> copy(slur->clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->spanKind, 2);
  EXPECT_EQ(copy->position, 12);
  EXPECT_EQ(copy->startTick, 0);
  EXPECT_EQ(copy->endTick, 384);
  EXPECT_EQ(copy->segmentIndex, 1);
  EXPECT_EQ(copy->last, 1);
  EXPECT_EQ(copy->endFraction, 1.0);
  EXPECT_EQ(copy->attackShape.get(2), 21);
  EXPECT_EQ(copy->releaseShape.get(1), 64);
  ASSERT_EQ(copy->notes.count(), 3);
  EXPECT_EQ(copy->notes.get(2), &last);
  slur.reset();
  copy.reset();
  EXPECT_EQ(last.velocity, 49) << "the notes outlive both records";

  // The base's copy takes only the base's fields.
  qocPerfSlurRecord source;
  source.spanKind = 2;
  source.startTick = 50;
  qocPerfSlurRecord target;
  qocPerfSpan& base = target;
  EXPECT_TRUE(base.copyFrom(static_cast<const qocPerfSpan&>(source)));
  EXPECT_EQ(target.spanKind, 2);
  EXPECT_EQ(target.startTick, 0);
}

}  // namespace
