/*
 * Checks the wave generator base class and its five kinds through gtest. Many tests run one body
 * over a list of kind codes, make a generator through suCodec, act on it through a suWaveGen
 * pointer and compare fields, return values and object identity. Groups and waves in lists are
 * owned by those lists, while a generator only points at waves, regions, effect sets and
 * modulation settings that live elsewhere. For that reason the tests drop, validate or remap those
 * pointers and look for null afterwards. Counted groups show that copying and deleting generators
 * balances, and the return value often says whether anything was really done.
 */
#include "suWaveGen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "suBandItem.h"
#include "suBasicWaveGen.h"
#include "suCodec.h"
#include "suCountedTestUtil.h"
#include "suDiscGen.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGroupTestUtil.h"
#include "suNoiseGen.h"
#include "suPartialDesc.h"
#include "suPartialGroup.h"
#include "suPartialRandomiser.h"
#include "suPcmGen.h"
#include "suPartialGen.h"
#include "suTestText.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWaveTestUtil.h"
#include "suWsServices.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

using suWaveGenTestPtr = std::unique_ptr<suWaveGen>;

// The caller owns the result. It outlives the local codec, and it is null for a code that names no
// kind, so tests that feed unknown codes compare it before use.
suWaveGenTestPtr waveGenTestMake(int kind) {
  suCodec codec;
  return suWaveGenTestPtr(codec.createWaveGen(kind));
}


// A partial at hz appended to a new counted group of list: a test sees
// whether a generator's copy and destructor create and delete its groups.
suPartial* waveGenTestPartial(suPartialGroupList& list, double hz) {
  return suTestAddPartial(*list.append(new suCountedGroup()), hz);
}

}  // namespace

// ---- Factories and kinds

TEST(suWaveGen, factoryMakesEachKindWithItsEditorPanel) {
  struct Case {
    int code;
    int editor;
  };
  // The editor number is not unique: kinds 1 and 5 both answer 4, so it cannot be turned back into
  // a kind.
  const Case cases[] = {{1, 4}, {2, 7}, {3, 3}, {4, 5}, {5, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    suWaveGenTestPtr gen = waveGenTestMake(c.code);
    ASSERT_NE(nullptr, gen);
    EXPECT_EQ(c.code, gen->kind);
    EXPECT_EQ(c.editor, gen->editorKind());
    // clone hands over a new object, so the copy gets its own owner and both are deleted at the
    // end of the pass.
    suWaveGenTestPtr copy(gen->clone());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(c.code, copy->kind);
  }
  // The temporary generator lives until the comparison is done, and only the cast's nullness is
  // tested, so no dangling pointer is kept.
  EXPECT_NE(nullptr, dynamic_cast<suPartialGen*>(waveGenTestMake(1).get()));
  EXPECT_NE(nullptr, dynamic_cast<suNoiseGen*>(waveGenTestMake(2).get()));
  EXPECT_NE(nullptr, dynamic_cast<suBasicWaveGen*>(waveGenTestMake(3).get()));
  EXPECT_NE(nullptr, dynamic_cast<suPcmGen*>(waveGenTestMake(4).get()));
  EXPECT_NE(nullptr, dynamic_cast<suDiscGen*>(waveGenTestMake(5).get()));
  // 0 and 6 sit directly outside the valid range 1 to 5; -1 and 100 lie further off. Each must
  // give null rather than some default kind.
  for (int bad : {0, 6, -1, 100}) EXPECT_EQ(nullptr, waveGenTestMake(bad)) << bad;
}

// Pins what callers get when a kind overrides nothing: null pointers, false and zero. Code that
// works through a suWaveGen pointer has to expect these answers.
TEST(suWaveGen, baseAnswersNothingOfTheKinds) {
  suWaveGen base;
  EXPECT_EQ(0, base.kind);
  EXPECT_EQ(0, base.editorKind());
  // A plain base object cannot be cloned, so code that clones through the base pointer needs a
  // null test.
  EXPECT_EQ(nullptr, base.clone());
  EXPECT_EQ(nullptr, base.groupList());
  EXPECT_EQ(nullptr, base.group(0));
  EXPECT_EQ(nullptr, base.referenceWave());
  EXPECT_EQ(nullptr, base.effectiveWave());
  EXPECT_EQ(nullptr, base.enabledFilterNode1());
  EXPECT_EQ(nullptr, base.answerNull());
  EXPECT_FALSE(base.answerFalse());
  EXPECT_FALSE(base.isOneShot());
  EXPECT_EQ(0.0, base.groupValue());
  suPartialDesc desc;
  EXPECT_EQ(nullptr, base.addPartialFrom(0, desc));
}

TEST(suWaveGen, formatNodeTakesTheKindAndFullLevel) {
  suCodec codec;
  // The returned node belongs to the caller, hence the unique_ptr.
  std::unique_ptr<suPartial> node(codec.createFormatNode(3));
  ASSERT_NE(nullptr, node);
  EXPECT_EQ(3, node->kind);
  EXPECT_EQ(1.0, node->level());
  EXPECT_EQ(440.0, node->frequency());
  EXPECT_EQ(100.0, node->noiseWidth());
  EXPECT_EQ(1, node->enabled);
}

TEST(suWaveGen, defaultsOfTheKinds) {
  suWaveGen base;
  // Exact comparison of doubles is fine in this test, because untouched defaults are compared with
  // the same literals and no arithmetic comes between.
  EXPECT_EQ(440.0, base.baseFrequency);
  EXPECT_EQ(1, base.enabled);
  EXPECT_EQ(1, base.normalise);
  EXPECT_EQ(1, base.timeMode);
  EXPECT_EQ(0, base.source.loopMode);
  EXPECT_EQ(44100.0, base.source.sampleRate);
  EXPECT_EQ(64, base.series.count);

  suPartialGen spectrum;
  EXPECT_EQ(1, spectrum.randomPhase);
  EXPECT_EQ(0, spectrum.groups.count());

  suDiscGen disc;
  EXPECT_EQ(0.01, disc.density);
  EXPECT_EQ(50.0, disc.tension);
  EXPECT_EQ(16.0, disc.diameter);

  suNoiseGen noise;
  EXPECT_EQ(0, noise.keepAttack);
  // The two filter nodes differ in kind and frequency, and both start switched off, so a new noise
  // generator offers no filter until one is enabled.
  EXPECT_EQ(3, noise.filterNode1.kind);
  EXPECT_EQ(1760.0, noise.filterNode1.frequency());
  EXPECT_EQ(0, noise.filterNode1.enabled);
  EXPECT_EQ(4, noise.filterNode2.kind);
  EXPECT_EQ(2640.0, noise.filterNode2.frequency());
  EXPECT_EQ(0, noise.filterNode2.enabled);

  suBasicWaveGen basic;
  EXPECT_EQ(1, basic.waveform);
  EXPECT_EQ(0, basic.shape);
  EXPECT_EQ(44100.0, basic.tableLength);
}

// ---- Settings

TEST(suWaveGen, settingsAreClampedNeverRefused) {
  // NaN compares false with everything, so a clamp written as a plain "less than" test would let
  // it through. The table below expects it to end at the lower limit of 0.5.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct HzCase {
    double in, stored;
  };
  // Only a lower limit is checked here: 0.3 becomes 0.5, 0.51 stays as it is, and 30000 is stored
  // unchanged. The setter answers true even when it had to change the value.
  for (const HzCase& c : {HzCase{0.3, 0.5}, HzCase{0.5, 0.5}, HzCase{-10.0, 0.5},
                          HzCase{nan, 0.5}, HzCase{0.51, 0.51}, HzCase{30000.0, 30000.0}}) {
    suWaveGen g;
    EXPECT_TRUE(g.setBaseFrequency(c.in));
    EXPECT_EQ(c.stored, g.baseFrequency) << c.in;
  }
  struct IntCase {
    // Pairs a setter with the field it writes, so one loop can cover three settings with different
    // ranges: 60 semitones, 100 cents and 100 gain steps to either side.
    bool (suWaveGen::*set)(int);
    int32_t suWaveGen::*field;
    int in, stored;
  };
  const IntCase ints[] = {
      {&suWaveGen::setTranspose, &suWaveGen::transpose, 100, 60},
      {&suWaveGen::setTranspose, &suWaveGen::transpose, -61, -60},
      {&suWaveGen::setTranspose, &suWaveGen::transpose, 7, 7},
      {&suWaveGen::setFineTune, &suWaveGen::fineTune, -150, -100},
      {&suWaveGen::setFineTune, &suWaveGen::fineTune, 101, 100},
      {&suWaveGen::setGain, &suWaveGen::gain, 200, 100},
      {&suWaveGen::setGain, &suWaveGen::gain, -101, -100},
  };
  for (const IntCase& c : ints) {
    suWaveGen g;
    EXPECT_TRUE((g.*c.set)(c.in));
    EXPECT_EQ(c.stored, g.*c.field) << c.in;
  }
  suBasicWaveGen basic;
  basic.setShape(-250);
  EXPECT_EQ(-100, basic.shape);
  basic.setShape(101);
  EXPECT_EQ(100, basic.shape);
}

TEST(suWaveGen, gainFactorSpansOneTwentiethToTwenty) {
  struct Case {
    int gain;
    double factor;
  };
  // The factor is 20 to the power gain/100. Gain 50 gives the square root of 20, about 4.47, and
  // -100 gives 1/20 = 0.05. Gain 200 is clamped to 100 first, so it also gives 20.
  for (const Case& c : {Case{200, 20.0}, Case{100, 20.0}, Case{0, 1.0}, Case{-100, 0.05},
                        Case{50, std::sqrt(20.0)}}) {
    suWaveGen g;
    g.setGain(c.gain);
    EXPECT_NEAR(c.factor, g.gainFactor(), 1e-12) << c.gain;
  }
}

TEST(suWaveGen, timeKeepsWholeMillisecondsAndTimeModeChoosesTimeValue) {
  struct Case {
    double seconds;
    int32_t ms;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Seconds become whole milliseconds and the rest is lost: 1.2345 s is stored as 1234. Negative
  // and NaN input gives 0, and 1e12 s stops at the largest int32_t instead of overflowing.
  for (const Case& c : {Case{-1.0, 0}, Case{1.2345, 1234}, Case{0.0, 0}, Case{nan, 0},
                        Case{2.0, 2000}, Case{1e12, 2147483647}}) {
    suWaveGen g;
    EXPECT_TRUE(g.setTime(c.seconds));
    EXPECT_EQ(c.ms, g.timeMs) << c.seconds;
  }
  suWaveGen g;
  g.setTime(1.2345);
  // Reading the time back gives 1.234 and not the 1.2345 that was set, because only the
  // milliseconds are kept.
  EXPECT_DOUBLE_EQ(1.234, g.time());
  // In the default time mode 1 the stored time has no effect on timeValue. Mode 2 lets it through,
  // and mode 3 gives 0 again although timeMs has not changed.
  EXPECT_EQ(0.0, g.timeValue());
  g.timeMode = 2;
  EXPECT_DOUBLE_EQ(1.234, g.timeValue());
  g.timeMode = 3;
  EXPECT_EQ(0.0, g.timeValue());
  g.scaledStart = 0.75;
  EXPECT_EQ(0.75, g.startTimeOf());
}

TEST(suWaveGen, pitchRatioFromTransposeAndFineTune) {
  struct Case {
    int transpose, fine;
    double ratio;
  };
  // Both settings add up in cents: transpose 1 and fine tune -50 make 100 - 50 = 50 cents, so the
  // ratio is 2 to the power 50/1200, about 1.0293. At the default 440 Hz that is an effective
  // frequency of about 452.9 Hz.
  for (const Case& c : {Case{12, 0, 2.0}, Case{0, 100, std::pow(2.0, 1.0 / 12.0)},
                        Case{-12, 0, 0.5}, Case{0, 0, 1.0},
                        Case{1, -50, std::pow(2.0, 50.0 / 1200.0)}}) {
    suWaveGen g;
    g.setTranspose(c.transpose);
    g.setFineTune(c.fine);
    EXPECT_NEAR(c.ratio, g.pitchRatio(), 1e-12) << c.transpose << " " << c.fine;
    EXPECT_NEAR(c.ratio * 440.0, g.effectiveFrequency(), 1e-9);
  }
  suWaveGen g;
  g.setBaseFrequency(220.0);
  // The argument is a multiple of the base frequency: 3 * 220 = 660.
  EXPECT_EQ(660.0, g.scaleByBase(3.0));
}

// ---- Source timing and finishing

TEST(suWaveGen, loopTimesFollowTheSourceMode) {
  struct Case {
    int mode;
    int32_t frames, loopStart, loopLength;
    double rate;
    double start, length;
    bool loop;
  };
  // Times are frames divided by the rate. In mode 2 the start is the end of the source, 22050 /
  // 44100 = 0.5 s, with no loop after it. In mode 3 the stored marks count: 11025 frames give 0.25
  // s and 22050 frames give 0.5 s.
  const Case cases[] = {
      {0, 44100, 0, 0, 44100.0, 0.0, 0.0, false},
      {1, 88200, 0, 88200, 44100.0, 0.0, 2.0, true},
      {2, 22050, 0, 0, 44100.0, 0.5, 0.0, false},
      {3, 44100, 11025, 22050, 44100.0, 0.25, 0.5, true},
      {3, 44100, 11025, 0, 44100.0, 0.25, 0.0, false},
      // A stored rate of 0 has no time rather than infinite time.
      {2, 22050, 0, 0, 0.0, 0.0, 0.0, false},
      {3, 44100, 11025, 22050, 0.0, 0.0, 0.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    suWaveGen g;
    // The frames are allocated before the loop fields are set, so the fields written below are the
    // ones the queries see.
    ASSERT_TRUE(g.source.allocate(c.frames));
    g.source.loopMode = c.mode;
    g.source.loopStart = c.loopStart;
    g.source.loopLength = c.loopLength;
    g.source.sampleRate = c.rate;
    EXPECT_EQ(c.start, g.loopStartTime());
    EXPECT_EQ(c.length, g.loopLength());
    EXPECT_EQ(c.loop, g.hasLoop());
  }
}

TEST(suWaveGen, oneShotOnlyForAPcmSourceInModeTwo) {
  // Mode 2 alone is not enough: the other four kinds answer false with the same source settings,
  // and the PCM kind stops being one-shot as soon as the mode is 3.
  for (int kind = 1; kind <= 5; ++kind) {
    suWaveGenTestPtr g = waveGenTestMake(kind);
    g->source.loopMode = 2;
    EXPECT_EQ(kind == 4, g->isOneShot()) << kind;
    g->source.loopMode = 3;
    EXPECT_FALSE(g->isOneShot());
  }
}

TEST(suWaveGen, finishRenderNormalisesAndFlagsClipping) {
  struct Case {
    uint8_t normalise, enabled;
    double peakAfter;
    uint8_t clipped;
  };
  // The source peaks at 2.0. Normalising brings it down to 1.0, so nothing clips. Without
  // normalising the peak stays at 2.0 and the flag is set, but only while the generator is
  // enabled.
  for (const Case& c : {Case{1, 1, 1.0, 0}, Case{0, 1, 2.0, 1}, Case{0, 0, 2.0, 0}}) {
    suWaveGen g;
    g.normalise = c.normalise;
    g.enabled = c.enabled;
    // Starts the flag at the opposite of the expected value, so the test passes only if
    // finishRender writes it in both directions.
    g.clipped = 1 - c.clipped;
    ASSERT_TRUE(g.source.allocate(4));
    const double v[] = {0.5, -2.0, 1.0, 0.0};
    for (int i = 0; i < 4; ++i) g.source.data[i] = v[i];
    EXPECT_TRUE(g.finishRender());
    EXPECT_DOUBLE_EQ(c.peakAfter, g.source.peak());
    EXPECT_EQ(c.clipped, g.clipped);
  }
  // A silent source stays silent and unclipped.
  suWaveGen silent;
  // A peak of 0 cannot be used as a divisor. The result has to stay at 0.0 rather than turn into
  // NaN.
  silent.source.zero();
  EXPECT_TRUE(silent.finishRender());
  EXPECT_EQ(0.0, silent.source.peak());
  EXPECT_EQ(0, silent.clipped);
}

TEST(suWaveGen, resetSourceAndClearSource) {
  suWaveGen g;
  ASSERT_TRUE(g.source.allocate(10));
  for (int i = 0; i < 10; ++i) g.source.data[i] = 0.25;
  g.source.loopMode = 1;
  g.setDirty(1);
  // Clearing silences the frames in place: the count of 10 and the loop mode stay. Resetting goes
  // further and restores 44100 frames and loop mode 0, and takes the dirty mark off.
  EXPECT_TRUE(g.clearSource());
  EXPECT_EQ(10, g.source.count);
  EXPECT_EQ(0.0, g.source.peak());
  EXPECT_EQ(1, g.source.loopMode);
  EXPECT_TRUE(g.resetSource());
  EXPECT_EQ(0, g.dirty);
  EXPECT_EQ(44100, g.source.count);
  EXPECT_EQ(0, g.source.loopMode);
}

TEST(suWaveGen, loopShortfallMessageNamesTheMissingSeconds) {
  suWaveGen g;
  // The old text proves that the call empties the string when there is no shortfall, instead of
  // leaving it alone.
  qoStr text("stale");
  EXPECT_TRUE(g.loopShortfallMessage(text));
  EXPECT_EQ("", str(text));
  // The shortfall is counted in frames and shown in seconds at the source's own rate: 22050 /
  // 44100 = 0.50.
  g.source.loopShortfall = 22050;
  EXPECT_TRUE(g.loopShortfallMessage(text));
  EXPECT_EQ("補完スイッチをオフにするか、参照波形のループ区間設定をあと 0.50 秒増やす必要があります。",
            str(text));
  EXPECT_NE(std::string::npos, str(text).find("あと 0.50 秒"));
  // One frame at 22050 Hz is about 0.00005 s, which two decimals show as 0.00. A message therefore
  // appears for any non-zero shortfall tried here, even one too small to read. Later, 33075 /
  // 22050 gives 1.50.
  g.source.loopShortfall = 1;
  g.source.sampleRate = 22050.0;
  g.loopShortfallMessage(text);
  EXPECT_NE(std::string::npos, str(text).find("あと 0.00 秒"));
  g.source.loopShortfall = 33075;
  g.loopShortfallMessage(text);
  EXPECT_NE(std::string::npos, str(text).find("あと 1.50 秒"));
}

// ---- Reference wave and region

TEST(suWaveGen, referenceWaveKeepsOnlyARegionOfTheNewWave) {
  // The two kinds that hold a reference wave, noise and PCM, must treat regions alike.
  for (int kind : {2, 4}) {
    SCOPED_TRACE(kind);
    suWaveItem a, b;
    suTestMarkedWave(a, {"Attack", "Body"});
    suTestMarkedWave(b, {"Other"});
    suWaveGenTestPtr g = waveGenTestMake(kind);
    // Without a wave the name is empty; with a wave but no region it is the text for the whole
    // wave. The two states must not be confused.
    qoStr name("stale");
    g->regionName(name);
    EXPECT_EQ("", str(name));

    g->setReferenceWave(&a);
    EXPECT_EQ(&a, g->referenceWave());
    g->regionName(name);
    EXPECT_EQ("波形全体", str(name));
    EXPECT_EQ(0, g->regionKey());

    // Keys match the numbers markAt takes, starting at 1, and 0 stands for the whole wave. Key 2
    // therefore picks "Body", the second mark.
    g->setRegionByKey(2);
    EXPECT_EQ(a.data.markAt(2), g->region());
    EXPECT_EQ(2, g->regionKey());
    g->regionName(name);
    EXPECT_EQ("Body", str(name));

    // Setting the same wave keeps its region; another wave drops it.
    g->setReferenceWave(&a);
    EXPECT_EQ(a.data.markAt(2), g->region());
    // A region is a pointer to a mark inside one wave. Keeping it after a change of wave would
    // leave the generator pointing into the old one.
    g->setReferenceWave(&b);
    EXPECT_EQ(nullptr, g->region());
    g->regionName(name);
    EXPECT_EQ("波形全体", str(name));

    // A region that is not among the wave's marks counts as the whole wave.
    g->setRegion(a.data.markAt(1));
    EXPECT_EQ(0, g->regionKey());
    g->regionName(name);
    EXPECT_EQ("波形全体", str(name));

    g->setRegionByKey(1);
    EXPECT_EQ(b.data.markAt(1), g->region());
    g->setRegionByKey(0);
    EXPECT_EQ(nullptr, g->region());
    // Wave b has a single mark, so key 2 finds nothing and leaves the whole wave selected.
    g->setRegionByKey(2);
    EXPECT_EQ(nullptr, g->region());
    g->setRegionByKey(1);
    // dropRegion compares pointers: a mark of another wave leaves the choice alone, even though
    // both marks have key 1 in their own waves.
    g->dropRegion(a.data.markAt(1));
    EXPECT_EQ(b.data.markAt(1), g->region());
    g->dropRegion(b.data.markAt(1));
    EXPECT_EQ(nullptr, g->region());

    g->setReferenceWave(nullptr);
    g->regionName(name);
    EXPECT_EQ("", str(name));
  }
}

TEST(suWaveGen, kindsWithoutAWaveIgnoreWavesAndRegions) {
  for (int kind : {1, 3, 5}) {
    SCOPED_TRACE(kind);
    suWaveItem a;
    suTestMarkedWave(a, {"Attack"});
    suWaveGenTestPtr g = waveGenTestMake(kind);
    g->setReferenceWave(&a);
    g->setRegion(a.data.markAt(1));
    EXPECT_EQ(nullptr, g->referenceWave());
    EXPECT_EQ(nullptr, g->region());
    EXPECT_EQ(nullptr, g->effectiveWave());
    // These kinds answer true although nothing was dropped, whereas a wave kind answers false for
    // a wave it does not hold. The result only tells something for kinds 2 and 4.
    EXPECT_TRUE(g->dropWave(&a));
    g->setDirty(0);
    g->waveChanged(&a);
    EXPECT_EQ(0, g->dirty);
    qoPtrList<suWaveItem*> collected;
    EXPECT_TRUE(g->collectWaves(collected, &a));
    EXPECT_EQ(0, collected.count());
  }
}

TEST(suWaveGen, waveMaintenanceOfTheWaveKinds) {
  for (int kind : {2, 4}) {
    SCOPED_TRACE(kind);
    // Declared before the generator and so destroyed after it, which keeps the wave alive for as
    // long as the generator points at it.
    suWaveList waves;
    suWaveItem* a = waves.append(new suWaveItem());
    suTestMarkedWave(*a, {"R1"});
    suWaveItem other;
    suWaveGenTestPtr g = waveGenTestMake(kind);
    g->setReferenceWave(a);
    g->setRegionByKey(1);

    g->setDirty(0);
    // A change to an unrelated wave must not mark the generator dirty; only its own wave does.
    g->waveChanged(&other);
    EXPECT_EQ(0, g->dirty);
    g->waveChanged(a);
    EXPECT_EQ(1, g->dirty);

    EXPECT_FALSE(g->dropWave(&other));
    EXPECT_EQ(a, g->referenceWave());
    // Validation keeps a wave that is found in the given list. The empty list further down does
    // not hold it, so the wave is forgotten, and its region with it.
    g->validateWave(&waves);
    EXPECT_EQ(a, g->referenceWave());
    EXPECT_NE(nullptr, g->region());

    suWaveList empty;
    g->validateWave(&empty);
    EXPECT_EQ(nullptr, g->referenceWave());
    EXPECT_EQ(nullptr, g->region());

    g->setReferenceWave(a);
    g->setRegionByKey(1);
    EXPECT_TRUE(g->dropWave(a));
    EXPECT_EQ(nullptr, g->referenceWave());
    EXPECT_EQ(nullptr, g->region());
    // The second drop finds nothing left to forget, so it answers false.
    EXPECT_FALSE(g->dropWave(a));

    // clearSource forgets the wave along with the frames.
    g->setReferenceWave(a);
    g->setRegionByKey(1);
    g->clearSource();
    EXPECT_EQ(nullptr, g->referenceWave());
    EXPECT_EQ(nullptr, g->region());
  }
}

TEST(suWaveGen, noiseCollectsItsWaveOrTheDefaultOnce) {
  suWaveItem a, fallback;
  suNoiseGen g;
  qoPtrList<suWaveItem*> collected;
  // The result says whether the wave was added. The repeated call finds it already in the list and
  // answers false, so a wave is collected once however often it is asked for.
  EXPECT_TRUE(g.collectWaves(collected, &fallback));
  EXPECT_FALSE(g.collectWaves(collected, &fallback));
  // With a wave of its own the generator adds that one, and the default passed in is ignored.
  g.setReferenceWave(&a);
  EXPECT_TRUE(g.collectWaves(collected, &fallback));
  EXPECT_FALSE(g.collectWaves(collected, &fallback));
  ASSERT_EQ(2, collected.count());
  EXPECT_EQ(&fallback, collected.get(0));
  EXPECT_EQ(&a, collected.get(1));
  // Nothing to collect without a wave.
  suNoiseGen none;
  qoPtrList<suWaveItem*> nothing;
  EXPECT_FALSE(none.collectWaves(nothing, nullptr));
  EXPECT_EQ(0, nothing.count());
  // The PCM kind collects nothing.
  suPcmGen pcm;
  pcm.setReferenceWave(&a);
  // True here does not mean that a wave was added: the PCM kind leaves the list empty even though
  // it has a reference wave.
  EXPECT_TRUE(pcm.collectWaves(nothing, &fallback));
  EXPECT_EQ(0, nothing.count());
}

TEST(suWaveGen, noiseWithoutAWaveReadsTheWorkstationsFirstWave) {
  suNoiseGen g;
  {
    // No workstation: nothing to read.
    suWsServices* before = suWsServices::install(nullptr);
    EXPECT_EQ(nullptr, g.effectiveWave());
    EXPECT_EQ(nullptr, g.effectiveRegion());
    suWsServices::install(before);
  }
  // From here on the generator finds these services, whose wave list starts empty, so there is
  // still no first wave to fall back on.
  suTestWaveServices services;
  EXPECT_EQ(nullptr, g.effectiveWave());
  suWaveItem* white = services.waves.append(new suWaveItem());
  suTestMarkedWave(*white, {"Loop", "Second"});
  services.waves.append(new suWaveItem());
  EXPECT_EQ(white, g.effectiveWave());
  // The fallback also picks the first mark of that wave as its region, not the whole wave.
  EXPECT_EQ(white->data.markAt(1), g.effectiveRegion());
  // The fallback is worked out on each query and is not stored, so a generator without a choice of
  // its own still reports no reference wave.
  EXPECT_EQ(nullptr, g.referenceWave());

  // With a wave of its own the region is its own choice, the whole wave too.
  suWaveItem own;
  suTestMarkedWave(own, {"Mine"});
  g.setReferenceWave(&own);
  EXPECT_EQ(&own, g.effectiveWave());
  // No region means something different here: for the generator's own wave it is the whole wave,
  // and the first mark "Mine" is not chosen on its behalf.
  EXPECT_EQ(nullptr, g.effectiveRegion());
  g.setRegionByKey(1);
  EXPECT_EQ(own.data.markAt(1), g.effectiveRegion());

  // A PCM generator never falls back.
  suPcmGen pcm;
  EXPECT_EQ(nullptr, pcm.effectiveWave());
}

// ---- Effect-set link

TEST(suWaveGen, linkNameDropAndValidate) {
  suFxEntryList entries;
  suFxSetItem* item = entries.append(new suFxSetItem());
  item->effects.setName("Hall");
  suFxSet loose;
  suWaveGen g;
  qoStr name;
  g.linkName(name);
  EXPECT_EQ("OFF", str(name));
  g.setLink(&item->effects);
  EXPECT_EQ(&item->effects, g.link());
  g.linkName(name);
  EXPECT_EQ("Hall", str(name));
  // Only the linked set can be dropped. Another set or null answers false and leaves the link as
  // it was.
  EXPECT_FALSE(g.dropLink(&loose));
  EXPECT_FALSE(g.dropLink(nullptr));
  EXPECT_TRUE(g.validateLink(&entries));
  EXPECT_EQ(&item->effects, g.link());
  EXPECT_TRUE(g.dropLink(&item->effects));
  EXPECT_EQ(nullptr, g.link());
  EXPECT_FALSE(g.dropLink(&item->effects));

  // This set exists but is not among the entries, so validation drops the link. A missing list has
  // the same effect, even for a link that was valid before.
  g.setLink(&loose);
  g.validateLink(&entries);
  EXPECT_EQ(nullptr, g.link());
  g.setLink(&item->effects);
  g.validateLink(nullptr);
  EXPECT_EQ(nullptr, g.link());
}

// ---- Modulation references

namespace {

// The tone's lists of settings, three of each.
struct suWaveGenTestMods {
  suWaveGenTestMods() {
    for (int i = 0; i < 3; ++i) {
      tremolos.append(new suToneTremolo());
      vibratos.append(new suToneVibrato());
    }
  }
  suTremoloList tremolos;
  suVibratoList vibratos;
};

}  // namespace

TEST(suWaveGen, ownReferencesAreUsedDroppedAndCollectedByEveryKind) {
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    suWaveGenTestMods mods;
    suToneTremolo* t = mods.tremolos.at(0);
    suToneVibrato* v = mods.vibratos.at(0);
    suWaveGenTestPtr g = waveGenTestMake(kind);
    // The generator's own reference is still null at this point. A bare pointer comparison would
    // match null with null and answer true, so null needs its own test.
    EXPECT_FALSE(g->usesAmpMod(nullptr));
    EXPECT_FALSE(g->usesPitchMod(nullptr));
    g->ampModRef = t;
    g->pitchModRef = v;
    EXPECT_TRUE(g->usesAmpMod(t));
    EXPECT_FALSE(g->usesAmpMod(mods.tremolos.at(1)));
    EXPECT_TRUE(g->usesPitchMod(v));

    qoPtrList<suToneTremolo*> usedT;
    qoPtrList<suToneVibrato*> usedV;
    // The list already holds the tremolo, and collecting must leave the count at 1 rather than add
    // it again.
    usedT.append(t);
    EXPECT_TRUE(g->collectAmpMods(usedT));
    EXPECT_EQ(1, usedT.count());
    EXPECT_TRUE(g->collectPitchMods(usedV));
    ASSERT_EQ(1, usedV.count());
    EXPECT_EQ(v, usedV.get(0));

    // Being disabled stops collecting only; the references themselves stay, and the drops below
    // still clear them.
    g->enabled = 0;
    qoPtrList<suToneVibrato*> none;
    g->collectPitchMods(none);
    EXPECT_EQ(0, none.count());

    g->dropAmpMod(mods.tremolos.at(1));
    EXPECT_EQ(t, g->ampModRef);
    g->dropAmpMod(t);
    g->dropPitchMod(v);
    EXPECT_EQ(nullptr, g->ampModRef);
    EXPECT_EQ(nullptr, g->pitchModRef);
  }
}

TEST(suWaveGen, groupPartialReferencesCountForTheGroupKinds) {
  struct Case {
    int kind;
    bool amp, pitch;  // the groups' references count
  };
  // The noise kind's bands take no vibrato.
  for (const Case& c : {Case{1, true, true}, Case{2, true, false}, Case{5, true, true}}) {
    SCOPED_TRACE(c.kind);
    suWaveGenTestMods mods;
    suToneTremolo* t = mods.tremolos.at(2);
    suToneVibrato* v = mods.vibratos.at(2);
    suWaveGenTestPtr g = waveGenTestMake(c.kind);
    // The references are set on a partial inside a group and the generator's own stay null, so a
    // positive answer can come only from the search through the groups.
    ASSERT_TRUE(g->addGroup());
    suPartial* p = g->group(0)->partials.append(new suPartial());
    p->setAmpModRef(t);
    p->setPitchModRef(v);

    EXPECT_EQ(c.amp, g->usesAmpMod(t));
    EXPECT_EQ(c.pitch, g->usesPitchMod(v));
    qoPtrList<suToneTremolo*> usedT;
    qoPtrList<suToneVibrato*> usedV;
    g->collectAmpMods(usedT);
    g->collectPitchMods(usedV);
    EXPECT_EQ(c.amp ? 1 : 0, usedT.count());
    EXPECT_EQ(c.pitch ? 1 : 0, usedV.count());

    // A disabled generator collects nothing, its groups included.
    g->enabled = 0;
    qoPtrList<suToneTremolo*> offT;
    g->collectAmpMods(offT);
    EXPECT_EQ(0, offT.count());

    g->dropAmpMod(t);
    g->dropPitchMod(v);
    EXPECT_EQ(nullptr, p->ampModRef());
    // The drop skips the noise bands' vibrato, so the partial still points at it after the call.
    EXPECT_EQ(c.pitch ? nullptr : v, p->pitchModRef());
    EXPECT_FALSE(g->usesAmpMod(t));
  }
}

TEST(suWaveGen, basicWaveformsSecondReferences) {
  suWaveGenTestMods mods;
  suToneTremolo* t = mods.tremolos.at(1);
  suToneVibrato* v = mods.vibratos.at(1);
  suBasicWaveGen g;
  // Only the second pair is set. The queries and drops must look at both pairs, or a setting could
  // be deleted while this one still points at it.
  g.ampModRef2 = t;
  g.pitchModRef2 = v;
  EXPECT_TRUE(g.usesAmpMod(t));
  EXPECT_TRUE(g.usesPitchMod(v));
  EXPECT_FALSE(g.usesAmpMod(nullptr));
  g.dropAmpMod(t);
  g.dropPitchMod(v);
  EXPECT_EQ(nullptr, g.ampModRef2);
  EXPECT_EQ(nullptr, g.pitchModRef2);
}

TEST(suWaveGen, remapCarriesReferencesOverByPosition) {
  // Two sets of equal length stand for the source and the destination tone. A reference is carried
  // over by its index: position 1 in the source list becomes position 1 in the destination list.
  suWaveGenTestMods src, dst;
  suTremoloList shortList;  // the destination tone has fewer settings
  shortList.append(new suToneTremolo());
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    suWaveGenTestPtr from = waveGenTestMake(kind);
    from->ampModRef = src.tremolos.at(1);
    from->pitchModRef = src.vibratos.at(2);
    suPartial* p = nullptr;
    // addGroup can answer true without making a group, as the basic waveform kind does, so the
    // group itself is tested before use.
    if (from->addGroup()) {
      if (from->group(0)) {
        p = from->group(0)->partials.append(new suPartial());
        p->setAmpModRef(src.tremolos.at(2));
      }
    }
    if (suBasicWaveGen* b = dynamic_cast<suBasicWaveGen*>(from.get())) {
      b->ampModRef2 = src.tremolos.at(0);
      b->pitchModRef2 = src.vibratos.at(1);
    }
    // The clone still points into the source tone's lists. Remapping has to follow, or the copy
    // would depend on settings owned by another tone.
    suWaveGenTestPtr to(from->clone());
    ASSERT_NE(nullptr, to);
    EXPECT_TRUE(to->remapReferences(*from, &dst.tremolos, &src.tremolos, &dst.vibratos,
                                    &src.vibratos));
    EXPECT_EQ(dst.tremolos.at(1), to->ampModRef);
    EXPECT_EQ(dst.vibratos.at(2), to->pitchModRef);
    if (p) {
      EXPECT_EQ(dst.tremolos.at(2), to->group(0)->partials.at(0)->ampModRef());
    }
    if (suBasicWaveGen* b = dynamic_cast<suBasicWaveGen*>(to.get())) {
      EXPECT_EQ(dst.tremolos.at(0), b->ampModRef2);
      EXPECT_EQ(dst.vibratos.at(1), b->pitchModRef2);
    }

    // A position the destination lacks, or a missing list, gives null.
    to->remapReferences(*from, &shortList, &src.tremolos, nullptr, &src.vibratos);
    EXPECT_EQ(nullptr, to->ampModRef);
    EXPECT_EQ(nullptr, to->pitchModRef);
  }
}

// ---- Copies

namespace {

// Every base field set away from its default.
void waveGenTestFillBase(suWaveGen& g, suFxSet* link) {
  g.setTime(1.5);
  g.setTranspose(3);
  g.setFineTune(-20);
  g.setGain(40);
  g.enabled = 0;
  g.normalise = 0;
  g.timeMode = 2;
  // A failed ASSERT returns from this helper only, and the calling test runs on.
  ASSERT_TRUE(g.source.allocate(3));
  g.source.data[0] = 0.1;
  g.source.data[1] = 0.2;
  g.source.data[2] = 0.3;
  g.source.loopMode = 3;
  g.source.loopStart = 1;
  g.source.loopLength = 2;
  g.source.sampleRate = 22050.0;
  g.baseFrequency = 261.5;
  g.level = 0.3;
  g.series.kind = 2;
  g.series.count = 7;
  g.setLink(link);
  g.seqStart = 1.0;
  g.seqGap = 0.5;
  g.scaledStart = 2.0;
  g.scaledLength = 0.25;
  // Dirty mark and box are set although they are not copied; without that the test could not tell
  // "not copied" from "copied as zero".
  g.dirty = 1;
  g.box.set(1, 2, 3, 4);
  g.auxFlag = 1;
  g.clipped = 1;
}

}  // namespace

TEST(suWaveGen, copyTakesEveryFieldButKindBoxAndDirty) {
  suFxSet link;
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE(kind);
    suWaveGenTestPtr from = waveGenTestMake(kind);
    waveGenTestFillBase(*from, &link);
    // Copied into a generator of another kind: only the base fields go.
    suWaveGenTestPtr to = waveGenTestMake(kind == 4 ? 1 : 4);
    EXPECT_TRUE(to->copyFrom(*from));
    EXPECT_EQ(kind == 4 ? 1 : 4, to->kind);
    EXPECT_EQ(1500, to->timeMs);
    EXPECT_EQ(3, to->transpose);
    EXPECT_EQ(-20, to->fineTune);
    EXPECT_EQ(40, to->gain);
    EXPECT_EQ(0, to->enabled);
    EXPECT_EQ(0, to->normalise);
    EXPECT_EQ(2, to->timeMode);
    ASSERT_EQ(3, to->source.count);
    EXPECT_EQ(0.2, to->source.data[1]);
    EXPECT_EQ(3, to->source.loopMode);
    EXPECT_EQ(2, to->source.loopLength);
    EXPECT_EQ(22050.0, to->source.sampleRate);
    EXPECT_EQ(261.5, to->baseFrequency);
    EXPECT_EQ(0.3, to->level);
    EXPECT_EQ(2, to->series.kind);
    EXPECT_EQ(7, to->series.count);
    EXPECT_EQ(&link, to->link());
    EXPECT_EQ(1.0, to->seqStart);
    EXPECT_EQ(0.5, to->seqGap);
    EXPECT_EQ(2.0, to->scaledStart);
    EXPECT_EQ(0.25, to->scaledLength);
    EXPECT_EQ(0, to->dirty);
    EXPECT_EQ(0, to->box.width);
    EXPECT_EQ(1, to->auxFlag);
    EXPECT_EQ(1, to->clipped);
    // The copy owns its frames.
    from->source.data[1] = 0.9;
    EXPECT_EQ(0.2, to->source.data[1]);
  }
}

TEST(suWaveGen, copyOfItselfKeepsTheSource) {
  for (int kind = 1; kind <= 5; ++kind) {
    suWaveGenTestPtr g = waveGenTestMake(kind);
    suWaveItem w;
    g->setReferenceWave(&w);
    ASSERT_TRUE(g->source.allocate(2));
    g->source.data[0] = 0.5;
    g->source.data[1] = -0.5;
    // A copy that released its own frames or wave before reading the source would lose both here,
    // where source and target are the same object.
    EXPECT_TRUE(g->copyFrom(*g));
    EXPECT_EQ(0.5, g->source.data[0]) << kind;
    // Only noise and PCM took the wave in the first place, so the other kinds still answer null.
    EXPECT_EQ(kind == 2 || kind == 4 ? &w : nullptr, g->referenceWave());
  }
}

TEST(suWaveGen, groupKindsCopyTheirGroupsDeeply) {
  for (int kind : {1, 2, 5}) {
    SCOPED_TRACE(kind);
    // The counter is shared by all counted groups, so each pass starts it from zero. The block
    // below ends before the final check, so both generators are destroyed by then.
    suCountedGroup::live() = 0;
    {
      suWaveGenTestPtr from = waveGenTestMake(kind);
      suPartialGroupList* groups = from->groupList();
      ASSERT_NE(nullptr, groups);
      waveGenTestPartial(*groups, 300.0);
      waveGenTestPartial(*groups, 500.0);
      from->setGroupValue(0.75);
      EXPECT_EQ(2, suCountedGroup::live());

      suWaveGenTestPtr copy(from->clone());
      ASSERT_NE(nullptr, copy);
      // Two groups in the source and two new ones in the clone. A count of 2 would mean that the
      // clone shares them and that both generators would delete the same groups.
      EXPECT_EQ(4, suCountedGroup::live());
      ASSERT_EQ(2, copy->groupList()->count());
      EXPECT_NE(from->group(0), copy->group(0));
      EXPECT_EQ(500.0, copy->group(1)->partials.at(0)->frequency());
      EXPECT_EQ(0.75, copy->groupValue());
      // Changing the source after the copy shows that the partials were copied too, not only the
      // groups around them.
      from->group(1)->partials.at(0)->setFrequency(900.0);
      EXPECT_EQ(500.0, copy->group(1)->partials.at(0)->frequency());

      // Copying again replaces the groups rather than adding to them.
      EXPECT_TRUE(copy->copyFrom(*from));
      // Still 4: the clone's two old groups were deleted as two new ones were made. 6 would mean
      // that they were added or leaked.
      EXPECT_EQ(4, suCountedGroup::live());
      EXPECT_EQ(900.0, copy->group(1)->partials.at(0)->frequency());
    }
    EXPECT_EQ(0, suCountedGroup::live());
  }
}

TEST(suWaveGen, kindFieldsAreCopied) {
  suWaveItem w;
  suTestMarkedWave(w, {"R"});
  suWaveGenTestMods mods;

  suPartialGen spectrum;
  spectrum.randomPhase = 0;
  // clone returns a base pointer. The cast is valid because a clone has the kind of its source,
  // which the factory test checks.
  std::unique_ptr<suPartialGen> s(static_cast<suPartialGen*>(spectrum.clone()));
  EXPECT_EQ(0, s->randomPhase);

  suDiscGen disc;
  disc.density = 0.02;
  disc.tension = 80.0;
  disc.diameter = 12.0;
  disc.randomPhase = 0;
  std::unique_ptr<suDiscGen> d(static_cast<suDiscGen*>(disc.clone()));
  EXPECT_EQ(0.02, d->density);
  EXPECT_EQ(80.0, d->tension);
  EXPECT_EQ(12.0, d->diameter);
  EXPECT_EQ(0, d->randomPhase);

  suNoiseGen noise;
  noise.keepAttack = 1;
  noise.filterNode1.enabled = 1;
  noise.filterNode1.setFrequency(1000.0);
  noise.filterNode2.setNoiseWidth(300.0);
  noise.setReferenceWave(&w);
  noise.setRegionByKey(1);
  std::unique_ptr<suNoiseGen> n(static_cast<suNoiseGen*>(noise.clone()));
  EXPECT_EQ(1, n->keepAttack);
  EXPECT_EQ(1, n->filterNode1.enabled);
  EXPECT_EQ(1000.0, n->filterNode1.frequency());
  // The node's kind comes along with its settings, so the copied filter is still of kind 3.
  EXPECT_EQ(3, n->filterNode1.kind);
  EXPECT_EQ(300.0, n->filterNode2.noiseWidth());
  EXPECT_EQ(&w, n->referenceWave());
  // The copy points at the same mark as the source. Waves and regions are shared between copies,
  // unlike groups.
  EXPECT_EQ(w.data.markAt(1), n->region());

  suPcmGen pcm;
  pcm.setReferenceWave(&w);
  pcm.setRegionByKey(1);
  std::unique_ptr<suWaveGen> p(pcm.clone());
  EXPECT_EQ(&w, p->referenceWave());
  EXPECT_EQ(w.data.markAt(1), p->region());

  suBasicWaveGen basic;
  basic.waveform = 4;
  basic.setShape(-30);
  basic.ampModRef2 = mods.tremolos.at(0);
  basic.pitchModRef2 = mods.vibratos.at(0);
  // Both table fields are moved off their defaults so that the checks below can see that they do
  // not travel.
  basic.tableLength = 1000.0;
  ASSERT_TRUE(basic.table.allocate(5));
  std::unique_ptr<suBasicWaveGen> b(static_cast<suBasicWaveGen*>(basic.clone()));
  EXPECT_EQ(4, b->waveform);
  EXPECT_EQ(-30, b->shape);
  EXPECT_EQ(mods.tremolos.at(0), b->ampModRef2);
  EXPECT_EQ(mods.vibratos.at(0), b->pitchModRef2);
  // The table is rebuilt by each render, from the copy's own length.
  EXPECT_EQ(44100.0, b->tableLength);
  EXPECT_EQ(0, b->table.count);
}

// ---- Groups and their band sets

TEST(suWaveGen, addGroupPerKind) {
  suWaveItem w;
  for (int kind : {1, 2, 5}) {
    SCOPED_TRACE(kind);
    suWaveGenTestPtr g = waveGenTestMake(kind);
    g->setBaseFrequency(220.0);
    g->setReferenceWave(&w);
    ASSERT_TRUE(g->source.allocate(4));
    // Frames full of 1.0 make it visible that adding a group silences the source while its length
    // stays at 4.
    for (int i = 0; i < 4; ++i) g->source.data[i] = 1.0;
    g->setDirty(0);
    EXPECT_TRUE(g->addGroup());
    EXPECT_TRUE(g->addGroup());
    ASSERT_EQ(2, g->groupList()->count());
    // A group is named after its position, counted from 1 and written with two digits.
    EXPECT_EQ("01", str(g->group(0)->name));
    EXPECT_EQ("02", str(g->group(1)->name));
    EXPECT_EQ(4, g->source.count);
    EXPECT_EQ(0.0, g->source.peak());
    if (kind == 2) {
      // The chosen noise wave survives a new band group.
      EXPECT_EQ(&w, g->referenceWave());
      // Unlike the other two group kinds, noise is not marked dirty by a new group. It also keeps
      // its wave, which clearSource alone would have dropped.
      EXPECT_EQ(0, g->dirty);
    } else {
      EXPECT_EQ(1, g->dirty);
      // The new group's band set starts from the generator's pitch.
      EXPECT_EQ(220.0, g->group(1)->bands.master().frequency());
    }
  }
  suBasicWaveGen basic;
  // True although this kind has no groups; only a look at the group tells the difference.
  EXPECT_TRUE(basic.addGroup());
  EXPECT_EQ(nullptr, basic.group(0));
}

TEST(suWaveGen, addPartialFromFillsANewPartial) {
  suPartialDesc desc;
  desc.enabled = 0;
  // The new partial gets frequency times factor: 200 * 1.5 = 300 Hz.
  desc.frequency = 200.0;
  desc.factor = 1.5;
  desc.level = 0.25;
  desc.noiseWidth = 40.0;
  desc.label = "low";
  desc.filterKind = 4;
  for (int kind : {1, 2, 5}) {
    SCOPED_TRACE(kind);
    suWaveGenTestPtr g = waveGenTestMake(kind);
    // A partial needs an existing group. Index 0 fails before the first group is added, and 1 and
    // -1 fail once there is just one.
    EXPECT_EQ(nullptr, g->addPartialFrom(0, desc));
    g->addGroup();
    EXPECT_EQ(nullptr, g->addPartialFrom(1, desc));
    EXPECT_EQ(nullptr, g->addPartialFrom(-1, desc));
    suPartial* first = g->addPartialFrom(0, desc);
    suPartial* p = g->addPartialFrom(0, desc);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(2, g->group(0)->partials.count());
    EXPECT_EQ(p, g->group(0)->partials.at(1));
    // Ids count up within the group, so the second partial follows directly on the first.
    EXPECT_EQ(first->id + 1, p->id);
    EXPECT_EQ(0, p->enabled);
    EXPECT_EQ(300.0, p->frequency());
    EXPECT_EQ(0.25, p->level());
    EXPECT_EQ(40.0, p->noiseWidth());
    EXPECT_EQ("low", str(p->label));
    // Only the noise kind takes the filter kind from the description; partials of the other kinds
    // get kind 2.
    EXPECT_EQ(kind == 2 ? 4 : 2, p->kind);
  }
  // The description's level and width keep the partial's limits.
  desc.level = 3.0;
  desc.noiseWidth = 0.1;
  suPartialGen g;
  g.addGroup();
  suPartial* p = g.addPartialFrom(0, desc);
  EXPECT_EQ(1.0, p->level());
  EXPECT_EQ(0.5, p->noiseWidth());
}

namespace {

// A band set between 100 and 1000 Hz that generates on every harmonic step.
void waveGenTestBands(suBandSet& bands) {
  suBandItem* lo = bands.append(new suBandItem());
  lo->setFrequency(100.0);
  suBandItem* hi = bands.append(new suBandItem());
  hi->setFrequency(1000.0);
}

}  // namespace

TEST(suWaveGen, bandOperationsReachEveryGroup) {
  for (int kind : {1, 2, 5}) {
    SCOPED_TRACE(kind);
    suWaveGenTestPtr g = waveGenTestMake(kind);
    g->addGroup();
    g->addGroup();
    waveGenTestBands(g->group(0)->bands);
    waveGenTestBands(g->group(1)->bands);
    // One enabled and one disabled group tell apart the operations that skip disabled groups from
    // those that reach all of them.
    g->group(1)->enabled = 0;
    g->group(0)->bands.stretchBase = 1.5;
    g->group(1)->bands.stretchExponent = 0.5;
    EXPECT_EQ(1.5, g->groupStretchBase(0));
    EXPECT_EQ(1.0, g->groupStretchExponent(0));
    EXPECT_EQ(0.5, g->groupStretchExponent(1));
    // An index outside the groups gives the neutral value 1.0, so callers need no range test of
    // their own.
    EXPECT_EQ(1.0, g->groupStretchBase(2));
    EXPECT_EQ(1.0, g->groupStretchExponent(-1));
    // Back to the neutral stretch, so the generated partials below depend on the base frequency
    // and the band limits alone.
    g->group(0)->bands.stretchBase = 1.0;

    // Every enabled group generates for the base frequency.
    g->setBaseFrequency(200.0);
    EXPECT_TRUE(g->generateBands());
    EXPECT_LT(0, g->group(0)->bands.partialCount());
    EXPECT_EQ(0, g->group(1)->bands.partialCount());

    // propagate generates every group, and sets its fundamental.
    g->setBaseFrequency(250.0);
    // Unlike generateBands, this also reaches the disabled second group, which had no generated
    // partials until now.
    EXPECT_TRUE(g->propagateBaseFrequency());
    EXPECT_EQ(250.0, g->group(1)->bands.fundamental());
    EXPECT_LT(0, g->group(1)->bands.partialCount());

    g->setDirty(0);
    EXPECT_TRUE(g->evaluateBands());
    EXPECT_EQ(1, g->dirty);

    suPartial* p = g->group(0)->partials.append(new suPartial());
    p->setFrequency(300.0);
    // Both the partials and the band limits are scaled: 300 * 2 = 600 Hz for the partial and 100 *
    // 2 = 200 Hz for the lower band item.
    EXPECT_TRUE(g->scaleGroupsPitch(2.0));
    EXPECT_EQ(600.0, p->frequency());
    EXPECT_EQ(200.0, g->group(0)->bands.at(0)->frequency);

    suBandItem* first = g->group(0)->bands.at(0);
    // Moves the second item to 50 Hz, below the first at 200 Hz, so the set is out of order and
    // sorting has to put another item in front.
    g->group(0)->bands.at(1)->setFrequency(50.0);
    EXPECT_TRUE(g->sortBands());
    EXPECT_NE(first, g->group(0)->bands.at(0));
  }
}

TEST(suWaveGen, evaluateWithoutBandsLeavesTheGeneratorClean) {
  suPartialGen g;
  // The new group has no band items, so evaluating succeeds without producing anything, and
  // nothing asks for a new render.
  g.addGroup();
  g.setDirty(0);
  EXPECT_TRUE(g.evaluateBands());
  EXPECT_EQ(0, g.dirty);
}

TEST(suWaveGen, filterNodesAnswerOnlyWhileEnabled) {
  suNoiseGen g;
  EXPECT_EQ(nullptr, g.enabledFilterNode1());
  EXPECT_EQ(nullptr, g.enabledFilterNode2());
  g.filterNode2.enabled = 1;
  EXPECT_EQ(nullptr, g.enabledFilterNode1());
  // The answer is the generator's own member, not a copy, so it is valid only while the generator
  // lives.
  EXPECT_EQ(&g.filterNode2, g.enabledFilterNode2());
  g.filterNode1.enabled = 1;
  EXPECT_EQ(&g.filterNode1, g.enabledFilterNode1());
  suPartialGen s;
  EXPECT_EQ(nullptr, s.enabledFilterNode1());
}

TEST(suWaveGen, groupValueIsKeptByTheGroupKindsOnly) {
  for (int kind = 1; kind <= 5; ++kind) {
    suWaveGenTestPtr g = waveGenTestMake(kind);
    // Kinds 3 and 4 also answer true but forget the value and read back 0.0, so success here does
    // not mean that it was kept.
    EXPECT_TRUE(g->setGroupValue(0.4));
    const bool kept = kind == 1 || kind == 2 || kind == 5;
    EXPECT_EQ(kept ? 0.4 : 0.0, g->groupValue()) << kind;
  }
}

TEST(suWaveGen, tableRefillsReachTheOwnerOfTheRandomiser) {
  suPartialRandomiser stranger;
  suPartialGen spectrum;
  suDiscGen disc;
  suNoiseGen noise;
  // The refill methods are called on the concrete class and not on the base. These wrappers give
  // them one signature, and the disc generator goes through suPartialGen as well.
  auto specCopy = [](suWaveGen& g, const suPartialRandomiser* r) {
    return static_cast<suPartialGen&>(g).refillCopyTables(r);
  };
  auto specNote = [](suWaveGen& g, const suPartialRandomiser* r) {
    return static_cast<suPartialGen&>(g).refillNoteTables(r);
  };
  auto noiseCopy = [](suWaveGen& g, const suPartialRandomiser* r) {
    return static_cast<suNoiseGen&>(g).refillCopyTables(r);
  };
  auto noiseNote = [](suWaveGen& g, const suPartialRandomiser* r) {
    return static_cast<suNoiseGen&>(g).refillNoteTables(r);
  };
  suWaveGen* gens[] = {&spectrum, &disc, &noise};
  for (suWaveGen* g : gens) {
    SCOPED_TRACE(g->kind);
    const bool isNoise = g->kind == 2;
    // The plus sign turns each captureless lambda into a plain function pointer, so both branches
    // have the same type.
    auto copyTables = isNoise ? +noiseCopy : +specCopy;
    auto noteTables = isNoise ? +noiseNote : +specNote;
    g->addGroup();
    g->addGroup();
    // Placed in the second group, so finding its randomiser takes a search past the first one.
    suPartial* p = g->group(1)->partials.append(new suPartial());
    EXPECT_TRUE(copyTables(*g, &p->randomiser));
    EXPECT_TRUE(noteTables(*g, &p->randomiser));
    // The master of a group's band set has a randomiser too, and it counts as belonging to the
    // generator.
    EXPECT_TRUE(copyTables(*g, &g->group(0)->bands.master().randomiser));
    // A randomiser that no group contains must be refused. False tells the caller that this
    // generator is not the owner.
    EXPECT_FALSE(copyTables(*g, &stranger));
    EXPECT_FALSE(noteTables(*g, &stranger));
  }
}
