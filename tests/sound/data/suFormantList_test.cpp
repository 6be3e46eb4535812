/*
 * Checks how a list of formants owns, orders, times and re-tunes its entries. The tests fill the
 * fixture's list with counted formants, call one list operation, then read back order, times or
 * references. Live counts show ownership: the list deletes what it refuses, removes or replaces,
 * and leaves alone formants it does not hold. Two time layouts are covered, one on the formants'
 * own axis and one scaled, and they differ in how they treat disabled entries and the last length.
 */
#include "suFormantList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "qoPtrList.h"
#include "suFormantListTestUtil.h"
#include "suPartialGroup.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace {

// Each test starts with no live formant and ends with none once the list
// is emptied.
class suFormantListTest : public ::testing::Test {
protected:
  // The live counts are static and outlast a test, so they are zeroed before the test body creates
  // anything.
  void SetUp() override {
    suFormantTestSet::live() = 0;
    suCountedTremolo::live() = 0;
  }
  // Runs after the test body's locals are gone, so stack formants and local copies no longer count
  // here. The list is a fixture member that still exists, hence the explicit clear before the
  // counts are read.
  void TearDown() override {
    list.clear();
    EXPECT_EQ(0, suFormantTestSet::live());
    EXPECT_EQ(0, suCountedTremolo::live());
  }
  // One formant per start time, in the order given; enabled unless listed
  // in off (by index).
  void fillFormants(std::initializer_list<double> seconds, std::initializer_list<int> off = {}) {
    for (double s : seconds) list.append(new suFormantTestSet(s));
    // The indices count from the start of the whole list, so they match the order of seconds only
    // when the list was empty before the call.
    for (int i : off) list.at(i)->enabled = 0;
  }
  std::vector<int32_t> times() const {
    std::vector<int32_t> out;
    for (int i = 0; i < list.count(); ++i) out.push_back(list.at(i)->timeMs);
    return out;
  }
  suFormantList list;
};

}  // namespace

// An index equal to the count is still inside and appends: with two formants, 2 is kept and 3 is
// refused. The caller gives up the formant either way, so f must not be used after a refusal.
TEST_F(suFormantListTest, InsertAtOutsideTheListDeletesTheFormant) {
  // On a list of two: count + 1 and beyond, or below 0, are outside.
  const struct {
    int index;
    bool kept;
  } cases[] = {{-1, false}, {3, false}, {100, false}, {0, true}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    list.clear();
    fillFormants({0.0, 1.0});
    suToneLayerSet* f = new suFormantTestSet(5.0);
    suToneLayerSet* got = list.insertAt(c.index, f);
    if (c.kept) {
      EXPECT_EQ(f, got) << c.index;
      EXPECT_EQ(3, list.count()) << c.index;
      EXPECT_EQ(c.index, list.indexOf(f)) << c.index;
    } else {
      EXPECT_EQ(nullptr, got) << c.index;
      EXPECT_EQ(2, list.count()) << c.index;
    }
    // A refused formant is deleted, not leaked.
    EXPECT_EQ(list.count(), suFormantTestSet::live()) << c.index;
  }
  EXPECT_EQ(nullptr, list.append(nullptr));
  EXPECT_EQ(5000, list.append(new suFormantTestSet(5.0))->timeMs);
  // The last case left three formants. The new one landing at index 3 also shows that appending
  // null added no entry.
  EXPECT_TRUE(list.isLast(list.at(3)));
}

TEST_F(suFormantListTest, FindsRemovesAndTellsTheLast) {
  fillFormants({0.0, 1.0, 2.0});
  suToneLayerSet* a = list.at(0);
  suToneLayerSet* c = list.at(2);
  suFormantTestSet stranger;
  EXPECT_EQ(nullptr, list.at(-1));
  EXPECT_EQ(nullptr, list.at(3));
  EXPECT_EQ(2, list.indexOf(c));
  EXPECT_EQ(-1, list.indexOf(&stranger));
  EXPECT_TRUE(list.isLast(c));
  EXPECT_FALSE(list.isLast(a));
  EXPECT_FALSE(list.isLast(&stranger));
  EXPECT_FALSE(list.isLast(nullptr));

  // The stranger lives on the stack, so a remove that deleted it before looking it up would free
  // memory the list never owned.
  EXPECT_FALSE(list.remove(&stranger));
  EXPECT_FALSE(list.removeAt(3));
  EXPECT_FALSE(list.removeAt(-1));
  EXPECT_TRUE(list.remove(c));
  EXPECT_EQ(3, suFormantTestSet::live());  // two in the list, the stranger
  EXPECT_TRUE(list.isLast(list.at(1)));
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_TRUE(list.clearAll());
  EXPECT_EQ(0, list.count());
  // On an empty list there is no last entry, and at() answers null outside the range; null must
  // still not pass for the last formant.
  EXPECT_FALSE(list.isLast(nullptr));
}

// The 9.0 second formant already in the copy must be deleted, not kept beside the clones: two
// originals and two clones make the four alive.
TEST_F(suFormantListTest, CopyClonesEveryFormantAndTheBytes) {
  fillFormants({0.5, 0.25}, {1});
  list.byte1 = 1;
  list.byte2 = -2;
  suFormantList copy;
  copy.append(new suFormantTestSet(9.0));
  EXPECT_TRUE(copy.copyFrom(list));
  EXPECT_EQ(1, copy.byte1);
  EXPECT_EQ(-2, copy.byte2);
  ASSERT_EQ(2, copy.count());
  EXPECT_NE(list.at(0), copy.at(0));
  EXPECT_EQ(500, copy.at(0)->timeMs);
  EXPECT_EQ(250, copy.at(1)->timeMs);
  EXPECT_EQ(0, copy.at(1)->enabled);
  EXPECT_EQ(4, suFormantTestSet::live());
  // Copying onto itself keeps the list.
  EXPECT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(2, copy.count());
  copy.clear();
  EXPECT_EQ(2, suFormantTestSet::live());

  suFormantList fresh;
  EXPECT_EQ(0, fresh.byte1);
  EXPECT_EQ(0, fresh.byte2);
}

TEST_F(suFormantListTest, CollectEnabledEmptiesTheTargetAndOwnsNothing) {
  fillFormants({0.0, 1.0, 2.0}, {1});
  suFormantTestSet outsider;
  qoPtrList<suToneLayerSet*> target;
  // The target holds bare pointers, so emptying it must drop this stack formant without deleting
  // it.
  target.append(&outsider);
  EXPECT_TRUE(list.collectEnabled(target));
  ASSERT_EQ(2, target.count());
  EXPECT_EQ(list.at(0), target.get(0));
  EXPECT_EQ(list.at(2), target.get(1));
  EXPECT_TRUE(list.anyEnabled());
  list.at(0)->enabled = 0;
  list.at(2)->enabled = 0;
  EXPECT_FALSE(list.anyEnabled());
  EXPECT_TRUE(list.collectEnabled(target));
  EXPECT_EQ(0, target.count());
  // The target owned nothing: every formant is still alive.
  EXPECT_EQ(4, suFormantTestSet::live());
}

TEST_F(suFormantListTest, SortOrdersByStartTimeKeepingEqualTimesInOrder) {
  fillFormants({2.0, 0.5, 1.0, 0.5});
  // The two formants at 500 ms look alike by time, so their pointers are kept to tell whether the
  // sort swapped them.
  suToneLayerSet* firstHalf = list.at(1);
  suToneLayerSet* secondHalf = list.at(3);
  EXPECT_TRUE(list.sort());
  EXPECT_EQ((std::vector<int32_t>{500, 500, 1000, 2000}), times());
  EXPECT_EQ(firstHalf, list.at(0));
  EXPECT_EQ(secondHalf, list.at(1));

  // Times whose difference overflows an int32 still sort by value.
  list.clear();
  fillFormants({0.0, 0.0, 0.0});
  // Set directly in milliseconds to reach the limits. Comparing by subtraction would fail here: -5
  // - 2147483647 is -2147483652, which does not fit an int32.
  list.at(0)->timeMs = INT32_MAX;
  list.at(1)->timeMs = -5;
  list.at(2)->timeMs = INT32_MIN;
  list.sort();
  EXPECT_EQ((std::vector<int32_t>{INT32_MIN, -5, INT32_MAX}), times());
}

// The product is cut toward zero, so 999 x 0.5 = 499.5 gives 499. 2000000000 x 2.0 is beyond int32
// and stops at its maximum; converting such a double, or a NaN, straight to an integer is
// undefined in C++.
TEST_F(suFormantListTest, ScaleStartTimesTruncatesAndStaysInRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    int32_t ms;
    double x;
    int32_t want;
  } cases[] = {
      {1000, 1.5, 1500}, {999, 0.5, 499},  {1, 0.9999, 0},           {1234, 0.0, 0},
      {1000, -0.5, -500}, {1000, nan, 0}, {2000000000, 2.0, INT32_MAX},
      {2000000000, -2.0, INT32_MIN},
  };
  for (const auto& c : cases) {
    list.clear();
    list.append(new suFormantTestSet());
    list.at(0)->timeMs = c.ms;
    EXPECT_TRUE(list.scaleStartTimes(c.x));
    EXPECT_EQ(c.want, list.at(0)->timeMs) << c.ms << " x " << c.x;
  }
}

// A length is the next formant's time minus its own, and the last gets 0.2. For 0.5, 1.0, 2.5 that
// gives 0.5, 1.5 and 0.2.
TEST_F(suFormantListTest, LayoutTimesOnTheFormantsOwnAxis) {
  const struct {
    std::vector<double> seconds;
    std::vector<double> starts;
    std::vector<double> lengths;
  } cases[] = {
      {{1.5}, {0.0}, {0.2}},
      // The first starts at 0 whatever its time; its length still runs
      // from its own time to the next one's.
      {{0.5, 1.0, 2.5}, {0.0, 1.0, 2.5}, {0.5, 1.5, 0.2}},
      {{0.0, 0.25}, {0.0, 0.25}, {0.25, 0.2}},
  };
  for (const auto& c : cases) {
    list.clear();
    // The formants are created disabled, which shows that this layout does not skip them.
    for (double s : c.seconds) list.append(new suFormantTestSet(s, false));
    EXPECT_TRUE(list.layoutTimes());
    for (size_t i = 0; i < c.seconds.size(); ++i) {
      EXPECT_DOUBLE_EQ(c.starts[i], list.at(int(i))->ownStart) << i;
      EXPECT_DOUBLE_EQ(c.lengths[i], list.at(int(i))->ownLength) << i;
    }
  }
  suFormantList empty;
  EXPECT_TRUE(empty.layoutTimes());
}

TEST_F(suFormantListTest, LayoutScaledOverTheEnabledFormantsOnly) {
  fillFormants({0.5, 1.0, 1.5, 3.0}, {1});
  // The -1 marks make it visible which formants the layout left untouched.
  for (int i = 0; i < list.count(); ++i) {
    list.at(i)->scaledStartTime = -1.0;
    list.at(i)->scaledLength = -1.0;
  }
  EXPECT_TRUE(list.layoutScaled(2.0));
  const struct {
    // With factor 2, the enabled times 0.5, 1.5 and 3.0 start at 0, 3 and 6, the first being
    // forced to 0. Lengths run between these scaled starts, so the first is 3 - 0 = 3, not (1.5 -
    // 0.5) x 2 = 2. The last length is 0, unlike the 0.2 of layoutTimes.
    double start, length;
  } want[] = {{0.0, 3.0}, {-1.0, -1.0}, {3.0, 3.0}, {6.0, 0.0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(want[i].start, list.at(i)->scaledStartTime) << i;
    EXPECT_DOUBLE_EQ(want[i].length, list.at(i)->scaledLength) << i;
  }
  EXPECT_DOUBLE_EQ(6.0, list.maxScaledStart());

  // scaledOffset sums over every formant, the disabled one's too.
  const struct {
    int n;
    // The sum covers the scaled lengths 3, -1, 3, 0 of the first n formants: n = 2 gives 3 - 1 =
    // 2. A negative n sums nothing, and one past the count stops at the end.
    double want;
  } offsets[] = {{-1, 0.0}, {0, 0.0}, {1, 3.0}, {2, 2.0}, {3, 5.0}, {4, 5.0}, {9, 5.0}};
  for (const auto& o : offsets) EXPECT_DOUBLE_EQ(o.want, list.scaledOffset(o.n)) << o.n;
}

TEST_F(suFormantListTest, LayoutScaledWithoutEnabledFormantsChangesNothing) {
  fillFormants({0.5, 1.0}, {0, 1});
  // Both formants are disabled, so these values must survive the layout, and the start of 4 must
  // not show up in maxScaledStart.
  list.at(0)->scaledStartTime = 4.0;
  list.at(1)->scaledLength = 7.0;
  EXPECT_TRUE(list.layoutScaled(3.0));
  EXPECT_EQ(4.0, list.at(0)->scaledStartTime);
  EXPECT_EQ(7.0, list.at(1)->scaledLength);
  // maxScaledStart looks at enabled formants only.
  EXPECT_EQ(0.0, list.maxScaledStart());
  list.clear();
  EXPECT_EQ(0.0, list.maxScaledStart());
  EXPECT_TRUE(list.layoutScaled(1.0));
}

TEST_F(suFormantListTest, RefreshAllRefreshesThenLaysOutTimes) {
  fillFormants({0.0, 0.75});
  suPartialGroup* g = suFormantTestAddGroup(*list.at(1));
  list.at(1)->setBase(250.0);
  EXPECT_TRUE(list.refreshAll());
  // With base 250 and a band from 300 to 1000, the multiples 500, 750 and 1000 fit, the upper edge
  // included.
  EXPECT_EQ(3, g->bands.partialCount());
  EXPECT_DOUBLE_EQ(0.75, list.at(0)->ownLength);
  EXPECT_DOUBLE_EQ(0.75, list.at(1)->ownStart);
  EXPECT_DOUBLE_EQ(0.2, list.at(1)->ownLength);
}

TEST_F(suFormantListTest, PassesFrequencyAndPitchToEveryFormant) {
  fillFormants({0.0, 1.0}, {1});
  suPartialGroup* g0 = suFormantTestAddGroup(*list.at(0));
  suPartialGroup* g1 = suFormantTestAddGroup(*list.at(1));
  EXPECT_TRUE(list.setFrequencies(100.0));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(100.0, list.at(i)->baseFrequency);
  // Base 100 fits eight multiples into the band, 300 to 1000 with both edges counted. The second
  // formant is disabled and gets the same.
  EXPECT_EQ(8, g0->bands.partialCount());
  EXPECT_EQ(8, g1->bands.partialCount());

  EXPECT_TRUE(list.scalePitch(0.5));
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(880.0, list.at(i)->node1.frequency());
    EXPECT_EQ(1320.0, list.at(i)->node2.frequency());
  }
  // The explicit partial was added at 500 Hz, so half of that is expected.
  EXPECT_EQ(250.0, g1->partials.at(0)->frequency());
}

// The tremolo is referenced by one formant itself and by another's explicit partial, the vibrato
// by a second filter partial, so a drop has to search inside the formants too.
TEST_F(suFormantListTest, UsesAndDropReachEveryFormant) {
  // These lists are locals and go before the fixture's formants do, so the references must be
  // dropped while the settings still exist.
  suTremoloList tremolos;
  suVibratoList vibratos;
  suToneTremolo* t = tremolos.append(new suCountedTremolo("Tr01"));
  suToneVibrato* v = vibratos.append(new suToneVibrato());
  fillFormants({0.0, 1.0, 2.0});
  list.at(1)->setAmpModRef(t);
  suFormantTestAddGroup(*list.at(2))->partials.at(0)->setAmpModRef(t);
  list.at(2)->node2.setPitchModRef(v);
  EXPECT_TRUE(list.usesAmpMod(t));
  EXPECT_TRUE(list.usesPitchMod(v));
  EXPECT_TRUE(list.dropAmpMod(t));
  EXPECT_FALSE(list.usesAmpMod(t));
  EXPECT_EQ(nullptr, list.at(1)->ampModRef());
  EXPECT_EQ(nullptr, list.at(2)->layerAt(0)->partials.at(0)->ampModRef());
  EXPECT_TRUE(list.dropPitchMod(v));
  EXPECT_FALSE(list.usesPitchMod(v));
  // Null means no reference; the formants now hold null ones, and asking for null must still not
  // count as a use.
  EXPECT_FALSE(list.usesAmpMod(nullptr));
  // A tone that deletes the setting after the drop leaves nothing dangling.
  EXPECT_TRUE(tremolos.remove(t));
  EXPECT_TRUE(vibratos.remove(v));
  EXPECT_EQ(0, suCountedTremolo::live());
}
