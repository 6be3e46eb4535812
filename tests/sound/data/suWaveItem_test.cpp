/*
 * Exercises one wave item from creation through setup, labelling, copying, pitch lookup and loop
 * preparation. Most tests first call setup, which gives the item a name and a second of 16-bit
 * silence, and then change marks, key data or single samples before checking the result.
 * Operations that edit a wave take a waveOpContext, which also counts the marks and sets removed
 * on the way. The copy tests alter one side and look at the other, so that shared storage would
 * show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "qoStr.h"
#include "suWaveItem.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace {

std::string str(const qoStr& s) {
  return s.text();
}

// Looks at raw bytes rather than decoded samples. A wave with byteSize 0 passes as well, so the
// size has to be checked separately.
bool allSilent16(const suWaveData& d) {
  for (int32_t i = 0; i < d.byteSize; ++i)
    if (d.data[i] != 0) return false;
  return true;
}

}  // namespace

TEST(suWaveItem, newItemDefaults) {
  suWaveItem item;
  EXPECT_EQ("", str(item.name));
  EXPECT_EQ(1, item.flag);
  EXPECT_EQ(0, item.data.frameCount);
  EXPECT_EQ(69, item.keyInfo.rootKey);
  EXPECT_EQ(440.0, item.keyInfo.rootFrequency);
}

TEST(suWaveItem, setupMakesOneSecondOfSilence) {
  const struct {
    double rate;
    int32_t frames;
  } cases[] = {{44100.0, 44100}, {22050.7, 22050}, {8000.0, 8000}, {1.5, 1}};
  // The frame count is the rate with its fraction cut off, not rounded: 22050.7 gives 22050 frames
  // and 1.5 gives 1. The rate itself is kept unrounded.
  for (const auto& c : cases) {
    suWaveItem item;
    waveOpContext ctx;
    ASSERT_TRUE(item.setup(ctx, "Piano", c.rate)) << c.rate;
    EXPECT_EQ("Piano", str(item.name));
    EXPECT_EQ(c.rate, item.data.sampleRate);
    EXPECT_EQ(2, item.data.typeCode);
    EXPECT_EQ(2, item.data.bytesPerFrame);
    EXPECT_EQ(c.frames, item.data.frameCount);
    EXPECT_EQ(c.frames * 2, item.data.byteSize);
    EXPECT_TRUE(allSilent16(item.data));
  }
}

TEST(suWaveItem, setupRefusesARateThatMakesNoFrames) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 0.5 is positive but cuts down to zero frames, and 1e12 is far above what an int32_t frame
  // count can hold. A refusal has to leave the item's default format in place.
  for (double rate : {0.0, 0.5, -44100.0, nan, inf, 1e12}) {
    suWaveItem item;
    waveOpContext ctx;
    EXPECT_FALSE(item.setup(ctx, "x", rate)) << rate;
    EXPECT_EQ(0, item.data.frameCount) << rate;
    EXPECT_EQ(44100.0, item.data.sampleRate) << rate;
  }
}

TEST(suWaveItem, labelNumbersFromOne) {
  const struct {
    int index;
    const char* name;
    const char* label;
  } cases[] = {{0, "Piano", "0001 Piano"}, {41, "", "0042 "}, {9998, "a b", "9999 a b"},
               {9999, "x", "10000 x"},     {0, "波形", "0001 波形"}};
  // The index counts from zero and the label from one, padded to four digits. Padding is a minimum
  // width, so index 9999 becomes 10000 uncut.
  for (const auto& c : cases) {
    suWaveItem item;
    item.name = c.name;
    EXPECT_EQ(std::string(c.label), str(item.label(c.index))) << c.index;
  }
}

TEST(suWaveItem, cloneIsIndependent) {
  suWaveItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.setup(ctx, "Bell", 8000.0));
  item.flag = 0;
  item.keyInfo.rootKey = 60;
  item.keyInfo.setRootFrequency(261.6);
  item.data.writeSample(10, 0.5);
  waveSample* m = item.data.marks.createRange(100, 200);
  m->name = "M01";
  item.data.setCurrentMark(m, false);

  // The caller owns the clone, hence the unique_ptr.
  std::unique_ptr<suWaveItem> copy(item.clone());
  ASSERT_NE(nullptr, copy);
  EXPECT_EQ("Bell", str(copy->name));
  EXPECT_EQ(0, copy->flag);
  EXPECT_EQ(60, copy->keyInfo.rootKey);
  EXPECT_DOUBLE_EQ(261.6, copy->keyInfo.rootFrequency);
  EXPECT_EQ(8000, copy->data.frameCount);
  // Two bytes per frame hold 0.5 only to within a small step, so samples are compared with a
  // tolerance.
  EXPECT_NEAR(0.5, copy->data.readSample(10), 1e-4);
  ASSERT_EQ(1, copy->data.marks.count());
  // The current mark must be the copy's own mark; a pointer carried over from the source would
  // dangle once the source is gone.
  EXPECT_EQ(copy->data.markAt(1), copy->data.getCurrentMark());

  copy->name = "Other";
  copy->data.writeSample(10, -0.5);
  copy->data.markAt(1)->name = "M05";
  copy->keyInfo.rootKey = 72;
  EXPECT_EQ("Bell", str(item.name));
  EXPECT_NEAR(0.5, item.data.readSample(10), 1e-4);
  EXPECT_EQ("M01", str(m->name));
  EXPECT_EQ(60, item.keyInfo.rootKey);
  EXPECT_NE(item.data.data, copy->data.data);
}

TEST(suWaveItem, copyFromReplacesTheTargetsWave) {
  suWaveItem source;
  waveOpContext ctx;
  ASSERT_TRUE(source.setup(ctx, "New", 1000.0));
  suWaveItem target;
  ASSERT_TRUE(target.setup(ctx, "Old", 2000.0));
  target.data.marks.createAt(5);
  target.data.sets.createAt(7);
  target.data.fixedFormat = 1;

  // A fresh context, so that the removal counts below cover this copy alone and nothing from the
  // two setups.
  waveOpContext edit;
  ASSERT_TRUE(target.copyFrom(edit, source));
  EXPECT_EQ("New", str(target.name));
  EXPECT_EQ(1000, target.data.frameCount);
  EXPECT_EQ(0, target.data.marks.count());
  EXPECT_EQ(0, target.data.fixedFormat);
  EXPECT_EQ(1, edit.removedSampleCount());
  EXPECT_EQ(1, edit.removedSampleSetCount());

  target.clearData(edit);
  EXPECT_EQ(0, target.data.frameCount);
  EXPECT_EQ(nullptr, target.data.data);
}

TEST(suWaveItem, markPitchFallsBackToTheItemsPitch) {
  suWaveItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.setup(ctx, "Vox", 1000.0));
  waveSample* own = item.data.marks.createRange(0, 100);
  own->keyInfo.followPitch = 1;
  own->keyInfo.setRootFrequency(300.0);
  // Belongs to no wave and keeps its default key data, so it brings no pitch of its own.
  waveSample stranger;

  // Not following: the requested pitch stands for both.
  EXPECT_DOUBLE_EQ(330.0, item.markPitch(&stranger, 330.0));
  item.keyInfo.followPitch = 1;
  item.keyInfo.setRootFrequency(220.0);
  EXPECT_DOUBLE_EQ(220.0, item.markPitch(&stranger, 330.0));
  EXPECT_DOUBLE_EQ(220.0, item.markPitch(nullptr, 330.0));
  // With mark and item both following, the mark's 300 wins over the item's 220, and that over the
  // requested 330.
  EXPECT_DOUBLE_EQ(300.0, item.markPitch(own, 330.0));
}

TEST(suWaveItem, finishRebuildsEveryMarksSamples) {
  suWaveItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.setup(ctx, "Loop", 1000.0));
  waveSample* a = item.data.marks.createRange(100, 400);
  a->looped = 1;
  a->loopStart = 200;
  waveSample* b = item.data.marks.createRange(600, 300);
  b->looped = 1;
  b->loopStart = 700;
  EXPECT_TRUE(item.finish());
  EXPECT_TRUE(a->hasPreparedLoop());
  EXPECT_TRUE(b->hasPreparedLoop());
  // Preparing again must also drop a loop whose flag was cleared, while the other mark keeps its
  // own.
  a->looped = 0;
  EXPECT_TRUE(item.finishRead());
  EXPECT_FALSE(a->hasPreparedLoop());
  EXPECT_TRUE(b->hasPreparedLoop());
}
