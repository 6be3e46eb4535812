#include "suFxConvolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoByteBuffer.h"
#include "qoCurve.h"
#include "qoMemReader.h"
#include "qoValueText.h"
#include "suFxIrTestWave.h"
#include "suFxProbeKit.h"
#include "suFxTestKit.h"
#include "suRefFileLoad.h"

namespace {

using Signal = std::vector<double>;
using Channels = std::vector<Signal>;

// An impulse file of 32-bit float samples; the samples of impulseShape are
// floats already, so the unit reads them exactly.
std::string writeImpulse(irwave::Folder& folder, const std::string& name, int rate, const Channels& channels) {
  std::string path = folder.file(name);
  EXPECT_TRUE(irwave::write(path, channels, rate, irwave::kFloat32));
  return path;
}

// Deterministic float samples in -0.9 .. +0.9 with the peak 1.0 (or -1.0) at peakAt.
Signal impulseShape(int frames, uint32_t seed, int peakAt, double peak = 1.0) {
  fxkit::Source noise = fxkit::noiseSource(seed, 0.9);
  Signal s(frames);
  for (int i = 0; i < frames; ++i) s[i] = (float)noise(0, i);
  s[peakAt] = peak;
  return s;
}

Channels noiseInput(int channels, int frames, uint32_t seed) {
  fxkit::Source noise = fxkit::noiseSource(seed, 0.5);
  Channels in(channels, Signal(frames));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) in[c][i] = noise(c, i);
  return in;
}

double power(double db) { return std::pow(10.0, db / 10.0); }

// The convolution written out: each channel's signal x is its own input
// plus the cross-feed of the other one (two channels), run through the
// channel's impulse (wet); the dry part is the own input alone, mixed as a
// control of dryWet / 100 does: wet = (v + 1) / 2, dry = 1 - wet. Summed
// over the input's non-zero frames, so long silent tails cost nothing.
Channels directConvolution(const Channels& in, const Channels& impulse, double dryWet, double stereo) {
  const int channels = (int)in.size();
  const int total = (int)in[0].size();
  const double wet = (dryWet / 100.0 + 1.0) / 2.0;
  const double dry = 1.0 - wet;
  Channels out(channels, Signal(total, 0.0));
  for (int c = 0; c < channels; ++c) {
    Signal x(total);
    for (int n = 0; n < total; ++n) x[n] = in[c][n] + (channels == 2 ? in[1 - c][n] * stereo / 100.0 : 0.0);
    const Signal& h = impulse[c];
    Signal y(total, 0.0);
    for (int m = 0; m < total; ++m) {
      if (x[m] == 0.0) continue;
      for (int k = 0; k < (int)h.size() && m + k < total; ++k) y[m + k] += h[k] * x[m];
    }
    for (int n = 0; n < total; ++n) out[c][n] = in[c][n] * dry + y[n] * wet;
  }
  return out;
}

// The largest difference between two sets of signals.
double worstDifference(const Channels& got, const Channels& expected) {
  double worst = 0.0;
  for (size_t c = 0; c < expected.size(); ++c)
    for (size_t i = 0; i < expected[c].size(); ++i) worst = std::max(worst, std::fabs(got[c][i] - expected[c][i]));
  return worst;
}

// Every sample within 1e-9 of the expected signal's peak.
::testing::AssertionResult sameSignals(const Channels& got, const Channels& expected) {
  double peak = 1e-300;
  for (const Signal& s : expected)
    for (double v : s) peak = std::max(peak, std::fabs(v));
  for (size_t c = 0; c < expected.size(); ++c) {
    for (size_t i = 0; i < expected[c].size(); ++i) {
      if (!(std::fabs(got[c][i] - expected[c][i]) <= 1e-9 * peak)) {
        return ::testing::AssertionFailure() << "channel " << c << " frame " << i << ": unit " << got[c][i]
                                             << ", direct " << expected[c][i];
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A unit as the workstation takes it on: channels, the impulse file and
// its gain, then the format (which prepares and rebuilds).
std::unique_ptr<suFxConvolution> makeUnit(int channels, double rate, int frames, const std::string& file,
                                          double gainDb = -12.0) {
  auto unit = std::make_unique<suFxConvolution>();
  unit->setChannels(channels);
  if (!file.empty()) {
    EXPECT_TRUE(unit->irData.loadWave(qoStr(file.c_str())));
  }
  unit->irData.setGain(gainDb);
  unit->setFormat(rate, frames);
  return unit;
}

bool allZero(const Channels& signals) {
  for (const Signal& s : signals)
    for (double v : s)
      if (v != 0.0) return false;
  return true;
}

}  // namespace

// ---- Parameters

TEST(suFxConvolution, AnswersItsParameterTable) {
  suFxConvolution unit;
  unit.setChannels(2);
  EXPECT_EQ(15, unit.descriptor.typeCode);
  EXPECT_EQ(12, unit.descriptor.catalogCode);
  EXPECT_STREQ("Convolution", unit.descriptor.longName.text());
  EXPECT_STREQ("Conv", unit.descriptor.shortName.text());
  const std::string noGain = gainText(0.0).text();
  fxprobe::expectProbes(unit, {
                                  {1, "Power", 6, 0, 1, 1, 1.0, 1, false, ""},
                                  {2, "入力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, 0, true, noGain.c_str()},
                                  {3, "出力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, 0, true, noGain.c_str()},
                                  {4, "Dry/Wet", 3, -63, 63, 63, 100.0, 63, true, "W:100.00 %"},
                                  {5, "ｽﾃﾚｵ", 3, 0, 127, 25, 20.0, 25, true, "20.00 %"},
                                  {7, "", 0, 0, 0, 0, 0.0, 0, false, ""},
                              });
  // The impulse editor is parameter 6, a custom control without a value.
  EXPECT_EQ(suFx::kKindCustom, unit.paramKind(6));
  EXPECT_EQ(&unit.editor, unit.customControl(6));
  EXPECT_STREQ("", unit.paramName(6).text());
  EXPECT_FALSE(unit.hasValueText(6));
  EXPECT_EQ(0, unit.controlMax(6));

  ASSERT_NE(nullptr, unit.choiceLabels(1));
  EXPECT_STREQ("OFF", unit.choiceLabels(1)->textOf(0).text());
  EXPECT_STREQ("ON", unit.choiceLabels(1)->textOf(1).text());
  EXPECT_EQ(nullptr, unit.choiceLabels(4));
  for (int role = 1; role <= 4; ++role) EXPECT_EQ(role, unit.paramForRole(role));
  EXPECT_EQ(0, unit.paramForRole(5));
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), fxkit::listedIds(unit, true));
  EXPECT_EQ(0, unit.paramVersion());
  EXPECT_TRUE(unit.capabilityFlag());
  unit.setControl(5, 127);
  EXPECT_FALSE(unit.resetParam(5));
  EXPECT_EQ(20.0, unit.stereo);
}

TEST(suFxConvolution, ListsDryWetAndCrossFeedByLayout) {
  struct Case {
    int channels;
    bool wetOnly;
    std::vector<int> ids;
  } cases[] = {
      {1, false, {1, 2, 3, 4, 6}},
      {2, false, {1, 2, 3, 4, 5, 6}},
      {1, true, {1, 2, 3, 6}},
      {2, true, {1, 2, 3, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels * 10 + c.wetOnly);
    suFxConvolution unit;
    unit.setChannels(c.channels);
    unit.setWetOnly(c.wetOnly);
    EXPECT_EQ(c.ids, fxkit::listedIds(unit, false));
    // All dry asked for: a wet-only unit stays fully wet.
    unit.setControl(4, -63);
    EXPECT_EQ(c.wetOnly ? 63 : -63, unit.control(4));
    EXPECT_EQ(c.wetOnly ? 100.0 : -100.0, unit.dryWet);
  }
}

// ---- Processing against the direct convolution

TEST(suFxConvolution, SharesTheBlockShapeWithAnImpulse) {
  irwave::Folder folder;
  suFxConvolution unit;
  ASSERT_TRUE(unit.irData.loadWave(qoStr(writeImpulse(folder, "shape.wav", 44100, {impulseShape(50, 2, 1)}).c_str())));
  fxkit::expectShape(unit);
  // Released: all four convolvers idle again.
  for (auto& bank : unit.convolverBanks)
    for (suDspConvolver& c : bank) EXPECT_FALSE(c.ready);
}

TEST(suFxConvolution, EqualsTheDirectConvolutionOfTheImpulse) {
  struct Case {
    const char* name;
    int unitChannels, fileChannels, frames, rate, impulseFrames;
    int dryWetControl, stereoControl;
    double gainDb;
  } cases[] = {
      {"mono, short impulse, all wet", 1, 1, 64, 44100, 40, 63, 25, -12.0},
      {"mono, mixed, tail over blocks", 1, 1, 256, 48000, 200, 20, 25, 0.0},
      {"stereo, default cross-feed", 2, 2, 64, 44100, 50, 63, 25, -12.0},
      {"stereo, impulse one block long", 2, 2, 256, 44100, 256, -25, 95, 6.0},
      {"stereo unit, one-channel file", 2, 1, 128, 48000, 100, 40, 0, -3.0},
      {"mono unit, two-channel file (mid)", 1, 2, 128, 44100, 90, 63, 25, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    irwave::Folder folder;
    Channels file;
    for (int ch = 0; ch < c.fileChannels; ++ch)
      file.push_back(impulseShape(c.impulseFrames, 11 + ch, 3 + 2 * ch, ch ? -1.0 : 1.0));
    auto unit = makeUnit(c.unitChannels, c.rate, c.frames, writeImpulse(folder, "ir.wav", c.rate, file), c.gainDb);
    unit->setControl(4, c.dryWetControl);
    unit->setControl(5, c.stereoControl);

    // The impulse each channel convolves with: its own file channel, the
    // one channel of a mono file twice, the mean of both in a mono unit.
    Channels impulse(c.unitChannels, Signal(c.impulseFrames));
    for (int ch = 0; ch < c.unitChannels; ++ch) {
      for (int i = 0; i < c.impulseFrames; ++i) {
        double v = c.fileChannels == 1 ? file[0][i]
                   : c.unitChannels == 2 ? file[ch][i]
                                          : (file[0][i] + file[1][i]) * 0.5;
        impulse[ch][i] = v * power(c.gainDb);
      }
    }
    const int total = 5 * c.frames;
    Channels in = noiseInput(c.unitChannels, total, 3);
    Channels got = fxprobe::runBlocks(*unit, in, c.frames);
    EXPECT_TRUE(sameSignals(got, directConvolution(in, impulse, unit->dryWet, unit->stereo)));
  }
}

TEST(suFxConvolution, KnobsKeepWorkingAfterANewImpulse) {
  irwave::Folder folder;
  const std::string a = writeImpulse(folder, "a.wav", 44100, {impulseShape(30, 5, 2)});
  const std::string b = writeImpulse(folder, "b.wav", 44100, {impulseShape(60, 6, 9)});
  auto unit = makeUnit(2, 44100.0, 64, a, 0.0);
  unit->setControl(4, -63);  // all dry
  unit->setControl(5, 0);
  ASSERT_TRUE(unit->irData.loadWave(qoStr(b.c_str())));
  unit->irData.prepareForRate(44100.0);
  unit->rebuild();
  // The new bank took the knobs' values: all dry is the input itself.
  Channels in = noiseInput(2, 256, 8);
  EXPECT_TRUE(sameSignals(fxprobe::runBlocks(*unit, in, 64), in));
}

TEST(suFxConvolution, ChangingTheChannelCountRebuildsTheBanks) {
  irwave::Folder folder;
  Channels file = {impulseShape(40, 21, 4), impulseShape(40, 22, 7, -1.0)};
  auto unit = makeUnit(1, 44100.0, 64, writeImpulse(folder, "st.wav", 44100, file), 0.0);
  unit->setChannels(2);
  EXPECT_EQ(2, unit->inputChannels);
  unit->setControl(4, 40);
  Channels in = noiseInput(2, 256, 4);
  EXPECT_TRUE(sameSignals(fxprobe::runBlocks(*unit, in, 64), directConvolution(in, file, unit->dryWet, unit->stereo)));
}

TEST(suFxConvolution, WithoutAnImpulseIsSilent) {
  irwave::Folder folder;
  Channels in = noiseInput(2, 128, 2);
  // A new unit; one whose impulse was cleared and rebuilt; one whose
  // impulse range is empty (end 0: the release end at the file's start).
  auto fresh = makeUnit(2, 44100.0, 64, "");
  EXPECT_TRUE(allZero(fxprobe::runBlocks(*fresh, in, 64)));
  EXPECT_EQ(0, fresh->tailFrames());

  auto cleared = makeUnit(2, 44100.0, 64, writeImpulse(folder, "c.wav", 44100, {impulseShape(20, 1, 0)}));
  cleared->setControl(4, 0);
  cleared->resetToDefaults();
  EXPECT_EQ(0, cleared->irData.path.length());
  EXPECT_TRUE(allZero(fxprobe::runBlocks(*cleared, in, 64)));

  auto empty = makeUnit(2, 44100.0, 64, writeImpulse(folder, "e.wav", 44100, {impulseShape(20, 1, 0)}));
  empty->irData.releaseAdjust = 1;
  empty->irData.attackAdjust = 1;
  empty->irData.attackEnd = 0.0;
  empty->irData.releaseEnd = 0.0;
  empty->rebuild();
  EXPECT_TRUE(allZero(fxprobe::runBlocks(*empty, in, 64)));
}

// Impulses of 1, 1.5 and 10 blocks, stereo with the cross-feed and a mix
// of dry and wet, against the direct convolution: within 1e-6 of full
// scale. The input is full-scale noise, then silence until the tail is out.
TEST(suFxConvolution, ImpulsesOfManyBlocksMatchTheDirectConvolution) {
  for (int frames : {256, 512, 2048}) {
    for (double blocks : {1.0, 1.5, 10.0}) {
      SCOPED_TRACE(testing::Message() << blocks << " blocks of " << frames);
      const int length = int(blocks * frames);
      irwave::Folder folder;
      Channels file = {impulseShape(length, 41, 7), impulseShape(length, 42, length / 3, -1.0)};
      auto unit = makeUnit(2, 44100.0, frames, writeImpulse(folder, "ir.wav", 44100, file), 0.0);
      unit->setControl(4, 20);
      ASSERT_EQ(20.0, unit->stereo);
      const int noise = 2 * frames;
      const int total = ((noise + length) / frames + 1) * frames;
      Channels in(2, Signal(total, 0.0));
      fxkit::Source source = fxkit::noiseSource(43, 1.0);
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < noise; ++i) in[c][i] = source(c, i);
      const Channels got = fxprobe::runBlocks(*unit, in, frames);
      EXPECT_LT(worstDifference(got, directConvolution(in, file, unit->dryWet, unit->stereo)), 1e-6);
    }
  }
}

// The impulse is built for one block length and the format then changes:
// every block length, powers of two or not, convolves, the dry part always
// passes (all dry is the input itself) and nothing is logged.
TEST(suFxConvolution, EveryBlockLengthConvolvesAndPassesTheDryPart) {
  irwave::Folder folder;
  Channels file = {impulseShape(1500, 51, 30), impulseShape(1500, 52, 9, -1.0)};
  const std::string path = writeImpulse(folder, "any.wav", 44100, file);
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  auto unit = makeUnit(2, 44100.0, 1024, path, 0.0);
  unit->setControl(4, -30);
  for (int frames : {1000, 300, 1024, 4096, 441, 64}) {
    SCOPED_TRACE(frames);
    unit->setFormat(44100.0, frames);
    const Channels in = noiseInput(2, 8 * frames, 5);
    EXPECT_TRUE(sameSignals(fxprobe::runBlocks(*unit, in, frames),
                            directConvolution(in, file, unit->dryWet, unit->stereo)));
  }
  unit->setControl(4, -63);
  for (int frames : {1000, 512}) {
    SCOPED_TRACE(frames);
    unit->setFormat(44100.0, frames);
    const Channels in = noiseInput(2, 4 * frames, 6);
    const Channels got = fxprobe::runBlocks(*unit, in, frames);
    for (int c = 0; c < 2; ++c)
      for (size_t i = 0; i < in[c].size(); ++i) ASSERT_EQ(in[c][i], got[c][i]) << c << " " << i;
  }
  int lines = 0;
  for (const std::string& m : log.messages())
    lines += m.find("suFxConvolution") != std::string::npos || m.find("suDspConvolver") != std::string::npos;
  EXPECT_EQ(0, lines);
}

// Without an impulse (none chosen, or an empty range) the wet part is
// silence and the dry part passes.
TEST(suFxConvolution, WithoutAnImpulseTheDryPartPasses) {
  irwave::Folder folder;
  const Channels in = noiseInput(2, 1000, 7);
  auto fresh = makeUnit(2, 44100.0, 250, "");
  auto empty = makeUnit(2, 44100.0, 250, writeImpulse(folder, "e.wav", 44100, {impulseShape(20, 1, 0)}));
  empty->irData.releaseAdjust = 1;
  empty->irData.releaseEnd = 0.0;
  empty->rebuild();
  for (suFxConvolution* unit : {fresh.get(), empty.get()}) {
    unit->setControl(4, 0);  // half dry
    EXPECT_TRUE(sameSignals(fxprobe::runBlocks(*unit, in, 250), directConvolution(in, {{}, {}}, 0.0, 20.0)));
  }
}

// ---- Shaping and scale through the unit

TEST(suFxConvolution, AnImpulseLongerThanTheBlockIsConvolvedWhole) {
  irwave::Folder folder;
  const int frames = 128;
  Signal file = impulseShape(300, 9, 20);
  auto unit = makeUnit(1, 44100.0, frames, writeImpulse(folder, "long.wav", 44100, {file}), -6.0);
  EXPECT_EQ(256, unit->tailFrames());  // 300 frames: 2^round(8.23)
  Channels in(1, Signal(4 * frames, 0.0));
  in[0][0] = 1.0;
  const Channels got = fxprobe::runBlocks(*unit, in, frames);
  const double g = power(-6.0);
  for (int i = 0; i < 4 * frames; ++i) ASSERT_NEAR(i < 300 ? file[i] * g : 0.0, got[0][i], 1e-12) << i;
}

// Beyond the data's limit of 441000 frames the impulse is cut, and without
// the release envelope it fades out from its peak to the limit.
TEST(suFxConvolution, AnImpulseBeyondTheLimitFadesOutFromItsPeak) {
  irwave::Folder folder;
  const int peakAt = 1000, frames = 4096, limit = suFxIrData::kMaxImpulseFrames;
  Signal file = impulseShape(limit + 5000, 19, peakAt);
  auto unit = makeUnit(1, 44100.0, frames, writeImpulse(folder, "huge.wav", 44100, {file}), 0.0);
  const int total = (limit / frames + 2) * frames;
  Channels in(1, Signal(total, 0.0));
  in[0][0] = 1.0;
  const Channels got = fxprobe::runBlocks(*unit, in, frames);
  for (int i = 0; i < total; ++i) {
    double expected = 0.0;
    if (i < peakAt) {
      expected = file[i];
    } else if (i < limit) {
      expected = file[i] * curveUnit(1.0, 0.0, -0.5, double(i - peakAt) / (limit - peakAt));
    }
    ASSERT_NEAR(expected, got[0][i], 1e-9) << i;
  }
}

TEST(suFxConvolution, ScaleChangesTheImpulseLength) {
  irwave::Folder folder;
  const std::string file = writeImpulse(folder, "s.wav", 44100, {impulseShape(100, 3, 5)});
  struct Case {
    const char* name;
    double semitones;
    double factor;  // used when semitones is NaN
    int tail;
  } cases[] = {
      {"unscaled", 0.0, 0.0, 128},         // 100 frames
      {"an octave up", 12.0, 0.0, 64},     // 50 frames
      {"factor 2", NAN, 2.0, 256},         // 200 frames
      {"beyond the range", 60.0, 0.0, 8},  // +48: 100 / 16 frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto unit = makeUnit(1, 44100.0, 512, file, 0.0);
    if (std::isnan(c.semitones)) {
      unit->irData.setScaleFactor(c.factor);
    } else {
      unit->irData.setScaleSemitones(c.semitones);
    }
    // As a file reader ends: upgrade prepares the impulse for the rate.
    unit->upgrade(0);
    unit->rebuild();
    EXPECT_EQ(c.tail, unit->tailFrames());
    // The unit convolves with the shaped impulse (the gain is 0 dB).
    const waveBuffer& shaped = unit->irData.shapedWave;
    ASSERT_GT(shaped.frameCount, 0);
    Signal h(shaped.frameCount);
    for (int i = 0; i < shaped.frameCount; ++i) h[i] = shaped.readSample(i);
    Channels in = noiseInput(1, 2048, 6);
    EXPECT_TRUE(sameSignals(fxprobe::runBlocks(*unit, in, 512), directConvolution(in, {h}, 100.0, 0.0)));
  }
  suFxIrData data;
  data.setScaleSemitones(60.0);
  EXPECT_EQ(48.0, data.scaleSemitones);
  data.setScaleFactor(2.0);
  EXPECT_NEAR(-12.0, data.scaleSemitones, 1e-12);
}

// ---- The bank switch under a running audio thread

// An impulse at frame 0 of every block, with impulses longer than the
// block and a block that is no power of two: after a switch the new bank
// starts from silence, so block k after it is the sum of the impulse's
// k + 1 first block-long pieces. Every block must be one of those answers,
// for one file, k counting on from the block before or starting again.
TEST(suFxConvolution, EveryBlockUsesOneWholeImpulseWhileRebuilding) {
  irwave::Folder folder;
  const int frames = 1000;
  // Each file's channels differ from the other file's, so a block whose
  // channels came from different banks is told apart.
  Channels fileA = {impulseShape(2500, 31, 3), impulseShape(2500, 32, 8, -1.0)};
  Channels fileB = {impulseShape(1800, 33, 50), impulseShape(1800, 34, 1)};
  const std::string pathA = writeImpulse(folder, "a.wav", 44100, fileA);
  const std::string pathB = writeImpulse(folder, "b.wav", 44100, fileB);
  auto unit = makeUnit(2, 44100.0, frames, pathA, 0.0);
  unit->setControl(4, 21);
  unit->setControl(5, 64);
  // expected[file][k]: block k after a switch; from kSteady on all alike.
  const int kSteady = 3;
  std::vector<Channels> expected[2];
  const Channels* files[2] = {&fileA, &fileB};
  for (int f = 0; f < 2; ++f) {
    Channels in(2, Signal((kSteady + 1) * frames, 0.0));
    for (int k = 0; k <= kSteady; ++k) in[0][k * frames] = in[1][k * frames] = 1.0;
    const Channels all = directConvolution(in, *files[f], unit->dryWet, unit->stereo);
    for (int k = 0; k <= kSteady; ++k) {
      Channels block(2);
      for (int c = 0; c < 2; ++c) block[c].assign(all[c].begin() + k * frames, all[c].begin() + (k + 1) * frames);
      expected[f].push_back(block);
    }
  }

  std::atomic<bool> stop(false);
  std::atomic<int> blocks(0), mismatches(0);
  int seen[2] = {0, 0};
  std::thread audio([&] {
    int file = -1, k = 0;
    while (!stop.load()) {
      for (int c = 0; c < 2; ++c) {
        for (int i = 0; i < frames; ++i) unit->inputs[c][i] = i == 0 ? 1.0 : 0.0;
      }
      unit->process();
      Channels got(2);
      for (int c = 0; c < 2; ++c) got[c].assign(unit->outputs[c], unit->outputs[c] + frames);
      bool matched = false;
      if (file >= 0 && sameSignals(got, expected[file][std::min(k + 1, kSteady)])) {
        k = std::min(k + 1, kSteady);
        matched = true;
      }
      for (int f = 0; f < 2 && !matched; ++f) {
        if (sameSignals(got, expected[f][0])) {
          file = f;
          k = 0;
          matched = true;
        }
      }
      if (matched) {
        ++seen[file];
      } else {
        ++mismatches;
        file = -1;
      }
      ++blocks;
    }
  });
  for (int r = 0; r < 300; ++r) {
    unit->irData.loadWave(qoStr((r % 2 ? pathA : pathB).c_str()));
    unit->irData.prepareForRate(44100.0);
    unit->rebuild();
    // A second rebuild within the block: it fills the bank the audio
    // thread may just have left, or may still be inside.
    unit->rebuild();
  }
  // Let the last impulse be heard through to its steady state.
  const int atEnd = blocks.load();
  while (blocks.load() < atEnd + kSteady + 2) std::this_thread::yield();
  stop = true;
  audio.join();
  EXPECT_EQ(0, mismatches.load()) << "of " << blocks.load() << " blocks";
  EXPECT_GT(seen[0] + seen[1], 0);
  EXPECT_EQ(-1, unit->busyBank.load());
}

// ---- The data blob

TEST(suFxConvolution, TheBlobCarriesPathAndSettings) {
  irwave::Folder folder;
  const std::string file = writeImpulse(folder, "blob.wav", 44100, {impulseShape(90, 12, 7)});
  auto source = makeUnit(1, 44100.0, 128, file, 4.5);
  suFxIrData& d = source->irData;
  d.setScaleSemitones(-3.0);
  d.prepareForRate(44100.0);
  d.attackAdjust = 1;
  d.releaseAdjust = 1;
  d.setReleaseEnd(80.0 / 44100.0);
  d.setAttackEnd(10.0 / 44100.0);
  d.setAttackCurve(0.25);
  d.setReleaseCurve(-0.75);
  source->rebuild();
  qoByteBuffer blob;
  ASSERT_TRUE(source->saveData(blob));

  auto copy = std::make_unique<suFxConvolution>();
  copy->setChannels(1);
  qoMemReader reader(blob.data, blob.size);
  // Read as a preset beside the file reads it.
  suRefFileLoad refs(qoStr((folder.path + "\\Hall.vqsfx").c_str()));
  EXPECT_TRUE(copy->loadData(reader));
  copy->setFormat(44100.0, 128);
  const suFxIrData& e = copy->irData;
  EXPECT_STREQ(d.path.text(), e.path.text());
  EXPECT_EQ(d.gain, e.gain);
  EXPECT_EQ(d.scaleSemitones, e.scaleSemitones);
  EXPECT_EQ(d.attackAdjust, e.attackAdjust);
  EXPECT_EQ(d.releaseAdjust, e.releaseAdjust);
  EXPECT_EQ(d.attackEnd, e.attackEnd);
  EXPECT_EQ(d.releaseEnd, e.releaseEnd);
  EXPECT_EQ(d.attackCurve, e.attackCurve);
  EXPECT_EQ(d.releaseCurve, e.releaseCurve);
  Channels in = noiseInput(1, 512, 13);
  EXPECT_TRUE(sameSignals(fxprobe::runBlocks(*copy, in, 128), fxprobe::runBlocks(*source, in, 128)));
}

TEST(suFxConvolution, AStoredUnitWhoseFileIsGoneLoadsSilentAndKeepsItsSettings) {
  irwave::Folder folder;
  const std::string file = writeImpulse(folder, "gone.wav", 44100, {impulseShape(60, 14, 4)});
  auto source = makeUnit(2, 44100.0, 64, file, 9.0);
  source->irData.setScaleSemitones(5.0);
  source->irData.setAttackCurve(-0.25);
  qoByteBuffer blob;
  ASSERT_TRUE(source->saveData(blob));
  ASSERT_TRUE(DeleteFileA(file.c_str()));

  // As the sound file's reader does: the blob, upgrade, rebuild.
  auto unit = std::make_unique<suFxConvolution>();
  unit->setChannels(2);
  unit->setFormat(44100.0, 64);
  qoMemReader reader(blob.data, blob.size);
  EXPECT_TRUE(unit->loadData(reader));
  unit->upgrade(0);
  unit->rebuild();
  EXPECT_STREQ(file.c_str(), unit->irData.path.text());
  EXPECT_EQ(9.0, unit->irData.gain);
  EXPECT_EQ(5.0, unit->irData.scaleSemitones);
  EXPECT_EQ(-0.25, unit->irData.attackCurve);
  EXPECT_TRUE(allZero(fxprobe::runBlocks(*unit, noiseInput(2, 128, 1), 64)));
  EXPECT_EQ(0, unit->tailFrames());
  // Saving again loses nothing.
  qoByteBuffer again;
  ASSERT_TRUE(unit->saveData(again));
  ASSERT_EQ(blob.size, again.size);
  EXPECT_EQ(0, std::memcmp(blob.data, again.data, blob.size));
}
