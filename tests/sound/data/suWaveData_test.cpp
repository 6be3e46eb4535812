/*
 * Exercises the suWaveData class, a wave buffer that also carries marks, sets, a selection, a view
 * and file settings. Most tests fill a wave through makeRamp, whose frame i holds i / 1000, so a
 * sample read back tells which original frame now sits at an index. Elements that leave a wave are
 * handed to a waveOpContext, so where a test reads such a mark afterwards, the context has to
 * outlive that read. Table-driven tests build a fresh wave for each row or reset the state under
 * test, which keeps rows independent. Two recording doubles stand in for the player target and the
 * visitor and keep what the wave passed them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "qoStr.h"
#include "suWaveData.h"
#include "waveAudioFormat.h"
#include "waveEdit.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"
#include "waveSample.h"
#include "waveSampleSet.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A mono double wave of n frames whose frame i holds i / 1000.
void makeRamp(suWaveData& w, int32_t n, double rate = 44100.0) {
  waveOpContext ctx;
  // ASSERT_TRUE in a void helper returns only from the helper. If the format were refused, the
  // calling test would go on with an unfilled wave and fail at its own checks.
  ASSERT_TRUE(w.setFormatAndResize(ctx, n, rate, 5));
  for (int32_t i = 0; i < n; ++i) w.writeSample(i, i / 1000.0);
}

// Both bounds are inclusive, so 10 and 19 give createRange a length of 10. The loop start is the
// integer midpoint, here (10 + 19) / 2 = 14; tests that care about the loop overwrite it and set
// looped themselves.
waveSample* addRegion(suWaveData& w, int32_t start, int32_t end, const char* name) {
  waveSample* m = w.marks.createRange(start, end - start + 1);
  m->name = name;
  m->loopStart = (start + end) / 2;
  return m;
}

// A marker gets a position but no end. currentMarkRange later treats it as reaching to the last
// frame of the wave.
waveSample* addMarker(suWaveData& w, int32_t at, const char* name) {
  waveSample* m = w.marks.createAt(at);
  m->name = name;
  return m;
}

waveSampleSet* addSet(suWaveData& w, int32_t at, const char* name) {
  waveSampleSet* s = w.sets.createAt(at);
  s->name = name;
  return s;
}

// Turns the text into a std::string so that EXPECT_EQ compares characters rather than addresses
// and prints both sides on failure.
std::string str(const qoStr& s) {
  return s.text();
}

// Records what the player was handed.
class RecordingTarget : public suWaveData::PlayTarget {
public:
  bool setupPlayback(qoWin* window, int32_t tag, intptr_t tag2, int32_t command, int32_t typeCode,
                     const waveRenderReq& request) override {
    ++calls;
    seenWindow = window;
    seenTag = tag;
    seenTag2 = tag2;
    seenCommand = command;
    seenType = typeCode;
    // The request arrives by reference and may not outlive the call, so it is copied for later
    // checks. The copy keeps the same data pointer, which lets a test compare it with the wave's
    // own buffer.
    seen.copyFrom(request);
    return answer;
  }
  int calls = 0;
  qoWin* seenWindow = nullptr;
  int32_t seenTag = 0;
  intptr_t seenTag2 = 0;
  int32_t seenCommand = 0;
  int32_t seenType = 0;
  waveRenderReq seen;
  // Returned to the wave as the target's verdict; a test sets it to false to see the refusal
  // passed on.
  bool answer = true;
};

// Keeps the wave and the two values as received, so a test can detect swapped or altered
// arguments.
class RecordingVisitor : public suWaveData::Visitor {
public:
  bool visitWave(suWaveData* wave, intptr_t a, intptr_t b) override {
    seenWave = wave;
    seenA = a;
    seenB = b;
    return true;
  }
  suWaveData* seenWave = nullptr;
  intptr_t seenA = 0;
  intptr_t seenB = 0;
};

}  // namespace

TEST(suWaveData, newWaveDefaults) {
  suWaveData w;
  EXPECT_EQ(44100.0, w.sampleRate);
  EXPECT_EQ(0, w.frameCount);
  EXPECT_EQ(0, w.fileRef.external);
  EXPECT_EQ(0, w.flagA);
  EXPECT_EQ(0, w.externalFlag);
  EXPECT_EQ(0, w.fixedFormat);
  // The zoom starts at 6 and not at the low end of its range; freeData has to bring back this same
  // value.
  EXPECT_EQ(6, w.zoom);
  EXPECT_EQ(0, w.viewStart);
  // The view is 0 frames wide until someone sets it, so code that divides by the width must handle
  // a new wave.
  EXPECT_EQ(0, w.viewWidth);
  EXPECT_EQ(nullptr, w.getCurrentMark());
  EXPECT_EQ(nullptr, w.getCurrentSet());
  EXPECT_FALSE(w.hasCursorOrSelection());
  EXPECT_TRUE(w.isFlagAClear());
  EXPECT_FALSE(w.usesExternalFile());
  EXPECT_TRUE(w.noOperation());
}

// Two independent sources make a wave external: a set externalFlag, or a fileRef.external of
// exactly 1. The row with kind 2 guards against testing merely for non-zero. flagA has no
// influence on that answer.
TEST(suWaveData, flagsAnswerAsStored) {
  const struct {
    unsigned char flagA, externalFlag;
    int32_t kind;
    bool clear, external;
  } cases[] = {{0, 0, 0, true, false}, {1, 0, 0, false, false}, {0, 1, 0, true, true},
               {0, 0, 1, true, true},  {0, 0, 2, true, false}};
  for (const auto& c : cases) {
    suWaveData w;
    w.flagA = c.flagA;
    w.externalFlag = c.externalFlag;
    w.fileRef.external = c.kind;
    EXPECT_EQ(c.clear, w.isFlagAClear()) << int(c.flagA);
    EXPECT_EQ(c.external, w.usesExternalFile()) << int(c.externalFlag) << " " << c.kind;
  }
}

// Values out of range are clamped and still answered with true, so a caller can't learn from the
// result that 11 became 10.
TEST(suWaveData, zoomIsKeptToOneToTen) {
  const struct {
    int32_t in, out;
  } cases[] = {{0, 1}, {11, 10}, {1, 1}, {10, 10}, {5, 5}, {-3, 1}, {1000, 10}};
  for (const auto& c : cases) {
    suWaveData w;
    EXPECT_TRUE(w.setZoom(c.in));
    EXPECT_EQ(c.out, w.zoom) << c.in;
  }
}

// The frame is viewStart + x * viewWidth with the fraction dropped: 0.999 gives 100 + 199.8, so
// 299. The limit is the wave and not the view, which is why 1.0 yields 300, just past the visible
// part, while 10.0 would be 2100 and stops at 999. NaN has to be caught separately, because it
// fails every ordered comparison and would slip through a plain clamp.
TEST(suWaveData, frameAtMapsTheViewAndClampsToTheFrames) {
  suWaveData w;
  makeRamp(w, 1000);
  w.viewStart = 100;
  w.viewWidth = 200;
  const struct {
    double x;
    int32_t frame;
  } cases[] = {{0.0, 100}, {0.5, 200}, {0.999, 299}, {1.0, 300}, {-1.0, 0},
               {10.0, 999}, {kNaN, 0}, {kInf, 999}, {-kInf, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.frame, w.frameAt(c.x)) << c.x;

  // setCursorAt uses the same mapping, so 0.5 lands on frame 200.
  EXPECT_TRUE(w.setCursorAt(0.5));
  EXPECT_TRUE(w.selection.cursorShown);
  EXPECT_EQ(200, w.selection.cursorPosition);
}

TEST(suWaveData, frameAtOfAnEmptyWaveIsMinusOneAndClearsTheCursor) {
  suWaveData w;
  w.viewWidth = 200;
  EXPECT_EQ(-1, w.frameAt(0.0));
  EXPECT_EQ(-1, w.frameAt(0.5));
  // A cursor is placed first; without it the final check would pass even if setCursorAt did
  // nothing.
  w.selection.setCursor(40);
  ASSERT_TRUE(w.selection.cursorShown);
  w.setCursorAt(0.5);
  EXPECT_FALSE(w.selection.cursorShown);
}

// A new wave has no view yet: positions on it are 0, never a division by 0.
TEST(suWaveData, viewPositionOfAnEmptyViewIsZero) {
  suWaveData w;
  makeRamp(w, 1000);
  w.selection.setCursor(500);
  // Guards the premise of the test: with a width other than 0 the next checks would not reach the
  // empty-view case.
  ASSERT_EQ(0, w.viewWidth);
  EXPECT_EQ(0.0, w.viewPosition(500));
  EXPECT_EQ(0.0, w.viewPosition(-3));
  EXPECT_EQ(0.0, w.cursorViewPosition());

  // With a real view the position is (frame - viewStart) / viewWidth and is not clamped: frame 200
  // gives 0.5, frame 0 gives -0.5 and the cursor at 500 gives 2.0. Callers must expect results
  // outside 0 to 1 for frames that are scrolled out of view.
  w.viewStart = 100;
  w.viewWidth = 200;
  EXPECT_DOUBLE_EQ(0.5, w.viewPosition(200));
  EXPECT_DOUBLE_EQ(-0.5, w.viewPosition(0));
  EXPECT_DOUBLE_EQ(2.0, w.cursorViewPosition());
}

TEST(suWaveData, secondsFollowTheRate) {
  suWaveData w;
  // The rate differs from the default 44100, so an implementation that ignored the stored rate
  // would fail. The cursor at 441 stands for 0.02 seconds.
  makeRamp(w, 1000, 22050.0);
  w.selection.setCursor(441);
  EXPECT_DOUBLE_EQ(1000.0 / 22050.0, w.lengthSeconds());
  EXPECT_DOUBLE_EQ(441.0 / 22050.0, w.cursorSeconds());
}

// A damaged record can leave a rate that is no positive number in the
// buffer: the seconds answer 0 instead of infinities.
TEST(suWaveData, secondsOfAnUnusableRateAreZero) {
  for (double rate : {0.0, -44100.0, kNaN, kInf, -kInf}) {
    suWaveData w;
    makeRamp(w, 1000);
    w.selection.setCursor(500);
    // Written straight into the field, since setFormatAndResize refuses such rates and could not
    // produce this state.
    w.sampleRate = rate;
    EXPECT_EQ(0.0, w.lengthSeconds()) << rate;
    EXPECT_EQ(0.0, w.cursorSeconds()) << rate;
  }
}

TEST(suWaveData, formatOperationsRefuseAnUnusableRate) {
  for (double rate : {0.0, -1.0, kNaN, kInf}) {
    suWaveData w;
    makeRamp(w, 100, 22050.0);
    waveOpContext ctx;
    EXPECT_FALSE(w.setFormatAndResize(ctx, 500, rate, 2)) << rate;
    EXPECT_FALSE(w.setFormat(rate, 2)) << rate;
    // A refusal has to happen before anything is changed: rate, type code, frame count and samples
    // are all still the ones makeRamp left, with frame 50 holding 0.05.
    EXPECT_EQ(22050.0, w.sampleRate);
    EXPECT_EQ(5, w.typeCode);
    EXPECT_EQ(100, w.frameCount);
    EXPECT_DOUBLE_EQ(0.05, w.readSample(50));

    // Frames handed over from a buffer with such a rate are refused too.
    waveBuffer damaged(10, 44100.0, 5);
    damaged.sampleRate = rate;
    EXPECT_FALSE(w.takeOver(ctx, damaged)) << rate;
    EXPECT_EQ(100, w.frameCount);
    // A refused takeOver leaves the frames with their source, so the caller still has them.
    EXPECT_EQ(10, damaged.frameCount);
  }
}

TEST(suWaveData, setFormatAndResizeSetsBoth) {
  suWaveData w;
  waveOpContext ctx;
  EXPECT_TRUE(w.setFormatAndResize(ctx, 300, 48000.0, 7));
  EXPECT_EQ(48000.0, w.sampleRate);
  EXPECT_EQ(7, w.typeCode);
  // Type code 7 takes 4 bytes per frame, so 300 frames make a byteSize of 1200. The later resizeTo
  // changes the count alone and keeps the rate.
  EXPECT_EQ(4, w.bytesPerFrame);
  EXPECT_EQ(300, w.frameCount);
  EXPECT_EQ(1200, w.byteSize);
  EXPECT_TRUE(w.resizeTo(ctx, 100));
  EXPECT_EQ(100, w.frameCount);
  EXPECT_EQ(48000.0, w.sampleRate);
}

// The start is limited to the range from 0 to frames - width, and to 0 when the view is wider than
// the wave. With 1000 frames and a width of 200 the last start is 800, so a request for 900 gives
// 800; with a width of 2000 the upper limit would be negative and 0 wins.
TEST(suWaveData, viewStartStaysWithinTheFrames) {
  const struct {
    int32_t frames, width, from, to, expected;
  } cases[] = {
      {1000, 200, 0, 300, 300}, {1000, 200, 0, 900, 800}, {1000, 200, 0, -5, 0},
      {1000, 2000, 0, 50, 0},   {1000, 200, 500, 500, 500}, {0, 0, 0, 10, 0},
  };
  for (const auto& c : cases) {
    suWaveData w;
    // The row without frames skips makeRamp and keeps the wave as constructed.
    if (c.frames > 0) makeRamp(w, c.frames);
    w.viewWidth = c.width;
    w.viewStart = c.from;
    EXPECT_TRUE(w.setViewStart(c.to));
    EXPECT_EQ(c.expected, w.viewStart) << c.frames << " " << c.width << " " << c.to;
  }
  suWaveData w;
  makeRamp(w, 1000);
  w.viewWidth = 200;
  w.scrollToEnd();
  EXPECT_EQ(800, w.viewStart);
  w.viewWidth = 5000;
  w.scrollToEnd();
  EXPECT_EQ(0, w.viewStart);
}

// Mark numbers count from 1, and 0 means that no mark is current. In that state the name is a
// fixed text for the whole waveform, so callers always have something to show.
TEST(suWaveData, currentMarkNameAndNumbers) {
  suWaveData w;
  makeRamp(w, 100);
  EXPECT_EQ("波形全体", str(w.currentMarkName()));
  EXPECT_EQ(0, w.currentMarkNumber());
  waveSample* a = addRegion(w, 10, 19, "M01");
  waveSample* b = addMarker(w, 50, "M02");
  EXPECT_EQ(a, w.markAt(1));
  EXPECT_EQ(b, w.markAt(2));
  EXPECT_EQ(nullptr, w.markAt(0));
  EXPECT_EQ(nullptr, w.markAt(3));
  EXPECT_EQ(2, w.markNumber(b));
  EXPECT_EQ(0, w.markNumber(nullptr));

  // The second argument is the exclusive switch; false leaves the current set alone.
  EXPECT_TRUE(w.selectMark(2, false));
  EXPECT_EQ(b, w.getCurrentMark());
  EXPECT_EQ(2, w.currentMarkNumber());
  EXPECT_EQ("M02", str(w.currentMarkName()));
  // Out of the list selects nothing.
  EXPECT_TRUE(w.selectMark(7, false));
  EXPECT_EQ(nullptr, w.getCurrentMark());
  EXPECT_EQ("波形全体", str(w.currentMarkName()));

  // A mark of another wave is never made current.
  suWaveData other;
  waveSample* foreign = addMarker(other, 3, "M01");
  w.setCurrentMark(a, false);
  // Refusal also keeps the earlier choice: a stays current instead of being cleared. This differs
  // from selectMark with a number off the list, which clears the choice and answers true.
  EXPECT_FALSE(w.setCurrentMark(foreign, false));
  EXPECT_EQ(a, w.getCurrentMark());
}

TEST(suWaveData, currentMarkRangeOfRegionAndMarker) {
  suWaveData w;
  makeRamp(w, 100);
  int32_t start = -1;
  int32_t length = -1;
  EXPECT_FALSE(w.currentMarkRange(start, length));
  waveSample* region = addRegion(w, 10, 19, "M01");
  waveSample* marker = addMarker(w, 60, "M02");
  waveSample* beyond = addMarker(w, 150, "M03");
  // A region gives its own length, 19 - 10 + 1 = 10. A marker runs to the end of the wave, 100 -
  // 60 = 40. The marker at 150 lies past the last frame and must give 0 instead of -50, yet the
  // answer is still true because a mark is current.
  const struct {
    waveSample* mark;
    int32_t start, length;
  } cases[] = {{region, 10, 10}, {marker, 60, 40}, {beyond, 150, 0}};
  for (const auto& c : cases) {
    w.setCurrentMark(c.mark, true);
    EXPECT_TRUE(w.currentMarkRange(start, length));
    EXPECT_EQ(c.start, start);
    EXPECT_EQ(c.length, length);
  }
}

// A mark and a set may be current together when the last argument is false. With true, choosing
// one clears the other, in both directions.
TEST(suWaveData, exclusiveSelectionOfMarkAndSet) {
  suWaveData w;
  makeRamp(w, 100);
  waveSample* m = addRegion(w, 10, 19, "M01");
  waveSampleSet* s1 = addSet(w, 20, "G01");
  waveSampleSet* s2 = addSet(w, 40, "G02");
  EXPECT_EQ(s2, w.setAt(2));
  EXPECT_EQ(nullptr, w.setAt(3));
  EXPECT_EQ(-1, w.currentSetFrame());

  w.setCurrentMark(m, false);
  EXPECT_TRUE(w.selectSet(2, false));
  EXPECT_EQ(m, w.getCurrentMark());
  EXPECT_EQ(s2, w.getCurrentSet());
  EXPECT_EQ(2, w.currentSetNumber());
  EXPECT_EQ(40, w.currentSetFrame());

  EXPECT_TRUE(w.selectSet(1, true));
  EXPECT_EQ(nullptr, w.getCurrentMark());
  EXPECT_EQ(s1, w.getCurrentSet());
  EXPECT_TRUE(w.setCurrentMark(m, true));
  EXPECT_EQ(nullptr, w.getCurrentSet());

  w.setCurrentSet(s1, false);
  w.clearCurrentBoth();
  EXPECT_EQ(nullptr, w.getCurrentMark());
  EXPECT_EQ(nullptr, w.getCurrentSet());

  // Deleting the current set must also clear the wave's pointer to it. The numbers close up
  // afterwards, so s2, formerly number 2, is now number 1.
  w.setCurrentSet(s1, false);
  EXPECT_TRUE(w.deleteSet(s1));
  EXPECT_EQ(nullptr, w.getCurrentSet());
  EXPECT_EQ(1, w.sets.count());
  EXPECT_EQ(s2, w.setAt(1));
  EXPECT_FALSE(w.deleteSet(nullptr));
}

// Marks that leave the lists go to the edit's context: they stay readable
// until the edit ends, and the wave no longer points at them.
TEST(suWaveData, removedMarksOutliveTheWaveUntilTheEditEnds) {
  // Declared outside the inner block so that it outlives the wave; the removed marks live on in it
  // after the wave is destroyed.
  waveOpContext ctx;
  waveSample* kept = nullptr;
  {
    suWaveData w;
    makeRamp(w, 100);
    kept = addRegion(w, 10, 19, "M01");
    addMarker(w, 50, "M02");
    waveSampleSet* s = addSet(w, 30, "G01");
    w.setCurrentMark(kept, false);
    w.setCurrentSet(s, false);
    w.select(5, 10);
    EXPECT_TRUE(w.releaseMarks(ctx));
    EXPECT_EQ(nullptr, w.getCurrentMark());
    EXPECT_EQ(nullptr, w.getCurrentSet());
    EXPECT_FALSE(w.hasCursorOrSelection());
    EXPECT_EQ(0, w.marks.count());
    EXPECT_EQ(0, w.sets.count());
    EXPECT_EQ(2, ctx.removedSampleCount());
    EXPECT_EQ(1, ctx.removedSampleSetCount());
  }
  // Read after the wave is gone. This works only because releaseMarks handed the mark to the
  // context instead of destroying it.
  EXPECT_EQ("M01", str(kept->name));
  EXPECT_EQ(19, kept->endFrame);
}

TEST(suWaveData, forgetRemovedDropsPointersIntoTheContext) {
  suWaveData w;
  makeRamp(w, 100);
  waveSample* gone = addRegion(w, 10, 19, "M01");
  waveSample* stays = addRegion(w, 60, 69, "M02");
  waveSampleSet* goneSet = addSet(w, 15, "G01");
  waveOpContext ctx;
  w.setCurrentMark(gone, false);
  w.setCurrentSet(goneSet, false);
  // Collecting works on the lists alone, and the wave's current pointers are not part of them.
  // forgetRemoved must therefore follow such a call while the context still holds the elements.
  // M01 and G01 fall into the range and M02 at 60 does not.
  ASSERT_TRUE(w.marks.collectRemovedA(ctx, 5, 20));
  ASSERT_TRUE(w.sets.collectRemovedA(ctx, 5, 20));
  ASSERT_EQ(1, ctx.removedSampleCount());
  EXPECT_TRUE(w.forgetRemoved(ctx));
  EXPECT_EQ(nullptr, w.getCurrentMark());
  EXPECT_EQ(nullptr, w.getCurrentSet());

  // A current mark that is not in the context survives forgetRemoved, and forgetMark clears the
  // choice only when handed the current mark itself.
  w.setCurrentMark(stays, false);
  w.forgetRemoved(ctx);
  EXPECT_EQ(stays, w.getCurrentMark());
  w.forgetMark(gone);
  EXPECT_EQ(stays, w.getCurrentMark());
  w.forgetMark(stays);
  EXPECT_EQ(nullptr, w.getCurrentMark());
}

TEST(suWaveData, freeDataResetsTheWave) {
  suWaveData w;
  makeRamp(w, 100);
  addRegion(w, 10, 19, "M01");
  w.setCurrentMark(w.markAt(1), false);
  addSet(w, 5, "G01");
  // These settings are moved away from their defaults first, so the checks below show a real reset
  // rather than values that were never touched.
  w.fixedFormat = 1;
  w.zoom = 3;
  w.viewStart = 20;
  w.viewWidth = 50;
  w.select(5, 10);
  waveOpContext ctx;
  EXPECT_TRUE(w.freeData(ctx));
  EXPECT_EQ(0, w.frameCount);
  EXPECT_EQ(nullptr, w.data);
  EXPECT_EQ(0, w.fixedFormat);
  EXPECT_EQ(6, w.zoom);
  EXPECT_EQ(0, w.viewStart);
  EXPECT_EQ(0, w.viewWidth);
  EXPECT_EQ(nullptr, w.getCurrentMark());
  EXPECT_FALSE(w.hasCursorOrSelection());
  // The mark and the set are passed to the context, as in releaseMarks, so an edit that still
  // refers to them can read them.
  EXPECT_EQ(1, ctx.removedSampleCount());
  EXPECT_EQ(1, ctx.removedSampleSetCount());
}

// The edit kernels swap the frames through the buffer's operations; the
// wave's marks and settings must come through every one of them.
TEST(suWaveData, editKernelsChangeOnlyTheFrames) {
  suWaveData w;
  makeRamp(w, 100);
  w.fixedFormat = 1;
  w.zoom = 3;
  addRegion(w, 10, 19, "M01");
  addSet(w, 5, "G01");
  w.setCurrentMark(w.markAt(1), false);
  waveOpContext ctx;

  // Frames 40 to 49 go, so frame 40 now holds what frame 50 held, 0.05. The count then runs from
  // 90 to 80 after the crop and back to 100 once 20 silent frames are inserted.
  ASSERT_TRUE(waveRemoveRange(ctx, w, 40, 10));
  EXPECT_EQ(90, w.frameCount);
  EXPECT_DOUBLE_EQ(0.05, w.readSample(40));
  ASSERT_TRUE(waveCropRange(ctx, w, 0, 80));
  EXPECT_EQ(80, w.frameCount);
  waveBuffer extra(20, 44100.0, 5);
  extra.clear();
  EXPECT_EQ(20, waveInsert(ctx, w, 0, extra));
  EXPECT_EQ(100, w.frameCount);
  // Removing every frame still leaves the wave's own state.
  ASSERT_TRUE(waveRemoveRange(ctx, w, 0, 100));
  EXPECT_EQ(0, w.frameCount);

  EXPECT_EQ(1, w.fixedFormat);
  EXPECT_EQ(3, w.zoom);
  EXPECT_EQ(1, w.marks.count());
  EXPECT_EQ(1, w.sets.count());
  EXPECT_EQ(w.markAt(1), w.getCurrentMark());
  // Nothing may have reached the context, which shows that the kernels leave the mark lists alone.
  EXPECT_EQ(0, ctx.removedSampleCount());
}

TEST(suWaveData, assignTakesTheFramesAndDropsTheMarks) {
  const struct {
    unsigned char fixed;
    double rate;
    int32_t code, frames;
  } cases[] = {{0, 22050.0, 6, 100}, {1, 44100.0, 5, 200}};
  for (const auto& c : cases) {
    suWaveData w;
    makeRamp(w, 50, 44100.0);
    w.fixedFormat = c.fixed;
    waveSample* m = addRegion(w, 10, 19, "M01");
    addSet(w, 5, "G01");
    w.setCurrentMark(m, false);
    w.viewStart = 30;
    w.select(2, 5);

    waveBuffer source(100, 22050.0, 6);  // 16-bit stereo
    ASSERT_TRUE(source.clear());
    waveOpContext ctx;
    EXPECT_TRUE(w.assign(ctx, source)) << int(c.fixed);
    EXPECT_EQ(c.rate, w.sampleRate);
    EXPECT_EQ(c.code, w.typeCode);
    EXPECT_EQ(c.frames, w.frameCount);
    EXPECT_EQ(0, w.marks.count());
    EXPECT_EQ(0, w.sets.count());
    EXPECT_EQ(nullptr, w.getCurrentMark());
    EXPECT_FALSE(w.hasCursorOrSelection());
    EXPECT_EQ(0, w.viewStart);
    EXPECT_EQ(1, ctx.removedSampleCount());
    // m is no longer in the wave's list but is still readable, because ctx holds it until the end
    // of this loop pass.
    EXPECT_EQ("M01", str(m->name));
  }
}

TEST(suWaveData, copyFromTakesEverythingAndSelectsByIndex) {
  suWaveData src;
  makeRamp(src, 100, 22050.0);
  addRegion(src, 10, 19, "M01");
  waveSample* cur = addRegion(src, 30, 59, "M02");
  cur->looped = 1;
  cur->loopStart = 40;
  waveSampleSet* curSet = addSet(src, 5, "G01");
  addSet(src, 70, "G02");
  src.setCurrentMark(cur, false);
  src.setCurrentSet(curSet, false);
  src.flagA = 1;
  src.externalFlag = 1;
  src.fixedFormat = 1;
  src.zoom = 8;
  src.viewStart = 12;
  src.viewWidth = 34;
  src.select(20, 7);
  // The source differs from a new wave in each field set here, so a field that copyFrom forgot
  // would show up as a default in the copy.
  src.fileRef.external = 1;
  src.fileRef.path = "C:\\w\\a.wav";

  suWaveData w;
  makeRamp(w, 10);
  addMarker(w, 3, "M09");
  waveOpContext ctx;
  ASSERT_TRUE(w.copyFrom(ctx, src));
  // The mark M09 that the target had before the copy goes to the context like any other removed
  // mark.
  EXPECT_EQ(1, ctx.removedSampleCount());
  EXPECT_EQ(100, w.frameCount);
  EXPECT_EQ(22050.0, w.sampleRate);
  // The frames are duplicated into a separate buffer; sharing it would let an edit of one wave
  // change the other.
  EXPECT_NE(src.data, w.data);
  EXPECT_DOUBLE_EQ(0.099, w.readSample(99));
  EXPECT_EQ(1, w.flagA);
  EXPECT_EQ(1, w.externalFlag);
  EXPECT_EQ(1, w.fixedFormat);
  EXPECT_EQ(8, w.zoom);
  EXPECT_EQ(12, w.viewStart);
  EXPECT_EQ(34, w.viewWidth);
  int32_t s = 0;
  int32_t n = 0;
  ASSERT_TRUE(w.selection.hasSelection);
  ASSERT_TRUE(w.editRange(s, n));
  EXPECT_EQ(20, s);
  EXPECT_EQ(7, n);
  EXPECT_EQ(1, w.fileRef.external);
  EXPECT_EQ("C:\\w\\a.wav", str(w.fileRef.path));
  ASSERT_EQ(2, w.marks.count());
  ASSERT_EQ(2, w.sets.count());
  // The copy's own elements at the source's indices, not the source's.
  EXPECT_EQ(w.markAt(2), w.getCurrentMark());
  // Copying the raw pointers would leave the copy pointing into src's lists, and dangling once src
  // is gone. The current mark and set are therefore looked up again by index in the copied lists.
  EXPECT_NE(cur, w.getCurrentMark());
  EXPECT_EQ("M02", str(w.currentMarkName()));
  EXPECT_EQ(w.setAt(1), w.getCurrentSet());
  EXPECT_NE(curSet, w.getCurrentSet());
  // The copied looped mark plays from its own samples again.
  EXPECT_TRUE(w.getCurrentMark()->hasPreparedLoop());

  // Independent afterwards.
  cur->name = "X";
  // Frame 0 of the copy must still hold the ramp's 0.0 after the source's frame is overwritten.
  src.writeSample(0, 0.5);
  EXPECT_EQ("M02", str(w.markAt(2)->name));
  EXPECT_EQ(0.0, w.readSample(0));

  suWaveData* c = w.clone();
  ASSERT_NE(nullptr, c);
  EXPECT_EQ(100, c->frameCount);
  EXPECT_EQ(c->markAt(2), c->getCurrentMark());
  EXPECT_EQ(c->setAt(1), c->getCurrentSet());
  // The caller owns what clone returns and has to delete it.
  delete c;
}

TEST(suWaveData, copyFromWithoutCurrentOrFrames) {
  suWaveData src;
  addMarker(src, 4, "M01");
  suWaveData w;
  makeRamp(w, 10);
  // The target starts with a current mark of its own, which must be cleared when the source has
  // none; otherwise it would keep pointing at a mark that has left the list.
  w.setCurrentMark(addMarker(w, 2, "M07"), false);
  waveOpContext ctx;
  ASSERT_TRUE(w.copyFrom(ctx, src));
  EXPECT_EQ(0, w.frameCount);
  EXPECT_EQ(1, w.marks.count());
  EXPECT_EQ(nullptr, w.getCurrentMark());
  EXPECT_EQ(nullptr, w.getCurrentSet());
}

TEST(suWaveData, formatRecordRoundTrip) {
  suWaveData w;
  makeRamp(w, 10, 32000.0);
  w.fixedFormat = 1;
  w.fileRef.external = 1;
  w.fileRef.path = "a.wav";
  w.fileRef.normalize = false;
  waveAudioFormat f;
  // The record carries the format, the fixed flag and the file reference together. The flag is an
  // unsigned char in the wave and a bool in the record, so both directions have to convert it.
  EXPECT_TRUE(w.writeFormatTo(f));
  EXPECT_EQ(32000.0, f.sampleRate);
  EXPECT_EQ(5, f.typeCode);
  EXPECT_TRUE(f.fixedFormat);
  EXPECT_EQ(1, f.importRequest.external);
  EXPECT_EQ("a.wav", str(f.importRequest.path));
  EXPECT_FALSE(f.importRequest.normalize);

  suWaveData other;
  // The record is changed before it is handed to the second wave, so the checks show values taken
  // from the record rather than leftovers of the first wave.
  f.fixedFormat = false;
  f.importRequest.path = "b.wav";
  EXPECT_TRUE(other.setFormatRecord(f));
  EXPECT_EQ(0, other.fixedFormat);
  EXPECT_EQ("b.wav", str(other.fileRef.path));
  EXPECT_TRUE(other.usesExternalFile());
  f.fixedFormat = true;
  other.setFormatRecord(f);
  EXPECT_EQ(1, other.fixedFormat);
}

// A wave without a fixed format accepts any rate and code, even 8000 with code 9. A fixed one
// needs both to agree, and a NaN rate never does.
TEST(suWaveData, formatMatchesOnlyBindsAFixedFormat) {
  const struct {
    unsigned char fixed;
    double rate;
    int32_t code;
    bool matches;
  } cases[] = {{0, 8000.0, 9, true},   {1, 44100.0, 5, true}, {1, 48000.0, 5, false},
               {1, 44100.0, 2, false}, {1, kNaN, 5, false}};
  for (const auto& c : cases) {
    suWaveData w;
    makeRamp(w, 10, 44100.0);
    w.fixedFormat = c.fixed;
    EXPECT_EQ(c.matches, w.formatMatches(c.rate, c.code)) << c.rate << " " << c.code;
  }
}

TEST(suWaveData, extentIsTheFurthestSelectionOrMark) {
  suWaveData w;
  makeRamp(w, 1000);
  // The 1000 frames themselves do not count. Without selection, cursor or marks the extent is 0.
  EXPECT_EQ(0, w.extent());
  w.select(100, 50);
  // The extent is the index of the last frame reached and not a count: 100 + 50 - 1 = 149. A
  // region likewise counts up to its inclusive end, 499.
  EXPECT_EQ(149, w.extent());
  addMarker(w, 300, "M01");
  EXPECT_EQ(300, w.extent());
  addRegion(w, 200, 499, "M02");
  EXPECT_EQ(499, w.extent());
  w.selection.setCursor(700);
  EXPECT_EQ(700, w.extent());
}

TEST(suWaveData, selectSetsARangeOrACursor) {
  suWaveData w;
  makeRamp(w, 100);
  waveSample* m = addRegion(w, 10, 59, "M01");
  m->looped = 1;
  m->loopStart = 30;
  EXPECT_TRUE(w.select(20, 5));
  int32_t s = 0;
  int32_t n = 0;
  ASSERT_TRUE(w.selection.hasSelection);
  ASSERT_TRUE(w.editRange(s, n));
  EXPECT_EQ(20, s);
  EXPECT_EQ(5, n);
  EXPECT_FALSE(w.selection.cursorShown);
  // No refresh was called here, so select itself prepares the loops of looped marks.
  EXPECT_TRUE(m->hasPreparedLoop());

  // A length of 0 places a cursor and drops the range, so range and cursor are not shown together.
  EXPECT_TRUE(w.select(42, 0));
  EXPECT_FALSE(w.selection.hasSelection);
  EXPECT_TRUE(w.selection.cursorShown);
  EXPECT_EQ(42, w.selection.cursorPosition);

  suWaveData empty;
  // Without frames there is nothing to select, and neither a range nor a cursor may appear.
  empty.select(5, 10);
  empty.select(3, 0);
  EXPECT_FALSE(empty.hasCursorOrSelection());
}

TEST(suWaveData, selectInMarkBySwitches) {
  suWaveData w;
  makeRamp(w, 100);
  waveSample* m = addRegion(w, 10, 30, "M01");
  m->loopStart = 20;
  // The switches s, p and e name the mark's start, loop start and end. Two or more select from the
  // first chosen point to the last, both included: s and p give 10 to 20, which is 11 frames, and
  // setting all three gives 10 to 30, which is 21. A single switch only places the cursor there.
  // With none set the answer is false and the selection is cleared.
  const struct {
    bool s, p, e, answer, range;
    int32_t first, count;
  } cases[] = {
      {true, true, false, true, true, 10, 11},  {false, true, true, true, true, 20, 11},
      {true, false, true, true, true, 10, 21},  {true, true, true, true, true, 10, 21},
      {true, false, false, true, false, 10, 0}, {false, true, false, true, false, 20, 0},
      {false, false, true, true, false, 30, 0}, {false, false, false, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    // An unrelated selection is set before each row, so every row also shows that the old range is
    // replaced or cleared.
    w.select(70, 5);
    EXPECT_EQ(c.answer, w.selectInMark(m, c.s, c.p, c.e)) << c.s << c.p << c.e;
    int32_t s = -1;
    int32_t n = -1;
    EXPECT_EQ(c.range, w.selection.hasSelection) << c.s << c.p << c.e;
    if (c.range) {
      EXPECT_TRUE(w.editRange(s, n));
      EXPECT_EQ(c.first, s);
      EXPECT_EQ(c.count, n);
      EXPECT_FALSE(w.selection.cursorShown);
    } else if (c.answer) {
      EXPECT_TRUE(w.selection.cursorShown);
      EXPECT_EQ(c.first, w.selection.cursorPosition);
    } else {
      EXPECT_FALSE(w.hasCursorOrSelection());
    }
  }
  EXPECT_FALSE(w.selectInMark(nullptr, true, false, false));
}

TEST(suWaveData, playRangeChoosesItsSource) {
  enum Setup { kNone, kSelection, kCursor, kMark, kSet };
  // The answer tells whether a source was found; if not, the range falls back to the whole wave, 0
  // and 1000. A cursor counts only with fromCursor and a mark only with fromMark, while a
  // selection or a current set needs no switch. A cursor at 300 plays the remaining 700 frames,
  // and the set at 600 the remaining 400.
  const struct {
    Setup setup;
    bool fromCursor, fromMark, answer;
    int32_t start, length;
  } cases[] = {
      {kNone, true, true, false, 0, 1000},
      {kSelection, false, false, true, 100, 50},
      {kCursor, true, false, true, 300, 700},
      {kCursor, false, false, false, 0, 1000},
      {kMark, false, true, true, 200, 100},
      {kMark, false, false, false, 0, 1000},
      {kSet, false, false, true, 600, 400},
      {kSet, false, true, true, 600, 400},
  };
  for (const auto& c : cases) {
    suWaveData w;
    makeRamp(w, 1000);
    switch (c.setup) {
      case kSelection: w.select(100, 50); break;
      case kCursor: w.select(300, 0); break;
      case kMark: w.setCurrentMark(addRegion(w, 200, 299, "M01"), false); break;
      case kSet: w.setCurrentSet(addSet(w, 600, "G01"), false); break;
      default: break;
    }
    int32_t start = -1;
    int32_t length = -1;
    EXPECT_EQ(c.answer, w.playRange(start, length, c.fromCursor, c.fromMark)) << c.setup;
    EXPECT_EQ(c.start, start) << c.setup;
    EXPECT_EQ(c.length, length) << c.setup;
  }
}

TEST(suWaveData, editRangeAndCursorOrEnd) {
  suWaveData w;
  makeRamp(w, 1000);
  int32_t start = -1;
  int32_t length = -1;
  // With nothing chosen the position is the end of the wave, 1000, one past the last frame,
  // although the answer is false. Callers can thus still use the output, for instance to append.
  EXPECT_FALSE(w.cursorOrEnd(start));
  EXPECT_EQ(1000, start);
  EXPECT_FALSE(w.editRange(start, length));
  EXPECT_EQ(1000, start);
  EXPECT_EQ(0, length);

  w.select(250, 0);
  EXPECT_TRUE(w.cursorOrEnd(start));
  EXPECT_EQ(250, start);
  EXPECT_TRUE(w.editRange(start, length));
  EXPECT_EQ(250, start);
  EXPECT_EQ(0, length);

  // A current mark comes before the cursor, a selection before both.
  w.setCurrentMark(addMarker(w, 900, "M01"), false);
  EXPECT_TRUE(w.editRange(start, length));
  EXPECT_EQ(900, start);
  EXPECT_EQ(100, length);
  w.select(10, 20);
  EXPECT_TRUE(w.editRange(start, length));
  EXPECT_EQ(10, start);
  EXPECT_EQ(20, length);
}

TEST(suWaveData, markPitchUsesTheMarksOwnKeyInformation) {
  suWaveData w;
  makeRamp(w, 100);
  waveSample* following = addRegion(w, 0, 9, "M01");
  following->keyInfo.followPitch = 1;
  following->keyInfo.setRootFrequency(220.0);
  waveSample* plain = addRegion(w, 10, 19, "M02");
  suWaveData other;
  waveSample* foreign = addMarker(other, 0, "M01");
  foreign->keyInfo.followPitch = 1;
  // A mark with followPitch answers with its own root frequency, 220. One without it gets the
  // second argument, 330. A null mark, or one belonging to another wave, gets the third, 123, even
  // if it has a root frequency itself.
  const struct {
    const waveSample* mark;
    double expected;
  } cases[] = {{following, 220.0}, {plain, 330.0}, {foreign, 123.0}, {nullptr, 123.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.expected, w.markPitch(c.mark, 330.0, 123.0));
}

TEST(suWaveData, refreshCurrentMarkBuildsItsLoop) {
  suWaveData w;
  makeRamp(w, 100);
  EXPECT_FALSE(w.refreshCurrentMark());
  waveSample* m = addRegion(w, 10, 59, "M01");
  m->looped = 1;
  m->loopStart = 30;
  w.setCurrentMark(m, false);
  // Making a mark current does not prepare its loop; that takes a refresh or a select.
  EXPECT_FALSE(m->hasPreparedLoop());
  EXPECT_TRUE(w.refreshCurrentMark());
  EXPECT_TRUE(m->hasPreparedLoop());
  m->looped = 0;
  // A refresh works in both directions: once looped is cleared, it drops the loop prepared
  // earlier.
  EXPECT_TRUE(w.refreshMarks());
  EXPECT_FALSE(m->hasPreparedLoop());
}

TEST(suWaveData, visitHandsTheWaveAndBothValues) {
  suWaveData w;
  RecordingVisitor v;
  EXPECT_TRUE(w.visit(&v, 7, -9));
  EXPECT_EQ(&w, v.seenWave);
  EXPECT_EQ(7, v.seenA);
  EXPECT_EQ(-9, v.seenB);
  EXPECT_FALSE(w.visit(nullptr, 1, 2));
}

TEST(suWaveData, loopPlaybackHandsARecordToTheTarget) {
  suWaveData w;
  makeRamp(w, 1000, 32000.0);
  // A made-up address, used only for comparison. It must not be dereferenced.
  qoWin* window = reinterpret_cast<qoWin*>(0x1234);
  waveRenderReq settings;
  settings.useRange = true;
  settings.rangeStart = 100;
  settings.rangeCount = 400;
  settings.pitchRatio = 2.0;
  settings.gain = 0.5;

  RecordingTarget t;
  ASSERT_TRUE(w.prepareLoopPlayback(window, 3, 44, 1517, &t, settings));
  EXPECT_EQ(1, t.calls);
  EXPECT_EQ(window, t.seenWindow);
  EXPECT_EQ(3, t.seenTag);
  EXPECT_EQ(44, t.seenTag2);
  EXPECT_EQ(1517, t.seenCommand);
  EXPECT_EQ(5, t.seenType);
  EXPECT_EQ(w.data, t.seen.data);
  EXPECT_EQ(100, t.seen.start);
  EXPECT_EQ(400, t.seen.frameCount);
  // The rate is the wave's own and is not taken from the settings, in the short form as well as in
  // the extended one.
  EXPECT_EQ(32000.0, t.seen.sampleRate);
  EXPECT_EQ(1.0, t.seen.pitchRatio);  // the short form takes only the loop settings
  EXPECT_EQ(1.0, t.seen.gain);

  ASSERT_TRUE(w.prepareLoopPlaybackEx(window, 3, 44, 1517, &t, settings));
  EXPECT_EQ(2.0, t.seen.pitchRatio);
  EXPECT_EQ(0.5, t.seen.gain);
  EXPECT_EQ(32000.0, t.seen.sampleRate);

  t.answer = false;
  EXPECT_FALSE(w.prepareLoopPlayback(window, 3, 44, 1517, &t, settings));

  // A range reaching outside, no target, or no frames: the target is not
  // asked.
  t.answer = true;
  // Reset so that the final check counts only the calls made by the refused requests below.
  t.calls = 0;
  // 100 + 2000 reaches past the 1000 frames. The request is refused rather than shortened.
  settings.rangeCount = 2000;
  EXPECT_FALSE(w.prepareLoopPlayback(window, 3, 44, 1517, &t, settings));
  EXPECT_FALSE(w.prepareLoopPlaybackEx(window, 3, 44, 1517, &t, settings));
  settings.rangeCount = 10;
  EXPECT_FALSE(w.prepareLoopPlayback(window, 3, 44, 1517, nullptr, settings));
  suWaveData empty;
  // Without the range the empty wave is refused for its lack of frames and not for a range outside
  // it.
  settings.useRange = false;
  EXPECT_FALSE(empty.prepareLoopPlayback(window, 3, 44, 1517, &t, settings));
  EXPECT_EQ(0, t.calls);
}

TEST(suWaveData, loopPlaybackOfAMarkUsesItsPreparedLoop) {
  suWaveData w;
  makeRamp(w, 1000);
  waveSample* m = addRegion(w, 100, 599, "M01");
  m->looped = 1;
  m->loopStart = 300;
  // The loop has to be prepared before playback is requested, as the request takes its data from
  // the mark's loopBlock.
  w.refreshMarks();
  ASSERT_TRUE(m->hasPreparedLoop());
  waveRenderReq settings;
  settings.sample = m;
  RecordingTarget t;
  ASSERT_TRUE(w.prepareLoopPlayback(nullptr, 0, 0, 0, &t, settings));
  EXPECT_TRUE(t.seen.loop);
  // Data, type code and loop length come from the prepared block instead of the wave, and they
  // belong together: the block's length with the wave's data would loop at the wrong place.
  // sampleStart still gives the mark's position in the wave, 100.
  EXPECT_EQ(m->loopBlock.data, t.seen.data);
  EXPECT_EQ(m->loopBlock.typeCode, t.seenType);
  EXPECT_EQ(100, t.seen.sampleStart);
  EXPECT_EQ(m->loopBlock.blockLoopLength, t.seen.loopLength);
}
