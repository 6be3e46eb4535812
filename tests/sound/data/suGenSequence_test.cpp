/*
 * Checks how a suGenSequence owns, orders and times the wave generators handed to it. The helpers
 * build heap generators with a given start time and pass them straight to the sequence, which
 * deletes them from then on. Timing results are written back into the generators (seqStart,
 * seqGap, scaledStart, scaledLength), so the tests read them there after the call. The current
 * generator is a plain pointer into the sequence: rememberCurrent sets it, switchCurrent compares
 * against it, and removing, copying or forgetting has to let go of it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "qoPtrList.h"
#include "suBasicWaveGen.h"
#include "suCountedTestUtil.h"
#include "suGenSequence.h"
#include "suPcmGen.h"
#include "suSoundUiUtil.h"
#include "suToneTremolo.h"
#include "suWaveItem.h"
#include "suWaveGen.h"
#include "waveSample.h"

namespace {

// A generator that counts its live instances, so a test sees which ones
// the sequence destroyed.
class genSeqCounted : public suBasicWaveGen, public suLiveCount<genSeqCounted> {
public:
  // Overridden so that the clones copyFrom makes are counted too; the count of 4 in the copy test
  // depends on it.
  suWaveGen* clone() const override {
    genSeqCounted* copy = new genSeqCounted();
    copy->copyFrom(*this);
    return copy;
  }
};

// A generator starting at ms, enabled or not.
suWaveGen* genSeqAt(int32_t ms, bool enabled = true) {
  // The raw pointer belongs to the caller until append or insertAt takes it over.
  suWaveGen* gen = new suBasicWaveGen();
  gen->timeMs = ms;
  gen->enabled = enabled ? 1 : 0;
  return gen;
}

// A sequence of generators starting at the given times (all enabled).
void genSeqFill(suGenSequence& seq, std::initializer_list<int32_t> times) {
  // ASSERT_NE leaves just this helper on failure, so the calling test would run on with a shorter
  // sequence.
  for (int32_t ms : times) ASSERT_NE(nullptr, seq.append(genSeqAt(ms)));
}

}  // namespace

TEST(suGenSequence, updateTimesGivesStartsAndGaps) {
  suGenSequence seq;
  EXPECT_TRUE(seq.updateTimes());  // nothing to time
  genSeqFill(seq, {0, 500, 1200});
  ASSERT_TRUE(seq.updateTimes());
  const double starts[] = {0.0, 0.5, 1.2};
  // A gap runs to the next start: 500 to 1200 ms gives 0.7 s. The last generator has no successor,
  // so its 0.2 s does not come from the start times.
  const double gaps[] = {0.5, 0.7, 0.2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(starts[i], seq.at(i)->seqStart) << i;
    EXPECT_NEAR(gaps[i], seq.at(i)->seqGap, 1e-12) << i;
  }
}

// The product is cut toward zero: 333 x 0.5 = 166.5 gives 166. 2000000000 x 4 does not fit an
// int32_t, so that start stays unchanged, and the call still answers true.
TEST(suGenSequence, scaleStartTimesTruncates) {
  struct Case {
    int32_t ms;
    double factor;
    int32_t expected;
  } cases[] = {
      {333, 0.5, 166}, {1000, 1.5, 1500}, {999, 0.001, 0}, {333, 0.0, 0},
      {700, NAN, 700},  // no time to take: left as it was
      {2000000000, 4.0, 2000000000},
  };
  for (const Case& c : cases) {
    suGenSequence seq;
    genSeqFill(seq, {c.ms});
    EXPECT_TRUE(seq.scaleStartTimes(c.factor));
    EXPECT_EQ(c.expected, seq.at(0)->timeMs) << c.ms << " x " << c.factor;
  }
}

TEST(suGenSequence, layoutScaledSkipsDisabledGenerators) {
  suGenSequence seq;
  suWaveGen* a = seq.append(genSeqAt(100));
  suWaveGen* off = seq.append(genSeqAt(300, false));
  suWaveGen* c = seq.append(genSeqAt(600));
  suWaveGen* d = seq.append(genSeqAt(1000));
  // Marker values that the layout must leave alone, since this generator is disabled.
  off->scaledStart = 7.0;
  off->scaledLength = 9.0;
  d->source.loopMode = 1;  // a whole-block loop lasts 2 s
  // A length runs to the next enabled start, passing over the disabled one at 300 ms: a lasts 600
  // x 2 / 1000 = 1.2 s, c lasts (1000 - 600) x 2 / 1000 = 0.8 s. d has no successor and gets its
  // loop's 2 s, unscaled.
  ASSERT_TRUE(seq.layoutScaled(2.0));
  EXPECT_DOUBLE_EQ(0.0, a->scaledStart);  // time mode 1: the first starts at 0
  EXPECT_DOUBLE_EQ(1.2, a->scaledLength);
  EXPECT_DOUBLE_EQ(1.2, c->scaledStart);
  EXPECT_DOUBLE_EQ(0.8, c->scaledLength);
  EXPECT_DOUBLE_EQ(2.0, d->scaledStart);
  EXPECT_DOUBLE_EQ(2.0, d->scaledLength);
  EXPECT_DOUBLE_EQ(7.0, off->scaledStart);
  EXPECT_DOUBLE_EQ(9.0, off->scaledLength);
  EXPECT_DOUBLE_EQ(0.0, seq.startOf(0));
  EXPECT_DOUBLE_EQ(1.2, seq.startOf(1));
  // startOf adds up the stored lengths before the index, the disabled generator's 9.0 included; an
  // index past the end gives the total, here 13.0.
  EXPECT_DOUBLE_EQ(1.2 + 9.0 + 0.8 + 2.0, seq.startOf(99));

  // Time mode 2: the first one's own start counts, scaled.
  a->timeMode = 2;
  ASSERT_TRUE(seq.layoutScaled(2.0));
  // The end stays at 1.2 s, so a start of 100 x 2 / 1000 = 0.2 leaves a length of 1.0.
  EXPECT_DOUBLE_EQ(0.2, a->scaledStart);
  EXPECT_DOUBLE_EQ(1.0, a->scaledLength);

  // With no enabled generator there is nothing to lay out, which still counts as success.
  suGenSequence none;
  none.append(genSeqAt(0, false));
  EXPECT_TRUE(none.layoutScaled(1.0));
  EXPECT_DOUBLE_EQ(0.0, none.at(0)->scaledStart);
}

// Each test starts with no live generator and ends with none once the
// sequence is cleared.
class suGenSequenceOwning : public ::testing::Test {
protected:
  void SetUp() override { genSeqCounted::live() = 0; }
  void TearDown() override {
    // The member list is destroyed after TearDown, so it has to be emptied here before the count
    // can be checked.
    list.clear();
    EXPECT_EQ(0, genSeqCounted::live());
  }
  suGenSequence list;
};

TEST_F(suGenSequenceOwning, insertAtOutsideDeletesTheGenerator) {
  ASSERT_NE(nullptr, list.append(new genSeqCounted()));
  ASSERT_NE(nullptr, list.insertAt(0, new genSeqCounted()));
  ASSERT_NE(nullptr, list.insertAt(2, new genSeqCounted()));  // count: the end
  EXPECT_EQ(3, genSeqCounted::live());
  // With 3 items the valid positions are 0 to 3. Outside them the sequence still takes ownership
  // and deletes the generator, so the caller must not use the pointer after a null answer.
  for (int index : {4, -1}) {
    EXPECT_EQ(nullptr, list.insertAt(index, new genSeqCounted())) << index;
    EXPECT_EQ(3, genSeqCounted::live()) << index;
  }
  EXPECT_EQ(nullptr, list.insertAt(0, nullptr));
  EXPECT_EQ(3, list.count());
  genSeqCounted* last = static_cast<genSeqCounted*>(list.at(2));
  EXPECT_TRUE(list.isLast(last));
  EXPECT_FALSE(list.isLast(list.at(0)));
  EXPECT_TRUE(list.remove(last));
  EXPECT_EQ(2, genSeqCounted::live());
  EXPECT_FALSE(list.removeAt(2));
  EXPECT_FALSE(list.remove(nullptr));
}

TEST_F(suGenSequenceOwning, copyFromClonesAndClearForgetsTheCurrent) {
  list.append(new genSeqCounted());
  list.append(new genSeqCounted());
  list.at(1)->timeMs = 250;
  suGenSequence copy;
  copy.append(new genSeqCounted());
  // Points at the generator that copyFrom is about to delete; if it were kept, it would dangle.
  copy.current = copy.at(0);
  ASSERT_TRUE(copy.copyFrom(list));
  EXPECT_EQ(nullptr, copy.current);
  ASSERT_EQ(2, copy.count());
  EXPECT_NE(list.at(1), copy.at(1));
  EXPECT_EQ(250, copy.at(1)->timeMs);
  EXPECT_EQ(4, genSeqCounted::live());
  // Copying onto itself must not clear first, or the source would be lost.
  EXPECT_TRUE(copy.copyFrom(copy));
  EXPECT_EQ(2, copy.count());
  EXPECT_TRUE(copy.reset());
  EXPECT_EQ(0, copy.count());
  EXPECT_EQ(2, genSeqCounted::live());
}

TEST(suGenSequence, enabledQueriesWithAllOrSomeDisabled) {
  suGenSequence seq;
  EXPECT_EQ(nullptr, seq.lastEnabled());
  EXPECT_FALSE(seq.isLast(nullptr));
  for (int i = 0; i < 3; ++i) seq.append(genSeqAt(i * 100, false));
  EXPECT_EQ(nullptr, seq.lastEnabled());
  EXPECT_EQ(nullptr, seq.firstEnabledFrom(0));
  qoPtrList<suWaveGen*> enabled;
  enabled.append(seq.at(0));  // emptied first
  EXPECT_TRUE(seq.enabledInto(enabled));
  EXPECT_EQ(0, enabled.count());

  seq.at(0)->enabled = 1;
  seq.at(1)->enabled = 1;
  EXPECT_EQ(seq.at(1), seq.lastEnabled());
  // A negative index searches from 0; one past the end finds nothing.
  EXPECT_EQ(seq.at(0), seq.firstEnabledFrom(-3));
  EXPECT_EQ(seq.at(1), seq.firstEnabledFrom(1));
  EXPECT_EQ(nullptr, seq.firstEnabledFrom(2));
  EXPECT_EQ(nullptr, seq.firstEnabledFrom(9));
  seq.enabledInto(enabled);
  ASSERT_EQ(2, enabled.count());
  EXPECT_EQ(seq.at(1), enabled.get(1));
}

TEST(suGenSequence, switchCurrentMarksTheOldAndNewCurrentDirty) {
  suGenSequence seq;
  suWaveGen* late = seq.append(genSeqAt(900));
  suWaveGen* early = seq.append(genSeqAt(100));
  // Sorted first: the candidate is the one that starts last.
  EXPECT_TRUE(seq.switchCurrent());
  // switchCurrent has refreshed order and gaps as well: early now stands first, with a gap of (900
  // - 100) / 1000 = 0.8 s.
  EXPECT_EQ(early, seq.at(0));
  EXPECT_EQ(late, seq.at(1));
  EXPECT_NEAR(0.8, early->seqGap, 1e-12);
  EXPECT_EQ(1, late->dirty);
  EXPECT_EQ(0, early->dirty);
  EXPECT_EQ(nullptr, seq.current);  // switching does not change it

  ASSERT_TRUE(seq.rememberCurrent());
  EXPECT_EQ(late, seq.current);
  late->setDirty(0);
  // The candidate is already the current one, so nothing is marked and the answer is false.
  EXPECT_FALSE(seq.switchCurrent());
  EXPECT_EQ(0, late->dirty);

  late->enabled = 0;
  // With late disabled the candidate becomes early. Both are marked, and current stays late until
  // it is remembered anew.
  EXPECT_TRUE(seq.switchCurrent());
  EXPECT_EQ(1, late->dirty);
  EXPECT_EQ(1, early->dirty);
  EXPECT_EQ(late, seq.current);

  // forget: remembers again, then lets go of the one forgotten.
  EXPECT_TRUE(seq.forget(late));
  EXPECT_EQ(early, seq.current);
  EXPECT_TRUE(seq.forget(early));
  EXPECT_EQ(nullptr, seq.current);
}

TEST(suGenSequence, removingTheCurrentGeneratorForgetsIt) {
  suGenSequence seq;
  genSeqFill(seq, {0, 100});
  seq.rememberCurrent();
  // The later start makes index 1 the current one, and removeAt deletes exactly that object.
  ASSERT_EQ(seq.at(1), seq.current);
  EXPECT_TRUE(seq.removeAt(1));
  EXPECT_EQ(nullptr, seq.current);
}

TEST(suGenSequence, markCurrentSetsTheComplementOfALoopedRegionOnly) {
  // Declared before the sequence and so destroyed after it, which keeps the wave and its regions
  // alive as long as the generators that point at them.
  suWaveItem wave;
  waveSample* looped = wave.data.marks.createRange(0, 100);
  ASSERT_NE(nullptr, looped);
  looped->looped = 1;
  waveSample* plain = wave.data.marks.createRange(200, 100);
  ASSERT_NE(nullptr, plain);

  suGenSequence seq;
  suWaveGen* first = seq.append(genSeqAt(0));
  // Set beforehand to show that markCurrent also clears the flag on generators that do not
  // qualify.
  first->source.complement = 1;
  suPcmGen* pcm = new suPcmGen();
  pcm->timeMs = 500;
  seq.append(pcm);
  suWaveGen* off = seq.append(genSeqAt(900, false));

  EXPECT_TRUE(seq.markCurrent(1));  // no reference wave: nothing set
  EXPECT_EQ(0, first->source.complement);
  EXPECT_EQ(0, pcm->source.complement);

  ASSERT_TRUE(pcm->setReferenceWave(&wave));
  ASSERT_TRUE(pcm->setRegion(plain));
  EXPECT_TRUE(seq.markCurrent(1));
  EXPECT_EQ(0, pcm->source.complement);
  ASSERT_TRUE(pcm->setRegion(looped));
  off->source.complement = 1;
  EXPECT_TRUE(seq.markCurrent(1));
  EXPECT_EQ(1, pcm->source.complement);
  EXPECT_EQ(0, off->source.complement);
  EXPECT_TRUE(seq.markCurrent(0));
  EXPECT_EQ(0, pcm->source.complement);

  // The notices reach every generator.
  EXPECT_TRUE(seq.dropRegion(looped));
  EXPECT_EQ(nullptr, pcm->region());
  EXPECT_TRUE(seq.dropWave(&wave));
  EXPECT_EQ(nullptr, pcm->referenceWave());
}

TEST(suGenSequence, modulationQueriesAndNotices) {
  suToneTremolo used;
  suToneTremolo unused;
  suGenSequence seq;
  genSeqFill(seq, {0, 100});
  // The match is by address: used and unused are built alike, yet the query tells them apart.
  seq.at(1)->ampModRef = &used;
  EXPECT_TRUE(seq.anyUsesAmpMod(&used));
  EXPECT_FALSE(seq.anyUsesAmpMod(&unused));
  EXPECT_TRUE(seq.dropAmpMod(&used));
  EXPECT_EQ(nullptr, seq.at(1)->ampModRef);
  EXPECT_FALSE(seq.anyUsesAmpMod(&used));
}

TEST(suGenSequence, pitchAndDirtyMarksReachEveryGenerator) {
  suGenSequence seq;
  genSeqFill(seq, {0, 100, 200});
  EXPECT_TRUE(seq.setPitchAll(261.5));
  EXPECT_TRUE(seq.activateAll(true));
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(261.5, seq.at(i)->baseFrequency);
    EXPECT_EQ(1, seq.at(i)->dirty);
  }
  EXPECT_TRUE(seq.setPitchAll(0.1));  // the generator's own lower limit
  EXPECT_DOUBLE_EQ(0.5, seq.at(0)->baseFrequency);
  EXPECT_TRUE(seq.activateAll(false));
  EXPECT_EQ(0, seq.at(2)->dirty);
}

TEST(suGenSequence, collectAppendsARecordPerClippedGenerator) {
  suGenSequence seq;
  genSeqFill(seq, {0, 100, 200, 300});
  seq.at(0)->clipped = 1;
  seq.at(2)->clipped = 1;
  qoPtrList<void*> list;
  // The record is a template: each copy takes its first three values, and the fourth becomes the
  // generator's index, 0 and 2 here. The template's own fourth slot ends as -1.
  int32_t record[4] = {7, 8, 9, 5};
  EXPECT_TRUE(seq.collect(list, record));
  ASSERT_EQ(2, list.count());
  const int32_t* a = static_cast<const int32_t*>(list.get(0));
  const int32_t* b = static_cast<const int32_t*>(list.get(1));
  EXPECT_EQ(7, a[0]);
  EXPECT_EQ(8, a[1]);
  EXPECT_EQ(9, a[2]);
  EXPECT_EQ(0, a[3]);
  EXPECT_EQ(2, b[3]);
  EXPECT_EQ(-1, record[3]);
  EXPECT_EQ(7, record[0]);
  // The collected records belong to the caller, who has to free them.
  deleteListItems(list);
}
