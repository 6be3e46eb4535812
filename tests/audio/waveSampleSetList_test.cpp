/*
 * Checks how a waveSampleSetList keeps its tempo marks in step with edits of the wave's frames:
 * crop, removal, insertion and change of rate, besides sorting, linking, searching and copying.
 * Most tests fill a list with sets at given positions, run one operation and compare the positions
 * left, in list order. Sets an edit drops pass to the waveOpContext, which deletes them when it
 * ends; a counter shared by the test's sets shows when that happens.
 */
#include <gtest/gtest.h>

#include <vector>

#include "waveOpContext.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"

// Counts its destructions, to show when a list or a context deletes it.
struct waveSampleSetListTestSet : waveSampleSet {
  explicit waveSampleSetListTestSet(int* deaths) : deaths(deaths) {}
  ~waveSampleSetListTestSet() override { ++*deaths; }
  // Belongs to the test and must outlive the list and the context, whose ends still count up here.
  // The tests therefore declare it before both.
  int* deaths;
};

// The list takes over the new set; the returned pointer is only for looking at it or changing it.
static waveSampleSet* waveSampleSetListAdd(waveSampleSetList& list, int32_t position, int* deaths) {
  waveSampleSet* set = list.append(new waveSampleSetListTestSet(deaths));
  set->setPosition(position);
  return set;
}

// Gives the positions in list order, unsorted, so a comparison checks the order too.
static std::vector<int32_t> waveSampleSetListPositions(const waveSampleSetList& list) {
  std::vector<int32_t> positions;
  for (int i = 0; i < list.count(); ++i) positions.push_back(list.at(i)->position);
  return positions;
}

TEST(waveSampleSetList, CropMovesOutsideSetsIntoTheContextUntilItEnds) {
  int deaths = 0;
  waveSampleSetList list;
  {
    waveOpContext ctx;
    for (int32_t p : {0, 99, 100, 120, 149, 150}) waveSampleSetListAdd(list, p, &deaths);
    // Taken before the crop, while the set at 150 is still at index 5.
    waveSampleSet* outside = list.at(5);
    ASSERT_TRUE(list.cropTo(ctx, 100, 50));
    // Frames 100 to 149 are kept: 100, 120 and 149 move to 0, 20 and 49. The set at 150 is the
    // first one behind the range and goes.
    EXPECT_EQ(waveSampleSetListPositions(list), (std::vector<int32_t>{0, 20, 49}));
    EXPECT_EQ(ctx.removedSampleSetCount(), 3);
    EXPECT_EQ(ctx.removedSampleCount(), 0);
    // Out of the list, but alive while the edit lasts.
    EXPECT_EQ(list.indexOf(outside), -1);
    EXPECT_EQ(outside->position, 150);
    EXPECT_EQ(deaths, 0);
  }
  // The end of the context deletes the three dropped sets; the three kept ones still belong to the
  // list.
  EXPECT_EQ(deaths, 3);
  EXPECT_EQ(list.count(), 3);
}

TEST(waveSampleSetList, CropToNoFramesDropsEverySet) {
  int deaths = 0;
  waveSampleSetList list;
  waveOpContext ctx;
  waveSampleSetListAdd(list, 0, &deaths);
  waveSampleSetListAdd(list, 5, &deaths);
  // An empty range holds no frame, so even the set at 0 goes.
  EXPECT_TRUE(list.cropTo(ctx, 0, 0));
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(ctx.removedSampleSetCount(), 2);
}

TEST(waveSampleSetList, RemovalRulesDropSetsInTheRangeAndMoveThoseBehind) {
  // Rule A also drops a set on the range's first frame, rule B keeps it, and sets behind the range
  // move back by count. Removing 99+3 takes frames 99 to 101: under A both 99 and 100 go, under B
  // only 100, and 102 and 200 become 99 and 197. A range of one frame drops nothing under either
  // rule.
  struct Case {
    bool ruleA;
    int32_t start, count;
    std::vector<int32_t> kept;
    int removed;
  };
  // Sets at 50, 99, 100, 102, 200.
  const Case cases[] = {
      {true, 100, 1, {50, 99, 100, 101, 199}, 0},  // first = last = position: kept
      {false, 100, 1, {50, 99, 100, 101, 199}, 0},
      {false, 99, 3, {50, 99, 99, 197}, 1},        // only 100 lies strictly inside
      {true, 99, 3, {50, 99, 197}, 2},             // 99 (the first frame) goes too
      {false, 100, 2, {50, 99, 100, 100, 198}, 0}, // 100 stays (first = position)
      {true, 300, 10, {50, 99, 100, 102, 200}, 0}, // behind every set
      {true, 0, 1000, {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.ruleA ? "A " : "B ") << c.start << "+" << c.count);
    int deaths = 0;
    waveSampleSetList list;
    {
      waveOpContext ctx;
      for (int32_t p : {50, 99, 100, 102, 200}) waveSampleSetListAdd(list, p, &deaths);
      ASSERT_TRUE(c.ruleA ? list.collectRemovedA(ctx, c.start, c.count)
                          : list.collectRemovedB(ctx, c.start, c.count));
      EXPECT_EQ(waveSampleSetListPositions(list), c.kept);
      EXPECT_EQ(ctx.removedSampleSetCount(), c.removed);
      // Checked while the context lives; the same sets are counted as deleted once it has ended.
      EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, c.removed);
  }
}

TEST(waveSampleSetList, RemovingNoFramesChangesNothing) {
  int deaths = 0;
  waveSampleSetList list;
  waveOpContext ctx;
  waveSampleSetListAdd(list, 100, &deaths);
  // A count of zero or less is no error: the call returns true and moves nothing.
  EXPECT_TRUE(list.collectRemovedA(ctx, 100, 0));
  EXPECT_TRUE(list.collectRemovedB(ctx, 50, -5));
  EXPECT_EQ(waveSampleSetListPositions(list), (std::vector<int32_t>{100}));
  EXPECT_EQ(ctx.removedSampleSetCount(), 0);
}

TEST(waveSampleSetList, InsertScaleAndSortFollowTheFrames) {
  int deaths = 0;
  waveSampleSetList list;
  for (int32_t p : {300, 100, 200, 100}) waveSampleSetListAdd(list, p, &deaths);
  // The names tell the two sets at 100 apart after the sort.
  list.at(1)->name = "first";
  list.at(3)->name = "second";
  ASSERT_TRUE(list.shiftForInsert(200, 50));  // at 200 stays, behind moves
  EXPECT_EQ(waveSampleSetListPositions(list), (std::vector<int32_t>{350, 100, 200, 100}));
  // This is the greatest position, not that of the last entry, which is 100 here.
  EXPECT_EQ(list.lastPosition(), 350);
  ASSERT_TRUE(list.sortByPosition());
  EXPECT_EQ(waveSampleSetListPositions(list), (std::vector<int32_t>{100, 100, 200, 350}));
  // Equal positions keep their order.
  EXPECT_TRUE(list.at(0)->name == "first");
  EXPECT_TRUE(list.at(1)->name == "second");
  ASSERT_TRUE(list.scalePositions(48000.0 / 44100.0));
  // The factor is about 1.0884 and fractions are cut off: 108.8 becomes 108, 217.7 becomes 217 and
  // 380.95 becomes 380.
  EXPECT_EQ(waveSampleSetListPositions(list), (std::vector<int32_t>{108, 108, 217, 380}));
}

TEST(waveSampleSetList, LinkChainsOnlyTheEnabledSets) {
  int deaths = 0;
  waveSampleSetList list;
  // An empty list has nothing to link and still succeeds.
  EXPECT_TRUE(list.linkEnabled());
  for (int32_t p : {0, 100, 200, 300}) waveSampleSetListAdd(list, p, &deaths);
  waveSampleSet* off = list.at(1);
  off->enabled = 0;
  off->nextPosition = 7;
  off->hasNext = 1;
  list.at(3)->hasNext = 1;  // a stale link from before
  ASSERT_TRUE(list.linkEnabled());
  // The set at 100 is disabled, so the link from 0 skips it and goes to 200.
  EXPECT_EQ(list.at(0)->nextPosition, 200);
  EXPECT_EQ(list.at(0)->hasNext, 1);
  EXPECT_EQ(list.at(2)->nextPosition, 300);
  EXPECT_EQ(list.at(2)->hasNext, 1);
  // The last enabled set has no follower, so its old link is cleared and its next position set to
  // -1.
  EXPECT_EQ(list.at(3)->nextPosition, -1);
  EXPECT_EQ(list.at(3)->hasNext, 0);
  // A disabled set is left as it was, with the values given above.
  EXPECT_EQ(off->nextPosition, 7);
  EXPECT_EQ(off->hasNext, 1);
}

TEST(waveSampleSetList, LinkedSetsChangeTempoUpToTheNext) {
  waveSampleSetList list;
  waveSampleSet* a = list.createAt(0);
  waveSampleSet* b = list.createAt(100000);
  ASSERT_TRUE(a && b);
  a->tempoChange = 1;
  a->setEndTempo(240.0);
  // Unlinked, the change has no span: every beat is at the end tempo.
  EXPECT_EQ(a->beatFrame(44100.0, 1), 11025);
  ASSERT_TRUE(list.linkEnabled());
  EXPECT_TRUE(a->isGradual());
  // The link gives the change a span of 100000 frames. The first beat now falls after half a
  // second, the length of a beat at 120 a minute.
  EXPECT_EQ(a->beatFrame(44100.0, 1), 22050);
}

TEST(waveSampleSetList, FindContainingAnswersTheFirstSetAtOrBefore) {
  int deaths = 0;
  waveSampleSetList list;
  // The later set is put in first, so the list is not in order of position. A set counts from its
  // own position on: 500 finds it, 300 passes it over for the one at 100, and 99 lies before both.
  waveSampleSet* late = waveSampleSetListAdd(list, 500, &deaths);
  waveSampleSet* early = waveSampleSetListAdd(list, 100, &deaths);
  EXPECT_EQ(list.findContaining(600), late);
  EXPECT_EQ(list.findContaining(500), late);
  EXPECT_EQ(list.findContaining(300), early);
  EXPECT_EQ(list.findContaining(99), nullptr);
}

TEST(waveSampleSetList, CountersAndCopies) {
  int deaths = 0;
  waveSampleSetList list;
  waveSampleSetListAdd(list, 10, &deaths)->beatIndex = 3;
  waveSampleSetListAdd(list, 20, &deaths)->beatIndex = 5;
  ASSERT_TRUE(list.clearCounters());
  EXPECT_EQ(list.at(0)->beatIndex, 0);
  EXPECT_EQ(list.at(1)->beatIndex, 0);

  waveSampleSetList copy;
  waveSampleSetListAdd(copy, 999, &deaths);
  {
    waveOpContext ctx;
    list.at(1)->name = "G02";
    ASSERT_TRUE(copy.assign(ctx, list));
    // The set the copy held before is handed to the context and deleted only when that ends.
    EXPECT_EQ(ctx.removedSampleSetCount(), 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(copy.assign(ctx, copy));  // itself: nothing moves
    EXPECT_EQ(copy.count(), 2);
  }
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(waveSampleSetListPositions(copy), (std::vector<int32_t>{10, 20}));
  // The copy has sets of its own, so changing one list leaves the other alone.
  EXPECT_NE(copy.at(0), list.at(0));
  EXPECT_TRUE(copy.at(1)->name == "G02");
  EXPECT_EQ(waveSampleSetList().lastPosition(), 0);
}
