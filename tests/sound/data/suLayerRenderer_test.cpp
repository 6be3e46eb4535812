/*
 * Checks how the renderer groups a tone's generators into voices and mixes those into the caller's
 * buffer. Neighbouring enabled generators with the same effect set share a voice; a change of set
 * or a sustaining last generator starts another, which cross-fades with the one before. The
 * voices' sum goes through the envelope, the formant chain and the gain, and is added to what the
 * buffer holds. Most tests call renderTone; two take the steps apart and call setup before
 * buildVoices, and one of them goes on to renderMarks. Apart from one sine the generators hold
 * constants, so an output sample shows the weight of each voice directly.
 */
#include "suLayerRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../fx/suTestFx.h"
#include "suEnvelope.h"
#include "suFrameVoice.h"
#include "suFormantList.h"
#include "suFxSet.h"
#include "suMorphFilter.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suToneLayerSet.h"
#include "suGenSequence.h"
#include "suPcmTone.h"
#include "suWaveGen.h"

namespace {

// At this rate the times used here fall on whole samples: 0.1 s is 4410 and 0.01 s is 441.
const double kLayerRate = 44100.0;

// A generator whose source is 100 frames of value, looped whole at 44100 Hz,
// laid out at start seconds on the tone's axis for length seconds: played
// at the reference pitch it sounds as the constant value.
suWaveGen* layerConstGen(double value, double start, double length, suFxSet* link = nullptr,
                         bool enabled = true) {
  // The tests hand the new generator to a tone's list and do not delete it themselves.
  suWaveGen* gen = new suWaveGen();
  gen->source.allocate(100);
  for (int i = 0; i < 100; ++i) gen->source.data[i] = value;
  gen->source.sampleRate = kLayerRate;
  gen->source.loopMode = 1;
  gen->source.loopStart = 0;
  gen->source.loopLength = 100;
  // The laid-out times are written directly, since no test here runs a layout over the generators.
  gen->scaledStart = start;
  gen->scaledLength = length;
  gen->enabled = enabled ? 1 : 0;
  gen->setLink(link);
  return gen;
}

// Level 1 from the first sample on; with sustain the curve ends there,
// otherwise it falls to 0 only after 100 s.
void layerFlatEnvelope(suEnvelope& env, bool sustain) {
  env.clear();
  env.append(new suEnvPoint(0.0, 1.0, 0.0));
  env.append(new suEnvPoint(100.0, 1.0, 0.0));
  // This drop to 0 at the end is what makes the envelope a non-sustaining one. At 100 s it lies
  // far beyond the longest block rendered here, 0.3 s, so the level stays 1 throughout.
  if (!sustain) env.append(new suEnvPoint(100.0, 0.0, 0.0));
  env.setScale(1.0);
}

// A test unit that keeps the first input sample of every block it is given.
class layerRecordingFx : public suTestFx {
public:
  explicit layerRecordingFx(int block) : suTestFx(1, 1.0) { blockFrames = block; }
  bool processBlock() override {
    // Taken before the base class processes the block, so it is the input as it arrived. The size
    // of the vector also tells how many blocks came.
    firstInputs.push_back(inputs[0][0]);
    return suTestFx::processBlock();
  }
  std::vector<double> firstInputs;
};

}  // namespace

// Having nothing to play counts as success: the call returns true, builds no voice and leaves the
// prefilled 0.125 in place, which neither overwriting nor clearing would do.
TEST(suLayerRenderer, ToneWithoutPlayableGeneratorsLeavesOutputUntouched) {
  struct Case {
    const char* name;
    int generators;
    bool enabled;
  };
  const Case cases[] = {{"no generators", 0, true}, {"only disabled generators", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suPcmTone tone;
    layerFlatEnvelope(tone.envelope, false);
    for (int g = 0; g < c.generators; ++g)
      tone.generators.append(layerConstGen(0.5, 0.1 * g, 0.1, nullptr, c.enabled));
    std::vector<double> out(500, 0.125);
    suLayerRenderer renderer;
    EXPECT_TRUE(renderer.renderTone(&tone, out.data(), 500, kLayerRate, 440.0, 1.0, 1.0));
    EXPECT_EQ(0, renderer.voiceCount());
    EXPECT_EQ(nullptr, renderer.lastFrame());
    EXPECT_FALSE(renderer.clipped);
    for (double x : out) ASSERT_EQ(0.125, x);
  }
}

// The first and third generators share a set but are not neighbours, so they get separate voices.
// Both feed the same unit, which is why the order in which the voices are processed matters.
TEST(suLayerRenderer, RunsABAGiveThreeVoicesFeedingTheirSetInTimeOrder) {
  suFxSet setA;
  suFxSet setB;
  setA.resize(3);
  setB.resize(3);
  layerRecordingFx* unitA = new layerRecordingFx(512);
  setA.set(1, unitA);
  suPcmTone tone;
  layerFlatEnvelope(tone.envelope, false);
  tone.generators.append(layerConstGen(0.25, 0.0, 0.1, &setA));
  tone.generators.append(layerConstGen(0.5, 0.1, 0.1, &setB));
  tone.generators.append(layerConstGen(0.75, 0.2, 0.1, &setA));
  const int32_t length = 13230;  // 0.3 s
  suLayerRenderer renderer;
  ASSERT_TRUE(renderer.setup(&tone, kLayerRate, 440.0, 1.0));
  ASSERT_TRUE(renderer.buildVoices(&tone, length));
  ASSERT_EQ(3, renderer.voiceCount());
  const suFxSet* expectedSets[] = {&setA, &setB, &setA};
  // A voice starts with the last frame of the run before it.
  const int32_t expectedStart[] = {0, 0, 4410};
  // Each run ends where its own generator ends: 0.1 s at 4410, 0.2 s at 8820, and the last one at
  // the end of the block.
  const int32_t expectedEnd[] = {4410, 8820, length};
  for (int v = 0; v < 3; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(expectedSets[v], renderer.voiceAt(v)->effects);
    EXPECT_EQ(1, renderer.voiceAt(v)->frames.count());
    EXPECT_EQ(tone.generators.at(v), renderer.voiceAt(v)->frames.get(0));
    EXPECT_EQ(expectedStart[v], renderer.voiceAt(v)->startSample);
    EXPECT_EQ(expectedEnd[v], renderer.voiceAt(v)->endSample);
  }
  EXPECT_EQ(tone.generators.at(2), renderer.lastFrame());
  // The marks lie in tone time: positions never fall.
  for (int m = 1; m < renderer.markCount(); ++m)
    EXPECT_LE(renderer.markAt(m - 1)->position, renderer.markAt(m)->position);

  ASSERT_TRUE(renderer.renderMarks(length));
  // Every block of the first A voice reaches the unit before any of the
  // third voice's: 9 blocks cover 0 .. 4410, 18 cover 4410 .. 13230.
  ASSERT_EQ(27u, unitA->firstInputs.size());
  // With blocks of 512, 4410 samples need 9 (8.6 rounded up) and the 8820 of the third voice need
  // 18 (17.2 rounded up), together 27.
  for (size_t k = 0; k < unitA->firstInputs.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(k < 9 ? 0.25 : 0.75, unitA->firstInputs[k], 1e-12);
  }
  // The voices hold their own frames from their start on.
  EXPECT_NEAR(0.25, renderer.voiceAt(0)->output()[4409], 1e-12);
  // Output is indexed from the voice's own start. This voice starts at 0 although its generator
  // starts at 4410, so the value is there before the generator's own time.
  EXPECT_NEAR(0.5, renderer.voiceAt(1)->output()[0], 1e-12);
  // The third voice starts at 4410, so its last sample has index 13230 - 4410 - 1 = 8819.
  EXPECT_NEAR(0.75, renderer.voiceAt(2)->output()[length - 4410 - 1], 1e-12);
}

// Both generators link to the same set and would otherwise form one run. With a sustaining
// envelope the last one is taken out into a voice of its own that has no effect set.
TEST(suLayerRenderer, SustainingGeneratorGetsItsOwnVoiceCrossFadedIn) {
  suFxSet setA;
  setA.resize(3);
  suPcmTone tone;
  layerFlatEnvelope(tone.envelope, true);
  tone.generators.append(layerConstGen(0.25, 0.0, 0.1, &setA));
  tone.generators.append(layerConstGen(0.75, 0.1, 0.1, &setA));
  const int32_t length = 8820;
  std::vector<double> out(length, 0.0);
  suLayerRenderer renderer;
  ASSERT_TRUE(renderer.renderTone(&tone, out.data(), length, kLayerRate, 440.0, 1.0, 1.0));
  ASSERT_EQ(2, renderer.voiceCount());
  EXPECT_EQ(&setA, renderer.voiceAt(0)->effects);
  EXPECT_EQ(nullptr, renderer.voiceAt(1)->effects);
  ASSERT_EQ(1, renderer.voiceAt(1)->frames.count());
  EXPECT_EQ(tone.generators.at(1), renderer.voiceAt(1)->frames.get(0));
  EXPECT_EQ(tone.generators.at(1), renderer.lastFrame());
  // The sustaining voice starts where the previous run's last frame starts
  // (0) and takes over by the start of its own frame (4410).
  for (int32_t i = 0; i < length; ++i) {
    // Halfway, at sample 2205, t is 0.5 and the mix is 0.5 x 0.25 + 0.5 x 0.75 = 0.5.
    const double t = i < 4410 ? i / 4410.0 : 1.0;
    ASSERT_NEAR((1.0 - t) * 0.25 + t * 0.75, out[i], 1e-9) << i;
  }
}

TEST(suLayerRenderer, OverlapOf1000SamplesMovesLinearlyFromOneVoiceToTheNext) {
  suFxSet setA;
  suFxSet setB;
  setA.resize(3);
  setB.resize(3);
  suPcmTone tone;
  layerFlatEnvelope(tone.envelope, false);
  tone.generators.append(layerConstGen(0.25, 0.0, 0.1, &setA));
  // This frame covers samples 4410 to 5410 and closes the first run. Since the next voice starts
  // with it, its length is the length of the cross-fade.
  tone.generators.append(layerConstGen(0.25, 0.1, 1000.0 / kLayerRate, &setA));
  tone.generators.append(layerConstGen(0.75, 5410.0 / kLayerRate, 0.1, &setB));
  const int32_t length = 8000;
  std::vector<double> out(length, 0.0);
  suLayerRenderer renderer;
  ASSERT_TRUE(renderer.renderTone(&tone, out.data(), length, kLayerRate, 440.0, 1.0, 1.0));
  ASSERT_EQ(2, renderer.voiceCount());
  EXPECT_EQ(5410, renderer.voiceAt(0)->endSample);
  EXPECT_EQ(4410, renderer.voiceAt(1)->startSample);
  EXPECT_NEAR(0.25, out[4409], 1e-12);
  EXPECT_NEAR(0.25, out[4410], 1e-12);  // all of the first voice
  // 500 of the 1000 overlap samples have passed, so both voices weigh one half: 0.125 + 0.375.
  EXPECT_NEAR(0.5, out[4910], 1e-12);
  EXPECT_NEAR(0.75, out[5410], 1e-12);
  for (int32_t i = 4410; i < 5410; ++i) {
    const double t = (i - 4410) / 1000.0;
    ASSERT_NEAR((1.0 - t) * 0.25 + t * 0.75, out[i], 1e-12) << i;
  }
  for (int32_t i = 5410; i < length; ++i) ASSERT_NEAR(0.75, out[i], 1e-12) << i;
}

TEST(suLayerRenderer, StartDelayShiftsTheToneAndShortensIt) {
  // Envelope rising linearly from 0 over one second: the tone's own sample k
  // is 0.5 x k / 44100 wherever it lands.
  suPcmTone tone;
  // A rising curve gives successive samples different values, so a tone that was shifted but began
  // partway into its envelope would show up; a flat one would hide it.
  tone.envelope.clear();
  tone.envelope.append(new suEnvPoint(0.0, 0.0, 0.0));
  tone.envelope.append(new suEnvPoint(1.0, 1.0, 0.0));
  tone.envelope.append(new suEnvPoint(2.0, 0.0, 0.0));
  tone.envelope.setScale(1.0);
  tone.generators.append(layerConstGen(0.5, 0.0, 1.0));
  tone.startDelay = 0.01;  // 441 samples
  const int32_t count = 2000;
  std::vector<double> out(count, 0.125);
  suLayerRenderer renderer;
  ASSERT_TRUE(renderer.renderTone(&tone, out.data(), count, kLayerRate, 440.0, 1.0, 1.0));
  // The delay itself writes nothing, so the prefilled value stays.
  for (int32_t i = 0; i < 441; ++i) ASSERT_EQ(0.125, out[i]) << i;
  for (int32_t k = 0; k < count - 441; ++k)
    ASSERT_NEAR(0.125 + 0.5 * k / kLayerRate, out[441 + k], 1e-9) << k;
  // The voices covered only what is left of the block.
  EXPECT_EQ(count - 441, renderer.voiceAt(0)->toneLength);
}

TEST(suLayerRenderer, StartDelayFillingTheBlockRendersNothing) {
  // The first delay is exactly the length of the block, the smallest that leaves no sample for the
  // tone; the others lie well past it.
  const double delays[] = {2000.0 / kLayerRate, 0.5, 10.0};
  for (double delay : delays) {
    SCOPED_TRACE(delay);
    suPcmTone tone;
    layerFlatEnvelope(tone.envelope, false);
    tone.generators.append(layerConstGen(0.5, 0.0, 1.0));
    tone.startDelay = delay;
    std::vector<double> out(2000, 0.125);
    suLayerRenderer renderer;
    EXPECT_TRUE(renderer.renderTone(&tone, out.data(), 2000, kLayerRate, 440.0, 1.0, 1.0));
    EXPECT_EQ(0, renderer.voiceCount());
    for (double x : out) ASSERT_EQ(0.125, x);
  }
}

// Clipping is judged on the tone's own samples after the gain and not on the sum in the buffer:
// 0.5 on top of 0.9 makes 1.4 and is not reported, while -0.75 x 1.5 = -1.125 is reported although
// the sum is just -0.625. A magnitude of exactly 1.0 still counts as within range.
TEST(suLayerRenderer, OutputIsAddedAndClippedReportsOnlyThisTone) {
  struct Case {
    const char* name;
    double level;
    double gain;
    double before;
    bool clipped;
  };
  const Case cases[] = {
      {"within range", 0.5, 1.0, 0.0, false},
      {"sum past 1.0 from what was there", 0.5, 1.0, 0.9, false},
      {"gain carries the tone past 1.0", 0.6, 2.0, 0.0, true},
      {"negative past -1.0", -0.75, 1.5, 0.5, true},
      {"exactly 1.0", 0.5, 2.0, 0.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suPcmTone tone;
    layerFlatEnvelope(tone.envelope, false);
    tone.generators.append(layerConstGen(c.level, 0.0, 1.0));
    std::vector<double> out(300, c.before);
    suLayerRenderer renderer;
    ASSERT_TRUE(renderer.renderTone(&tone, out.data(), 300, kLayerRate, 440.0, 1.0, c.gain));
    EXPECT_EQ(c.clipped, renderer.clipped);
    // Nothing is limited: the tone's samples land as they are.
    for (double x : out) ASSERT_NEAR(c.before + c.level * c.gain, x, 1e-12);
  }
}

TEST(suLayerRenderer, TrailingDisabledGeneratorDoesNotCutTheTone) {
  suPcmTone tone;
  layerFlatEnvelope(tone.envelope, false);
  tone.generators.append(layerConstGen(0.25, 0.0, 0.1));
  // Starts at sample 2205, inside the enabled generator's time. If it counted as the last frame or
  // as the next run, the voice would end early or fade to 0.75.
  tone.generators.append(layerConstGen(0.75, 0.05, 0.1, nullptr, false));
  std::vector<double> out(8820, 0.0);
  suLayerRenderer renderer;
  ASSERT_TRUE(renderer.renderTone(&tone, out.data(), 8820, kLayerRate, 440.0, 1.0, 1.0));
  ASSERT_EQ(1, renderer.voiceCount());
  // The enabled generator is laid out for 4410 samples, yet as the last playable one it is held to
  // the end of the block.
  EXPECT_EQ(8820, renderer.voiceAt(0)->endSample);
  for (int32_t i = 0; i < 8820; ++i) ASSERT_NEAR(0.25, out[i], 1e-12) << i;
}

TEST(suLayerRenderer, UnusableRateOrDivisorIsRefusedWithOutputUnchanged) {
  struct Case {
    const char* name;
    double rate;
    double divisor;
  };
  // The NaN case needs its own row because comparisons with NaN are false, so a check written as
  // divisor <= 0 would let it through. Unlike a tone with nothing to play, these inputs make the
  // call return false.
  const Case cases[] = {{"divisor 0", kLayerRate, 0.0},
                        {"negative divisor", kLayerRate, -1.0},
                        {"divisor no number", kLayerRate, std::nan("")},
                        {"rate 0", 0.0, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    suPcmTone tone;
    tone.generators.append(layerConstGen(0.5, 0.0, 1.0));
    std::vector<double> out(100, 0.125);
    suLayerRenderer renderer;
    EXPECT_FALSE(renderer.renderTone(&tone, out.data(), 100, c.rate, 440.0, c.divisor, 1.0));
    for (double x : out) ASSERT_EQ(0.125, x);
  }
}

TEST(suLayerRenderer, DisabledGeneratorInsideARunDoesNotEndIt) {
  suFxSet setA;
  suFxSet setB;
  setA.resize(3);
  setB.resize(3);
  suPcmTone tone;
  layerFlatEnvelope(tone.envelope, false);
  tone.generators.append(layerConstGen(0.25, 0.0, 0.1, &setA));
  // Disabled and linked to the other set: if it took part in the grouping, it would split the two
  // A generators into separate voices.
  tone.generators.append(layerConstGen(0.5, 0.05, 0.1, &setB, false));
  tone.generators.append(layerConstGen(0.75, 0.1, 0.1, &setA));
  suLayerRenderer renderer;
  ASSERT_TRUE(renderer.setup(&tone, kLayerRate, 440.0, 1.0));
  ASSERT_TRUE(renderer.buildVoices(&tone, 8820));
  ASSERT_EQ(1, renderer.voiceCount());
  // The voice holds the generators at 0 and 2; the disabled one is left out of its frames as well.
  ASSERT_EQ(2, renderer.voiceAt(0)->frames.count());
  EXPECT_EQ(tone.generators.at(0), renderer.voiceAt(0)->frames.get(0));
  EXPECT_EQ(tone.generators.at(2), renderer.voiceAt(0)->frames.get(1));
  EXPECT_EQ(&setA, renderer.voiceAt(0)->effects);
}

// The envelope shapes the voices' sum before the formant chain, and the
// gain scales what leaves the chain: the mix equals a chain of its own fed
// the enveloped sine, times the gain.
TEST(suLayerRenderer, EnvelopeThenFormantChainThenGain) {
  suPcmTone tone;
  tone.envelope.clear();
  tone.envelope.append(new suEnvPoint(0.0, 0.0, 0.0));
  tone.envelope.append(new suEnvPoint(0.05, 1.0, 0.0));
  tone.envelope.append(new suEnvPoint(1.0, 0.0, 0.0));
  tone.envelope.setScale(1.0);
  // One period of a 441 Hz sine, so that the band and pass filters have
  // something to let through.
  suWaveGen* sine = tone.generators.append(layerConstGen(0.0, 0.0, 1.0));
  // 100 samples per period at 44100 Hz give 441 Hz. This overwrites the zeros the helper put in,
  // and the loop over the whole source repeats without a step.
  for (int k = 0; k < 100; ++k) sine->source.data[k] = 0.5 * std::sin(2.0 * 3.14159265358979323846 * k / 100.0);
  suToneLayerSet* formant = tone.formants.append(new suToneLayerSet());
  suPartialGroup* group = formant->layers().append(new suPartialGroup());
  suPartial* band = new suPartial();
  band->setFrequency(700.0);
  band->setLevel(0.8);
  group->partials.append(band);
  formant->node1.setFrequency(100.0);
  formant->node2.setFrequency(3000.0);
  tone.formants.byte1 = 1;
  tone.formants.byte2 = 1;
  tone.formants.sort();
  // Sorting and layout come before renderTone and before the comparison chain, as both are set up
  // from these same formants.
  tone.formants.layoutScaled(1.0);

  const int32_t count = 4000;
  std::vector<double> out(count, 0.0);
  suLayerRenderer renderer;
  ASSERT_TRUE(renderer.renderTone(&tone, out.data(), count, kLayerRate, 440.0, 1.0, 0.5));

  // A separate chain with its own filter state. It must take the samples once each and in order
  // from 0, as the renderer's does, because a filter's output depends on the inputs before it.
  suMorphFilter chain;
  ASSERT_TRUE(chain.setup(&tone.formants, kLayerRate, 440.0, 1.0));
  suEnvPlayer player;
  ASSERT_TRUE(player.setup(&tone.envelope, kLayerRate, false));
  double peak = 0.0;
  for (int32_t i = 0; i < count; ++i) {
    const double env = player.valueAt(i);
    // Checks the comparison envelope itself over its rise: 0.05 s is 2205 samples, so sample i has
    // level i / 2205.
    if (i <= 2205) {
      ASSERT_NEAR(i / 2205.0, env, 1e-12) << i;
    }
    const double x = 0.5 * std::sin(2.0 * 3.14159265358979323846 * (i % 100) / 100.0);
    const double want = chain.sample(x * env) * 0.5;
    ASSERT_NEAR(want, out[i], 1e-9) << i;
    peak = std::fmax(peak, std::fabs(out[i]));
  }
  // Without this, two silent chains would agree and the comparison would prove nothing.
  EXPECT_GT(peak, 0.01);  // the chain let something through
}
