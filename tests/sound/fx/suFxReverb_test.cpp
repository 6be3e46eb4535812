/*
 * Checks the reverb unit's parameters, its stored forms and upgrades, and its sound. Settings live
 * in the unit under display ids 1 to 10, are stored under other ids (11 to 19 for all but power),
 * and reach the two dsp cores through takeParams or setFormat. For the sound, RefReverb repeats
 * one core's formulas with plain rings and indexes, and is built from the values the unit holds at
 * that moment. A reference must therefore be made after the controls are set, and it has no gain
 * stage, so the compared units keep both gains at 0 dB.
 */
#include "suFxReverb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "suBiquadReference.h"
#include "suFxProbeKit.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace {

// The value behind a display id.
double reverbValue(const suFxReverb& u, int id) {
  // Power is not covered and falls to the default branch, which is why the loops over this
  // function start at id 2.
  switch (id) {
    case 2: return u.inputGain;
    case 3: return u.outputGain;
    case 4: return u.dryWet;
    case 5: return u.earlyTimeMs;
    case 6: return u.earlyLevel;
    case 7: return u.earlyHighCut;
    case 8: return u.reverbTime;
    case 9: return u.reverbLevel;
    case 10: return u.reverbHighCut;
    default: return 0.0;
  }
}

// A ring of trunc(rate x 1 s) samples with its read index trunc(seconds x
// rate) (at least 1) behind the write index: (1000 L + w - d) mod L.
struct RefLine {
  // w is the slot written in this step and r the slot read; both move on together, so their
  // distance is the delay in samples.
  std::vector<double> ring;
  int64_t length = 0, w = 0, r = 0;
  void init(double rate) {
    length = (int64_t)std::trunc(rate * 1.0);
    ring.assign(length, 0.0);
    w = r = 0;
  }
  static int64_t samples(double seconds, double rate) {
    // The fraction is dropped: 0.0007 s at 44100 Hz is 30.87 and gives 30. The floor of 1 keeps r
    // off w, because a slot read before it is written would hold the sample from a whole ring ago.
    const int64_t d = (int64_t)std::trunc(seconds * rate);
    return d < 1 ? 1 : d;
  }
  // C++ keeps the sign of the dividend in %, so 1000 whole rings are added first to keep the index
  // from going negative when the delay is longer than w.
  void setDelay(double seconds, double rate) { r = (1000 * length + w - samples(seconds, rate)) % length; }
  void advance() {
    r = (r + 1) % length;
    w = (w + 1) % length;
  }
};

// One channel of the reverb written plainly from the cores' formulas.
struct RefReverb {
  double rate;
  suBiquadReference inputLow, reverbLow;
  RefLine early;
  // Ring indexes of the eight early reflections, held as absolute positions and moved on by step
  // together with the line.
  int64_t taps[8];
  RefLine comb[4], allPass[4];
  double combGain[4];
  double dry, wet, earlyLevel, reverbLevel;

  RefReverb(double fs, int channel, double dryWet, double earlyMs, double earlyLevelPct, double earlyCutPct,
            double time, double reverbLevelPct, double reverbCutPct)
      : rate(fs) {
    static const double combDelay[4] = {0.03985, 0.0361, 0.03327, 0.03015};
    static const double allPassDelay[4] = {0.005, 0.0017, 0.0013, 0.0007};
    early.init(fs);
    for (int j = 0; j < 4; ++j) {
      comb[j].init(fs);
      comb[j].setDelay(combDelay[j], fs);
      allPass[j].init(fs);
      // Channel 1 takes the same four all-pass times in reverse order, so the two channels' tails
      // differ even for equal input.
      allPass[j].setDelay(allPassDelay[channel == 0 ? j : 3 - j], fs);
    }
    // A reverb time of 0 is a legal setting, and the floor keeps it from dividing by zero in the
    // comb gains below.
    if (time < 0.001) time = 0.001;
    if (time > 12.0) time = 12.0;
    // The gain makes each comb fall by 60 dB in the reverb time, whatever its length: time / delay
    // rounds multiply up to 10^-3. With 5.8 s the first comb gets 10^(-3 x 0.03985 / 5.8) = 0.954.
    for (int j = 0; j < 4; ++j) combGain[j] = std::pow(10.0, -3.0 * combDelay[j] / time);
    wet = (dryWet / 100.0 + 1.0) / 2.0;
    dry = 1.0 - wet;
    earlyLevel = earlyLevelPct / 100.0;
    reverbLevel = reverbLevelPct / 100.0;
    // The cut percentage lowers the corner from half the rate: 46 % at 44100 Hz asks for 22050 x
    // 0.54 = 11907 Hz.
    inputLow.lowPass(fs, fs * 0.5 * (1.0 - earlyCutPct / 100.0));
    reverbLow.lowPass(fs, fs * 0.5 * (1.0 - reverbCutPct / 100.0));
    // Early line: read earlyMs behind the write index, tap i at the read
    // index - delay + (i + 1) x spacing, spacing half the time.
    const int64_t L = early.length;
    // With 76 ms at 44100 Hz the delay is 3351 and the spacing 1675. The loop then leaves d at
    // 1676, 1, -1674, -3349 and so on, which puts the first four taps 5027, 3352, 1677 and 2
    // samples behind the write index. Tap 4 lands 1673 ahead of it and wraps, so it hears sound
    // 42427 samples old.
    int64_t d = RefLine::samples(earlyMs / 1000.0, fs);
    early.r = (1000 * L + early.w - d) % L;
    const int64_t s = RefLine::samples(earlyMs / 2.0 / 1000.0, fs);
    for (int i = 0; i < 8; ++i) {
      d -= s;
      taps[i] = ((1000 * L + early.r - d) % L + L) % L;
    }
  }

  double step(double x) {
    // The dry path at the end also uses this filtered value, so the early high cut colours the
    // direct sound too.
    const double a = inputLow.run(x);
    double e = 0.0, weight = 1.0;
    for (int i = 0; i < 8; ++i) {
      // The taps are read before the new sample is written; a tap that falls on the write index
      // therefore gets the sample from one whole ring ago. Each tap counts half as much as the one
      // before it.
      e += early.ring[taps[i]] * weight;
      weight *= 0.5;
    }
    e *= earlyLevel;
    // The combs are fed from the early line's read index, not from the input, so the tail starts
    // only after the early time has passed.
    const double r = early.ring[early.r] * reverbLevel;
    early.ring[early.w] = a;
    double c[4];
    for (int j = 0; j < 4; ++j) {
      c[j] = comb[j].ring[comb[j].r];
      // What comes out of the comb goes back in, scaled by its gain, together with the new feed;
      // the output is the value before that addition.
      comb[j].ring[comb[j].w] = c[j] * combGain[j] + r;
    }
    double m = reverbLow.run(((c[0] + c[1]) + c[2]) + c[3]);
    for (int j = 0; j < 4; ++j) {
      const double z = allPass[j].ring[allPass[j].r];
      // This is an all-pass with gain 0.6 in the one-ring form: the ring keeps input plus 0.6 of
      // the delayed value, and the output subtracts 0.6 of what was just stored. The four run in
      // series through m.
      const double w = z * 0.6 + m;
      allPass[j].ring[allPass[j].w] = w;
      m = z - 0.6 * w;
    }
    // Indexes move only after the whole step has read and written. The taps must move with the
    // line, or their delays would drift.
    early.advance();
    for (int i = 0; i < 8; ++i) taps[i] = (taps[i] + 1) % early.length;
    for (int j = 0; j < 4; ++j) comb[j].advance();
    for (int j = 0; j < 4; ++j) allPass[j].advance();
    return a * dry + (e + m) * wet;
  }
};

RefReverb referenceOf(const suFxReverb& u, double rate, int channel) {
  return RefReverb(rate, channel, u.dryWet, u.earlyTimeMs, u.earlyLevel, u.earlyHighCut, u.reverbTime, u.reverbLevel,
                   u.reverbHighCut);
}

// Both channels for the kit: mono feeds core 0 alone; stereo feeds each core
// its own input plus 0.2 of the other, before the input low-pass.
fxkit::Reference reverbReferenceOf(const suFxReverb& u, int channels) {
  // The shared pointer keeps both channels' filters and rings alive after this function returns,
  // and lets copies of the returned function continue the same run. u.sampleRate is read here, so
  // setFormat has to come first.
  auto refs = std::make_shared<std::vector<RefReverb>>();
  refs->push_back(referenceOf(u, u.sampleRate, 0));
  refs->push_back(referenceOf(u, u.sampleRate, 1));
  return [refs, channels](const double* in, double* out) {
    if (channels == 1) {
      out[0] = (*refs)[0].step(in[0]);
      return;
    }
    // With inputs 1.0 and 0.5, core 0 gets 1.1 and core 1 gets 0.7.
    out[0] = (*refs)[0].step(in[1] * 0.2 + in[0]);
    out[1] = (*refs)[1].step(in[0] * 0.2 + in[1]);
  };
}

}  // namespace

TEST(suFxReverb, DescriptorNamesTheReverbType) {
  suFxReverb unit;
  EXPECT_EQ(7, unit.descriptor.typeCode);
  EXPECT_EQ(5, unit.descriptor.catalogCode);
  EXPECT_STREQ("Reverb", unit.descriptor.longName.text());
  EXPECT_STREQ("Reverb", unit.descriptor.shortName.text());
  EXPECT_STREQ("default", unit.descriptor.source.text());
  EXPECT_FALSE(unit.capabilityFlag());
  EXPECT_EQ(3, unit.paramVersion());
}

TEST(suFxReverb, ParameterProbesOfANewUnit) {
  suFxReverb unit;
  fxprobe::expectProbes(unit, {
      {1, "Power", 6, 0, 1, 1, 1.0, 1, false, ""},
      {2, "入力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, 0, true, "+0.00 dB"},
      {3, "出力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, 0, true, "+0.00 dB"},
      {4, "Dry/Wet", 3, -63, 63, -15, -25.0, -15, true, "D:25.00 %"},
      {5, "初期反射(ms)", 3, 0, 127, 48, 76.0, 48, true, "76.00 ms"},
      {6, "初期反射ﾚﾍﾞﾙ", 3, 0, 127, 41, 32.0, 41, true, "32.00 %"},
      {7, "高域ｶｯﾄE", 3, 0, 127, 58, 46.0, 58, true, "46.00 %"},
      {8, "残響時間", 3, 0, 127, 61, 5.8, 61, true, "5.80 s"},
      {9, "残響ﾚﾍﾞﾙ", 3, 0, 127, 46, 36.0, 46, true, "36.00 %"},
      {10, "高域ｶｯﾄR", 3, 0, 127, 81, 64.0, 81, true, "64.00 %"},
      {0, "", 0, 0, 0, 0, 0.0, 0, false, ""},
      {11, "", 0, 0, 0, 0, 0.0, 0, false, ""},
      {10002, "", 0, 0, 0, 0, 0.0, 0, false, ""},
  });
  // The cores take the values when the unit is prepared.
  unit.setFormat(44100.0, 64);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(0.625, unit.dsp[c].dry);
    EXPECT_EQ(0.375, unit.dsp[c].wet);
    EXPECT_EQ(5.8, unit.dsp[c].reverbTime);
    EXPECT_EQ(0.2, unit.dsp[c].sideGain);
    const suMultiTapDelay& early = unit.dsp[c].early;
    // Read and write index wrap separately, so the ring length is added before the remainder is
    // taken. 76 ms is 3351.6 samples, cut to 3351.
    EXPECT_EQ(3351, (early.writeIndex - early.readIndex + early.ring.count) % early.ring.count);  // 76 ms
  }
  // Channel 0's all-passes run 5 .. 0.7 ms, channel 1's the other way round.
  EXPECT_EQ(0.005, unit.dsp[0].allPassDelay[0]);
  EXPECT_EQ(0.0007, unit.dsp[1].allPassDelay[0]);
}

TEST(suFxReverb, PowerLabelsAndRoles) {
  suFxReverb unit;
  EXPECT_TRUE(fxkit::checkPowerLabels(unit));
  EXPECT_EQ(nullptr, unit.choiceLabels(4));
  const int roles[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}};
  for (const auto& r : roles) EXPECT_EQ(r[1], unit.paramForRole(r[0])) << r[0];
}

// Wet-only takes dry/wet, id 4, out of the editor's list but leaves its stored id 11 in place, so
// the setting still goes into a file. The reverb control switch changes neither list.
TEST(suFxReverb, ListsInEditorAndStoredOrder) {
  struct Case {
    bool wetOnly, reverb;
    std::vector<int> ids;
  } cases[] = {
      {false, false, {1, 2, 3, 4, 5, 6, 8, 9, 7, 10}},
      {true, false, {1, 2, 3, 5, 6, 8, 9, 7, 10}},
      {false, true, {1, 2, 3, 4, 5, 6, 8, 9, 7, 10}},
      {true, true, {1, 2, 3, 5, 6, 8, 9, 7, 10}},
  };
  for (const Case& c : cases) {
    suFxReverb unit;
    unit.setWetOnly(c.wetOnly);
    unit.reverbControlEnabled = c.reverb ? 1 : 0;
    EXPECT_EQ(c.ids, fxkit::listedIds(unit, false)) << c.wetOnly << c.reverb;
    EXPECT_EQ((std::vector<int>{1, 18, 19, 11, 12, 13, 16, 14, 17, 15}), fxkit::listedIds(unit, true));
  }
}

TEST(suFxReverb, SetControlConvertsLimitsAndReachesBothCores) {
  struct Case {
    int id, control;
    double value;
  } cases[] = {
      {5, 0, 0.0},     {5, 127, 200.0},  {5, 300, 200.0}, {8, 0, 0.0},   {8, 127, 12.0},
      {6, 127, 100.0}, {9, 64, 100.0 * 64 / 127}, {7, -5, 0.0}, {10, 127, 100.0}, {4, -63, -100.0},
  };
  // Controls beyond the knob's ends are limited before conversion: 300 counts as 127 and gives 200
  // ms, -5 counts as 0.
  for (const Case& c : cases) {
    suFxReverb unit;
    unit.setControl(c.id, c.control);
    EXPECT_DOUBLE_EQ(c.value, reverbValue(unit, c.id)) << c.id << " " << c.control;
  }
  suFxReverb unit;
  unit.setChannels(1);  // both cores are set whatever channels is
  unit.setControl(8, 0);
  unit.setControl(6, 127);
  unit.setControl(9, 0);
  unit.setControl(7, 127);
  unit.setControl(10, 0);
  unit.setControl(4, 63);
  // Until this call the new settings are only in the unit; it passes them to both cores.
  unit.takeParams();
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(0.001, unit.dsp[c].reverbTime);  // the core's own floor
    // The unit itself keeps 0 s, as the value text further down shows. At 0.001 s the first comb's
    // gain is about 10^-119.6, in effect no feedback.
    EXPECT_NEAR(0.0, unit.dsp[c].combGain[0], 1e-100);
    EXPECT_EQ(1.0, unit.dsp[c].earlyLevel);
    EXPECT_EQ(0.0, unit.dsp[c].reverbLevel);
    EXPECT_EQ(1.0, unit.dsp[c].inputHighCut);
    EXPECT_EQ(0.0, unit.dsp[c].reverbHighCut);
    EXPECT_EQ(1.0, unit.dsp[c].wet);
    EXPECT_EQ(0.2, unit.dsp[c].sideGain);
  }
  // High cut E 100 % asks for 0 Hz: 10 Hz; 0 % for half the rate: 0.49 of it.
  EXPECT_DOUBLE_EQ(10.0 / 44100.0, unit.dsp[0].inputLowPass.normalisedCutoff);
  EXPECT_DOUBLE_EQ(0.49, unit.dsp[0].reverbLowPass.normalisedCutoff);
  EXPECT_STREQ("0.00 s", unit.valueText(8).text());
  EXPECT_STREQ("W:100.00 %", unit.valueText(4).text());
  unit.setWetOnly(true);
  // In wet-only mode the posted -40 has no effect and the mix stays fully wet.
  unit.setControl(4, -40);
  EXPECT_EQ(100.0, unit.dryWet);
  EXPECT_EQ(63, unit.control(4));
  unit.setControl(1, 0);
  EXPECT_EQ(0, unit.power);
}

TEST(suFxReverb, ResetToDefaultsRestoresEveryParameter) {
  suFxReverb unit;
  // Moves every setting off its default first, so that a value the reset forgot would show.
  for (int id = 1; id <= 10; ++id) unit.setControl(id, id == 1 ? 0 : 5);
  unit.resetToDefaults();
  EXPECT_EQ(1, unit.power);
  const double expected[11] = {0, 0, 0.0, 0.0, -25.0, 76.0, 32.0, 46.0, 5.8, 36.0, 64.0};
  for (int id = 2; id <= 10; ++id) EXPECT_EQ(expected[id], reverbValue(unit, id)) << id;
}

TEST(suFxReverb, StoredValuesRoundTripExactly) {
  suFxReverb a;
  a.power = 0;
  // Values such as 9.99 s lie between knob positions, so the round trip would fail if any step
  // went through the integer control.
  const double values[11] = {0, 0, -1.5, 2.25, 44.4, 150.125, 77.7, 11.1, 9.99, 0.5, 99.5};
  for (int id = 2; id <= 10; ++id) {
    // Through the stored ids, as a file would.
    const int stored[11] = {0, 0, 18, 19, 11, 12, 13, 17, 16, 14, 15};
    // The stored ids do not follow display order: early high cut goes to 17, reverb time to 16 and
    // reverb level to 14.
    fxkit::storeDouble(a, stored[id], values[id]);
  }
  suFxReverb b;
  b.copyParamsFrom(&a);
  EXPECT_EQ(0, b.power);
  for (int id = 2; id <= 10; ++id) EXPECT_EQ(values[id], reverbValue(b, id)) << id;
  // Copying fills the unit's fields; the cores get the new values when they are taken here.
  b.takeParams();
  EXPECT_EQ(9.99, b.dsp[1].reverbTime);
  suParamValue v(1);
  b.getStored(1, v);
  EXPECT_EQ(suParamValue::kByte, v.typeCode);
  EXPECT_EQ(0, v.getByte());
}

TEST(suFxReverb, SetStoredLimitsToTheRangeAndNanTakesTheDefault) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The columns are stored id, display id, value stored and value expected. A reverb time of
  // 0.0005 s is kept as it is, since the floor of 0.001 s belongs to the core and not to the unit.
  const std::vector<fxkit::StoredLimit> cases = {
      {12, 5, 1500.0, 200.0}, {12, 5, -1.0, 0.0},   {12, 5, nan, 76.0},    {12, 5, 199.5, 199.5},
      {16, 8, 1e9, 12.0},     {16, 8, nan, 5.8},    {16, 8, 0.0005, 0.0005}, {13, 6, 101.0, 100.0},
      {14, 9, nan, 36.0},     {15, 10, -3.0, 0.0},  {17, 7, nan, 46.0},    {11, 4, nan, -25.0},
      {18, 2, nan, 0.0},      {19, 3, 13.0, 12.0},  {18, 2, -7.77, -7.77},
  };
  fxkit::expectStoredLimits(cases, [] { return std::make_unique<suFxReverb>(); }, reverbValue);
  suFxReverb unit;
  fxkit::storeByte(unit, 1, 0);
  EXPECT_EQ(0, unit.power);
  // Version 3 is the current layout, so this upgrade must not touch anything.
  unit.upgrade(3);
  EXPECT_EQ(0, unit.power);
  // Neither id belongs to the stored form, so both writes are ignored. Reading id 20 still returns
  // true, but leaves the value without a type.
  fxkit::storeDouble(unit, 20, 5.0);
  fxkit::storeDouble(unit, 0, 5.0);
  suParamValue v(20);
  EXPECT_TRUE(unit.getStored(20, v));
  EXPECT_EQ(0, v.typeCode);
  for (int id = 2; id <= 10; ++id) EXPECT_EQ(unit.defaultValue(id), reverbValue(unit, id)) << id;
}

TEST(suFxReverb, UpgradeConvertsOlderLayouts) {
  // Version 0 converts every old slot; later versions keep the doubles
  // and convert or halve only the gains.
  struct Case {
    int version;
    double values[11];  // by display id
  } cases[] = {
      {0, {}},
      {1, {0, 0, 5.0, -10.0 * 21 / 63 / 2, 10.0, 20.0, 30.0, 40.0, 5.0, 60.0, 70.0}},
      {2, {0, 0, 4.0, -3.0, 10.0, 20.0, 30.0, 40.0, 5.0, 60.0, 70.0}},
      {3, {0, 0, 8.0, -6.0, 10.0, 20.0, 30.0, 40.0, 5.0, 60.0, 70.0}},
  };
  for (const Case& c : cases) {
    suFxReverb unit;
    const int stored[11] = {0, 0, 18, 19, 11, 12, 13, 17, 16, 14, 15};
    const double current[11] = {0, 0, 8.0, -6.0, 10.0, 20.0, 30.0, 40.0, 5.0, 60.0, 70.0};
    // The unit is given both layouts at once, doubles under the current ids and bytes under the
    // old slots, so the results show which of the two each version reads. Version 1 takes the
    // gains from the old bytes, where 63 becomes 5 dB; version 2 halves the stored doubles, 8 to 4
    // dB; version 3 keeps them.
    for (int id = 2; id <= 10; ++id) fxkit::storeDouble(unit, stored[id], current[id]);
    fxkit::storeByte(unit, 2, 63);
    fxkit::storeByte(unit, 3, -21);
    fxkit::storeByte(unit, 4, 63);
    // The early time is stored as a word because its milliseconds can exceed what a byte holds.
    fxkit::storeWord(unit, 5, 150);
    fxkit::storeByte(unit, 6, 127 * 50 / 100 + 1);  // 64 -> 50.39 %
    fxkit::storeByte(unit, 7, 100);                  // reverb level
    fxkit::storeByte(unit, 8, 200);                  // high cut R, unsigned: beyond 127
    fxkit::storeByte(unit, 9, 100);                  // reverb time 10 s
    fxkit::storeByte(unit, 10, 127);                // high cut E
    unit.upgrade(c.version);
    SCOPED_TRACE(c.version);
    if (c.version == 0) {
      EXPECT_DOUBLE_EQ(5.0, unit.inputGain);
      EXPECT_DOUBLE_EQ(-10.0 * 21 / 63 / 2, unit.outputGain);
      EXPECT_DOUBLE_EQ(100.0, unit.dryWet);
      EXPECT_EQ(150.0, unit.earlyTimeMs);
      EXPECT_DOUBLE_EQ(64 * 100.0 / 127, unit.earlyLevel);
      EXPECT_DOUBLE_EQ(100 * 100.0 / 127, unit.reverbLevel);
      EXPECT_DOUBLE_EQ(100.0, unit.earlyHighCut);
      EXPECT_DOUBLE_EQ(100.0, unit.reverbHighCut);  // 200 x 100 / 127, limited
      EXPECT_DOUBLE_EQ(100 * 12.7 / 127, unit.reverbTime);
      continue;
    }
    // Apart from the two gains, these versions must keep the doubles and ignore the old slots.
    for (int id = 2; id <= 10; ++id) EXPECT_DOUBLE_EQ(c.values[id], reverbValue(unit, id)) << id;
  }
}

// The old layout could hold 1500 ms, more than the one-second ring; the upgrade limits it to 200
// ms before any line is set up.
TEST(suFxReverb, OldEarlyTimeBeyondOneSecondStaysInsideTheLine) {
  const double rate = 44100.0;
  const int frames = 1024;
  suFxReverb old;
  fxkit::storeWord(old, 5, 1500);
  fxkit::storeByte(old, 4, 63);
  fxkit::storeByte(old, 6, 127);
  fxkit::storeByte(old, 7, 127);
  fxkit::storeByte(old, 9, 60);
  old.upgrade(0);
  EXPECT_EQ(200.0, old.earlyTimeMs);
  old.setFormat(rate, frames);

  // Processes like a reverb set to 200 ms, and like the plain reference.
  suFxReverb limited;
  limited.copyParamsFrom(&old);
  limited.setFormat(rate, frames);
  std::vector<std::vector<double>> in = {std::vector<double>(16 * frames, 0.0)};
  in[0][0] = 1.0;
  const auto out = fxprobe::runBlocks(old, in, frames);
  // Exact equality is asked for, because both units run the same code with the same values; only
  // the plain reference needs a tolerance.
  EXPECT_EQ(fxprobe::runBlocks(limited, in, frames), out);
  RefReverb ref = referenceOf(old, rate, 0);
  for (size_t i = 0; i < in[0].size(); ++i) ASSERT_NEAR(ref.step(in[0][i]), out[0][i], 1e-9) << i;
  // The reverb feed is read 200 ms (8820 samples) behind: nothing of the
  // impulse reaches the combs before it.
  RefReverb noFeed = referenceOf(old, rate, 0);
  noFeed.reverbLevel = 0.0;
  // The impulse enters the combs after 8820 samples, and the shortest comb, trunc(0.03015 x 44100)
  // = 1329, gives it back at 10149 at the earliest. The window ends at 10120, so a model without
  // reverb feed must still agree.
  for (int i = 0; i < 8820 + 1300; ++i) ASSERT_NEAR(noFeed.step(in[0][i]), out[0][i], 1e-9) << i;
}

TEST(suFxReverb, MatchesThePlainReference) {
  // Three noise blocks, an impulse, then silence on to 8192 frames, past the
  // early reflections and the combs' first round.
  struct Setting {
    int controls[11];  // by display id; -1000 keeps the default
  } settings[] = {
      {{0, 0, -1000, -1000, -1000, -1000, -1000, -1000, -1000, -1000, -1000}},
      {{0, 0, -1000, -1000, 40, 0, 127, 0, 127, 90, 127}},
      {{0, 0, -1000, -1000, 63, 9, 70, 127, 0, 127, 0}},
      {{0, 0, -1000, -1000, -63, 127, 20, 33, 30, 10, 50}},
  };
  for (const Setting& s : settings) {
    for (const fxkit::Format& f : fxkit::formats()) {
      SCOPED_TRACE(testing::Message() << "setting " << (&s - settings) << ", " << fxkit::formatName(f));
      suFxReverb unit;
      // Starts at 4 so that both gains stay at 0 dB, which the reference takes for granted. The
      // rows include early time 0, where the one-sample floor applies, and reverb time 0.
      for (int id = 4; id <= 10; ++id)
        if (s.controls[id] != -1000) unit.setControl(id, s.controls[id]);
      unit.setChannels(f.channels);
      unit.setFormat(f.rate, f.frames);
      // Built last, since it copies the unit's settings and sample rate at this point.
      fxkit::Reference ref = reverbReferenceOf(unit, f.channels);
      EXPECT_TRUE(fxkit::runAgainst(unit, fxkit::noiseThenImpulse(5, 3L * f.frames), ref, 8192 / f.frames));
    }
  }
}

TEST(suFxReverb, SharesTheProcessingShape) {
  suFxReverb unit;
  fxkit::expectShape(unit);
  // Released or never prepared, nothing is processed.
  EXPECT_FALSE(unit.process());
  suFxReverb fresh;
  EXPECT_FALSE(fresh.process());
}

// The -7.0 is a marker that shows any write to the second output. Inputs are filled once before
// three blocks, so a change made to them in any block would remain visible.
TEST(suFxReverb, MonoUsesChannelZeroOnlyAndLeavesTheInputsAlone) {
  suFxReverb unit;
  unit.setControl(4, 63);
  unit.setFormat(44100.0, 64);
  for (int i = 0; i < 64; ++i) {
    unit.inputs[0][i] = 0.5 - 0.01 * i;
    unit.inputs[1][i] = 0.9;
    unit.outputs[1][i] = -7.0;
  }
  for (int n = 0; n < 3; ++n) unit.process();
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(-7.0, unit.outputs[1][i]);
    ASSERT_EQ(0.5 - 0.01 * i, unit.inputs[0][i]);
    ASSERT_EQ(0.9, unit.inputs[1][i]);
  }
}

TEST(suFxReverb, OtherChannelCountsWriteNothing) {
  suFxReverb unit;
  unit.setFormat(44100.0, 64);
  // Set after setFormat, so the buffers are there to be filled; the steady input would be heard if
  // a core ran, and the 5.0 marks untouched output.
  unit.setChannels(3);
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < 64; ++i) {
      unit.inputs[c][i] = 1.0;
      unit.outputs[c][i] = 5.0;
    }
  unit.process();
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < 64; ++i) ASSERT_EQ(5.0, unit.outputs[c][i]);
}

TEST(suFxReverb, FormatChangeClearsTheLines) {
  // Only the early reflections sound (wet only, no reverb feed), so no
  // filter history is left to ring once the input has been silent a while.
  suFxReverb a;
  suFxReverb b;
  for (suFxReverb* u : {&a, &b}) {
    u->setControl(4, 63);
    u->setControl(5, 127);  // 200 ms
    u->setControl(6, 127);
    u->setControl(9, 0);
    u->setControl(8, 0);
    u->setFormat(44100.0, 1024);
  }
  std::vector<std::vector<double>> burst = {std::vector<double>(4096, 0.0)};
  for (int i = 0; i < 1024; ++i) burst[0][i] = 1.0;
  fxprobe::runBlocks(a, burst, 1024);
  fxprobe::runBlocks(b, burst, 1024);
  // Only a is set up again, with the format it already has, while b keeps its lines as the control
  // case.
  a.setFormat(44100.0, 1024);
  std::vector<std::vector<double>> silence = {std::vector<double>(8192, 0.0)};
  const auto cleared = fxprobe::runBlocks(a, silence, 1024);
  const auto kept = fxprobe::runBlocks(b, silence, 1024);
  double keptPeak = 0.0;
  for (int i = 0; i < 8192; ++i) {
    ASSERT_NEAR(0.0, cleared[0][i], 1e-12) << i;
    // At 200 ms the taps with weights 0.25 and 0.5 lie 4410 and 8820 samples behind the write
    // index. The burst began 4096 samples before the silence, so it returns from b at about 314
    // and 4724, both inside the 8192 samples checked.
    keptPeak = std::max(keptPeak, std::fabs(kept[0][i]));
  }
  EXPECT_GT(keptPeak, 0.1);  // the taps still hold the burst without it
}
