/*
 * Checks a filter stage that sends audio through a low-pass, a high-pass and a band-pass section
 * in series, with separate sections for left and right and a switch and a gain factor for each
 * kind. Setters mostly just store values, which reach the sections through update calls, through
 * setBandPassWidth or through setSampleRate, so the tests set, update and then process. Sections
 * carry past samples from call to call. Many results are therefore compared bit for bit with
 * sections run by hand, with a second stage or with other block sizes.
 */
#include "suFilterStage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "pcmKernels.h"
#include "waveBuffer.h"
#include "waveDblBuf.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The seed fixes the sequence, so runs are repeatable. Stereo tests use a different seed for each
// channel, which would expose swapped or mixed channels.
std::vector<double> stageSignal(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  std::vector<double> v(n);
  for (double& x : v) x = d(gen);
  return v;
}

// Every section on, with cut-offs, width and gains away from their defaults.
void configureAll(suFilterStage& s, double rate) {
  s.highPassOn = s.lowPassOn = s.bandPassOn = true;
  s.setHighPassCutoff(200.0);
  s.setLowPassCutoff(5000.0);
  s.setBandPassCentre(1000.0);
  s.setHighPassGain(10);
  s.setLowPassGain(-20);
  s.setBandPassGain(30);
  // The factors stay at 1 until this call. Steps of 10, -20 and 30 then become about 1.58, 0.40
  // and 3.98.
  s.updateGains();
  // This brings the stored cut-offs and the centre into the sections, as fractions of the rate.
  // The width can follow, because its setter recomputes the band-pass pair itself.
  s.setSampleRate(rate);
  s.setBandPassWidth(300.0);
}

}  // namespace

TEST(suFilterStage, ANewStagePassesAudioUnchanged) {
  suFilterStage s;
  EXPECT_EQ(s.sampleRate, 44100.0);
  EXPECT_FALSE(s.highPassOn);
  EXPECT_FALSE(s.lowPassOn);
  EXPECT_FALSE(s.bandPassOn);
  EXPECT_EQ(s.highPassCutoff(), 110.0);
  EXPECT_EQ(s.lowPassCutoff(), 1760.0);
  EXPECT_EQ(s.bandPassCentre(), 440.0);
  EXPECT_EQ(s.bandPassWidth(), 100.0);
  EXPECT_EQ(s.highPassGain(), 0);
  EXPECT_EQ(s.lowPassGain(), 0);
  EXPECT_EQ(s.bandPassGain(), 0);
  EXPECT_EQ(s.highPassFactor, 1.0);
  EXPECT_EQ(s.lowPassFactor, 1.0);
  EXPECT_EQ(s.bandPassFactor, 1.0);
  // The sections keep their own stable defaults: nothing from 110 Hz etc.
  EXPECT_EQ(s.lowPassLeft.normalisedCutoff, 0.49);
  // 110 / 44100 would be about 0.0025. Until an update the getters report the stage's stored
  // frequencies while the sections run on values of their own.
  EXPECT_EQ(s.highPassLeft.normalisedCutoff, 0.2);
  EXPECT_EQ(s.bandPassRight.normalisedCentre, 0.49);

  const std::vector<double> in = stageSignal(300, 1);
  std::vector<double> l = in, r = in;
  EXPECT_TRUE(s.processStereo(l.data(), r.data(), (int)l.size()));
  // r goes through the stereo and then the mono path, so the one comparison of r covers both.
  EXPECT_TRUE(s.processMono(r.data(), (int)r.size()));
  EXPECT_EQ(l, in);
  EXPECT_EQ(r, in);
}

// The sections' defaults give finite, decaying output when switched on
// before any update: the stage starts on them.
TEST(suFilterStage, SwitchedOnBeforeAnyUpdateStaysFiniteAndDecays) {
  suFilterStage s;
  s.highPassOn = s.lowPassOn = s.bandPassOn = true;
  std::vector<double> v(20000, 0.0);
  v[0] = 1.0;
  s.processMono(v.data(), (int)v.size());
  for (double x : v) ASSERT_TRUE(std::isfinite(x));
  EXPECT_LT(std::fabs(v.back()), 1e-9);
}

TEST(suFilterStage, SettersLimitTheirValues) {
  // One input feeds the frequency setters and the width setter, whose ranges differ: 10 .. 20000
  // against 0.01 .. 9999.99. So 5.0 is raised to 10.0 as a cut-off but kept as a width. NaN takes
  // the lower end of both.
  struct Case {
    double in, cutoff, width;
  } cases[] = {
      {5.0, 10.0, 5.0},          {30000.0, 20000.0, 9999.99}, {-1.0, 10.0, 0.01},
      {0.0, 10.0, 0.01},         {0.01, 10.0, 0.01},          {0.02, 10.0, 0.02},
      {20000.0, 20000.0, 9999.99}, {440.0, 440.0, 440.0},     {kNaN, 10.0, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    suFilterStage s;
    EXPECT_TRUE(s.setHighPassCutoff(c.in));
    EXPECT_TRUE(s.setLowPassCutoff(c.in));
    EXPECT_TRUE(s.setBandPassCentre(c.in));
    EXPECT_TRUE(s.setBandPassWidth(c.in));
    EXPECT_EQ(s.highPassCutoff(), c.cutoff);
    EXPECT_EQ(s.lowPassCutoff(), c.cutoff);
    EXPECT_EQ(s.bandPassCentre(), c.cutoff);
    EXPECT_EQ(s.bandPassWidth(), c.width);
  }
  struct Step {
    int in, stored;
  } steps[] = {{-250, -100}, {-100, -100}, {-3, -3}, {0, 0}, {77, 77}, {100, 100}, {101, 100}};
  for (const Step& c : steps) {
    SCOPED_TRACE(c.in);
    suFilterStage s;
    // The setters answer true even when they limit the step, so a caller finds out what was stored
    // through the getter.
    EXPECT_TRUE(s.setHighPassGain(c.in));
    EXPECT_TRUE(s.setLowPassGain(c.in));
    EXPECT_TRUE(s.setBandPassGain(c.in));
    EXPECT_EQ(s.highPassGain(), c.stored);
    EXPECT_EQ(s.lowPassGain(), c.stored);
    EXPECT_EQ(s.bandPassGain(), c.stored);
  }
}

TEST(suFilterStage, GainFactorsChangeOnlyThroughUpdateGains) {
  // The factor is 100^(step / 100): step 50 gives 10, step -50 gives 0.1 and both ends give 100
  // and 0.01.
  struct Case {
    int step;
    double factor;
  } cases[] = {{100, 100.0}, {-100, 0.01}, {0, 1.0}, {50, 10.0}, {-50, 0.1}, {1, std::pow(100.0, 0.01)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    suFilterStage s;
    s.setHighPassGain(c.step);
    s.setLowPassGain(c.step);
    // The opposite sign gives the band-pass the reciprocal factor, which shows that it follows its
    // own step and not a shared one.
    s.setBandPassGain(-c.step);
    EXPECT_EQ(s.highPassFactor, 1.0);
    EXPECT_TRUE(s.updateGains());
    // The tolerance scales with the factor, so 0.01 is held to the same relative precision as 100.
    EXPECT_NEAR(s.highPassFactor, c.factor, 1e-12 * c.factor);
    EXPECT_NEAR(s.lowPassFactor, c.factor, 1e-12 * c.factor);
    EXPECT_NEAR(s.bandPassFactor, 1.0 / c.factor, 1e-12 / c.factor);
  }
}

TEST(suFilterStage, FrequenciesTakeEffectOnlyThroughTheirUpdates) {
  suFilterStage s;
  s.setSampleRate(48000.0);
  // b0 stands for the whole coefficient set of a section. The left values also serve for checks on
  // the right, since a pair is given the same settings.
  const double low = s.lowPassLeft.b0, high = s.highPassLeft.b0, band = s.bandPassLeft.b0;
  s.setLowPassCutoff(500.0);
  s.setHighPassCutoff(3000.0);
  s.setBandPassCentre(2000.0);
  EXPECT_EQ(s.lowPassLeft.b0, low);
  EXPECT_EQ(s.highPassRight.b0, high);
  EXPECT_EQ(s.bandPassLeft.b0, band);
  s.updateLowPass();
  EXPECT_EQ(s.lowPassLeft.normalisedCutoff, 500.0 / 48000.0);
  EXPECT_EQ(s.lowPassRight.normalisedCutoff, 500.0 / 48000.0);
  // Updating the low-pass must leave the high-pass alone, although its new cut-off is already
  // stored and waiting.
  EXPECT_EQ(s.highPassRight.b0, high);
  s.updateHighPass();
  EXPECT_EQ(s.highPassLeft.normalisedCutoff, 3000.0 / 48000.0);
  EXPECT_EQ(s.highPassRight.normalisedCutoff, 3000.0 / 48000.0);
  EXPECT_EQ(s.bandPassLeft.b0, band);
  // The width updates the band-pass pair at once, with the stored centre.
  s.setBandPassWidth(400.0);
  EXPECT_EQ(s.bandPassLeft.normalisedCentre, 2000.0 / 48000.0);
  // The bandwidth is kept relative to the centre: 400 / 2000 = 0.2. The centre of 2000 set earlier
  // arrives here for the first time.
  EXPECT_EQ(s.bandPassRight.relativeBandwidth, 400.0 / 2000.0);
  EXPECT_NE(s.bandPassLeft.b0, band);
  // A new rate recomputes all three pairs.
  s.setSampleRate(96000.0);
  EXPECT_EQ(s.lowPassLeft.normalisedCutoff, 500.0 / 96000.0);
  EXPECT_EQ(s.highPassRight.normalisedCutoff, 3000.0 / 96000.0);
  EXPECT_EQ(s.bandPassRight.normalisedCentre, 2000.0 / 96000.0);
  // Cut-offs beyond 0.49 of a low rate are held there by the sections.
  s.setLowPassCutoff(20000.0);
  // 20000 / 8000 would be 2.5, far above the 0.5 that marks half the sample rate.
  s.setSampleRate(8000.0);
  EXPECT_EQ(s.lowPassLeft.normalisedCutoff, 0.49);
}

TEST(suFilterStage, SetSampleRateRefusesARateWithoutAValue) {
  for (double rate : {0.0, -8000.0, kNaN, std::numeric_limits<double>::infinity()}) {
    suFilterStage s;
    // A rate other than the default 44100, so that a fall back to the default would be noticed as
    // well as a change to the refused value.
    s.setSampleRate(22050.0);
    const double b0 = s.lowPassLeft.b0;
    EXPECT_FALSE(s.setSampleRate(rate));
    EXPECT_EQ(s.sampleRate, 22050.0);
    EXPECT_EQ(s.lowPassLeft.b0, b0);
  }
}

// The chain order is low-pass, high-pass, band-pass, each with its factor on
// its input; a switched-off section is skipped and keeps its state.
TEST(suFilterStage, ChainRunsTheEnabledSectionsInOrderWithTheirFactors) {
  const std::vector<double> in = stageSignal(500, 2);
  // A mask lists low, high and band, the order of the chain, which is not the order in which
  // configureAll sets the switches.
  const bool masks[][3] = {{true, true, true}, {true, false, true}, {false, true, false},
                           {false, false, true}, {true, false, false}};
  for (const auto& m : masks) {
    SCOPED_TRACE(testing::Message() << m[0] << m[1] << m[2]);
    suFilterStage s;
    configureAll(s, 44100.0);
    s.lowPassOn = m[0];
    s.highPassOn = m[1];
    s.bandPassOn = m[2];
    suLowPass low;
    suHighPass high;
    suBandPass band;
    // The copies are made before any audio runs, so the hand-run sections start with the same
    // coefficients and an empty history.
    low.copyFrom(s.lowPassLeft);
    high.copyFrom(s.highPassLeft);
    band.copyFrom(s.bandPassLeft);
    std::vector<double> want = in;
    // Each section works on the output of the one before, and the comparison is exact, so a
    // different order or a gain moved to the output could show in the last bits.
    if (m[0]) low.processInPlaceGain(want.data(), (int)want.size(), s.lowPassFactor);
    if (m[1]) high.processInPlaceGain(want.data(), (int)want.size(), s.highPassFactor);
    if (m[2]) band.processInPlaceGain(want.data(), (int)want.size(), s.bandPassFactor);

    std::vector<double> mono = in;
    s.processMono(mono.data(), (int)mono.size());
    EXPECT_EQ(mono, want);
    // y1 is part of a section's history. A section that was skipped still has the 0.0 it started
    // with.
    EXPECT_EQ(s.lowPassLeft.y1, m[0] ? low.y1 : 0.0);
    EXPECT_EQ(s.highPassLeft.y1, m[1] ? high.y1 : 0.0);
    EXPECT_EQ(s.bandPassLeft.y1, m[2] ? band.y1 : 0.0);
    EXPECT_EQ(s.lowPassRight.y1, 0.0);  // mono touches the left sections only
  }
}

TEST(suFilterStage, StereoRunsEachChannelThroughItsOwnSections) {
  const std::vector<double> inL = stageSignal(400, 3), inR = stageSignal(400, 4);
  // The mono path uses left sections, so two more stages with equal settings give an independent
  // reference for each channel.
  suFilterStage s, monoL, monoR;
  configureAll(s, 48000.0);
  configureAll(monoL, 48000.0);
  configureAll(monoR, 48000.0);
  std::vector<double> l = inL, r = inR, wl = inL, wr = inR;
  EXPECT_TRUE(s.processStereo(l.data(), r.data(), (int)l.size()));
  monoL.processMono(wl.data(), (int)wl.size());
  monoR.processMono(wr.data(), (int)wr.size());
  EXPECT_EQ(l, wl);
  EXPECT_EQ(r, wr);
  // The right section's history must match that of a left section fed the same samples; sections
  // shared between channels would mix the two histories.
  EXPECT_EQ(s.lowPassRight.y1, monoR.lowPassLeft.y1);
}

TEST(suFilterStage, OneBlockSingleSamplesAndRandomSplitsAgree) {
  const int n = 3000;
  const std::vector<double> inL = stageSignal(n, 5), inR = stageSignal(n, 6);
  suFilterStage whole;
  configureAll(whole, 44100.0);
  std::vector<double> wl = inL, wr = inR;
  whole.processStereo(wl.data(), wr.data(), n);
  std::vector<double> wm = inL;
  suFilterStage wholeMono;
  configureAll(wholeMono, 44100.0);
  wholeMono.processMono(wm.data(), n);

  // Seeded once outside the loop, so that the runs draw different splits.
  std::mt19937 gen(7);
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    // New stages for each run: history left from the previous run would change the first samples.
    suFilterStage s, m;
    configureAll(s, 44100.0);
    configureAll(m, 44100.0);
    std::vector<double> l = inL, r = inR, mono = inL;
    // Run 0 draws from 1 .. 1, which makes it the sample-by-sample case.
    std::uniform_int_distribution<int> len(1, run == 0 ? 1 : 300);
    for (int at = 0; at < n;) {
      // The minimum stops the last block at the end of the signal, and a length of at least 1 lets
      // the loop finish.
      const int k = std::min(n - at, len(gen));
      s.processStereo(l.data() + at, r.data() + at, k);
      m.processMono(mono.data() + at, k);
      at += k;
    }
    EXPECT_EQ(l, wl);
    EXPECT_EQ(r, wr);
    EXPECT_EQ(mono, wm);
  }
}

TEST(suFilterStage, CopyFromTakesSettingsStateAndFactors) {
  const std::vector<double> in = stageSignal(200, 8);
  suFilterStage a;
  configureAll(a, 32000.0);
  // Leaves the switches mixed, so a copy that simply turned everything on would fail.
  a.bandPassOn = false;
  std::vector<double> l = in, r = in;
  // Half of the signal runs before the copy, so the sections hold a non-zero history. The second
  // half then matches only if that history was copied along with the coefficients.
  a.processStereo(l.data(), r.data(), 100);
  suFilterStage b;
  EXPECT_TRUE(b.copyFrom(a));
  EXPECT_EQ(b.sampleRate, 32000.0);
  EXPECT_TRUE(b.lowPassOn);
  EXPECT_FALSE(b.bandPassOn);
  EXPECT_EQ(b.highPassCutoff(), 200.0);
  EXPECT_EQ(b.lowPassCutoff(), 5000.0);
  EXPECT_EQ(b.bandPassCentre(), 1000.0);
  EXPECT_EQ(b.bandPassWidth(), 300.0);
  EXPECT_EQ(b.highPassGain(), 10);
  EXPECT_EQ(b.lowPassGain(), -20);
  EXPECT_EQ(b.bandPassGain(), 30);
  EXPECT_EQ(b.lowPassFactor, a.lowPassFactor);
  std::vector<double> l2 = l, r2 = r;
  a.processStereo(l.data() + 100, r.data() + 100, 100);
  b.processStereo(l2.data() + 100, r2.data() + 100, 100);
  EXPECT_EQ(l, l2);
  EXPECT_EQ(r, r2);
  // Clearing the history leaves the coefficients in place, so the stage can start on new audio
  // without another update.
  a.resetState();
  EXPECT_EQ(a.lowPassLeft.y1, 0.0);
  EXPECT_EQ(a.highPassRight.x1, 0.0);
  EXPECT_EQ(a.bandPassLeft.y2, 0.0);
  EXPECT_EQ(a.lowPassLeft.normalisedCutoff, 5000.0 / 32000.0);  // parameters kept
}

// Whole PCM buffers: converted to mono doubles in chunks of the scratch
// length, filtered by the left sections and written back in the
// destination's type.
TEST(suFilterStage, ProcessBufferChunksLikeOneLongChunk) {
  const int frames = 1000;
  const std::vector<double> in = stageSignal(frames, 9);
  // Type 5 is used here with one double per frame, so samples go in and out by memcpy without
  // rounding.
  waveBuffer source(frames, 44100.0, 5);
  // The copy below writes this many frames, so a shorter buffer has to stop the test first.
  ASSERT_EQ(source.frameCount, frames);
  std::memcpy(source.data, in.data(), frames * sizeof(double));

  suFilterStage ref;
  configureAll(ref, 44100.0);
  std::vector<double> want = in;
  ref.processMono(want.data(), frames);

  // Length 1 makes a chunk of every frame, 7 and 333 leave a short last chunk (1000 = 3 x 333 +
  // 1), 1000 fits exactly and 5000 is longer than the audio. The history must carry over from
  // chunk to chunk for the results to agree.
  for (int scratchLength : {1, 7, 333, 1000, 5000}) {
    SCOPED_TRACE(scratchLength);
    suFilterStage s;
    configureAll(s, 44100.0);
    waveBuffer dest(frames, 44100.0, 5);
    waveDblBuf scratch(scratchLength);
    EXPECT_TRUE(s.processAll(dest, source, scratch));
    std::vector<double> got(frames);
    std::memcpy(got.data(), dest.data, frames * sizeof(double));
    EXPECT_EQ(got, want);
  }
  // In place, source and destination one buffer.
  suFilterStage s;
  configureAll(s, 44100.0);
  waveDblBuf scratch(64);
  // This overwrites the source with the filtered audio, so it has to come after the runs that read
  // it.
  EXPECT_TRUE(s.processAll(source, source, scratch));
  EXPECT_EQ(std::memcmp(source.data, want.data(), frames * sizeof(double)), 0);
}

TEST(suFilterStage, ProcessBufferWritesNoMoreThanTheShortestCount) {
  // The count written is the smallest of the three, and a negative request counts as 0: 100 frames
  // asked, 60 in the source and room for 80 give 60.
  struct Case {
    int frames, sourceFrames, destFrames, written;
  } cases[] = {{100, 60, 80, 60}, {100, 90, 50, 50}, {30, 90, 50, 30}, {0, 90, 50, 0}, {-5, 10, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frames);
    // 16-bit stereo in, 16-bit mono out: the stereo frames are mixed down.
    waveBuffer source(c.sourceFrames, 44100.0, 7);
    waveBuffer dest(c.destFrames, 44100.0, 2);
    int16_t* s16 = reinterpret_cast<int16_t*>(source.data);
    for (int i = 0; i < c.sourceFrames; ++i) {
      // The left and right values average to 2000 + i. The check allows a difference of 1 for the
      // conversion to and from 16 bits.
      s16[2 * i] = int16_t(1000 + i);
      s16[2 * i + 1] = int16_t(3000 + i);
    }
    // Two 0x55 bytes read as 21845, far from the expected 2000 + i, so frames left alone are easy
    // to tell from written ones.
    std::memset(dest.data, 0x55, dest.byteSize);
    suFilterStage pass;  // all off: the conversions alone
    waveDblBuf scratch(16);
    // The answer is true for 0 and -5 frames too: having nothing to do is not a failure.
    EXPECT_TRUE(pass.processBuffer(dest, source, c.frames, scratch));
    const int16_t* d16 = reinterpret_cast<const int16_t*>(dest.data);
    for (int i = 0; i < c.destFrames; ++i) {
      if (i < c.written)
        EXPECT_NEAR(d16[i], 2000 + i, 1) << i;
      else
        EXPECT_EQ(uint16_t(d16[i]), 0x5555) << i;
    }
  }
}

TEST(suFilterStage, ProcessBufferRefusesAnEmptyScratchOrAnUnknownType) {
  waveBuffer source(50, 44100.0, 5), dest(50, 44100.0, 5);
  for (int i = 0; i < 50; ++i) reinterpret_cast<double*>(source.data)[i] = 0.5;
  std::memset(dest.data, 0, dest.byteSize);
  suFilterStage s;
  waveDblBuf empty;
  // The work advances by the scratch length, so a length of zero could make no progress and is
  // refused.
  EXPECT_FALSE(s.processBuffer(dest, source, 50, empty));  // answers at once
  EXPECT_FALSE(s.processAll(dest, source, empty));
  waveDblBuf none(0);
  EXPECT_FALSE(s.processAll(dest, source, none));
  EXPECT_EQ(reinterpret_cast<double*>(dest.data)[0], 0.0);

  waveDblBuf scratch(8);
  waveBuffer odd(50, 44100.0, 5);
  // The code is changed after construction, so the buffer keeps its memory and its frames, and the
  // type alone is the reason for refusal.
  odd.typeCode = 0;  // a type the conversions do not know
  EXPECT_FALSE(s.processAll(dest, odd, scratch));
  EXPECT_FALSE(s.processAll(odd, source, scratch));
  EXPECT_EQ(reinterpret_cast<double*>(dest.data)[0], 0.0);
  // The same stage and scratch work again after the refusals. All sections are off, so 0.5 reaches
  // the last frame unchanged.
  EXPECT_TRUE(s.processAll(dest, source, scratch));
  EXPECT_EQ(reinterpret_cast<double*>(dest.data)[49], 0.5);
}

// Extreme settings at every rate: noise, a full-scale square and an impulse
// stay finite, and the response to the impulse dies away. One second of
// each (not ten) keeps the run short; the sections' own sweep runs longer.
TEST(suFilterStage, ExtremeSettingsStayFiniteAndDecay) {
  // A step of 100 multiplies by 100 in each section, a million over the chain, and -100 divides by
  // as much. Cut-offs and widths sit at the ends of their ranges, so very narrow and very wide
  // bands are both met.
  struct Setting {
    double cutoff, width;
    int step;
  } settings[] = {{10.0, 0.01, 100}, {20000.0, 9999.99, 100}, {10.0, 9999.99, -100}, {20000.0, 0.01, 100}};
  for (double rate : {8000.0, 44100.0, 96000.0, 192000.0}) {
    for (const Setting& st : settings) {
      SCOPED_TRACE(testing::Message() << rate << " " << st.cutoff << " " << st.width);
      const int n = (int)rate;
      for (int kind = 0; kind < 3; ++kind) {
        suFilterStage s;
        s.highPassOn = s.lowPassOn = s.bandPassOn = true;
        s.setHighPassCutoff(st.cutoff);
        s.setLowPassCutoff(st.cutoff);
        s.setBandPassCentre(st.cutoff);
        s.setHighPassGain(st.step);
        s.setLowPassGain(st.step);
        s.setBandPassGain(st.step);
        s.updateGains();
        s.setSampleRate(rate);
        s.setBandPassWidth(st.width);
        std::vector<double> v = kind == 0 ? stageSignal(n, 10) : std::vector<double>(n, 0.0);
        if (kind == 1)
          for (int i = 0; i < n; ++i) v[i] = (i / 50) % 2 ? 1.0 : -1.0;
        if (kind == 2) v[0] = 1.0;
        // Both channels get the same input, which is why measuring the left one is enough for the
        // decay check below.
        std::vector<double> r = v;
        s.processStereo(v.data(), r.data(), n);
        for (int i = 0; i < n; ++i) ASSERT_TRUE(std::isfinite(v[i]) && std::isfinite(r[i])) << i;
        if (kind == 2) {
          // Silence after the impulse: the tail keeps falling.
          std::vector<double> tail(n, 0.0), tailR(n, 0.0);
          // The same stage goes on with zeros, so this is the second second of the impulse
          // response and not a new start.
          s.processStereo(tail.data(), tailR.data(), n);
          double early = 0.0, late = 0.0;
          for (int i = 0; i < n / 2; ++i) early = std::fmax(early, std::fabs(v[i]));
          for (int i = n / 2; i < n; ++i) late = std::fmax(late, std::fabs(tail[i]));
          // early is the peak of the first half second and late that of the last half second of
          // the two. Equality is accepted, so a response that is zero in both spans passes.
          EXPECT_LE(late, early);
        }
      }
    }
  }
}
