// A PCM tone rendered into a block through its own prepare and render-add,
// with the layered renderer it runs: two generators cross-faded, shaped by
// the envelope, added after the start delay, and the collect flag set only
// when a sample leaves -1 .. 1.

#include <gtest/gtest.h>

#include <vector>

#include "suEnvelope.h"
#include "suPcmTone.h"
#include "suWaveGen.h"

namespace {

const double kToneRenderRate = 44100.0;
const double kToneRenderFill = 0.125;  // what the block held before
const int kToneRenderDelay = 441;      // 0.01 s
const int kToneRenderFade = 4410;      // the second generator starts at 0.1 s

// A generator whose source is 100 frames of value looped whole: at the
// reference pitch it sounds as that constant. Already rendered (clean).
suWaveGen* toneRenderConst(double value, int32_t ms) {
  suWaveGen* gen = new suWaveGen();
  gen->source.allocate(100);
  for (int i = 0; i < 100; ++i) gen->source.data[i] = value;
  gen->source.sampleRate = kToneRenderRate;
  gen->source.loopMode = 1;
  gen->source.loopStart = 0;
  gen->source.loopLength = 100;
  gen->timeMs = ms;
  gen->dirty = 0;
  return gen;
}

// Two generators, 0.25 from 0 s and 0.75 from 0.1 s, a start delay of
// 0.01 s, and a sustaining envelope from level 1 to end at endLevel after
// 0.2 s.
void toneRenderFill(suPcmTone& tone, double endLevel) {
  tone.generators.append(toneRenderConst(0.25, 0));
  tone.generators.append(toneRenderConst(0.75, 100));
  tone.setStartDelay(0.01);
  tone.envelope.clear();
  tone.envelope.append(new suEnvPoint(0.0, 1.0, 0.0));
  tone.envelope.append(new suEnvPoint(0.2, endLevel, 0.0));
}

// The two generators cross-faded linearly while the second one comes in.
double toneRenderFaded(int i) {
  const double t = i < kToneRenderFade ? (double)i / kToneRenderFade : 1.0;
  return (1.0 - t) * 0.25 + t * 0.75;
}

// The block after the tone rendered into it with gain.
std::vector<double> toneRenderBlock(suPcmTone& tone, double gain, int length) {
  std::vector<double> block(length, kToneRenderFill);
  tone.setDuration(1.0);
  EXPECT_TRUE(tone.prepareRender(nullptr, 440.0, kToneRenderRate));
  tone.collect = 1;  // must be set afresh by the render
  EXPECT_TRUE(tone.renderAdd(nullptr, block.data(), length, kToneRenderRate, 440.0, 1.0, gain));
  return block;
}

}  // namespace

TEST(suPcmToneRender, twoGeneratorsAreAddedAfterTheDelayCrossFadedAndEnveloped) {
  const int length = 20000;
  suPcmTone flat;
  toneRenderFill(flat, 1.0);
  const std::vector<double> plain = toneRenderBlock(flat, 1.0, length);
  EXPECT_EQ(0, flat.collect);
  for (int i = 0; i < kToneRenderDelay; ++i) ASSERT_DOUBLE_EQ(kToneRenderFill, plain[i]) << i;
  for (int i = kToneRenderDelay; i < length; ++i)
    ASSERT_NEAR(kToneRenderFill + toneRenderFaded(i - kToneRenderDelay), plain[i], 1e-9) << i;

  // The same tone under an envelope falling to 0.5: the ratio to the flat
  // render is the envelope, 1 at the start, 0.5 from 0.2 s on, falling.
  suPcmTone shaped;
  toneRenderFill(shaped, 0.5);
  const std::vector<double> out = toneRenderBlock(shaped, 1.0, length);
  EXPECT_EQ(0, shaped.collect);
  for (int i = 0; i < kToneRenderDelay; ++i) ASSERT_DOUBLE_EQ(kToneRenderFill, out[i]) << i;
  double previous = 1.0 + 1e-9;
  for (int i = kToneRenderDelay; i < length; ++i) {
    const double ratio = (out[i] - kToneRenderFill) / (plain[i] - kToneRenderFill);
    ASSERT_LE(ratio, previous + 1e-9) << i;
    ASSERT_GE(ratio, 0.5 - 1e-9) << i;
    previous = ratio;
  }
  EXPECT_NEAR(1.0, (out[kToneRenderDelay] - kToneRenderFill) / 0.25, 1e-3);
  const int settled = kToneRenderDelay + 8820 + 10;
  EXPECT_NEAR(0.5, (out[settled] - kToneRenderFill) / 0.75, 1e-9);
  EXPECT_LT((out[kToneRenderDelay + 4410] - kToneRenderFill) / 0.75, 0.9);
}

TEST(suPcmToneRender, collectIsSetOnlyWhenASampleLeavesTheRange) {
  struct Case {
    double gain;
    uint8_t collect;
  } cases[] = {{1.0, 0}, {1.3, 0}, {1.4, 1}, {2.0, 1}, {-2.0, 1}};
  for (const Case& c : cases) {
    suPcmTone tone;
    toneRenderFill(tone, 1.0);  // peaks at 0.75 x gain
    toneRenderBlock(tone, c.gain, 10000);
    EXPECT_EQ(c.collect, tone.collect) << c.gain;
  }
}

TEST(suPcmToneRender, aRendererThatCannotStartLeavesTheBlockAndFails) {
  suPcmTone tone;
  toneRenderFill(tone, 1.0);
  ASSERT_TRUE(tone.prepareRender(nullptr, 440.0, kToneRenderRate));
  std::vector<double> block(100, kToneRenderFill);
  EXPECT_FALSE(tone.renderAdd(nullptr, block.data(), 100, kToneRenderRate, 440.0, 0.0, 1.0));
  EXPECT_FALSE(tone.renderAdd(nullptr, block.data(), 100, 0.0, 440.0, 1.0, 1.0));
  for (double x : block) ASSERT_DOUBLE_EQ(kToneRenderFill, x);
  EXPECT_EQ(0, tone.collect);
}
