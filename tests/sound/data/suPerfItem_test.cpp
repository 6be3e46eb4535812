/*
 * Exercises a sound item that joins a wave, its marks, playback settings, a waveform strip, a
 * spectrogram and a set of spectrum engines. Most tests change a setting through the item and then
 * check that the stored value was clamped and that the renderers or engines received what follows
 * from it. The recording tests feed blocks through appendBlockToDisplays, which draws the strip
 * and passes frames through a ring buffer to the spectrogram. They rely on a helper that sizes
 * ring and renderers first, and the last one appends from a second thread while the first paints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "qoBitmap.h"
#include "suPerfItem.h"
#include "suVarSet.h"
#include "waveAudioFormat.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

// The type code these tests pair with int16_t data; blocks of double go with code 5.
const int kPerfItemMono16 = 2;

// frames of a 16-bit sine of hz at 44100 Hz, from frame first on.
std::vector<int16_t> perfItemSine(double hz, int first, int frames) {
  // The peak of 20000 stays below the 16-bit limit of 32767, so the wave is never clipped.
  std::vector<int16_t> out(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
    out[static_cast<size_t>(i)] =
        static_cast<int16_t>(20000.0 * std::sin(2.0 * 3.14159265358979323846 * hz * (first + i) / 44100.0));
  return out;
}

// An item ready to draw a recording of frames frames: a ring for them, both
// renderers sized and spanning them.
void perfItemReadyToRecord(suPerfItem& item, waveOpContext& ctx, int frames) {
  // The ASSERT macros need a function returning void, and a failure leaves this helper, not the
  // test that called it. resetAll makes the ring twice as long as the count given, so 100 frames
  // give a ring of 200.
  ASSERT_TRUE(item.resetAll(ctx, frames, 44100.0, kPerfItemMono16));
  ASSERT_TRUE(item.setAnalysisBits(9));
  // This passes a sensitivity on to the spectrogram, so the direct setSensitivity has to come
  // after it or would be overwritten.
  item.setAnalysisSensitivity(0.0);
  item.spectrogram.setSensitivity(-0.05);  // spreads magnitudes over the palette
  ASSERT_TRUE(item.strip.resize(128, 32));
  ASSERT_TRUE(item.spectrogram.resize(128, 32));
  // The write position wraps at the column count. With one column position for each frame, a
  // recording of exactly this length ends back at 0.
  item.strip.setColumns(frames);
  item.spectrogram.setColumns(frames);
}

// Returns a count, so one helper serves both the test for equality (0) and the test that something
// was drawn (above 0). Both bitmaps must cover w by h.
int perfItemPixelsDiffering(qoBitmap& a, qoBitmap& b, int w, int h) {
  int n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (a.getPixel(x, y) != b.getPixel(x, y)) ++n;
  return n;
}

}  // namespace

TEST(suPerfItem, newItemHasItsDefaults) {
  suPerfItem item;
  EXPECT_STREQ("", item.name.text());
  EXPECT_EQ(1, item.enabled);
  EXPECT_EQ(7, item.code);
  EXPECT_EQ(0.0, item.displayLevel);
  EXPECT_EQ(1.0, item.displayFactor);
  EXPECT_EQ(1.0, item.strip.scale);
  EXPECT_EQ(0, item.analysisOn);
  EXPECT_EQ(0.05, item.analysisOffset);
  // Key 69 and 440 Hz belong together: in MIDI numbering 69 is the A above middle C.
  EXPECT_EQ(69, item.keyInfo.rootKey);
  EXPECT_EQ(440.0, item.keyInfo.rootFrequency);
  EXPECT_EQ(0, item.layer.controller);
  EXPECT_EQ(0, item.ownRelease);
  EXPECT_EQ(0.05, item.releaseTime);
  EXPECT_EQ(0, item.fixedPitch);
  EXPECT_EQ(0, item.protect);
  EXPECT_EQ(0, item.waveFlag);
  EXPECT_EQ(nullptr, item.varSet);
  EXPECT_STREQ("OFF", item.varSetName().text());
  EXPECT_EQ(1, item.spectrumSettings.changed);
  // Compared with the settings' own factors and not with numbers: a new item must already have
  // handed them to its spectrogram.
  EXPECT_EQ(item.spectrumSettings.gainFactor, item.spectrogram.gain);
  EXPECT_EQ(item.spectrumSettings.sensitivityFactor, item.spectrogram.sensitivity);
  EXPECT_FALSE(item.filter.lowPassOn || item.filter.highPassOn || item.filter.bandPassOn);
}

TEST(suPerfItem, displayLevelIsClampedAndScalesTheStrip) {
  // The factor is 100 raised to the stored level, which is held to -1 .. 1. So 2.0 is stored as 1
  // and gives 100, -0.5 gives 0.1, and NaN is stored as 0 and gives 1.
  struct Case {
    double level;
    double stored;
    double factor;
  } cases[] = {
      {2.0, 1.0, 100.0},  {-0.5, -0.5, 0.1},  {-3.0, -1.0, 0.01},
      {0.5, 0.5, 10.0},   {std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0},
  };
  for (const Case& c : cases) {
    suPerfItem item;
    ASSERT_TRUE(item.setDisplayLevel(c.level));
    EXPECT_EQ(c.stored, item.getDisplayLevel()) << c.level;
    EXPECT_NEAR(c.factor, item.displayFactor, 1e-12) << c.level;
    // Exact equality, because the strip must receive the very same factor.
    EXPECT_EQ(item.displayFactor, item.strip.scale) << c.level;
  }
}

TEST(suPerfItem, releaseTimeIsClampedAndSwitchesOwnReleaseOn) {
  // Input is in milliseconds, storage in seconds held to 0 .. 20. 25000 ms is stored as 20 s and
  // reads back as 20000 ms; NaN becomes 0.
  struct Case {
    double ms;
    double seconds;
  } cases[] = {{25000.0, 20.0}, {-5.0, 0.0}, {250.0, 0.25},
               {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const Case& c : cases) {
    suPerfItem item;
    ASSERT_TRUE(item.setReleaseMs(c.ms));
    EXPECT_EQ(c.seconds, item.getReleaseTime()) << c.ms;
    EXPECT_EQ(c.seconds * 1000.0, item.getReleaseMs()) << c.ms;
    EXPECT_EQ(1, item.ownRelease) << c.ms;
    // Clearing the switch keeps the time, so a later switch-on can find the old value.
    ASSERT_TRUE(item.clearOwnRelease());
    EXPECT_EQ(0, item.ownRelease);
    EXPECT_EQ(c.seconds, item.getReleaseTime()) << c.ms;
  }
}

// The analysis cursor trails the wave's cursor; a rate of 0 would make the
// offset infinite or NaN, so it is left as it was.
TEST(suPerfItem, analysisFrameFollowsTheCursorAtTheWavesRate) {
  // The offset is (cursor - frame) / rate in seconds: (44100 - 22050) / 44100 = 0.5. A frame after
  // the cursor is pulled back to it, giving 0. The 0.05 in the refused cases is the default of a
  // new item.
  struct Case {
    double rate;
    int32_t cursor;
    int32_t frame;
    bool answer;
    double offset;
  } cases[] = {
      {44100.0, 44100, 22050, true, 0.5},
      {44100.0, 1000, 5000, true, 0.0},  // after the cursor
      {22050.0, 22050, 0, true, 1.0},
      {0.0, 44100, 22050, false, 0.05},
      {std::numeric_limits<double>::quiet_NaN(), 44100, 22050, false, 0.05},
  };
  for (const Case& c : cases) {
    suPerfItem item;
    waveOpContext ctx;
    ASSERT_TRUE(item.makeSilence(ctx, 50000));
    item.wave.selection.setCursor(c.cursor);
    // Set after makeSilence, which puts the rate at 44100.
    item.wave.sampleRate = c.rate;
    EXPECT_EQ(c.answer, item.setAnalysisFrame(c.frame)) << c.rate;
    EXPECT_DOUBLE_EQ(c.offset, item.analysisOffset) << c.rate;
    if (c.answer) {
      // The smaller of frame and cursor is the frame really used: for cursor 1000 and frame 5000
      // the distance is 0 and the analysis sits at 1000.
      EXPECT_EQ(c.cursor - std::min(c.frame, c.cursor), item.analysisFramesOf()) << c.rate;
      EXPECT_EQ(std::min(c.frame, c.cursor), item.analysisFrame()) << c.rate;
    } else {
      // Without a usable rate the offset counts as 0 frames although 0.05 is still stored, so the
      // analysis frame falls on the cursor.
      EXPECT_EQ(0, item.analysisFramesOf()) << c.rate;
      EXPECT_EQ(c.cursor, item.analysisFrame()) << c.rate;
    }
  }
}

TEST(suPerfItem, viewWidthIsCutToTheWaveAndSpansBothRenderers) {
  // The wave has 1000 frames: 2000 is cut to 1000, and a negative width becomes 0.
  struct Case {
    int32_t frames;
    int32_t width;
  } cases[] = {{500, 500}, {2000, 1000}, {-3, 0}};
  for (const Case& c : cases) {
    suPerfItem item;
    waveOpContext ctx;
    ASSERT_TRUE(item.makeSilence(ctx, 1000));
    ASSERT_TRUE(item.setViewWidth(c.frames));
    EXPECT_EQ(c.width, item.wave.viewWidth) << c.frames;
    EXPECT_EQ(c.width, item.strip.columns) << c.frames;
    EXPECT_EQ(c.width, item.spectrogram.columns) << c.frames;
    // Whatever the width, both renderers are placed at the end of the wave, frame 1000.
    EXPECT_EQ(1000, item.strip.cursor) << c.frames;
    EXPECT_EQ(1000, item.spectrogram.written) << c.frames;
  }
}

TEST(suPerfItem, viewSecondsScrollsToTheEndWhenTheViewWouldPassIt) {
  suPerfItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.makeSilence(ctx, 44100));
  // Half a second is 22050 frames; from 40000 the view would end at 62050, past 44100, so its
  // start must move back to 22050.
  item.wave.viewStart = 40000;
  ASSERT_TRUE(item.setViewSeconds(0.5));
  EXPECT_EQ(22050, item.wave.viewWidth);
  EXPECT_EQ(44100 - 22050, item.wave.viewStart);
  // NaN must end as an empty view, since converting it to an integer has no defined result.
  ASSERT_TRUE(item.setViewSeconds(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(0, item.wave.viewWidth);
}

TEST(suPerfItem, makeSilence) {
  suPerfItem item;
  waveOpContext ctx;
  // Starting from another rate and type shows that makeSilence sets both itself.
  ASSERT_TRUE(item.wave.setFormatAndResize(ctx, 10, 22050.0, 5));
  ASSERT_TRUE(item.makeSilence(ctx, 100));
  EXPECT_EQ(100, item.wave.frameCount);
  EXPECT_EQ(44100.0, item.wave.sampleRate);
  EXPECT_EQ(kPerfItemMono16, item.wave.typeCode);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(0.0, item.wave.readSample(i));
  // Zero frames is answered with false, yet the old 100 frames are released as well; the wave does
  // not keep its former contents.
  EXPECT_FALSE(item.makeSilence(ctx, 0));
  EXPECT_EQ(0, item.wave.frameCount);
  EXPECT_EQ(nullptr, item.wave.data);
}

TEST(suPerfItem, setupMakesASecondOfSilenceAndTheSpectrogramsOrder) {
  suPerfItem item;
  waveOpContext ctx;
  waveAudioFormat format;
  format.sampleRate = 22050.0;
  format.typeCode = kPerfItemMono16;
  // Written as a plain field, so the spectrogram learns of it only when setup applies the
  // settings.
  item.spectrumSettings.bits = 11;
  ASSERT_TRUE(item.setup(ctx, format));
  // One second is as many frames as the format's rate, here 22050.
  EXPECT_EQ(22050, item.wave.frameCount);
  EXPECT_EQ(22050.0, item.spectrogram.sampleRate);
  EXPECT_EQ(11, item.spectrogram.fft.order);
  // Half the transform length: order 11 means 2048 points, hence 1024.
  EXPECT_EQ(1024, item.spectrogram.blockCount);
}

// What a reader stores as plain fields reaches the displays and engines
// only through refreshAfterLoad.
TEST(suPerfItem, refreshAfterLoadAppliesTheStoredSettings) {
  suPerfItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.wave.setFormatAndResize(ctx, 30000, 22050.0, kPerfItemMono16));
  item.wave.clear();
  // Bypasses setDisplayLevel as a loader would, so the strip's scale stays at its old value until
  // the refresh.
  item.displayLevel = 0.5;
  item.spectrumSettings.bits = 11;
  item.spectrumSettings.widthCode = 7;
  // The window is 10000 Hz wide and half the rate is 11025 Hz. Starting at 5000 it would reach
  // 15000, so the refresh moves the start down to 1025.
  item.spectrumSettings.rangeStart = 5000.0;
  item.spectrumSet.bits = 9;
  // A new item starts with this flag at 1; clearing it shows that the refresh sets it again.
  item.spectrumSettings.changed = 0;
  ASSERT_TRUE(item.refreshAfterLoad());
  EXPECT_NEAR(10.0, item.strip.scale, 1e-12);
  EXPECT_EQ(22050.0, item.spectrogram.sampleRate);
  EXPECT_EQ(11, item.spectrogram.fft.order);
  EXPECT_EQ(1025.0, item.spectrogram.lowHz);
  EXPECT_EQ(11025.0, item.spectrogram.highHz);
  for (int e = 0; e < 4; ++e) EXPECT_EQ(9, item.spectrumSet.engines[e].order) << e;
  EXPECT_EQ(22050.0, item.spectrumSet.engines[2].viewA.sampleRate);
  EXPECT_EQ(22050.0, item.spectrumSet.engines[3].viewA.sampleRate);
  EXPECT_EQ(1, item.spectrumSettings.changed);
}

TEST(suPerfItem, analysisBitsAreHeldToTheirRange) {
  // Orders run from 8 to 12: 7 is raised, 13 is lowered, and 10 passes unchanged.
  struct Case {
    int bits;
    int order;
  } cases[] = {{7, 8}, {13, 12}, {10, 10}};
  for (const Case& c : cases) {
    suPerfItem item;
    // Cleared first, because a new item already has the flag set and the check below would prove
    // nothing.
    item.spectrumSettings.changed = 0;
    ASSERT_TRUE(item.setAnalysisBits(c.bits));
    EXPECT_EQ(c.order, item.spectrumSettings.bits) << c.bits;
    EXPECT_EQ(c.order, item.spectrogram.fft.order) << c.bits;
    EXPECT_EQ(1, item.spectrumSettings.changed);
  }
}

// The window is fitted below half the wave's rate and handed on.
TEST(suPerfItem, spectrogramRangeFollowsTheSettings) {
  suPerfItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.makeSilence(ctx, 10));
  item.wave.sampleRate = 22050.0;
  item.spectrumSettings.rangeStart = 5000.0;
  ASSERT_TRUE(item.setSpectrogramValue(7));  // 10000 Hz wide
  EXPECT_EQ(7, item.spectrumSettings.widthCode);
  // The fitted start is written back to the settings, not just given to the spectrogram: 11025 -
  // 10000 = 1025.
  EXPECT_EQ(1025.0, item.spectrumSettings.rangeStart);
  EXPECT_EQ(1025.0, item.spectrogram.lowHz);
  EXPECT_EQ(11025.0, item.spectrogram.highHz);
  // 100 + 10000 = 10100 lies below 11025, so this start is kept as given.
  ASSERT_TRUE(item.setAnalysisRangeStart(100.0));
  EXPECT_EQ(100.0, item.spectrogram.lowHz);
  EXPECT_EQ(10100.0, item.spectrogram.highHz);
  // Codes outside 1 .. 8 are held to the nearest end instead of being refused.
  item.setSpectrogramValue(99);
  EXPECT_EQ(8, item.spectrumSettings.widthCode);
  item.setSpectrogramValue(-1);
  EXPECT_EQ(1, item.spectrumSettings.widthCode);
}

TEST(suPerfItem, analysisGainAndSensitivityReachTheSpectrogram) {
  suPerfItem item;
  ASSERT_TRUE(item.setAnalysisGain(0.5));
  // The settings keep the value as given, while the spectrogram gets the factor derived from it:
  // 10 for the gain and -0.1 for the sensitivity.
  EXPECT_EQ(0.5, item.analysisGain());
  EXPECT_NEAR(10.0, item.spectrogram.gain, 1e-12);
  ASSERT_TRUE(item.setAnalysisSensitivity(0.5));
  EXPECT_EQ(0.5, item.analysisSensitivity());
  EXPECT_NEAR(-0.1, item.spectrogram.sensitivity, 1e-12);
}

// A clone has the same wave, marks, settings and variation set, but a
// filter stage with its defaults.
TEST(suPerfItem, cloneCopiesAllButTheFilterStage) {
  // Declared before the item, which keeps only its address; the clone refers to the same set.
  suVarSet strings;
  strings.name = "strings";
  suPerfItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.makeSilence(ctx, 200));
  item.wave.writeSample(10, 0.25);
  item.wave.marks.createRange(20, 50)->name = "M01";
  item.name = "kick";
  item.enabled = 0;
  item.code = 3;
  item.analysisOn = 1;
  item.analysisOffset = 0.2;
  // Also switches ownRelease on, which the clone must show along with the time.
  item.setReleaseTime(1.5);
  item.fixedPitch = 1;
  item.protect = 1;
  item.waveFlag = 1;
  item.setDisplayLevel(0.5);
  item.keyInfo.rootKey = 60;
  item.layer.controller = 2;
  item.spectrumSettings.setGain(0.3);
  item.spectrumSet.setBits(12);
  item.varSet = &strings;
  item.filter.lowPassOn = true;
  // Differs from the default of 1760, so the check on the copy can tell a fresh filter stage from
  // a copied one.
  item.filter.setLowPassCutoff(500.0);

  // The caller owns the clone and deletes it at the end.
  suPerfItem* copy = item.clone();
  ASSERT_NE(nullptr, copy);
  EXPECT_STREQ("kick", copy->name.text());
  EXPECT_EQ(0, copy->enabled);
  EXPECT_EQ(3, copy->code);
  EXPECT_EQ(1, copy->analysisOn);
  EXPECT_EQ(0.2, copy->analysisOffset);
  EXPECT_EQ(1, copy->ownRelease);
  EXPECT_EQ(1.5, copy->releaseTime);
  EXPECT_EQ(1, copy->fixedPitch);
  EXPECT_EQ(1, copy->protect);
  EXPECT_EQ(1, copy->waveFlag);
  EXPECT_EQ(0.5, copy->displayLevel);
  // The scale is derived from the level, so a clone must bring its strip up to date and not merely
  // copy the number.
  EXPECT_NEAR(10.0, copy->strip.scale, 1e-12);
  EXPECT_EQ(200, copy->wave.frameCount);
  EXPECT_NEAR(0.25, copy->wave.readSample(10), 1e-4);
  ASSERT_EQ(1, copy->wave.marks.count());
  // Marks are numbered from 1 here: with a single mark, markAt(1) is the one.
  EXPECT_STREQ("M01", copy->wave.markAt(1)->name.text());
  // Different addresses show that the marks were copied and not shared, which would tie the
  // lifetimes of both items together.
  EXPECT_NE(item.wave.markAt(1), copy->wave.markAt(1));
  EXPECT_EQ(60, copy->keyInfo.rootKey);
  EXPECT_EQ(2, copy->layer.controller);
  EXPECT_EQ(0.3, copy->spectrumSettings.gain);
  EXPECT_EQ(12, copy->spectrumSet.bits);
  EXPECT_STREQ("strings", copy->varSetName().text());
  EXPECT_FALSE(copy->filter.lowPassOn);
  EXPECT_EQ(1760.0, copy->filter.lowPassCutoff());
  delete copy;
}

TEST(suPerfItem, resetAllHandsTheMarksToTheContextAndMakesTheRing) {
  suPerfItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.makeSilence(ctx, 1000));
  item.wave.marks.createRange(10, 20);
  item.wave.marks.createAt(500);
  ASSERT_TRUE(item.resetAll(ctx, 300, 22050.0, 5));
  EXPECT_EQ(0, item.wave.marks.count());
  // The two marks are handed over to the context and not simply dropped, so the count there must
  // match what the wave lost.
  EXPECT_EQ(2, ctx.removedSampleCount());
  EXPECT_EQ(22050.0, item.wave.sampleRate);
  EXPECT_EQ(5, item.wave.typeCode);
  // The ring holds twice the 300 frames asked for.
  EXPECT_EQ(600, item.analysisBuffer.frameCount);
  EXPECT_EQ(5, item.analysisBuffer.typeCode);
  EXPECT_EQ(600, item.analysisRef.frames);
  // The reference points into the buffer's own memory and has to be renewed whenever the buffer is
  // remade.
  EXPECT_EQ(item.analysisBuffer.data, item.analysisRef.data);
  EXPECT_EQ(22050.0, item.spectrogram.sampleRate);
  // A ring of no frames is refused, and the reference is emptied so that it cannot keep describing
  // the old ring.
  EXPECT_FALSE(item.prepareAnalysisBuffer(0));
  EXPECT_EQ(0, item.analysisRef.frames);
}

TEST(suPerfItem, viewStateChangedComparesTheSavedState) {
  suPerfItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.makeSilence(ctx, 1000));
  item.setViewWidth(400);
  ASSERT_TRUE(item.saveViewState());
  EXPECT_FALSE(item.viewStateChanged());
  item.wave.viewStart = 5;
  EXPECT_TRUE(item.viewStateChanged());
  // Saving again makes the new state the baseline, so the next difference comes from the display
  // cursor alone.
  item.saveViewState();
  item.setDisplayCursor(700);
  EXPECT_TRUE(item.viewStateChanged());
  EXPECT_EQ(700, item.strip.cursor);
  item.saveViewState();
  // Moves the cursor from the saved 700 to the end of the wave at 1000, in both renderers.
  item.displayCursorToEnd();
  EXPECT_EQ(1000, item.strip.cursor);
  EXPECT_EQ(1000, item.spectrogram.written);
  EXPECT_TRUE(item.viewStateChanged());
}

// The third engine analyses at the analysis cursor, the fourth at the
// wave's cursor; each is cleared when its cursor is off.
TEST(suPerfItem, analysesLookAtTheirCursors) {
  suPerfItem item;
  waveOpContext ctx;
  const std::vector<int16_t> sine = perfItemSine(1000.0, 0, 44100);
  ASSERT_TRUE(item.makeSilence(ctx, 44100));
  // Two bytes for each 16-bit frame; wave and vector both have 44100 frames, so the copy fills the
  // wave exactly.
  std::memcpy(item.wave.data, sine.data(), sine.size() * 2);
  item.setSampleRate(44100.0);
  // The default offset of 0.05 s is 2205 frames, so the analysis cursor lies at 27795. Both
  // cursors have plenty of sine around them.
  item.wave.selection.setCursor(30000);
  item.analysisOn = 1;
  ASSERT_TRUE(item.updateAnalysisB());
  // Indices from zero: 2 is the third engine, 3 the fourth.
  for (int e : {2, 3}) {
    const waveSpectrumView* view = item.spectrumSet.engines[e].current.load();
    EXPECT_GT(view->levelAt(1000.0), 0.0) << e;
    // A level above zero could be noise or leakage; ten times the level at 5000 Hz shows that the
    // peak is where the sine is.
    EXPECT_GT(view->levelAt(1000.0), 10.0 * view->levelAt(5000.0)) << e;
  }
  // analysisOn governs the third engine and the wave's cursor the fourth, so both must go off for
  // both to be cleared.
  item.analysisOn = 0;
  item.wave.selection.hideCursor();
  item.updateAnalysisB();
  for (int e : {2, 3})
    EXPECT_EQ(0.0, item.spectrumSet.engines[e].current.load()->levelAt(1000.0)) << e;
}

// Appended block by block, the ring gives every position the frames before
// it: the picture equals that of the whole recording appended at once.
TEST(suPerfItem, spectrogramOfBlocksEqualsThatOfTheWholeRecording) {
  // 32 blocks of 64 frames. The ring of 4096 frames holds the whole recording, so the single
  // append loses nothing.
  const int kFrames = 2048;
  const std::vector<int16_t> sine = perfItemSine(3000.0, 0, kFrames);
  waveOpContext ctx;
  suPerfItem whole;
  suPerfItem blocks;
  perfItemReadyToRecord(whole, ctx, kFrames);
  perfItemReadyToRecord(blocks, ctx, kFrames);
  ASSERT_TRUE(whole.appendBlockToDisplays(sine.data(), 0, kFrames, 44100.0, kPerfItemMono16,
                                          true, true));
  for (int at = 0; at < kFrames; at += 64)
    ASSERT_TRUE(blocks.appendBlockToDisplays(sine.data(), at, 64, 44100.0, kPerfItemMono16,
                                             true, true));
  // 2048 positions on 2048 columns wrap back to 0.
  EXPECT_EQ(0, blocks.spectrogram.writePos);
  EXPECT_EQ(0, perfItemPixelsDiffering(whole.spectrogram.bitmap, blocks.spectrogram.bitmap, 128, 32));
  // Something was drawn: the sine's rows differ from the silent ones.
  suPerfItem silent;
  // Prepared like the others, so a difference in the picture can come from the samples alone.
  perfItemReadyToRecord(silent, ctx, kFrames);
  const std::vector<int16_t> zeros(kFrames, 0);
  silent.appendBlockToDisplays(zeros.data(), 0, kFrames, 44100.0, kPerfItemMono16, true, true);
  EXPECT_GT(perfItemPixelsDiffering(whole.spectrogram.bitmap, silent.spectrogram.bitmap, 128, 32), 0);
}

TEST(suPerfItem, appendRefusesAReaderOfAnotherFormatThanTheRing) {
  suPerfItem item;
  waveOpContext ctx;
  perfItemReadyToRecord(item, ctx, 256);
  // Type 5 does not match the 16-bit ring that the helper made.
  const std::vector<double> block(32, 0.5);
  // The last two arguments choose the strip and the spectrogram. With the spectrogram asked for,
  // the frames would have to enter the ring, and the type is refused.
  EXPECT_FALSE(item.appendBlockToDisplays(block.data(), 0, 32, 44100.0, 5, false, true));
  // The refusal comes before the ring is touched, so its cursor has not moved.
  EXPECT_EQ(0, item.analysisRef.cursor);
  // The strip draws any type.
  EXPECT_TRUE(item.appendBlockToDisplays(block.data(), 0, 32, 44100.0, 5, true, false));
  EXPECT_EQ(32, item.strip.writePos);
  // A null block is refused even when only the strip is asked for.
  EXPECT_FALSE(item.appendBlockToDisplays(nullptr, 0, 32, 44100.0, 5, true, false));
}

// A recording longer than the ring: only what the ring holds is analysed,
// the positions before it are passed over, and the ring's cursor and the
// spectrogram's position stay in step.
TEST(suPerfItem, blockLongerThanTheRingKeepsPositionsInStep) {
  suPerfItem item;
  waveOpContext ctx;
  perfItemReadyToRecord(item, ctx, 100);  // a ring of 200 frames
  // More columns than the 700 frames, so the write positions do not wrap and can be compared with
  // 700 directly.
  item.spectrogram.setColumns(1000);
  item.strip.setColumns(1000);
  const std::vector<int16_t> sine = perfItemSine(500.0, 0, 700);
  ASSERT_TRUE(item.appendBlockToDisplays(sine.data(), 0, 700, 44100.0, kPerfItemMono16, true, true));
  EXPECT_EQ(700, item.spectrogram.writePos);
  EXPECT_EQ(700, item.strip.writePos);
  EXPECT_EQ(0, item.analysisRef.cursor);  // 200 frames written from 0
  // The ring keeps the last 200 frames, 500 to 699, written from slot 0, so slot 199 holds frame
  // 699. The full ring brings its cursor back to 0.
  EXPECT_EQ(sine[699], reinterpret_cast<int16_t*>(item.analysisBuffer.data)[199]);
}

TEST(suPerfItem, overviewDrawsTheVisibleWindowOnly) {
  suPerfItem item;
  waveOpContext ctx;
  ASSERT_TRUE(item.makeSilence(ctx, 4000));
  ASSERT_TRUE(item.strip.resize(100, 40));
  const COLORREF line = item.strip.lineColour;
  // No view yet: nothing drawn, the cleared picture stays as it was.
  item.strip.bitmap.setPixel(0, 0, RGB(1, 2, 3));
  // An empty view counts as success; the marked pixel shows that the picture was not even cleared.
  ASSERT_TRUE(item.renderOverview());
  EXPECT_EQ(RGB(1, 2, 3), item.strip.bitmap.getPixel(0, 0));
  // A loud second half: only a view over it draws full-height lines.
  for (int i = 2000; i < 4000; ++i) item.wave.writeSample(i, (i % 2) ? 0.9 : -0.9);
  item.wave.viewStart = 0;
  item.setViewWidth(2000);
  ASSERT_TRUE(item.renderOverview());
  // Row 4 of 40 is far above the middle, where silence stays. Samples of 0.9 reach about 18 rows
  // from the middle, to row 2, and so cover it.
  EXPECT_NE(line, item.strip.bitmap.getPixel(50, 4));
  // The width stays 2000, so the window now covers just the loud half. The start is a plain field;
  // the picture follows at the refresh.
  item.wave.viewStart = 2000;
  ASSERT_TRUE(item.refresh());
  EXPECT_EQ(line, item.strip.bitmap.getPixel(50, 4));
}

// A capture thread appends blocks while the interface thread paints both
// renderers and redraws the overview; every append lands.
TEST(suPerfItem, captureThreadAppendsWhileTheInterfacePaints) {
  // 150 blocks of 64 are 9600 frames, enough to wrap the 4096 columns twice and the ring of 8192
  // frames once.
  const int kFrames = 4096;
  const int kBlock = 64;
  const int kBlocks = 150;
  suPerfItem item;
  waveOpContext ctx;
  perfItemReadyToRecord(item, ctx, kFrames);
  // Built before the thread starts and not changed afterwards, so the thread can read it without a
  // lock; it lives until after the join.
  const std::vector<int16_t> sine = perfItemSine(2000.0, 0, kBlock * kBlocks);
  // The thread only counts failures; the count is checked once it has been joined.
  std::atomic<int> failures(0);
  std::atomic<bool> done(false);
  std::thread capture([&] {
    for (int b = 0; b < kBlocks; ++b) {
      if (!item.appendBlockToDisplays(sine.data(), b * kBlock, kBlock, 44100.0, kPerfItemMono16,
                                      true, true))
        failures.fetch_add(1);
      // Gives the painting thread a chance to run between blocks, so that the two really overlap.
      std::this_thread::yield();
    }
    done.store(true);
  });
  qoBitmap target;
  ASSERT_TRUE(target.create(128, 32));
  int paints = 0;
  while (!done.load()) {
    EXPECT_TRUE(item.strip.paint(&target, 0, 0));
    EXPECT_TRUE(item.spectrogram.paint(&target, 0, 0));
    ++paints;
  }
  // The positions below are read without a lock, so the thread must have ended first.
  capture.join();
  EXPECT_EQ(0, failures.load());
  EXPECT_GT(paints, 0);
  const int total = kBlock * kBlocks;
  // 9600 % 4096 = 1408 for both renderers.
  EXPECT_EQ(total % kFrames, item.strip.writePos);
  EXPECT_EQ(total % kFrames, item.spectrogram.writePos);
  // 9600 % 8192 is 1408 too. The last frame, 9599, therefore lies in slot 1407, just before the
  // cursor.
  EXPECT_EQ(total % (2 * kFrames), item.analysisRef.cursor);
  EXPECT_EQ(sine[total - 1],
            reinterpret_cast<int16_t*>(item.analysisBuffer.data)[(total - 1) % (2 * kFrames)]);
}
