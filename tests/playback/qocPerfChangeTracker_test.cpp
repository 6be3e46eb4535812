// The change tracker: fermata averages, absolute and relative kinds along
// their curves, what the end of a change leaves, replacement of a record
// in force, snapshots, and the values sent tick by tick when the
// tracker is driven as the emission drives it.
#include "qocPerfChangeTracker.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qocChangeTrackerDriver.h"
#include "qocPartChannel.h"
#include "qocPartNormal.h"
#include "qocPartPerformer.h"
#include "qocPerfParamRecord.h"
#include "qocPerfSnapshot.h"
#include "qocPlayTestRig.h"

namespace changetracker {

// Records made for one test and deleted with it.
struct Records {
  qocPerfParamRecord* make(int kind, int startTick, int endTick, int from, int to, int endMode = 0,
                           int curvature = 0) {
    owned.emplace_back(new qocPerfParamRecord());
    qocPerfParamRecord* r = owned.back().get();
    r->kind = kind;
    r->startTick = startTick;
    r->endTick = endTick;
    r->fromValue = from;
    r->toValue = to;
    r->endMode = endMode;
    r->curvature = curvature;
    return r;
  }
  qocPerfParamRecord* point(int kind, int tick, int value) { return make(kind, tick, tick, value, value); }
  std::vector<qocPerfParamRecord*> all() const {
    std::vector<qocPerfParamRecord*> out;
    for (const auto& r : owned) out.push_back(r.get());
    return out;
  }
  std::vector<std::unique_ptr<qocPerfParamRecord>> owned;
};

qoPtrList<qocPerfParamRecord*> groupOf(std::initializer_list<qocPerfParamRecord*> records) {
  qoPtrList<qocPerfParamRecord*> list;
  for (qocPerfParamRecord* r : records) list.append(r);
  return list;
}

TEST(qocPerfChangeTracker, NewTrackerHoldsNothingAndReadsItsRangesFromTheKindTable) {
  qocPerfChangeTracker tracker;
  EXPECT_TRUE(tracker.idle());
  EXPECT_EQ(tracker.snapshots.count(), 0);
  for (int k = 0; k <= 50; ++k) {
    EXPECT_EQ(tracker.currentValues[k], 0);
    EXPECT_EQ(tracker.firstMarks[k], 0);
    EXPECT_EQ(tracker.sentMarks[k], 0);
  }
  EXPECT_EQ(tracker.kindRanges[0].minimum, 0);
  EXPECT_EQ(tracker.kindRanges[0].maximum, 0);
  EXPECT_EQ(tracker.kindRanges[4].maximum, 100);
  EXPECT_EQ(tracker.kindRanges[10].minimum, -127);
  EXPECT_EQ(tracker.kindRanges[22].minimum, -8191);
  EXPECT_EQ(tracker.kindRanges[22].maximum, 8191);
  EXPECT_EQ(tracker.kindRanges[17].maximum, 127);
}

// Kind 4: 100 with no record, the truncated average of those in force,
// never below 1.
TEST(qocPerfChangeTracker, FermataIsTheAverageOfTheRecordsInForce) {
  struct Case {
    std::vector<int> values;
    int expected;
  };
  const Case cases[] = {{{}, 100}, {{50}, 50}, {{50, 75}, 62}, {{51, 50, 50}, 50}, {{0, 1}, 1}, {{0}, 1}};
  for (const Case& c : cases) {
    Records records;
    qocPerfChangeTracker tracker;
    qoPtrList<qocPerfParamRecord*> group;
    for (int v : c.values) group.append(records.point(4, 10, v));
    tracker.addRecords(group);
    EXPECT_EQ(tracker.fermataRecords.count(), int(c.values.size()));
    tracker.valuesAt(10);
    EXPECT_EQ(tracker.currentValues[4], c.expected) << c.values.size();
  }
}

// A fermata over a note moves along its curve (steps of the span) and is
// never replaced by a second one.
TEST(qocPerfChangeTracker, FermataRampsAcrossItsTicks) {
  Records records;
  qocPerfChangeTracker tracker;
  tracker.addRecords(groupOf({records.make(4, 0, 4, 100, 50)}));
  tracker.addRecords(groupOf({records.make(4, 0, 4, 100, 100)}));
  std::vector<int> values;
  for (int t = 0; t <= 4; ++t) {
    tracker.valuesAt(t);
    values.push_back(tracker.currentValues[4]);
  }
  // (100 - 12.5 t + 100) / 2.
  EXPECT_EQ(values, (std::vector<int>{100, 93, 87, 81, 75}));
  tracker.removeFinished(4);
  EXPECT_TRUE(tracker.idle());
  tracker.valuesAt(5);
  EXPECT_EQ(tracker.currentValues[4], 100);
}

// A point change of an absolute kind sets its value unclamped and, with
// end mode 0, keeps it.
TEST(qocPerfChangeTracker, AbsolutePointChangeSetsItsValueUnclampedAndKeepsIt) {
  Records records;
  // The fermata kind reads 100 without a record and so is sent too.
  const std::vector<qocSentControl> sent = driveChanges({records.point(17, 5, 300)}, 100);
  EXPECT_EQ(sent, (std::vector<qocSentControl>{{5, 4, 100}, {5, 17, 300}}));
  qocPerfChangeTracker tracker;
  tracker.addRecords(groupOf({records.owned[0].get()}));
  tracker.valuesAt(5);
  tracker.removeFinished(5);
  EXPECT_TRUE(tracker.idle());
  tracker.valuesAt(6);
  EXPECT_EQ(tracker.currentValues[17], 300);
}

// A point change of a relative kind leaves its value as the base: 0 from
// a tempo mark or a dynamic clears the ramp and the base left by earlier
// changes; an a tempo correction stays in force until the next change.
TEST(qocPerfChangeTracker, RelativePointChangeSetsTheBase) {
  for (int kind : {3, 10}) {
    Records records;
    qocPerfParamRecord* rise = records.make(kind, 0, 10, 0, 30, 1);
    qocPerfParamRecord* reset = records.point(kind, 20, 0);
    qocPerfParamRecord* set = records.point(kind, 30, 25);
    const std::vector<qocSentControl> sent = sentOfKind(driveChanges({rise, reset, set}, 100), kind);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[sent.size() - 3], (qocSentControl{9, kind, 30}));
    EXPECT_EQ(sent[sent.size() - 2], (qocSentControl{20, kind, 0}));
    EXPECT_EQ(sent.back(), (qocSentControl{30, kind, 25}));

    qocPerfChangeTracker tracker;
    tracker.baseValues[kind] = 40;
    tracker.rampValues[kind] = 5;
    tracker.addRecords(groupOf({records.point(kind, 0, 0)}));
    tracker.valuesAt(0);
    EXPECT_EQ(tracker.baseValues[kind], 0);
    EXPECT_EQ(tracker.rampValues[kind], 0);
    EXPECT_EQ(tracker.currentValues[kind], 0);
  }
}

// A gradual absolute change: end mode 2 drops to 0 at its end tick, 1
// keeps the end value, 0 keeps the last value computed.
TEST(qocPerfChangeTracker, EndModeOfAnAbsoluteChange) {
  struct Case {
    int endMode;
    int afterEnd;
  };
  for (const Case& c : {Case{2, 0}, Case{1, 80}, Case{0, 80}}) {
    Records records;
    qocPerfChangeTracker tracker;
    tracker.addRecords(groupOf({records.make(17, 0, 5, 0, 80, c.endMode)}));
    for (int t = 0; t < 5; ++t) {
      tracker.valuesAt(t);
      tracker.removeFinished(t);
    }
    EXPECT_EQ(tracker.currentValues[17], 80) << c.endMode;
    tracker.valuesAt(5);
    EXPECT_EQ(tracker.currentValues[17], c.afterEnd) << c.endMode;
    tracker.removeFinished(5);
    EXPECT_TRUE(tracker.idle());
  }
}

TEST(qocPerfChangeTracker, TwoCrescendosKeepingTheirEndAddUp) {
  Records records;
  const std::vector<qocSentControl> sent =
      sentOfKind(driveChanges({records.make(10, 0, 4, 0, 20, 1), records.make(10, 10, 14, 0, 20, 1)}, 50), 10);
  qocPerfChangeTracker tracker;
  // Replay to read the base.
  for (qocPerfParamRecord* r : records.all()) {
    tracker.addRecords(groupOf({r}));
    for (int t = r->startTick; t <= r->endTick; ++t) {
      tracker.valuesAt(t);
      tracker.removeFinished(t);
    }
  }
  EXPECT_EQ(tracker.baseValues[10], 40);
  EXPECT_EQ(tracker.rampValues[10], 0);
  EXPECT_EQ(tracker.currentValues[10], 40);
  // 0, 6, 13, 20 over the first; 20 + the same over the second.
  EXPECT_EQ(sent, (std::vector<qocSentControl>{{0, 10, 0},
                                               {1, 10, 6},
                                               {2, 10, 13},
                                               {3, 10, 20},
                                               {11, 10, 26},
                                               {12, 10, 33},
                                               {13, 10, 40}}));
}

TEST(qocPerfChangeTracker, ACrescendoReturningToZeroClearsTheEarlierBase) {
  Records records;
  const std::vector<qocSentControl> sent =
      sentOfKind(driveChanges({records.make(10, 0, 2, 0, 20, 1), records.make(10, 10, 13, 0, 10, 2)}, 50), 10);
  EXPECT_EQ(sent, (std::vector<qocSentControl>{
                      {0, 10, 0}, {1, 10, 20}, {11, 10, 25}, {12, 10, 30}, {13, 10, 0}}));
}

TEST(qocPerfChangeTracker, StraightAbsoluteChangeReachesItsEndOneTickBeforeItsEnd) {
  Records records;
  const std::vector<qocSentControl> sent = sentOfKind(driveChanges({records.make(24, 0, 10, 0, 100, 1)}, 50), 24);
  std::vector<int> values;
  for (const qocSentControl& c : sent) {
    EXPECT_EQ(c.tick, int(values.size()));
    values.push_back(c.value);
  }
  EXPECT_EQ(values, (std::vector<int>{0, 11, 22, 33, 44, 55, 66, 77, 88, 100}));
}

// The curvature bends the ramp; its sign is the opposite of the curve's.
TEST(qocPerfChangeTracker, CurvatureBendsTheRamp) {
  struct Case {
    int curvature;
    int middle;
  };
  // Half way: 100 x 0.5^tan(67.5 deg) for -50, 100 less that for 50.
  for (const Case& c : {Case{-50, 18}, Case{0, 50}, Case{50, 81}}) {
    Records records;
    qocPerfChangeTracker tracker;
    tracker.addRecords(groupOf({records.make(24, 0, 11, 0, 100, 1, c.curvature)}));
    tracker.valuesAt(5);
    EXPECT_EQ(tracker.currentValues[24], c.middle) << c.curvature;
  }
}

TEST(qocPerfChangeTracker, AChangeOfOneTickTakesItsEndValueAtOnce) {
  Records records;
  EXPECT_EQ(sentOfKind(driveChanges({records.make(25, 7, 8, 0, 90, 1)}, 50), 25),
            (std::vector<qocSentControl>{{7, 25, 90}}));
  qocPerfChangeTracker tracker;
  tracker.addRecords(groupOf({records.make(10, 7, 8, 0, 15, 1)}));
  tracker.valuesAt(7);
  EXPECT_EQ(tracker.currentValues[10], 15);
}

// A record of a kind whose earlier record is still in force replaces it:
// the earlier one first jumps to its end value (end mode 1), to 0 (2) or
// stays where it was (0, a segment that continues).
TEST(qocPerfChangeTracker, ANewAbsoluteRecordReplacesTheOneInForce) {
  struct Case {
    int endMode;
    int afterReplace;
  };
  for (const Case& c : {Case{1, 100}, Case{2, 0}, Case{0, 22}}) {
    Records records;
    qocPerfParamRecord* first = records.make(17, 0, 10, 0, 100, c.endMode);
    qocPerfParamRecord* second = records.make(17, 3, 13, 60, 60, 1);
    qocPerfChangeTracker tracker;
    tracker.addRecords(groupOf({first}));
    for (int t = 0; t < 3; ++t) tracker.valuesAt(t);
    EXPECT_EQ(tracker.currentValues[17], 22);
    tracker.addRecords(groupOf({second}));
    EXPECT_EQ(tracker.currentValues[17], c.afterReplace) << c.endMode;
    ASSERT_EQ(tracker.absoluteRecords.count(), 1);
    EXPECT_EQ(tracker.absoluteRecords.get(0), second);
  }
}

TEST(qocPerfChangeTracker, ANewRelativeRecordFoldsTheRampOfTheOneInForce) {
  Records records;
  qocPerfChangeTracker tracker;
  tracker.addRecords(groupOf({records.make(10, 0, 10, 0, 30, 1)}));
  tracker.valuesAt(0);
  tracker.valuesAt(1);
  tracker.addRecords(groupOf({records.make(10, 2, 12, 0, 10, 1)}));
  // The first change counts as finished at its end value.
  EXPECT_EQ(tracker.baseValues[10], 30);
  EXPECT_EQ(tracker.rampValues[10], 0);
  EXPECT_EQ(tracker.relativeRecords.count(), 1);
}

TEST(qocPerfChangeTracker, GroupsSortIntoTheThreeBehavioursAndAnswerTheirSnapshotPoint) {
  Records records;
  qocPerfChangeTracker tracker;
  qocPerfParamRecord* firstPoint = records.point(1, 0, 0);
  qocPerfParamRecord* lastPoint = records.point(1, 0, 0);
  EXPECT_EQ(tracker.addRecords(groupOf({records.point(3, 0, 0)})), nullptr);
  EXPECT_EQ(tracker.addRecords(groupOf({firstPoint, records.point(4, 0, 50), records.point(10, 0, 0),
                                        records.point(21, 0, 12), records.point(5, 0, 12), lastPoint})),
            lastPoint);
  EXPECT_EQ(tracker.fermataRecords.count(), 1);
  EXPECT_EQ(tracker.relativeRecords.count(), 2);
  EXPECT_EQ(tracker.absoluteRecords.count(), 2);
  EXPECT_TRUE(tracker.markActive());
  for (int k : {3, 4, 5, 10, 21}) EXPECT_EQ(tracker.firstMarks[k], 1) << k;
  EXPECT_EQ(tracker.firstMarks[1], 0);
  tracker.firstMarks[5] = 2;
  tracker.markKind(5);
  EXPECT_EQ(tracker.firstMarks[5], 2);
  EXPECT_FALSE(tracker.markKind(51));
  EXPECT_FALSE(tracker.markKind(-1));
  EXPECT_FALSE(tracker.markSent(51));
  tracker.clearFirstMarks();
  EXPECT_EQ(tracker.firstMarks[3], 0);
}

TEST(qocPerfChangeTracker, RemoveFinishedTakesOutOnlyWhatIsOverWithoutDeletingIt) {
  Records records;
  qocPerfChangeTracker tracker;
  tracker.addRecords(groupOf({records.point(4, 0, 50), records.make(4, 0, 9, 50, 50), records.point(21, 0, 3),
                              records.make(17, 0, 3, 0, 1), records.make(10, 0, 5, 0, 1)}));
  tracker.removeFinished(3);
  EXPECT_EQ(tracker.fermataRecords.count(), 1);
  EXPECT_EQ(tracker.fermataRecords.get(0), records.owned[1].get());
  EXPECT_EQ(tracker.absoluteRecords.count(), 0);
  EXPECT_EQ(tracker.relativeRecords.count(), 1);
  EXPECT_EQ(records.owned[2]->toValue, 3);
}

TEST(qocPerfChangeTracker, SnapshotsKeepTheirFirstValuesAndRestoreOnlySentKinds) {
  qocPerfChangeTracker tracker;
  tracker.currentValues[17] = 90;
  tracker.currentValues[16] = 10;
  qocPerfSnapshot* saved = tracker.takeSnapshot(3);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->key, 3);
  EXPECT_EQ(saved->values[17], 90);
  tracker.currentValues[17] = 40;
  EXPECT_EQ(tracker.takeSnapshot(3), saved);
  EXPECT_EQ(saved->values[17], 90);
  EXPECT_EQ(tracker.findSnapshot(4), nullptr);
  EXPECT_EQ(tracker.findSnapshot(3), saved);

  tracker.currentValues[16] = 20;
  tracker.markSent(17);
  tracker.restoreSnapshot(saved);
  EXPECT_EQ(tracker.currentValues[17], 90);
  EXPECT_EQ(tracker.currentValues[16], 20);
  tracker.reset();
  EXPECT_EQ(tracker.snapshots.count(), 0);
  EXPECT_EQ(tracker.sentMarks[17], 0);
}

// A repeated bar reaches its snapshot point again: the kinds already sent
// go back to the values saved there before the bar's records apply.
TEST(qocPerfChangeTracker, ARepeatedSnapshotPointPutsTheSavedValuesBack) {
  Records records;
  // The bar's values are saved as it is entered, before its records.
  qocPerfParamRecord* first = records.point(1, 5, 0);
  first->sortKey1 = 2;
  qocPerfParamRecord* again = records.point(1, 20, 0);
  again->sortKey1 = 2;
  const std::vector<qocSentControl> sent = driveChanges(
      {records.point(16, 0, 5), first, records.point(16, 10, 30), again, records.point(17, 20, 64)}, 40);
  EXPECT_EQ(sent, (std::vector<qocSentControl>{{0, 4, 100}, {0, 16, 5}, {10, 16, 30}, {20, 16, 5}, {20, 17, 64}}));
}

TEST(qocPerfChangeTracker, StartValuesComeFromThePartsMainChannel) {
  qocPerfChangeTracker tracker;
  EXPECT_FALSE(tracker.loadStartValues(nullptr));
  for (int k = 0; k <= 50; ++k) EXPECT_EQ(tracker.currentValues[k], 0);

  qocPartNormal part;
  qocRecordingSound sound(1);
  part.soundRef()->setKind(1);
  part.soundRef()->setActiveSetting(&sound);
  qocPartPerformer performer;
  performer.kind = 2;
  qocPartChannel channel;
  channel.bindToPart(qoStr("Violin"), &performer, &part);
  sound.params[8] = 77;  // volume
  channel.crescendoAdjust = -6;
  EXPECT_TRUE(tracker.loadStartValues(&channel));
  EXPECT_EQ(tracker.currentValues[17], 77);
  EXPECT_EQ(tracker.previousValues[17], 77);
  EXPECT_EQ(tracker.currentValues[10], -6);
  EXPECT_EQ(tracker.currentValues[23], 1);
  EXPECT_EQ(tracker.currentValues[5], 0);
  EXPECT_TRUE(tracker.startFromZero());

  // A kind that has a record is sent on its first group even when its
  // value equals the start value; a kind without one never.
  Records records;
  EXPECT_EQ(sentOfKind(driveChanges({records.point(17, 4, 77)}, 10, &channel), 17),
            (std::vector<qocSentControl>{{4, 17, 77}}));
}

// A change cut into segments over several bars forms one curve: each
// segment takes its share of the whole from its fractions.
TEST(qocPerfChangeTracker, SegmentsOfOneChangeFollowOneCurve) {
  Records records;
  qocPerfParamRecord* a = records.make(10, 0, 8, 0, 24, 0);
  a->endFraction = 0.5;
  qocPerfParamRecord* b = records.make(10, 8, 16, 0, 24, 1);
  b->startFraction = 0.5;
  const std::vector<qocSentControl> sent = sentOfKind(driveChanges({a, b}, 40), 10);
  std::vector<int> ticks;
  std::vector<int> values;
  for (const qocSentControl& c : sent) {
    ticks.push_back(c.tick);
    values.push_back(c.value);
  }
  // First segment: f = t / 7 × 0.5; second: 0.5 + (t - 8) / 7 × 0.5.
  EXPECT_EQ(values, (std::vector<int>{0, 1, 3, 5, 6, 8, 10, 12, 13, 15, 17, 18, 20, 22, 24}));
  EXPECT_EQ(ticks.front(), 0);
  EXPECT_EQ(ticks.back(), 15);
}

TEST(qocPerfChangeTracker, NoRecordsSendNothing) {
  EXPECT_TRUE(driveChanges({}, 100).empty());
}

}  // namespace changetracker
