/*
 * Checks the small record types of the playback code in two ways: what a freshly constructed
 * record holds, and what its clone carries over. The clone tests fill a source with values, take
 * the heap copy into a unique_ptr because the caller owns it, and compare field by field. Pointer
 * fields are compared by address, so a copy is expected to refer to the same object as its source.
 * The tests share no state, and each builds its own records on the spot.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qocItemTempo.h"
#include "qocPartSound.h"
#include "qocPerfDrumEntry.h"
#include "qocPerfKeyRecord.h"
#include "qocPerfLoopRecord.h"
#include "qocPerfNote.h"
#include "qocPerfParamRecord.h"
#include "qocPerfPoint.h"
#include "qocPerfSigRecord.h"
#include "qocPerfSnapshot.h"

namespace {

// Code that fills only some fields relies on these starting values, so changing a constructor's
// default must show up here. They are not uniform: a key starts at -1 in a drum entry but at 255
// in a note, so one comparison cannot detect both.
TEST(qocPerfRecordsTest, Defaults) {
  qocPerfBarMark mark;
  EXPECT_EQ(mark.tick, 0);
  EXPECT_EQ(mark.dispUnitNo, 0);
  qocPerfSigRecord sig;
  EXPECT_EQ(sig.numerator, 4);
  EXPECT_EQ(sig.denominator, 4);
  EXPECT_EQ(sig.hukugou, 0);
  qocPerfTempoRecord tempo;
  EXPECT_EQ(tempo.bpm, 120.0);
  qocPerfParamRecord param;
  EXPECT_EQ(param.kind, 0);
  EXPECT_EQ(param.startFraction, 0.0);
  EXPECT_EQ(param.endFraction, 1.0);
  EXPECT_EQ(param.endMode, 0);
  qocPerfDrumEntry drum;
  EXPECT_EQ(drum.drumIndex, -1);
  EXPECT_EQ(drum.head, 2);
  EXPECT_EQ(drum.voice, -1);
  EXPECT_EQ(drum.key, -1);
  qocPerfVariationEntry variation;
  EXPECT_EQ(variation.name.length(), 0);
  EXPECT_EQ(variation.variationNumber, 0);
  qocPerfSnapshot snapshot;
  EXPECT_EQ(snapshot.key, 0);
  // Walks the whole array, so the check still covers every slot if its size changes.
  for (int v : snapshot.values) EXPECT_EQ(v, 0);
  qocPerfNote note;
  EXPECT_EQ(note.key, 255);
  EXPECT_EQ(note.naturalKey, 255);
  EXPECT_EQ(note.velocitySpread, -1);
  EXPECT_EQ(note.timingSpread, -1);
}

// A parameter record's copy takes every field but the pass filter, which
// a copy always starts without.
TEST(qocPerfRecordsTest, ParamCloneDropsThePassFilter) {
  // The copied fields all get different values, so a field that clone() skips or swaps with
  // another fails its own check.
  qocPerfParamRecord record;
  record.performerIndex = 3;
  record.kind = 17;
  record.detail = 5;
  record.startTick = 10;
  record.endTick = 90;
  record.fromValue = 20;
  record.toValue = 100;
  record.curvature = -40;
  // Quarters are exact in binary, so the copies can be compared with EXPECT_EQ without a
  // tolerance.
  record.startFraction = 0.25;
  record.endFraction = 0.75;
  record.endMode = 2;
  record.priority = 7;
  record.sortKey1 = 12;
  record.sortKey2 = 48;
  // Must be nonzero: with 0 here the last check would pass even if clone() copied the filter.
  record.passFilter = 3;
  std::unique_ptr<qocPerfParamRecord> copy(record.clone());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->performerIndex, 3);
  EXPECT_EQ(copy->kind, 17);
  EXPECT_EQ(copy->detail, 5);
  EXPECT_EQ(copy->startTick, 10);
  EXPECT_EQ(copy->endTick, 90);
  EXPECT_EQ(copy->fromValue, 20);
  EXPECT_EQ(copy->toValue, 100);
  EXPECT_EQ(copy->curvature, -40);
  EXPECT_EQ(copy->startFraction, 0.25);
  EXPECT_EQ(copy->endFraction, 0.75);
  EXPECT_EQ(copy->endMode, 2);
  EXPECT_EQ(copy->priority, 7);
  EXPECT_EQ(copy->sortKey1, 12);
  EXPECT_EQ(copy->sortKey2, 48);
  EXPECT_EQ(copy->passFilter, 0);
}

TEST(qocPerfRecordsTest, ClonesCopyTheirFields) {
  qocItemTempo item;
  qocPerfTempoMark mark;
  mark.position = -1;
  mark.tick = 96;
  mark.tickKnown = 1;
  // The item lives on the stack, so neither the mark nor its copy may delete it.
  mark.item = &item;
  std::unique_ptr<qocPerfTempoMark> markCopy(mark.clone());
  EXPECT_EQ(markCopy->position, -1);
  EXPECT_EQ(markCopy->tick, 96);
  EXPECT_EQ(markCopy->tickKnown, 1);
  EXPECT_EQ(markCopy->item, &item);

  qocPerfSigRecord sig;
  sig.tick = 384;
  // 6/8 differs from the default 4/4, so a clone that merely constructs a new record fails.
  sig.numerator = 6;
  sig.denominator = 8;
  sig.hukugou = 1;
  std::unique_ptr<qocPerfSigRecord> sigCopy(sig.clone());
  EXPECT_EQ(sigCopy->tick, 384);
  EXPECT_EQ(sigCopy->numerator, 6);
  EXPECT_EQ(sigCopy->denominator, 8);
  EXPECT_EQ(sigCopy->hukugou, 1);

  qocPerfTempoRecord tempo;
  tempo.tick = 5;
  tempo.bpm = 90.5;
  std::unique_ptr<qocPerfTempoRecord> tempoCopy(tempo.clone());
  EXPECT_EQ(tempoCopy->tick, 5);
  EXPECT_EQ(tempoCopy->bpm, 90.5);

  qocPerfKeyRecord key;
  key.serial = 2;
  key.performerIndex = 4;
  key.tick = 48;
  key.key = -3;
  key.minor = 1;
  std::unique_ptr<qocPerfKeyRecord> keyCopy(key.clone());
  EXPECT_EQ(keyCopy->serial, 2);
  EXPECT_EQ(keyCopy->performerIndex, 4);
  EXPECT_EQ(keyCopy->tick, 48);
  EXPECT_EQ(keyCopy->key, -3);
  EXPECT_EQ(keyCopy->minor, 1);

  qocPerfPoint point;
  point.position = 300;
  point.tick = 288;
  std::unique_ptr<qocPerfPoint> pointCopy(point.clone());
  EXPECT_EQ(pointCopy->position, 300);
  EXPECT_EQ(pointCopy->tick, 288);

  qocPerfNote note;
  note.writtenStart = 96;
  note.barPosition = 24;
  note.key = 60;
  note.velocity = -5;
  // Pointing the note at itself tells a plain pointer copy from a redirected one: the copy must
  // still hold the source's address, not its own.
  note.auxNote = &note;
  std::unique_ptr<qocPerfNote> noteCopy(note.clone());
  EXPECT_EQ(noteCopy->writtenStart, 96);
  EXPECT_EQ(noteCopy->barPosition, 24);
  EXPECT_EQ(noteCopy->key, 60);
  EXPECT_EQ(noteCopy->velocity, -5);
  EXPECT_EQ(noteCopy->auxNote, &note);
}

// A loop record's clone has a clock of its own with the same patterns.
TEST(qocPerfRecordsTest, LoopCloneCopiesTheClock) {
  // Declared first so that it outlives both records, whose sequencers point to it.
  qocPartSound output;
  std::unique_ptr<qocPerfLoopRecord> record(new qocPerfLoopRecord());
  record->performerIndex = 2;
  record->tick = 192;
  ASSERT_TRUE(record->clock.addSequencer(&output, nullptr));
  std::unique_ptr<qocPerfLoopRecord> copy(record->clone());
  ASSERT_TRUE(copy);
  // Destroys the source before the copy is read, so a clone that shared the source's sequencers
  // would be left with dangling pointers.
  record.reset();
  EXPECT_EQ(copy->performerIndex, 2);
  EXPECT_EQ(copy->tick, 192);
  // Stops the test on a wrong count, before at(0) is dereferenced.
  ASSERT_EQ(copy->clock.count(), 1);
  EXPECT_EQ(copy->clock.at(0)->output, &output);
}

}  // namespace
