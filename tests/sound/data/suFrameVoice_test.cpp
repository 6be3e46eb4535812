#include "suFrameVoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "../fx/suTestFx.h"
#include "qoLevel.h"
#include "suBreakCurve.h"
#include "suFrameTestUtil.h"
#include "suFxSet.h"
#include "suGenSequence.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloShape.h"
#include "suVibratoShape.h"

namespace {

const double kVoiceTestRate = 44100.0;

// A tone's generators (owned by the sequence) and the run made of them.
struct voiceTestTone {
  suGenSequence sequence;
  qoPtrList<suWaveGen*> run;
  suWaveGen* add(std::unique_ptr<suWaveGen> gen) {
    suWaveGen* g = sequence.append(gen.release());
    run.append(g);
    return g;
  }
};

// A looping frame of one constant value.
std::unique_ptr<suWaveGen> voiceTestFlat(double value, double seconds) {
  return suFrameTestGen(100, [value](int) { return value; }, {1, 0, 0}, seconds);
}

// Renders the whole tone in blocks of at most block samples.
std::vector<double> voiceTestRender(suFrameVoice& voice, int32_t length, int32_t block) {
  for (int32_t done = 0; done < length;) {
    const int32_t n = std::min(block, length - done);
    EXPECT_TRUE(voice.render(n, false));
    done += n;
  }
  return std::vector<double>(voice.output(), voice.output() + length);
}

bool voiceTestSetup(suFrameVoice& voice, voiceTestTone& tone, int32_t length,
                    const suBreakCurve* pitch = nullptr, suFxSet* fx = nullptr) {
  return voice.setup(tone.run, &tone.sequence, pitch, fx, 0, length, length, kVoiceTestRate,
                     440.0, 1.0);
}

}  // namespace

TEST(suFrameVoice, OneFramePlaysAloneWithoutFade) {
  voiceTestTone tone;
  suWaveGen* gen = tone.add(suFrameTestGen(100, suFrameTestRamp, {1, 0, 0}, 0.001));
  suFrameVoice voice;
  ASSERT_TRUE(voiceTestSetup(voice, tone, 500));
  ASSERT_TRUE(voice.start());
  EXPECT_TRUE(voice.finished);
  std::vector<double> out = voiceTestRender(voice, 500, 128);
  suFrameOscillator alone;
  alone.setupFromFrame(gen, kVoiceTestRate, 440.0, 1.0, nullptr, nullptr);
  EXPECT_EQ(suFrameTestRun(alone, 500), out);
}

TEST(suFrameVoice, TwoFramesFadeOverTheFirstFramesDuration) {
  voiceTestTone tone;
  tone.add(voiceTestFlat(1.0, 0.5));
  tone.add(voiceTestFlat(3.0, 1.0));
  suFrameVoice voice;
  const int32_t length = 30000;
  ASSERT_TRUE(voiceTestSetup(voice, tone, length));
  ASSERT_TRUE(voice.start());
  EXPECT_FALSE(voice.finished);
  std::vector<double> out = voiceTestRender(voice, length, 1000);
  for (int n = 0; n < 22050; ++n) ASSERT_NEAR(1.0 + 2.0 * n / 22050.0, out[n], 1e-9) << n;
  for (int n = 22050; n < length; ++n) ASSERT_NEAR(3.0, out[n], 1e-9) << n;
  EXPECT_TRUE(voice.finished);
  EXPECT_EQ(length, voice.counter);
}

TEST(suFrameVoice, ZeroDurationFramePassesOnAfterOneSample) {
  voiceTestTone tone;
  tone.add(voiceTestFlat(1.0, 0.0));
  tone.add(voiceTestFlat(3.0, 1.0));
  suFrameVoice voice;
  ASSERT_TRUE(voiceTestSetup(voice, tone, 50));
  voice.start();
  std::vector<double> out = voiceTestRender(voice, 50, 50);
  EXPECT_DOUBLE_EQ(1.0, out[0]);
  for (int n = 1; n < 50; ++n) ASSERT_DOUBLE_EQ(3.0, out[n]) << n;
}

// A damaged frame in a run is silent for its part; the run goes on.
TEST(suFrameVoice, DamagedFrameInARunFadesThroughSilence) {
  voiceTestTone tone;
  tone.add(voiceTestFlat(2.0, 0.001));  // 44.1 samples
  tone.add(suFrameTestGen(100, suFrameTestRamp, {3, 80, 50}, 0.001));
  tone.add(voiceTestFlat(2.0, 1.0));
  suFrameVoice voice;
  ASSERT_TRUE(voiceTestSetup(voice, tone, 400));
  voice.start();
  std::vector<double> out = voiceTestRender(voice, 400, 100);
  for (double v : out) ASSERT_TRUE(std::isfinite(v));
  EXPECT_NEAR(1.0, out[22], 0.05);   // halfway into the silent frame
  EXPECT_NEAR(0.0, out[44], 0.05);   // the silent frame alone
  EXPECT_DOUBLE_EQ(2.0, out[399]);
}

TEST(suFrameVoice, PitchCurveMovesBothOscillatorsOnlyWhileSwitchedOn) {
  voiceTestTone tone;
  tone.add(suFrameTestGen(100, suFrameTestRamp, {1, 0, 0}, 1.0));
  suBreakCurve curve;
  curve.setRange(12.0);
  curve.startPoint.setValue(100);
  curve.pointAt(0)->setValue(100);
  curve.setScale(1.0);  // the tone stretches its points before rendering

  suFrameVoice off;
  ASSERT_TRUE(voiceTestSetup(off, tone, 300, &curve));
  off.start();
  std::vector<double> out = voiceTestRender(off, 300, 300);
  for (int k = 0; k < 300; ++k) ASSERT_DOUBLE_EQ(suFrameTestRamp(k % 100), out[k]) << k;
  EXPECT_DOUBLE_EQ(1.0, off.pitchFactor);
  EXPECT_DOUBLE_EQ(1.0, off.current.increment);

  curve.enabled = 1;  // one octave up for 200 ms
  suFrameVoice on;
  ASSERT_TRUE(voiceTestSetup(on, tone, 300, &curve));
  on.start();
  out = voiceTestRender(on, 300, 300);
  // Each sample reads at the factor of the curve's value at that sample,
  // up to an octave up.
  suEnvPlayerKey player;
  player.setup(&curve, kVoiceTestRate, false);
  double phase = 0.0;
  for (int k = 0; k < 300; ++k) {
    const double factor = std::pow(2.0, player.valueAt(k) * player.rangeOctaves);
    ASSERT_TRUE(factor > 1.5 && factor <= 2.0) << k;
    const int i = (int)phase;
    const double f = phase - i;
    const double expected = suFrameTestRamp(i % 100) * (1.0 - f) + suFrameTestRamp((i + 1) % 100) * f;
    ASSERT_NEAR(expected, out[k], 1e-12) << k;
    phase += factor;
    if (k == 299) {
      EXPECT_DOUBLE_EQ(factor, on.pitchFactor);
    }
  }
  EXPECT_DOUBLE_EQ(on.pitchFactor, on.current.increment);
  EXPECT_DOUBLE_EQ(on.pitchFactor, on.next.pitchFactor);
}

// The tremolo bank loads from the tone, the frame finds its shape, and the
// voice steps it once per sample.
TEST(suFrameVoice, FrameTremoloRunsThroughTheVoiceBank) {
  suToneTremolo setting;
  setting.randomPhase = 0;
  setting.setDepth(100);
  setting.setRate(20.0);
  voiceTestTone tone;
  suWaveGen* gen = tone.add(suFrameTestGen(100, suFrameTestRamp, {1, 0, 0}, 1.0));
  gen->ampModRef = &setting;
  suFrameVoice voice;
  ASSERT_TRUE(voiceTestSetup(voice, tone, 5000));
  ASSERT_EQ(1, voice.tremolos.count());
  voice.start();
  std::vector<double> out = voiceTestRender(voice, 5000, 512);
  std::unique_ptr<suTremoloShape> twin = setting.makeGenerator(kVoiceTestRate, 1.0);
  for (int k = 0; k < 5000; ++k)
    ASSERT_NEAR(suFrameTestRamp(k % 100) * twin->tick(), out[k], 1e-12) << k;
}

// The vibrato shape made with the voice's values (rate, rate, 1.0, scale,
// scale) swings the read position by its offset in samples.
TEST(suFrameVoice, FrameVibratoDelaysTheReadingByTheShapesOffset) {
  suToneVibrato setting;
  setting.randomPhase = 0;
  setting.setRate(6.0);
  setting.setDepth(100);
  voiceTestTone tone;
  suWaveGen* gen = tone.add(suFrameTestGen(1000, suFrameTestRamp, {1, 0, 0}, 1.0));
  gen->pitchModRef = &setting;
  suFrameVoice voice;
  ASSERT_TRUE(voiceTestSetup(voice, tone, 4000));
  ASSERT_EQ(1, voice.vibratos.count());
  voice.start();
  std::vector<double> out = voiceTestRender(voice, 4000, 1000);
  std::unique_ptr<suVibratoShape> twin =
      setting.makeGenerator(kVoiceTestRate, kVoiceTestRate, 1.0, 1.0, 1.0);
  double widest = 0.0;
  for (int k = 0; k < 4000; ++k) {
    twin->tick();
    const double pos = k + twin->centreOffset;
    widest = std::fmax(widest, twin->centreOffset);
    const int i = (int)pos;
    const double f = pos - i;
    const double expected =
        suFrameTestRamp(i % 1000) * (1.0 - f) + suFrameTestRamp((i + 1) % 1000) * f;
    ASSERT_NEAR(expected, out[k], 1e-12) << k;
  }
  // 100 cents at 6 Hz swing the reading by tens of samples.
  EXPECT_GT(widest, 10.0);
}

TEST(suFrameVoice, SkipWritesSilenceAndLeavesTheFramesWhereTheyAre) {
  voiceTestTone tone;
  tone.add(suFrameTestGen(100, suFrameTestRamp, {1, 0, 0}, 1.0));
  suFrameVoice voice;
  ASSERT_TRUE(voiceTestSetup(voice, tone, 40));
  voice.start();
  EXPECT_FALSE(voice.skip(0));
  EXPECT_FALSE(voice.skip(-3));
  ASSERT_TRUE(voice.skip(10));
  ASSERT_TRUE(voice.render(5, false));
  EXPECT_EQ(15, voice.counter);
  for (int k = 0; k < 10; ++k) EXPECT_DOUBLE_EQ(0.0, voice.output()[k]);
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(suFrameTestRamp(k), voice.output()[10 + k]);
  // Nothing is written past the tone buffer.
  EXPECT_FALSE(voice.render(26, false));
  EXPECT_FALSE(voice.skip(26));
  EXPECT_FALSE(voice.render(-1, false));
  EXPECT_TRUE(voice.render(25, false));
}

// Position 0 is never run, disabled units pass the signal on, the others
// run in order with their gains; the set's largest block sets the blocks.
TEST(suFrameVoice, EffectSetRunsFromPositionOne) {
  voiceTestTone tone;
  tone.add(suFrameTestGen(100, suFrameTestRamp, {1, 0, 0}, 1.0));
  suFxSet set;
  set.resize(13);
  suTestFx* reserved = new suTestFx(1, 3.0);
  suTestFx* first = new suTestFx(1, 2.0);
  suTestFx* off = new suTestFx(2, 5.0);
  suTestFx* stereo = new suTestFx(2, 0.5);
  set.set(0, reserved);
  set.set(1, first);
  set.set(4, off);
  set.set(7, stereo);
  reserved->blockFrames = 128;
  first->blockFrames = 64;
  off->power = 0;
  first->inputGain = 3.0;
  stereo->outputGain = -2.0;

  const int32_t length = 300;
  suFrameVoice voice;
  ASSERT_TRUE(voiceTestSetup(voice, tone, length, nullptr, &set));
  EXPECT_EQ(64, voice.blockLength(1000));
  EXPECT_EQ(64, first->blockFrames);
  EXPECT_EQ(64, stereo->blockFrames);
  voice.start();
  std::vector<double> out = voiceTestRender(voice, length, 64);
  const double gain = 2.0 * dbToPower(3.0) * 0.5 * dbToPower(-2.0);
  for (int k = 0; k < length; ++k) ASSERT_NEAR(gain * suFrameTestRamp(k % 100), out[k], 1e-12) << k;
  EXPECT_EQ(0, reserved->processCount);
  EXPECT_EQ(0, off->processCount);
  EXPECT_EQ(5, first->processCount);
  EXPECT_GT(first->inputPeak, 0.0);
}

TEST(suFrameVoice, EffectSetWithoutUnitsOrSilenceCopiesThrough) {
  voiceTestTone tone;
  tone.add(suFrameTestGen(100, suFrameTestRamp, {1, 0, 0}, 1.0));
  suFxSet empty;
  empty.resize(13);
  empty.set(0, new suTestFx(1, 3.0));  // position 0 alone counts for nothing
  suFrameVoice voice;
  ASSERT_TRUE(voiceTestSetup(voice, tone, 200, nullptr, &empty));
  // No unit reports a block: the tone's length is the block.
  EXPECT_EQ(77, voice.blockLength(77));
  voice.start();
  ASSERT_TRUE(voice.render(50, false));
  ASSERT_TRUE(voice.render(50, true));  // silence
  ASSERT_TRUE(voice.skip(20));
  ASSERT_TRUE(voice.render(80, false));
  for (int k = 0; k < 50; ++k) ASSERT_DOUBLE_EQ(suFrameTestRamp(k), voice.output()[k]) << k;
  for (int k = 50; k < 120; ++k) ASSERT_DOUBLE_EQ(0.0, voice.output()[k]) << k;
  // The frames moved on through the silent block, not through the skip.
  for (int k = 0; k < 80; ++k)
    ASSERT_DOUBLE_EQ(suFrameTestRamp((100 + k) % 100), voice.output()[120 + k]) << k;
}

// A run spans the disabled generators between its enabled ones; they are
// passed over.
TEST(suFrameVoice, DisabledFramesOfTheRunAreNotHeard) {
  voiceTestTone tone;
  tone.add(voiceTestFlat(1.0, 0.0));
  tone.add(voiceTestFlat(9.0, 1.0))->enabled = 0;
  tone.add(voiceTestFlat(3.0, 1.0));
  suFrameVoice voice;
  ASSERT_TRUE(voiceTestSetup(voice, tone, 20));
  voice.start();
  std::vector<double> out = voiceTestRender(voice, 20, 20);
  EXPECT_DOUBLE_EQ(1.0, out[0]);
  for (int n = 1; n < 20; ++n) ASSERT_DOUBLE_EQ(3.0, out[n]) << n;
  EXPECT_EQ(nullptr, voice.nextFrameItem());
}
