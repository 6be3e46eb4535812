#include <gtest/gtest.h>

#include "qocItemDynamic.h"
#include "qocItemListesso.h"
#include "qocItemListessoA.h"
#include "qocItemSig.h"
#include "qocItemTempo.h"
#include "qocPerfBarSequence.h"
#include "qocPerfKeyRecord.h"
#include "qocPerfPartSequence.h"
#include "qocPerfPoint.h"
#include "qocPerfSigRecord.h"

namespace {

// A bar sequence with the conductor's part sequence and `parts` more.
void addParts(qocPerfBarSequence& bar, int parts) {
  for (int i = 0; i <= parts; ++i) bar.partSequences.append(new qocPerfPartSequence());
}

qocPerfPartSequence& part(qocPerfBarSequence& bar, int index) {
  return *bar.partSequenceAt(index);
}

TEST(qocPerfBarSequenceTest, PartSequenceAtChecksTheIndex) {
  qocPerfBarSequence bar;
  EXPECT_EQ(bar.partSequenceAt(0), nullptr);
  addParts(bar, 2);
  EXPECT_EQ(bar.partSequenceAt(-1), nullptr);
  EXPECT_EQ(bar.partSequenceAt(3), nullptr);
  EXPECT_EQ(bar.partSequenceAt(2), bar.partSequences.get(2));
}

// No part played anything: the conductor's directions fall at the bar's
// end, nothing lies before them and no tempo mark is reached.
TEST(qocPerfBarSequenceTest, EmptyBar) {
  qocPerfBarSequence bar;
  addParts(bar, 2);
  bar.playedLength = 384;
  qocItemTempo tempo;
  tempo.startPos = 0;
  bar.conductorItems.takeConductorItem(&tempo);
  EXPECT_TRUE(bar.endBar());
  EXPECT_EQ(bar.conductorTickAt(0), 384);
  EXPECT_EQ(bar.conductorTickAtNonZero(0), 384);
  EXPECT_EQ(bar.conductorTickBefore(200), 0);
  ASSERT_EQ(bar.conductorItems.tempoMarks.count(), 1);
  EXPECT_EQ(bar.conductorItems.tempoMarks.get(0)->tickKnown, 0);
}

// One part plays position 48 at tick 48, the other starts at 96; the
// conductor ignores its own part sequence.
TEST(qocPerfBarSequenceTest, ConductorTicksOverTheParts) {
  qocPerfBarSequence bar;
  addParts(bar, 2);
  bar.playedLength = 384;
  part(bar, 0).addPoint(0, 0);
  part(bar, 1).addPoint(48, 48);
  part(bar, 1).addPoint(144, 144);
  part(bar, 2).addPoint(96, 96);
  part(bar, 2).addPoint(192, 192);
  const struct {
    int position;
    int at, atNonZero, before;
  } cases[] = {{40, 48, 48, 0}, {48, 48, 48, 0}, {100, 144, 144, 96},
               {150, 192, 192, 144}, {300, 384, 384, 192}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position);
    EXPECT_EQ(bar.conductorTickAt(c.position), c.at);
    EXPECT_EQ(bar.conductorTickAtNonZero(c.position), c.atNonZero);
    EXPECT_EQ(bar.conductorTickBefore(c.position), c.before);
  }
  // A part that answers tick 0 wins the plain query and is passed over by
  // the other.
  part(bar, 2).points.insert(0, new qocPerfPoint());
  EXPECT_EQ(bar.conductorTickAt(0), 0);
  EXPECT_EQ(bar.conductorTickAtNonZero(0), 48);
}

// Tempo items at 0 and 192, parts playing 0, 96, 192 and 288: each mark
// gets the earliest tick in its range.
TEST(qocPerfBarSequenceTest, EndBarReachesTempoMarks) {
  qocPerfBarSequence bar;
  addParts(bar, 2);
  qocItemTempo late, early;
  late.startPos = 192;
  early.startPos = 0;
  bar.conductorItems.takeConductorItem(&late);
  bar.conductorItems.takeConductorItem(&early);
  for (int p : {96, 192, 288}) part(bar, 1).addPoint(p, p);
  part(bar, 2).addPoint(0, 0);
  part(bar, 2).addPoint(200, 150);  // a part that reaches the range sooner
  EXPECT_TRUE(bar.endBar());
  ASSERT_EQ(bar.conductorItems.tempoMarks.count(), 2);
  const qocPerfTempoMark* first = bar.conductorItems.tempoMarks.get(0);
  const qocPerfTempoMark* second = bar.conductorItems.tempoMarks.get(1);
  EXPECT_EQ(first->item, &early);
  EXPECT_EQ(first->tickKnown, 1);
  EXPECT_EQ(first->tick, 0);
  EXPECT_EQ(second->item, &late);
  EXPECT_EQ(second->tickKnown, 1);
  EXPECT_EQ(second->tick, 150);
}

// A tempo item after the last played position stays unreached and is
// carried into the next bar, where the first played position reaches it;
// the next bar's own mark at 0 leaves such a clone unreached.
TEST(qocPerfBarSequenceTest, UnreachedMarkIsCarriedOver) {
  qocPerfBarSequence bar;
  addParts(bar, 1);
  qocItemTempo tempo;
  tempo.startPos = 300;
  bar.conductorItems.takeConductorItem(&tempo);
  for (int p : {0, 96, 192, 288}) part(bar, 1).addPoint(p, p);
  bar.endBar();
  EXPECT_EQ(bar.conductorItems.tempoMarks.get(0)->tickKnown, 0);

  qocPerfBarSequence next;
  addParts(next, 1);
  next.conductorItems.carryOver(bar.conductorItems);
  ASSERT_EQ(next.conductorItems.tempoMarks.count(), 1);
  part(next, 1).addPoint(24, 30);
  part(next, 1).addPoint(96, 120);
  next.endBar();
  const qocPerfTempoMark* carried = next.conductorItems.tempoMarks.get(0);
  EXPECT_EQ(carried->position, -1);
  EXPECT_EQ(carried->item, &tempo);
  EXPECT_EQ(carried->tickKnown, 1);
  EXPECT_EQ(carried->tick, 30);
  EXPECT_EQ(bar.conductorItems.tempoMarks.get(0)->tickKnown, 0) << "the mark itself stays";

  qocPerfBarSequence own;
  addParts(own, 1);
  own.conductorItems.carryOver(bar.conductorItems);
  qocItemTempo ownTempo;
  ownTempo.startPos = 0;
  own.conductorItems.takeConductorItem(&ownTempo);
  part(own, 1).addPoint(0, 0);
  own.endBar();
  ASSERT_EQ(own.conductorItems.tempoMarks.count(), 2);
  EXPECT_EQ(own.conductorItems.tempoMarks.get(0)->position, -1);
  EXPECT_EQ(own.conductorItems.tempoMarks.get(0)->tickKnown, 0);
  EXPECT_EQ(own.conductorItems.tempoMarks.get(1)->tickKnown, 1);

  // A reached last mark is not carried.
  qocPerfBarSequence after;
  after.conductorItems.carryOver(next.conductorItems);
  EXPECT_EQ(after.conductorItems.tempoMarks.count(), 0);
}

// With no point in any part the whole-rest points stand in; with points
// they are not looked at.
TEST(qocPerfBarSequenceTest, WholeRestPointsReachMarksOnlyWithoutPoints) {
  qocPerfBarSequence bar;
  addParts(bar, 1);
  qocItemTempo tempo;
  tempo.startPos = 0;
  bar.conductorItems.takeConductorItem(&tempo);
  EXPECT_TRUE(bar.addWholeRestPoint(0, 7));
  part(bar, 0).addPoint(0, 3);  // the conductor's own takes no part
  bar.endBar();
  EXPECT_EQ(bar.conductorItems.tempoMarks.get(0)->tick, 7);

  qocPerfBarSequence mixed;
  addParts(mixed, 1);
  qocItemTempo other;
  other.startPos = 0;
  mixed.conductorItems.takeConductorItem(&other);
  mixed.addWholeRestPoint(0, 2);
  part(mixed, 1).addPoint(0, 9);
  mixed.endBar();
  EXPECT_EQ(mixed.conductorItems.tempoMarks.get(0)->tick, 9);
}

// Tempo marks at equal positions: the later one in the list covers.
TEST(qocPerfBarSequenceTest, LaterOfEqualMarksCovers) {
  qocPerfConductorItems items;
  qocItemTempo a, b;
  a.startPos = 96;
  b.startPos = 96;
  items.takeConductorItem(&a);
  items.takeConductorItem(&b);
  items.reachPosition(50, 1);
  EXPECT_EQ(items.tempoMarks.get(0)->tickKnown, 0);
  EXPECT_EQ(items.tempoMarks.get(1)->tickKnown, 0);
  items.reachPosition(100, 40);
  items.reachPosition(96, 60);
  EXPECT_EQ(items.tempoMarks.get(0)->tickKnown, 0);
  EXPECT_EQ(items.tempoMarks.get(1)->tickKnown, 1);
  EXPECT_EQ(items.tempoMarks.get(1)->tick, 40);
}

// The register keeps the first signature, tempo-relation and
// return-to-the-beat item and one mark per tempo item.
TEST(qocPerfBarSequenceTest, RegisterTakesItsItems) {
  qocPerfConductorItems items;
  qocItemSig sig1, sig2;
  qocItemListesso rel1, rel2;
  qocItemListessoA back1, back2;
  qocItemTempo tempo;
  qocItemDynamic dynamic;
  tempo.startPos = 42;
  for (qocItem* item : {(qocItem*)&rel1, (qocItem*)&rel2, (qocItem*)&back1, (qocItem*)&back2,
                        (qocItem*)&tempo, (qocItem*)&dynamic, (qocItem*)&sig1, (qocItem*)nullptr})
    EXPECT_TRUE(items.takeConductorItem(item));
  EXPECT_EQ(items.signature, nullptr) << "signatures come through takeSignature";
  EXPECT_EQ(items.listesso, &rel1);
  EXPECT_EQ(items.listessoA, &back1);
  ASSERT_EQ(items.tempoMarks.count(), 1);
  EXPECT_EQ(items.tempoMarks.get(0)->position, 42);
  EXPECT_EQ(items.tempoMarks.get(0)->tickKnown, 0);
  EXPECT_TRUE(items.takeSignature(&tempo));
  EXPECT_TRUE(items.takeSignature(&sig1));
  EXPECT_TRUE(items.takeSignature(&sig2));
  EXPECT_EQ(items.signature, &sig1);
  EXPECT_TRUE(items.clear());
  EXPECT_EQ(items.signature, nullptr);
  EXPECT_EQ(items.listesso, nullptr);
  EXPECT_EQ(items.tempoMarks.count(), 0);
}

qocPerfKeyRecord* keyRecord(qocPerfBarSequence& bar, int performer, int tick, int key) {
  qocPerfKeyRecord* record = new qocPerfKeyRecord();
  record->serial = bar.keyRecords.count();
  record->performerIndex = performer;
  record->tick = tick;
  record->key = key;
  bar.keyRecords.append(record);
  return record;
}

// Parts 2 and 1 change key at one tick, part 2 read first: the bar keeps
// part 1's key, for the conductor, and every call gives the same list.
TEST(qocPerfBarSequenceTest, PrepareKeysKeepsOnePerTick) {
  qocPerfBarSequence bar;
  EXPECT_TRUE(bar.prepareKeys());
  EXPECT_EQ(bar.preparedKeys.count(), 0);
  keyRecord(bar, 2, 0, 3);
  keyRecord(bar, 1, 0, -2);
  for (int call = 0; call < 2; ++call) {
    EXPECT_TRUE(bar.prepareKeys());
    ASSERT_EQ(bar.preparedKeys.count(), 1);
    const qocPerfKeyRecord* key = bar.preparedKeys.get(0);
    EXPECT_EQ(key->key, -2);
    EXPECT_EQ(key->serial, 1);
    EXPECT_EQ(key->performerIndex, 0);
  }
  EXPECT_EQ(bar.keyRecords.get(0)->performerIndex, 2) << "the read records keep their order and parts";
  EXPECT_NE(bar.preparedKeys.get(0), bar.keyRecords.get(1));
}

// Several ticks: one key each, in reading order; of one part's two
// changes at a tick the first read wins.
TEST(qocPerfBarSequenceTest, PrepareKeysKeepsReadingOrder) {
  qocPerfBarSequence bar;
  keyRecord(bar, 3, 192, 1);   // serial 0
  keyRecord(bar, 1, 96, 2);    // serial 1
  keyRecord(bar, 2, 96, 4);    // serial 2
  keyRecord(bar, 1, 0, 5);     // serial 3
  keyRecord(bar, 1, 0, 6);     // serial 4
  EXPECT_TRUE(bar.prepareKeys());
  ASSERT_EQ(bar.preparedKeys.count(), 3);
  const int keys[] = {1, 2, 5};
  const int serials[] = {0, 1, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar.preparedKeys.get(i)->key, keys[i]);
    EXPECT_EQ(bar.preparedKeys.get(i)->serial, serials[i]);
    EXPECT_EQ(bar.preparedKeys.get(i)->performerIndex, 0);
  }
}

// clearAll deletes every record but leaves the register alone.
TEST(qocPerfBarSequenceTest, ClearAllKeepsTheRegister) {
  qocPerfBarSequence bar;
  addParts(bar, 1);
  keyRecord(bar, 1, 0, 1);
  bar.prepareKeys();
  bar.sigRecords.append(new qocPerfSigRecord());
  bar.tempoRecords.append(new qocPerfTempoRecord());
  bar.addWholeRestPoint(0, 0);
  qocItemTempo tempo;
  bar.conductorItems.takeConductorItem(&tempo);
  EXPECT_TRUE(bar.clearAll());
  EXPECT_EQ(bar.partSequences.count(), 0);
  EXPECT_EQ(bar.keyRecords.count(), 0);
  EXPECT_EQ(bar.preparedKeys.count(), 0);
  EXPECT_EQ(bar.sigRecords.count(), 0);
  EXPECT_EQ(bar.tempoRecords.count(), 0);
  EXPECT_EQ(bar.wholeRestPoints.count(), 0);
  EXPECT_EQ(bar.conductorItems.tempoMarks.count(), 1);
}

}  // namespace
