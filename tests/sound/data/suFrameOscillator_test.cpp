/*
 * Exercises an oscillator that plays one frame of samples, and checks its output sample by sample
 * against values worked out by hand. The tests build a generator with a known ramp, set the
 * oscillator up through one helper, then pull samples, which moves the read position on each time.
 * They cover how the loop modes fold that position, what sets the increment, how vibrato, tremolo
 * and filters act on the reading, and what carries over on copy or rewind. Tremolo banks are
 * stepped by the caller before each sample.
 */
#include "suFrameOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "suFilterBank.h"
#include "suFrameTestUtil.h"
#include "suPartial.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloBank.h"
#include "suTremoloShape.h"
#include "suVibratoBank.h"
#include "suVibratoShape.h"

namespace {

// Equals the default rate of suFrameTestGen, so at scale 1 the increment is 1 and output k is
// simply sample k of the frame.
const double kOscTestRate = 44100.0;

// The oscillator set up for gen at 440 Hz, scale 1, with the given banks.
void oscTestSetup(suFrameOscillator& osc, const suWaveGen* gen, suTremoloBank* t = nullptr,
                  suVibratoBank* v = nullptr, double scale = 1.0) {
  // Setup is expected to succeed even for a null or unreadable frame; such a frame shows up as
  // finished, not as a failed call. A failed ASSERT here leaves only this helper, and the calling
  // test runs on.
  ASSERT_TRUE(osc.setupFromFrame(gen, kOscTestRate, 440.0, scale, t, v));
}

// What linear interpolation between the samples at idx and idx + 1 of the
// loop map gives for position pos.
double oscTestExpected(const suWaveGen& gen, double pos, int (*map)(int)) {
  // The cast cuts toward zero, so this holds for positions from 0 up only.
  const int i = (int)pos;
  const double f = pos - i;
  // The map folds each index by itself: at 199.5 with a wrap of 100, index 199 becomes 99 and its
  // neighbour 200 becomes 0.
  return gen.source.data[map(i)] * (1.0 - f) + gen.source.data[map(i + 1)] * f;
}

}  // namespace

TEST(suFrameOscillator, WithoutFrameOrSamplesItIsFinishedAndSilent) {
  suFrameOscillator osc;
  oscTestSetup(osc, nullptr);
  EXPECT_TRUE(osc.finished);
  EXPECT_DOUBLE_EQ(2.0, osc.duration);
  EXPECT_EQ(nullptr, osc.data);
  EXPECT_DOUBLE_EQ(0.0, osc.sample(1.0));

  // A frame that exists but holds no samples; the same oscillator is set up again, so nothing of
  // the first setup may linger.
  std::unique_ptr<suWaveGen> empty = suFrameTestGen(0, suFrameTestRamp);
  oscTestSetup(osc, empty.get());
  EXPECT_TRUE(osc.finished);
  EXPECT_DOUBLE_EQ(0.0, osc.sample(1.0));
}

// Modes 0 and 2 play once: index 99 needs index 100 for its neighbour, so
// the 100th sample already ends the frame.
TEST(suFrameOscillator, OneShotModesEndAtTheLastSample) {
  for (int32_t mode : {0, 2}) {
    SCOPED_TRACE(mode);
    std::unique_ptr<suWaveGen> gen = suFrameTestGen(100, suFrameTestRamp, {mode, 0, 0});
    suFrameOscillator osc;
    oscTestSetup(osc, gen.get());
    // With a step of exactly 1 the positions stay whole and the neighbour has weight 0, which
    // allows the exact comparisons below.
    EXPECT_DOUBLE_EQ(1.0, osc.increment);
    std::vector<double> out = suFrameTestRun(osc, 120);
    for (int i = 0; i < 99; ++i) ASSERT_DOUBLE_EQ(suFrameTestRamp(i), out[i]) << i;
    for (int i = 99; i < 120; ++i) ASSERT_DOUBLE_EQ(0.0, out[i]) << i;
    EXPECT_TRUE(osc.finished);
  }
}

TEST(suFrameOscillator, WholeLoopWrapsFromTheLastSampleToTheFirst) {
  std::unique_ptr<suWaveGen> gen = suFrameTestGen(100, suFrameTestRamp, {1, 0, 0});
  suFrameOscillator osc;
  // 660 Hz on 440: increment 1.5.
  oscTestSetup(osc, gen.get(), nullptr, nullptr, 1.5);
  ASSERT_DOUBLE_EQ(1.5, osc.increment);
  std::vector<double> out = suFrameTestRun(osc, 400);
  auto wrap = [](int i) { return i % 100; };
  // The expected position is left unwrapped and runs up to 598.5, so the loop seam is crossed five
  // times.
  for (int k = 0; k < 400; ++k)
    ASSERT_NEAR(oscTestExpected(*gen, 1.5 * k, wrap), out[k], 1e-12) << k;
  // Position 199.5 lies between data[99] and data[0].
  EXPECT_NEAR((gen->source.data[99] + gen->source.data[0]) / 2.0, out[133], 1e-12);
  EXPECT_FALSE(osc.finished);
}

TEST(suFrameOscillator, RegionLoopRepeatsItsSamplesAfterTheHead) {
  std::unique_ptr<suWaveGen> gen = suFrameTestGen(100, suFrameTestRamp, {3, 20, 50});
  suFrameOscillator osc;
  oscTestSetup(osc, gen.get());
  // The length is that of the loop region, not the 100 samples of the source.
  EXPECT_EQ(50, osc.length);
  std::vector<double> out = suFrameTestRun(osc, 300);
  for (int k = 0; k < 70; ++k) ASSERT_DOUBLE_EQ(suFrameTestRamp(k), out[k]) << k;
  // The region covers indices 20 to 69: k = 119 gives 20 + 99 % 50 = 69, and k = 120 is back at
  // 20.
  for (int k = 70; k < 300; ++k) ASSERT_DOUBLE_EQ(suFrameTestRamp(20 + (k - 20) % 50), out[k]) << k;
  // Nothing past the region is ever read.
  for (double v : out) ASSERT_LT(v, suFrameTestRamp(70));
  // Half steps interpolate from index 69 back to index 20.
  oscTestSetup(osc, gen.get(), nullptr, nullptr, 0.5);
  // The new setup starts again from position 0, so output 139 is read at 139 * 0.5 = 69.5.
  out = suFrameTestRun(osc, 140);
  EXPECT_NEAR((suFrameTestRamp(69) + suFrameTestRamp(20)) / 2.0, out[139], 1e-12);
}

TEST(suFrameOscillator, IncrementFollowsFrequencyBaseAndRates) {
  // The expected increment is scale * sourceRate / 44100; a scale of 2 on a 22050 Hz source gives
  // 1.
  struct Case {
    double scale, sourceRate, expected;
  } cases[] = {{2.0, 44100.0, 2.0}, {2.0, 22050.0, 1.0}, {1.0, 88200.0, 2.0}, {0.5, 44100.0, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::unique_ptr<suWaveGen> gen =
        suFrameTestGen(100, suFrameTestRamp, {1, 0, 0}, 1.0, c.sourceRate);
    suFrameOscillator osc;
    oscTestSetup(osc, gen.get(), nullptr, nullptr, c.scale);
    EXPECT_DOUBLE_EQ(440.0 * c.scale, osc.frequency);
    EXPECT_DOUBLE_EQ(c.expected, osc.increment);
    // The pitch factor scales it; rewind brings it back to 1.
    osc.pitchFactor = 2.0;
    osc.updateIncrement();
    EXPECT_DOUBLE_EQ(2.0 * c.expected, osc.increment);
  }
}

TEST(suFrameOscillator, VibratoSwingBeforeTheStartReadsFromPositionZero) {
  std::unique_ptr<suWaveGen> gen = suFrameTestGen(100, suFrameTestRamp, {1, 0, 0});
  suVibratoShape swing;  // a base shape: its offset is set by hand
  suFrameOscillator osc;
  oscTestSetup(osc, gen.get());
  osc.vibrato = &swing;
  swing.centreOffset = -5.25;
  EXPECT_DOUBLE_EQ(suFrameTestRamp(0), osc.sample(1.0));
  // Past the start the offset moves the reading, scaled by p.
  swing.centreOffset = 2.0;
  // The first call moved the position on to 1 although its reading was held at 0. Here the offset
  // adds 2.0 * 2.0 = 4, so index 5 is read.
  EXPECT_NEAR(suFrameTestRamp(1 + 4), osc.sample(2.0), 1e-12);
}

TEST(suFrameOscillator, TremoloOfTheFrameScalesAndAnAbsentOneIsIgnored) {
  suToneTremolo held, absent;
  held.randomPhase = 0;
  held.setDepth(100);
  // Only lends its tremolo reference to the bank; it is never played.
  suWaveGen holder;
  holder.ampModRef = &held;
  qoPtrList<suWaveGen*> frames;
  frames.append(&holder);
  suTremoloBank bank;
  ASSERT_TRUE(bank.loadFromFrames(frames, kOscTestRate, 1.0));
  ASSERT_EQ(1, bank.count());

  std::unique_ptr<suWaveGen> gen = suFrameTestGen(100, suFrameTestRamp, {1, 0, 0});
  gen->ampModRef = &absent;
  suFrameOscillator osc;
  oscTestSetup(osc, gen.get(), &bank);
  // The bank was loaded without this setting, so the lookup finds no shape and the frame plays at
  // full level even while the bank runs.
  EXPECT_EQ(nullptr, osc.tremolo);
  bank.step(1.0);
  EXPECT_DOUBLE_EQ(suFrameTestRamp(0), osc.sample(1.0));

  gen->ampModRef = &held;
  // The shape is looked up during setup, so a changed reference needs a new setup, which also
  // takes the position back to 0.
  oscTestSetup(osc, gen.get(), &bank);
  ASSERT_EQ(bank.at(0), osc.tremolo);
  for (int k = 0; k < 2000; k += 1) {
    // One step per sample, before the reading: the oscillator uses the shape's current output and
    // does not advance it.
    bank.step(1.0);
    const double gain = bank.at(0)->output;
    ASSERT_NEAR(suFrameTestRamp(k % 100) * gain, osc.sample(1.0), 1e-12) << k;
  }
}

// A stored frame is not trusted: a loop that cannot be read plays nothing,
// an unknown mode plays once, and nothing is read outside the samples.
TEST(suFrameOscillator, DamagedFramesPlaySilenceOrOnce) {
  // For the two loops with huge values, start plus length exceeds the 32-bit range: 1 + 2147483647
  // is one past the maximum, so a bounds check must not rely on that sum in 32 bits.
  struct Case {
    const char* what;
    int32_t count;
    suFrameTestLoop loop;
    double rate;
    bool silent;
  } cases[] = {
      {"loop length 0", 100, {3, 20, 0}, 44100.0, true},
      {"negative loop length", 100, {3, 20, -10}, 44100.0, true},
      {"loop past the samples", 100, {3, 80, 50}, 44100.0, true},
      {"huge loop", 100, {3, 1, 2147483647}, 44100.0, true},
      {"negative loop start", 100, {3, -5, 20}, 44100.0, true},
      {"loop start past the end", 100, {3, 2147483600, 60}, 44100.0, true},
      {"rate 0", 100, {1, 0, 0}, 0.0, true},
      {"rate no number", 100, {1, 0, 0}, std::nan(""), true},
      {"negative rate", 100, {1, 0, 0}, -44100.0, true},
      {"unknown mode", 100, {7, 10, 10}, 44100.0, false},
      {"negative mode", 100, {-1, 10, 10}, 44100.0, false},
      {"mode 0 with a stray loop", 100, {0, 90, 50}, 44100.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<suWaveGen> gen = suFrameTestGen(c.count, suFrameTestRamp, c.loop, 1.0, c.rate);
    suFrameOscillator osc;
    oscTestSetup(osc, gen.get());
    std::vector<double> out = suFrameTestRun(osc, 300);
    for (int k = 0; k < 300; ++k) {
      // Frames that do play give 99 samples, since the last one has no neighbour to interpolate
      // with.
      const double expected = (c.silent || k >= c.count - 1) ? 0.0 : suFrameTestRamp(k);
      ASSERT_DOUBLE_EQ(expected, out[k]) << k;
    }
    EXPECT_TRUE(osc.finished);
  }
}

TEST(suFrameOscillator, CopyTakesTheRunningStateAndTheFilters) {
  std::unique_ptr<suWaveGen> gen = suFrameTestGen(100, suFrameTestRamp, {1, 0, 0});
  suFrameOscillator a, b;
  oscTestSetup(a, gen.get(), nullptr, nullptr, 1.5);
  suPartial spec;
  spec.kind = 4;  // low-pass
  spec.setFrequency(2000.0);
  ASSERT_NE(nullptr, a.filters.addFromSpec(false, &spec, kOscTestRate, 440.0, 1.0));
  a.filters.rebuildAndReset();
  // Stops at position 37 * 1.5 = 55.5, between two samples and with filter history built up, so a
  // copy that missed either would differ at once.
  suFrameTestRun(a, 37);

  ASSERT_TRUE(b.copyFrom(&a));
  // The copy points at the same sample block instead of duplicating it.
  EXPECT_EQ(a.data, b.data);
  EXPECT_DOUBLE_EQ(a.phase, b.phase);
  EXPECT_DOUBLE_EQ(a.increment, b.increment);
  EXPECT_EQ(1, b.filters.count());
  EXPECT_TRUE(b.filters.active);
  // Both continue alike, filter history included.
  for (int k = 0; k < 50; ++k) ASSERT_DOUBLE_EQ(a.sample(1.0), b.sample(1.0)) << k;

  // Copying from null succeeds and clears the target: the filter is gone and the increment falls
  // back from 1.5 to 1.
  ASSERT_TRUE(b.copyFrom(nullptr));
  EXPECT_TRUE(b.finished);
  EXPECT_EQ(0, b.filters.count());
  EXPECT_DOUBLE_EQ(1.0, b.increment);
}

TEST(suFrameOscillator, ActiveFiltersShapeTheOutputAndRewindClearsThem) {
  std::unique_ptr<suWaveGen> gen =
      suFrameTestGen(100, [](int i) { return (i % 2) ? 1.0 : -1.0; }, {1, 0, 0});
  suFrameOscillator osc;
  oscTestSetup(osc, gen.get());
  suPartial spec;
  spec.kind = 4;
  spec.setFrequency(500.0);
  osc.filters.addFromSpec(false, &spec, kOscTestRate, 440.0, 1.0);
  osc.filters.rebuildAndReset();
  // A second bank with the same spec but its own history, fed the raw alternating input to predict
  // the oscillator's output.
  suFilterBank twin;
  twin.addFromSpec(false, &spec, kOscTestRate, 440.0, 1.0);
  twin.rebuildAndReset();
  std::vector<double> first = suFrameTestRun(osc, 64, 1.5);
  for (int k = 0; k < 64; ++k)
    ASSERT_DOUBLE_EQ(twin.process((k % 2) ? 1.0 : -1.0, 1.5), first[k]) << k;
  // After 64 samples the input would continue with the same alternating pattern anyway, so equal
  // runs depend on the filter history being cleared while the filter itself stays in place.
  osc.rewind();
  EXPECT_EQ(first, suFrameTestRun(osc, 64, 1.5));
}

TEST(suFrameOscillator, RawBlockPlaysOnce) {
  const double block[4] = {0.5, -0.5, 0.25, 1.0};
  suFrameOscillator osc;
  ASSERT_TRUE(osc.setupRaw(block, 4, kOscTestRate, 440.0, kOscTestRate, 440.0));
  EXPECT_DOUBLE_EQ(4.0 / kOscTestRate, osc.duration);
  // The fourth value, 1.0, is not heard: as the last sample it has no neighbour, so silence starts
  // there.
  EXPECT_EQ(std::vector<double>({0.5, -0.5, 0.25, 0.0, 0.0}), suFrameTestRun(osc, 5));
  // A count of 0 finishes at once, even with a valid block pointer.
  ASSERT_TRUE(osc.setupRaw(block, 0, kOscTestRate, 440.0, kOscTestRate, 440.0));
  EXPECT_TRUE(osc.finished);
  // A base of 0 stands the reading still rather than dividing by it.
  ASSERT_TRUE(osc.setupRaw(block, 4, kOscTestRate, 440.0, kOscTestRate, 0.0));
  EXPECT_DOUBLE_EQ(0.0, osc.increment);
}
