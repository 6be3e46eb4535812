#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "qoChoiceList.h"
#include "waveBuffer.h"
#include "waveConvert.h"
#include "waveEdit.h"
#include "waveNameTarget.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleList.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"
#include "waveTest16.h"

// Counts its destructions, to show when a list or a context deletes it.
struct waveSampleListTestSample : waveSample {
  explicit waveSampleListTestSample(int* deaths) : deaths(deaths) {}
  ~waveSampleListTestSample() override { ++*deaths; }
  int* deaths;
};

struct waveSampleListTestSet : waveSampleSet {
  explicit waveSampleListTestSet(int* deaths) : deaths(deaths) {}
  ~waveSampleListTestSet() override { ++*deaths; }
  int* deaths;
};

// A sample's frames as the tables give them: S .. E, with or without end,
// looped from L; start -1 means the sample is gone.
struct waveSampleListTestMark {
  int32_t start, end;
  bool hasEnd;
  bool looped;
  int32_t loop;
};

static const waveSampleListTestMark waveSampleListGone = {-1, 0, false, false, 0};

static waveSample* waveSampleListAdd(waveSampleList& list, const waveSampleListTestMark& m,
                                     int* deaths) {
  waveSample* s = list.append(new waveSampleListTestSample(deaths));
  s->startFrame = m.start;
  s->endFrame = m.end;
  s->hasEnd = m.hasEnd;
  s->looped = m.looped;
  s->loopStart = m.loop;
  return s;
}

// The sample's frames against the table; the loop start counts only for
// looped samples with an end (an edit may move any other's).
static void waveSampleListExpect(const waveSample& s, const waveSampleListTestMark& m) {
  EXPECT_EQ(s.startFrame, m.start);
  EXPECT_EQ(s.hasEnd != 0, m.hasEnd);
  if (m.hasEnd) {
    EXPECT_EQ(s.endFrame, m.end);
  }
  EXPECT_EQ(s.looped != 0, m.looped);
  if (m.hasEnd && m.looped) {
    EXPECT_EQ(s.loopStart, m.loop);
  }
}

TEST(waveSampleList, CropMovesSamplesOutsideIntoTheContextUntilItEnds) {
  int deaths = 0;
  waveSampleList list;
  {
    waveOpContext ctx;
    waveSample* before = waveSampleListAdd(list, {0, 20, true, false, 0}, &deaths);
    waveSample* inside = waveSampleListAdd(list, {120, 140, true, false, 0}, &deaths);
    waveSample* over = waveSampleListAdd(list, {120, 160, true, false, 0}, &deaths);
    waveSample* behind = waveSampleListAdd(list, {150, 170, true, false, 0}, &deaths);
    ASSERT_TRUE(list.cropTo(ctx, 100, 50));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0), inside);
    waveSampleListExpect(*inside, {20, 40, true, false, 0});
    EXPECT_EQ(list.at(1), over);
    waveSampleListExpect(*over, {20, 49, true, false, 0});
    EXPECT_EQ(ctx.removedSampleCount(), 2);
    // Out of the list, alive and unchanged while the edit lasts.
    EXPECT_EQ(list.indexOf(before), -1);
    EXPECT_EQ(before->endFrame, 20);
    EXPECT_EQ(behind->startFrame, 150);
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(list.count(), 2);
  {
    waveOpContext ctx;
    EXPECT_TRUE(list.cropTo(ctx, 0, 0));
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(ctx.removedSampleCount(), 2);
  }
  EXPECT_EQ(deaths, 4);
}

TEST(waveSampleList, CreateSortAndLastFrame) {
  waveSampleList list;
  EXPECT_EQ(list.lastFrame(), 0);
  waveSample* range = list.createRange(100, 50);
  waveSample* point = list.createAt(300);
  waveSample* single = list.createRange(40, 0);
  ASSERT_TRUE(range && point && single);
  waveSampleListExpect(*range, {100, 149, true, false, 0});
  EXPECT_EQ(point->startFrame, 300);
  EXPECT_EQ(point->endFrame, 0);
  EXPECT_EQ(point->hasEnd, 0);
  waveSampleListExpect(*single, {40, 40, true, false, 0});
  // A sample without end counts with its start.
  EXPECT_EQ(list.lastFrame(), 300);
  point->startFrame = 120;
  EXPECT_EQ(list.lastFrame(), 149);
  ASSERT_TRUE(list.sortByStart());
  EXPECT_EQ(list.at(0), single);
  EXPECT_EQ(list.at(1), range);
  EXPECT_EQ(list.at(2), point);
  waveSample* distant = list.createRange(INT32_MAX - 5, 100);
  ASSERT_TRUE(distant);
  EXPECT_EQ(distant->endFrame, INT32_MAX);
}

TEST(waveSampleList, AssignCopiesTheSamplesAndHandsTheOldOnesOver) {
  int deaths = 0;
  waveSampleList source;
  waveSample* s = source.createRange(10, 20);
  s->name = "M01";
  s->looped = 1;
  s->loopStart = 15;
  waveSampleList copy;
  waveSampleListAdd(copy, {0, 5, true, false, 0}, &deaths);
  {
    waveOpContext ctx;
    ASSERT_TRUE(copy.assign(ctx, source));
    EXPECT_EQ(ctx.removedSampleCount(), 1);
    EXPECT_EQ(deaths, 0);
  }
  EXPECT_EQ(deaths, 1);
  ASSERT_EQ(copy.count(), 1);
  EXPECT_NE(copy.at(0), s);
  EXPECT_TRUE(copy.at(0)->name == "M01");
  waveSampleListExpect(*copy.at(0), {10, 29, true, true, 15});
}

TEST(waveSampleList, NamesOffShowEachSamplesOwnText) {
  waveSampleList list;
  list.createAt(0)->name = "M01";
  waveSample* curved = list.createAt(10);
  curved->name = "M02";
  curved->curve.controller = 1;
  curved->curve.shape = 2;
  qoChoiceList choices;
  waveChoiceNameTarget target(choices);
  ASSERT_TRUE(list.listNamesOff(target));
  ASSERT_EQ(choices.count(), 3);
  EXPECT_TRUE(choices.labelAt(0) == "OFF");
  EXPECT_TRUE(choices.labelAt(1) == "M01");
  EXPECT_TRUE(choices.labelAt(2) == "ﾀﾞｲﾅﾐｸｽ(中)");
  ASSERT_TRUE(list.listNamesWhole(target));
  EXPECT_TRUE(choices.labelAt(2) == "M02");
}

TEST(waveSampleList, PrepareLoopsBuildsTheBlocksOfLoopedSamples) {
  waveBuffer wave;
  std::vector<int16_t> values(300);
  for (int i = 0; i < 300; ++i) values[i] = static_cast<int16_t>(i);
  waveSet16(wave, values);
  waveSampleList list;
  waveSample* looped = list.createRange(100, 100);
  looped->looped = 1;
  looped->loopStart = 150;
  waveSample* plain = list.createRange(0, 50);
  waveSample* outside = list.createRange(10, 20);
  outside->looped = 1;
  outside->loopStart = 5;  // not within its region
  ASSERT_TRUE(list.prepareLoops(wave));
  ASSERT_TRUE(looped->hasPreparedLoop());
  EXPECT_EQ(looped->loopBlock.frameCount, 100);
  EXPECT_EQ(looped->loopBlock.blockLoopStart, 50);
  EXPECT_EQ(looped->loopBlock.blockLoopLength, 50);
  EXPECT_EQ(waveGet16(looped->loopBlock)[0], 100);
  EXPECT_FALSE(plain->hasPreparedLoop());
  // The list repairs what edits left outside the region.
  ASSERT_TRUE(list.centreLoopStarts());
  EXPECT_EQ(outside->loopStart, 20);
  EXPECT_EQ(looped->loopStart, 150);
}

// A wave as the sound source keeps one: its frames, samples and tempo
// marks; every edit of the frames calls the list operations that keep the
// marks on the frames they marked.
class waveSampleListTestWave : public waveBuffer {
public:
  bool crop(waveOpContext& ctx, int32_t start, int32_t count) {
    if (!waveCropRange(ctx, *this, start, count)) return false;
    samples.cropTo(ctx, start, count);
    sets.cropTo(ctx, start, count);
    return samples.centreLoopStarts();
  }
  bool cut(waveOpContext& ctx, int32_t start, int32_t count, bool ruleA) {
    if (!waveRemoveRange(ctx, *this, start, count)) return false;
    if (ruleA) {
      samples.collectRemovedA(ctx, start, count);
      sets.collectRemovedA(ctx, start, count);
    } else {
      samples.collectRemovedB(ctx, start, count);
      sets.collectRemovedB(ctx, start, count);
    }
    return samples.centreLoopStarts();
  }
  int32_t insert(waveOpContext& ctx, int32_t position, const waveBuffer& other) {
    const int32_t n = waveInsert(ctx, *this, position, other);
    if (n > 0) {
      samples.shiftForInsert(position, n);
      sets.shiftForInsert(position, n);
    }
    return n;
  }
  bool changeRate(waveOpContext& ctx, double rate) {
    const double old = sampleRate;
    if (!waveConvertFormat(ctx, *this, rate, typeCode)) return false;
    samples.scalePositions(rate / old);
    return sets.scalePositions(rate / old);
  }

  waveSampleList samples;
  waveSampleSetList sets;
};

// One sample of an edit's table: before and after (start -1: gone), and
// whether its start still marks the same frame (its value) afterwards.
struct waveSampleListTestRow {
  waveSampleListTestMark before, after;
  bool follows;
};

// One tempo mark: position before and after (-1: gone), and whether it
// still marks the same frame.
struct waveSampleListTestSetRow {
  int32_t before, after;
  bool follows;
};

// 300 frames whose 16-bit values are their own frame numbers, so a mark
// that follows its frames reads its old frame number afterwards.
struct waveSampleListTestFixture {
  waveSampleListTestFixture(const std::vector<waveSampleListTestRow>& rows,
                            const std::vector<waveSampleListTestSetRow>& setRows)
      : rows(rows), setRows(setRows) {
    std::vector<int16_t> values(300);
    for (int i = 0; i < 300; ++i) values[i] = static_cast<int16_t>(i);
    waveSet16(wave, values);
    for (const waveSampleListTestRow& r : rows)
      samples.push_back(waveSampleListAdd(wave.samples, r.before, &deaths));
    for (const waveSampleListTestSetRow& r : setRows) {
      waveSampleSet* set = wave.sets.append(new waveSampleListTestSet(&deaths));
      set->setPosition(r.before);
      sets.push_back(set);
    }
  }

  int32_t valueAt(int32_t frame) const {
    if (frame < 0 || frame >= wave.frameCount) return -1;
    return waveGet16(wave)[frame];
  }

  // Kept marks in their lists in their old order with their new frames;
  // gone ones out of the lists, in the context and not yet deleted.
  void expectRows(const waveOpContext& ctx) {
    int gone = 0;
    int kept = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      const waveSampleListTestRow& r = rows[i];
      SCOPED_TRACE(testing::Message() << "sample " << r.before.start << ".." << r.before.end);
      if (r.after.start < 0) {
        ++gone;
        EXPECT_EQ(wave.samples.indexOf(samples[i]), -1);
        continue;
      }
      EXPECT_EQ(wave.samples.indexOf(samples[i]), kept++);
      waveSampleListExpect(*samples[i], r.after);
      if (r.follows) {
        EXPECT_EQ(valueAt(r.after.start), r.before.start);
      }
    }
    EXPECT_EQ(wave.samples.count(), kept);
    EXPECT_EQ(ctx.removedSampleCount(), gone);
    gone = 0;
    kept = 0;
    for (size_t i = 0; i < setRows.size(); ++i) {
      const waveSampleListTestSetRow& r = setRows[i];
      SCOPED_TRACE(testing::Message() << "set " << r.before);
      if (r.after < 0) {
        ++gone;
        EXPECT_EQ(wave.sets.indexOf(sets[i]), -1);
        continue;
      }
      EXPECT_EQ(wave.sets.indexOf(sets[i]), kept++);
      EXPECT_EQ(sets[i]->position, r.after);
      if (r.follows) {
        EXPECT_EQ(valueAt(r.after), r.before);
      }
    }
    EXPECT_EQ(wave.sets.count(), kept);
    EXPECT_EQ(ctx.removedSampleSetCount(), gone);
    EXPECT_EQ(deaths, 0);
  }

  int goneCount() const {
    int n = 0;
    for (const waveSampleListTestRow& r : rows) n += r.after.start < 0;
    for (const waveSampleListTestSetRow& r : setRows) n += r.after < 0;
    return n;
  }

  std::vector<waveSampleListTestRow> rows;
  std::vector<waveSampleListTestSetRow> setRows;
  int deaths = 0;
  waveSampleListTestWave wave;
  std::vector<waveSample*> samples;
  std::vector<waveSampleSet*> sets;
};

TEST(waveSampleListEdits, CropKeepsTheMarksOfTheKeptFrames) {
  const waveSampleListTestMark gone = waveSampleListGone;
  waveSampleListTestFixture f(
      {
          {{0, 20, true, false, 0}, gone, false},
          // Clipped at both ends; its loop start fell outside, so it is no
          // longer looped and the loop start goes to the region's middle.
          {{90, 160, true, true, 95}, {0, 49, true, false, 25}, false},
          {{120, 140, true, true, 130}, {20, 40, true, true, 30}, true},
          {{100, 149, true, false, 0}, {0, 49, true, false, 0}, true},
          {{149, 170, true, false, 0}, {49, 49, false, false, 0}, true},
          {{200, 260, true, false, 0}, gone, false},
          {{200, 0, false, false, 0}, gone, false},
          // Without an end a region runs to the wave's end: it stays.
          {{130, 0, false, false, 0}, {30, 0, false, false, 0}, true},
          {{40, 0, false, false, 0}, {0, 0, false, false, 0}, false},
      },
      {{0, -1, false}, {100, 0, true}, {149, 49, true}, {150, -1, false}, {250, -1, false}});
  {
    waveOpContext ctx;
    ASSERT_TRUE(f.wave.crop(ctx, 100, 50));
    EXPECT_EQ(f.wave.frameCount, 50);
    f.expectRows(ctx);
  }
  EXPECT_EQ(f.deaths, f.goneCount());
}

TEST(waveSampleListEdits, CutDropsOrShortensTheMarksOfTheRemovedFrames) {
  const waveSampleListTestMark gone = waveSampleListGone;
  // Frames 100 .. 149 go; rule B (a plain cut) and rule A (the cut before
  // a replacement) differ only where a mark begins at the range's start.
  for (bool ruleA : {false, true}) {
    SCOPED_TRACE(ruleA ? "rule A" : "rule B");
    waveSampleListTestFixture f(
        {
            {{0, 20, true, false, 0}, {0, 20, true, false, 0}, true},
            // The removal lies inside: the end and the loop move back.
            {{90, 160, true, true, 155}, {90, 110, true, true, 105}, true},
            {{120, 140, true, false, 0}, gone, false},
            // The region is the range itself.
            {{100, 149, true, false, 0},
             ruleA ? waveSampleListTestMark{100, 100, true, false, 0}
                   : waveSampleListTestMark{100, 100, false, false, 0},
             false},
            // The removal covers the head: the rest closes up to its start.
            {{130, 200, true, false, 0}, {100, 150, true, false, 0}, false},
            // The removal covers the tail.
            {{60, 120, true, false, 0}, {60, 99, true, false, 0}, true},
            {{200, 260, true, false, 0}, {150, 210, true, false, 0}, true},
            {{100, 0, false, false, 0},
             ruleA ? gone : waveSampleListTestMark{100, 0, false, false, 0}, false},
            {{120, 0, false, false, 0}, gone, false},
            {{180, 0, false, false, 0}, {130, 0, false, false, 0}, true},
        },
        {{0, 0, true}, {100, ruleA ? -1 : 100, false}, {120, -1, false}, {180, 130, true}});
    {
      waveOpContext ctx;
      ASSERT_TRUE(f.wave.cut(ctx, 100, 50, ruleA));
      EXPECT_EQ(f.wave.frameCount, 250);
      f.expectRows(ctx);
    }
    EXPECT_EQ(f.deaths, f.goneCount());
  }
}

TEST(waveSampleListEdits, InsertMovesOrGrowsTheMarksBehindThePosition) {
  waveSampleListTestFixture f(
      {
          {{0, 20, true, false, 0}, {0, 20, true, false, 0}, true},
          {{10, 98, true, false, 0}, {10, 98, true, false, 0}, true},
          // Inserted inside, or just behind its end: the region grows.
          {{90, 160, true, true, 95}, {90, 210, true, true, 95}, true},
          {{50, 99, true, false, 0}, {50, 149, true, false, 0}, true},
          {{120, 140, true, true, 130}, {170, 190, true, true, 180}, true},
          // A sample without end at the position takes in the new frames.
          {{100, 0, false, false, 0}, {100, 150, true, false, 0}, false},
          {{200, 0, false, false, 0}, {250, 0, false, false, 0}, true},
      },
      {{0, 0, true}, {100, 100, false}, {101, 151, true}, {250, 300, true}});
  waveBuffer silence;
  waveSet16(silence, std::vector<int16_t>(50, -1));
  waveOpContext ctx;
  ASSERT_EQ(f.wave.insert(ctx, 100, silence), 50);
  EXPECT_EQ(f.wave.frameCount, 350);
  EXPECT_EQ(f.valueAt(100), -1);
  f.expectRows(ctx);
}

TEST(waveSampleListEdits, RateChangeScalesEveryMark) {
  waveSampleListTestFixture f(
      {
          {{90, 160, true, true, 95}, {97, 174, true, true, 103}, false},
          {{200, 0, false, false, 0}, {217, 0, false, false, 0}, false},
      },
      {{0, 0, false}, {100, 108, false}, {250, 272, false}});
  waveOpContext ctx;
  ASSERT_TRUE(f.wave.changeRate(ctx, 48000.0));
  EXPECT_EQ(f.wave.sampleRate, 48000.0);
  EXPECT_NEAR(f.wave.frameCount, 326, 1);
  f.expectRows(ctx);
}

TEST(waveSampleListEdits, ARefusedEditLeavesTheMarks) {
  waveSampleListTestFixture f({{{120, 140, true, false, 0}, {120, 140, true, false, 0}, true}},
                              {{150, 150, true}});
  waveOpContext ctx;
  EXPECT_FALSE(f.wave.crop(ctx, 400, 10));
  EXPECT_FALSE(f.wave.cut(ctx, -5, 10, false));
  f.expectRows(ctx);
}
