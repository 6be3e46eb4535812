/*
 * Exercises a list that owns its partials: order and ids, deletion, edits of the whole list or of
 * a selection, references to modulation settings, rendering, copying and expansion. Partials are
 * made on the heap and handed over to the list, while a selection is a separate list of pointers
 * to some of them. Tremolos and vibratos are linked by pointer, so a copied list has to be
 * re-linked to its own settings by position. Expansion reads another partial list or a band set
 * and turns each partial, through its randomiser, into copies and the partial itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "qoPtrList.h"
#include "qoRandom.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suPartial.h"
#include "suPartialList.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"

namespace {

const double kPartialListPi = 3.14159265358979323846;

// The caller gives the result to a list, which then owns it; even an insert that is refused
// deletes it.
suPartial* partialListMake(double hz, double level = 0.5) {
  suPartial* p = new suPartial;
  p->setFrequency(hz);
  p->setLevel(level);
  return p;
}

// Values come in list order, so one comparison checks both which partials are left and how they
// are arranged.
std::vector<double> partialListFrequencies(const suPartialList& list) {
  std::vector<double> v;
  for (int i = 0; i < list.count(); ++i) v.push_back(list.at(i)->frequency());
  return v;
}

std::vector<int> partialListIds(const suPartialList& list) {
  std::vector<int> v;
  for (int i = 0; i < list.count(); ++i) v.push_back(list.at(i)->id);
  return v;
}

}  // namespace

TEST(suPartialList, sortByFrequencyTiesWithinAThousandthGoByLevelThenRenumbers) {
  suPartialList list;
  // The two partials near 440 Hz are 0.0004 apart and go in louder first, so a sort that kept the
  // order of appending would fail below.
  suPartial* loud = list.append(partialListMake(440.0004, 0.9));
  suPartial* quiet = list.append(partialListMake(440.0, 0.2));
  list.append(partialListMake(1000.0));
  list.append(partialListMake(100.0));
  // The ids start as 50, 49, 48, 47, so the 1 to 4 found afterwards can only come from the sort's
  // own renumbering.
  for (int i = 0; i < list.count(); ++i) list.at(i)->id = 50 - i;
  ASSERT_TRUE(list.sortByFrequency());
  EXPECT_EQ(100.0, list.at(0)->frequency());
  EXPECT_EQ(quiet, list.at(1));  // equal on frequency: the level decides
  EXPECT_EQ(loud, list.at(2));
  EXPECT_EQ(1000.0, list.at(3)->frequency());
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), partialListIds(list));

  // A frequency that is not a number goes last and cannot upset the order.
  list.at(0)->setFrequency(std::numeric_limits<double>::quiet_NaN());
  // NaN compares false with every number, so a plain less-than would break the strict ordering a
  // sort relies on. The partial now holding NaN was first and must move to index 3, which brings
  // quiet up to 0.
  ASSERT_TRUE(list.sortByFrequency());
  EXPECT_TRUE(std::isnan(list.at(3)->frequency()));
  EXPECT_EQ(quiet, list.at(0));
}

TEST(suPartialList, numberingInsertsFindsAndShiftsIds) {
  suPartialList list;
  EXPECT_EQ(0, list.maxId());
  // Ids follow the order of insertion, not the position: a gets 1, b gets 2 in front of it, and c
  // gets 3 between them, which reads 2, 3, 1.
  suPartial* a = list.insertNumbered(0, partialListMake(100));
  suPartial* b = list.insertNumbered(0, partialListMake(200));
  suPartial* c = list.insertNumbered(1, partialListMake(300));
  EXPECT_EQ(nullptr, list.insertNumbered(9, partialListMake(400)));  // deleted
  EXPECT_EQ((std::vector<int>{2, 3, 1}), partialListIds(list));
  EXPECT_EQ(3, list.maxId());
  EXPECT_EQ(c, list.findById(3));
  EXPECT_EQ(nullptr, list.findById(7));
  EXPECT_EQ(2, list.indexOfId(1));
  EXPECT_EQ(-1, list.indexOfId(0));
  EXPECT_EQ(0, list.indexOf(b));
  // Ids from 2 upwards move up by one to make room: 2 becomes 3, 3 becomes 4, and 1 stays.
  ASSERT_TRUE(list.renumberAfterInsert(2));
  EXPECT_EQ((std::vector<int>{3, 4, 1}), partialListIds(list));
  // The reverse step: ids from 4 upwards move down by one. Only the 4 changes, and two partials
  // now share id 3, so this call does not keep ids unique.
  ASSERT_TRUE(list.renumberFrom(4));
  EXPECT_EQ((std::vector<int>{3, 3, 1}), partialListIds(list));
  EXPECT_EQ(a, list.at(2));
  EXPECT_EQ(nullptr, list.at(3));
  EXPECT_EQ(nullptr, list.at(-1));
}

TEST(suPartialList, deletionsByFrequencySelectionAndEntry) {
  suPartialList list;
  for (double hz : {100.0, 200.0, 100.0, 300.0, 100.0}) list.append(partialListMake(hz));
  // The value sits first, in the middle and last, so stopping at the first match would leave some
  // behind.
  ASSERT_TRUE(list.deleteAtFrequency(100.0));
  EXPECT_EQ((std::vector<double>{200.0, 300.0}), partialListFrequencies(list));

  qoPtrList<suPartial*> selection;
  suPartial stranger;  // not in the list: nothing happens to it
  selection.append(list.at(1));
  // This one lives on the stack, so deleting it would be undefined behaviour. The list has to find
  // a pointer among its own entries before it deletes anything.
  selection.append(&stranger);
  ASSERT_TRUE(list.deleteMatching(selection));
  EXPECT_EQ((std::vector<double>{200.0}), partialListFrequencies(list));
  EXPECT_FALSE(list.deleteEntry(&stranger));
  // One partial is left, so index 1 equals the count and is already out of range.
  EXPECT_FALSE(list.deleteAt(1));
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(0, list.count());
}

TEST(suPartialList, anyNearIncludesBothEnds) {
  suPartialList list;
  list.append(partialListMake(440.0));
  // The distance may equal the tolerance: 441 is 1 away from 440 and counts at tolerance 1, while
  // 441.5 does not. A tolerance of 0 asks for the exact frequency.
  const struct {
    double hz, tolerance;
    bool isNear;
  } cases[] = {{440.0, 0.0, true}, {441.0, 1.0, true}, {439.0, 1.0, true},
               {441.5, 1.0, false}, {438.0, 1.0, false}};
  for (const auto& c : cases) EXPECT_EQ(c.isNear, list.anyNear(c.hz, c.tolerance)) << c.hz;
  EXPECT_FALSE(suPartialList().anyNear(440.0, 100.0));
}

TEST(suPartialList, frequencyEditsAndARetuneFromZeroRefused) {
  suPartialList list;
  list.append(partialListMake(110.0));
  list.append(partialListMake(330.0));
  // The first argument is the new reference and the second the old one: 110 x 880 / 440 = 220.
  ASSERT_TRUE(list.retune(880.0, 440.0));
  EXPECT_EQ((std::vector<double>{220.0, 660.0}), partialListFrequencies(list));
  // Dividing by zero or NaN would spoil every frequency and dividing by infinity would turn them
  // all to 0, so the call must refuse before it changes the first partial.
  for (double from : {0.0, -440.0, std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(list.retune(880.0, from)) << from;
    EXPECT_EQ((std::vector<double>{220.0, 660.0}), partialListFrequencies(list));
  }
  // The order matters for the expected values: 220 x 0.5 + 10 = 120, whereas shifting first would
  // give 115.
  ASSERT_TRUE(list.scaleFrequencies(0.5));
  ASSERT_TRUE(list.shiftFrequencies(10.0));
  EXPECT_EQ((std::vector<double>{120.0, 340.0}), partialListFrequencies(list));
}

TEST(suPartialList, referencesSetDroppedAndCollectedOnceFromEnabledPartials) {
  // These are locals the partials only point at. Being declared before the list, they outlive it.
  suToneTremolo tremolo;
  suToneTremolo other;
  suToneVibrato vibrato;
  suPartialList list;
  for (int i = 0; i < 3; ++i) list.append(partialListMake(100.0 * (i + 1)));
  list.at(1)->enabled = 0;
  qoPtrList<suPartial*> selection;
  for (int i = 0; i < 3; ++i) selection.append(list.at(i));
  ASSERT_TRUE(list.setAmpRefOf(selection, &tremolo));
  ASSERT_TRUE(list.setPitchRefOf(selection, &vibrato));
  // Only the last partial moves to the other tremolo; the first two still share the first one.
  list.at(2)->setAmpModRef(&other);
  EXPECT_EQ(0, list.indexOfAmpRef(&tremolo));
  EXPECT_EQ(2, list.indexOfAmpRef(&other));
  EXPECT_EQ(0, list.indexOfPitchRef(&vibrato));

  qoPtrList<suToneTremolo*> amps;
  amps.append(&other);  // already held: not added again
  // The first partial brings in tremolo, and other is there already, which makes two entries with
  // the new one appended at index 1.
  ASSERT_TRUE(list.collectAmpRefs(amps));
  ASSERT_EQ(2, amps.count());
  EXPECT_EQ(&tremolo, amps.get(1));
  qoPtrList<suToneVibrato*> pitches;
  ASSERT_TRUE(list.collectPitchRefs(pitches));
  // Several partials share the vibrato, yet it is collected once.
  EXPECT_EQ(1, pitches.count());

  // Dropping clears the reference in each partial that holds it, not just in the first one found,
  // or hasAmpRef would still answer true.
  ASSERT_TRUE(list.dropAmpRef(&tremolo));
  EXPECT_FALSE(list.hasAmpRef(&tremolo));
  EXPECT_TRUE(list.hasAmpRef(&other));
  ASSERT_TRUE(list.dropPitchRef(&vibrato));
  EXPECT_FALSE(list.hasPitchRef(&vibrato));
  EXPECT_EQ(-1, list.indexOfPitchRef(&vibrato));
}

TEST(suPartialList, levelsAndWidthsGoToTheSelectionOnly) {
  suPartialList list;
  list.append(partialListMake(100.0, 0.5));
  list.append(partialListMake(200.0, 0.5));
  qoPtrList<suPartial*> selection;
  selection.append(list.at(1));
  ASSERT_TRUE(list.setLevelOf(selection, 0.25));
  ASSERT_TRUE(list.setNoiseWidthOf(selection, 50.0));
  EXPECT_EQ(0.5, list.at(0)->level());
  EXPECT_EQ(0.25, list.at(1)->level());
  // 100 is the width a new partial starts with, so the unselected one was not touched.
  EXPECT_EQ(100.0, list.at(0)->noiseWidth());
  EXPECT_EQ(50.0, list.at(1)->noiseWidth());
  EXPECT_TRUE(list.anyEnabled());
  list.at(0)->enabled = 0;
  list.at(1)->enabled = 0;
  EXPECT_FALSE(list.anyEnabled());
}

// Two partials rendered through the list add up in one block, and the
// first keeps its phase where the others are moved by whole frames.
TEST(suPartialList, rendersIntoOneBlockAndRandomisesAllButTheFirst) {
  suPartialList list;
  list.append(partialListMake(441.0, 0.5));
  list.append(partialListMake(882.0, 0.25));
  list.setFormatAll(44100.0, 16, 2, 1.0);
  // Resetting puts the phases at 0, which the expected sines assume at frame 0.
  list.resetAll();
  std::vector<double> out(64, 0.0);
  ASSERT_TRUE(list.renderAll(out.data(), 64));
  for (int n = 0; n < 64; ++n) {
    // Frame n lies n / 44100 seconds in. A cycle takes 100 frames at 441 Hz and 50 at 882 Hz, so
    // the 64 frames cover more than one cycle of the second partial.
    const double t = n / 44100.0;
    const double want = 0.5 * std::sin(2 * kPartialListPi * 441.0 * t) + 0.25 * std::sin(2 * kPartialListPi * 882.0 * t);
    ASSERT_NEAR(want, out[n], 1e-9) << n;
  }
  // A fixed seed on the shared generator makes the random phases the same in each run.
  qoRandom::shared().seed(7);
  // Rendering has moved the phases on, so they go back to 0 before the first partial is checked
  // for exactly that.
  list.resetAll();
  ASSERT_TRUE(list.randomizePhaseAll());
  EXPECT_EQ(0.0, list.at(0)->phase);
  // The increment is the phase gained per frame, so this quotient is the offset in frames. It must
  // be whole, apart from rounding.
  const double frames = list.at(1)->phase / list.at(1)->increment;
  EXPECT_NEAR(std::round(frames), frames, 1e-6);
}

TEST(suPartialList, copyFromClonesEveryPartial) {
  suPartialList source;
  source.append(partialListMake(100.0, 0.1));
  source.append(partialListMake(200.0, 0.2));
  // An id that does not match the position shows that copying keeps ids instead of numbering anew.
  source.at(1)->id = 9;
  suPartialList list;
  // This partial must be gone after the copy, or the count would be 3.
  list.append(partialListMake(5.0));
  ASSERT_TRUE(list.copyFrom(source));
  ASSERT_EQ(2, list.count());
  EXPECT_NE(source.at(0), list.at(0));
  EXPECT_EQ((std::vector<double>{100.0, 200.0}), partialListFrequencies(list));
  EXPECT_EQ(0.2, list.at(1)->level());
  EXPECT_EQ(9, list.at(1)->id);
}

// Copies at or beyond the audible limits are dropped: 19999.9 Hz stays.
// The partial itself goes only beyond its own range (above 20000 Hz).
TEST(suPartialList, expandPartialsKeepsInRangeCopiesAndTheFlaggedPartial) {
  // The expected count is the copies, if enabled and in range, plus one for the flagged partial if
  // it is in range: 3 + 1 = 4 at 440 Hz, but 0 + 1 at 20000 Hz. NaN fails every range comparison
  // and must be left out, not pass for want of being too high.
  const struct {
    double hz;
    bool enabled;
    int copies;
    bool flag;
    int expected;
  } cases[] = {
      {440.0, true, 3, true, 4},     {440.0, true, 3, false, 3},
      {440.0, false, 3, true, 1},    {440.0, false, 3, false, 0},
      {19999.9, true, 2, true, 3},   {20000.0, true, 2, true, 1},
      {0.3, true, 2, true, 0},       {std::numeric_limits<double>::quiet_NaN(), true, 2, true, 0},
  };
  for (const auto& c : cases) {
    suPartialList source;
    suPartial* p = source.append(partialListMake(c.hz));
    p->randomiser.enabled = c.enabled ? 1 : 0;
    p->randomiser.setCopies(c.copies);
    p->randomiser.setFreqSpread(0.0);  // undetuned copies: the range test is exact
    p->randomiser.flag = c.flag ? 1 : 0;
    suPartialList list;
    // An expansion that yields nothing still answers true.
    ASSERT_TRUE(list.expandPartials(source)) << c.hz;
    EXPECT_EQ(c.expected, list.count()) << c.hz << " " << c.copies;
    for (int i = 0; i < list.count(); ++i) EXPECT_EQ(c.hz, list.at(i)->frequency());
  }
}

TEST(suPartialList, expandBandSetCopiesTheGeneratedPartials) {
  suBandSet set;
  for (double hz : {300.0, 1000.0}) {
    suBandItem* item = new suBandItem();
    item->setFrequency(hz);
    item->level = 1.0;
    set.append(item);
  }
  // Steps of 100 Hz from the lowest item to the highest, both included, give 300, 400 and so on to
  // 1000: eight partials.
  ASSERT_TRUE(set.generate(100.0));
  ASSERT_EQ(8, set.partialCount());
  suPartialRandomiser& r = set.master().randomiser;

  suPartialList list;
  // With the randomiser off and its flag set, each generated partial comes through once and
  // without copies.
  r.enabled = 0;
  r.flag = 1;
  ASSERT_TRUE(list.expandBandSet(set));
  ASSERT_EQ(8, list.count());
  EXPECT_EQ(300.0, list.at(0)->frequency());
  EXPECT_EQ(1000.0, list.at(7)->frequency());

  // The master's randomiser rules the copies of every generated partial.
  r.enabled = 1;
  r.setCopies(2);
  r.setFreqSpread(0.0);
  // Emptied so that the next count belongs to one expansion alone: 8 partials x 2 copies, plus the
  // 8 themselves, is 24.
  list.deleteAll();
  ASSERT_TRUE(list.expandBandSet(set));
  EXPECT_EQ(8 * 2 + 8, list.count());

  // Having generation switched off is not an error: the call answers true and the list stays
  // empty.
  set.generateOn = 0;
  list.deleteAll();
  EXPECT_TRUE(list.expandBandSet(set));
  EXPECT_EQ(0, list.count());
}

TEST(suPartialList, refillsOnlyTheTablesOfAPartialItHolds) {
  suPartialList list;
  suPartial* p = list.append(partialListMake(440.0));
  suPartial outside;
  // The randomiser is recognised by its address inside a partial of this list. One that belongs to
  // an outside partial, or a null pointer, has no owner here, so the answer is false.
  EXPECT_TRUE(list.refillCopyTableOf(&p->randomiser));
  EXPECT_TRUE(list.refillNoteTableOf(&p->randomiser));
  EXPECT_FALSE(list.refillCopyTableOf(&outside.randomiser));
  EXPECT_FALSE(list.refillNoteTableOf(nullptr));
}

// A copied list's partials are re-linked to the settings at the same
// positions of the copy's own tremolo list.
TEST(suPartialList, remapReferencesAllFollowsPositionsInTheLists) {
  suTremoloList sourceTremolos;
  sourceTremolos.append(new suToneTremolo);
  // The reference uses the second tremolo, so a remap that took the first entry regardless would
  // be caught.
  suToneTremolo* second = sourceTremolos.append(new suToneTremolo);
  suTremoloList copyTremolos;
  ASSERT_TRUE(copyTremolos.copyFrom(sourceTremolos));
  suPartialList source;
  source.append(partialListMake(100.0))->setAmpModRef(second);
  source.append(partialListMake(200.0));
  suPartialList copy;
  ASSERT_TRUE(copy.copyFrom(source));
  // Partials are paired by index with those of the source, so the copy must still have the same
  // order. The source partial's tremolo is found at position 1 of the source's tremolos, and the
  // copy gets entry 1 of its own. Null vibrato lists are accepted here, where no partial has a
  // pitch reference.
  ASSERT_TRUE(copy.remapReferencesAll(source, &copyTremolos, &sourceTremolos, nullptr, nullptr));
  EXPECT_EQ(copyTremolos.at(1), copy.at(0)->ampModRef());
  EXPECT_EQ(nullptr, copy.at(1)->ampModRef());
  EXPECT_EQ(nullptr, copy.at(0)->pitchModRef());
}
