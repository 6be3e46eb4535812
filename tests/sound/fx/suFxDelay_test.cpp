/*
 * Checks a two-second ring delay against exact numbers and against a second, plainly written
 * delay. Settings enter a unit as controls under display ids, or as stored values under a
 * different set of ids that upgrade brings to the current layout; both end in the same double
 * fields. Those fields reach the two per-channel cores through takeParams or setFormat, so a test
 * makes one of these calls before it looks at a core. Signal tests set the values and the format
 * first, then run whole blocks and compare the samples.
 */
#include "suFxDelay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "suFxProbeKit.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace {

// The value behind a display id.
double delayValue(const suFxDelay& u, int id) {
  // These are display ids, which differ from the stored ones: time is 5 here but 8 among the
  // stored values. Power and unknown ids fall through to 0.0, so a table row using one would
  // compare a constant and not the unit.
  switch (id) {
    case 2: return u.inputGain;
    case 3: return u.outputGain;
    case 4: return u.dryWet;
    case 5: return u.timeMs;
    case 6: return u.feedback;
    case 7: return u.reverbControl;
    default: return 0.0;
  }
}

// Input of one channel: three blocks of seeded noise, one block holding an
// impulse at its first frame, then silence up to total frames.
std::vector<double> delayInput(int channel, int frames, int total) {
  // For blocks of 64 the impulse sits at frame 192. With a total of 1024 frames, 831 silent ones
  // follow it, and in that stretch only echoes can sound.
  fxkit::Source source = fxkit::noiseThenImpulse(3, 3L * frames);
  std::vector<double> in(total);
  for (int i = 0; i < total; ++i) in[i] = source(channel, i);
  return in;
}

// The delay of one channel written plainly from the core's formulas: a ring
// of trunc(rate x 2 s) samples; the read index trunc(time x rate) samples
// (at least 1) behind the write index, (1000 L + w - d) mod L; per sample
// v = ring[read], ring[write] = v x feedback + x, out = x x dry + v x wet.
struct RefDelay {
  std::vector<double> ring;
  int64_t length, w, r;
  double fb, dry, wet;
  RefDelay(double rate, double timeMs, double feedbackPct, double dryWet) {
    // At 44100 Hz this is 88200 samples, so the longest time, 2000 ms, is exactly as long as the
    // ring.
    length = (int64_t)std::trunc(rate * 2.0);
    ring.assign(length, 0.0);
    int64_t d = (int64_t)std::trunc(timeMs / 1000.0 * rate);
    // A distance of 0 would put the read index on the write index. Since step reads before it
    // writes, that would play the sample from a whole ring ago instead of the newest one.
    if (d < 1) d = 1;
    w = 0;
    // The added 1000 rings keep the dividend positive, because C++ gives a negative remainder for
    // a negative dividend. For 800 ms at 44100 Hz, d is 35280 and r becomes 88200 - 35280 = 52920.
    // For 2000 ms d equals the length and r is 0, the same slot as w.
    r = (1000 * length + w - d) % length;
    fb = feedbackPct / 100.0;
    // The balance from -100 to 100 becomes a wet share from 0 to 1: -25 gives (-0.25 + 1) / 2 =
    // 0.375 wet and 0.625 dry.
    wet = (dryWet / 100.0 + 1.0) / 2.0;
    dry = 1.0 - wet;
  }
  double step(double x) {
    // The read has to come before the write: at a delay of the full ring both indices name the
    // same slot, and writing first would return the current input undelayed.
    const double v = ring[r];
    // The ring takes the input plus the fed-back echo, not the mixed output, so the balance
    // changes what is heard but not how the echoes decay.
    ring[w] = v * fb + x;
    r = (r + 1) % length;
    w = (w + 1) % length;
    return x * dry + v * wet;
  }
};

// Both channels' references for the kit, each channel on its own.
fxkit::Reference delayReferenceOf(const suFxDelay& u) {
  // Rate, time, feedback and balance are taken from the unit once, here, so the unit needs its
  // format and values beforehand. The gains are not modelled and must stay at 0 dB. The closure
  // shares ownership of the rings, so a copy of it continues the same state instead of starting
  // over.
  auto refs = std::make_shared<std::vector<RefDelay>>(
      2, RefDelay(u.sampleRate, u.timeMs, u.feedback, u.dryWet));
  return [refs](const double* in, double* out) {
    out[0] = (*refs)[0].step(in[0]);
    out[1] = (*refs)[1].step(in[1]);
  };
}

}  // namespace

TEST(suFxDelay, DescriptorNamesTheDelayType) {
  suFxDelay unit;
  EXPECT_EQ(9, unit.descriptor.typeCode);
  EXPECT_EQ(7, unit.descriptor.catalogCode);
  EXPECT_STREQ("Delay", unit.descriptor.longName.text());
  EXPECT_STREQ("Delay", unit.descriptor.shortName.text());
  EXPECT_STREQ("default", unit.descriptor.source.text());
  EXPECT_TRUE(unit.capabilityFlag());
  EXPECT_EQ(3, unit.paramVersion());
}

TEST(suFxDelay, ParameterProbesOfANewUnit) {
  suFxDelay unit;
  // A default need not lie on a control step, so control and value are listed separately. Feedback
  // 50 % falls at 63.5 of 127 and reads 64; balance -25 % falls at -15.75 of 63 and reads -15. The
  // last three rows pin the empty answer for ids outside the list.
  fxprobe::expectProbes(unit, {
      {1, "Power", 6, 0, 1, 1, 1.0, 1, false, ""},
      {2, "入力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, 0, true, "+0.00 dB"},
      {3, "出力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, 0, true, "+0.00 dB"},
      {4, "Dry/Wet", 3, -63, 63, -15, -25.0, -15, true, "D:25.00 %"},
      {5, "ﾀｲﾑ(ms)", 3, 0, 127, 51, 800.0, 51, true, "800.00 ms"},
      {6, "ﾌｨｰﾄﾞﾊﾞｯｸ", 3, 0, 127, 64, 50.0, 64, true, "50.00 %"},
      {7, "ﾘﾊﾞｰﾌﾞ", 3, 0, 127, 64, 64.0, 64, false, ""},
      {0, "", 0, 0, 0, 0, 0.0, 0, false, ""},
      {8, "", 0, 0, 0, 0, 0.0, 0, false, ""},
      {10001, "", 0, 0, 0, 0, 0.0, 0, false, ""},
  });
  EXPECT_EQ(1, unit.power);
  EXPECT_EQ(-25.0, unit.dryWet);
  EXPECT_EQ(800.0, unit.timeMs);
  EXPECT_EQ(50.0, unit.feedback);
  // Prepared, the cores mix dry 62.5 %, wet 37.5 %.
  unit.setFormat(44100.0, 64);
  // No takeParams is needed before this, as setFormat brings the values to the cores itself. The
  // shares are exact binary fractions, so plain equality holds.
  EXPECT_EQ(0.625, unit.dsp[0].dry);
  EXPECT_EQ(0.375, unit.dsp[0].wet);
  EXPECT_EQ(0.5, unit.dsp[1].feedback);
  for (int c = 0; c < 2; ++c) {
    const suDelayLine& line = unit.dsp[c].line;
    EXPECT_EQ(88200, line.length);  // 2 s
    // The length is added before the remainder because the write index can be the smaller of the
    // two, which would otherwise make the distance negative.
    EXPECT_EQ(35280, (line.writeIndex - line.readIndex + line.length) % line.length);  // 800 ms
  }
}

TEST(suFxDelay, PowerLabelsAndRoles) {
  suFxDelay unit;
  EXPECT_TRUE(fxkit::checkPowerLabels(unit));
  EXPECT_EQ(nullptr, unit.choiceLabels(2));
  // Pairs of role and parameter id. An id of 0 means no parameter, which is the answer for roles 0
  // and 5.
  const int roles[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 0}};
  for (const auto& r : roles) EXPECT_EQ(r[1], unit.paramForRole(r[0])) << r[0];
}

TEST(suFxDelay, ListsFollowWetOnlyAndTheReverbControl) {
  struct Case {
    bool wetOnly, reverb;
    std::vector<int> ids;
  } cases[] = {
      {false, false, {1, 2, 3, 4, 5, 6}},
      {true, false, {1, 2, 3, 5, 6}},
      {false, true, {1, 2, 3, 4, 5, 6, 7}},
      {true, true, {1, 2, 3, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    suFxDelay unit;
    unit.setWetOnly(c.wetOnly);
    unit.reverbControlEnabled = c.reverb ? 1 : 0;
    EXPECT_EQ(c.ids, fxkit::listedIds(unit, false)) << c.wetOnly << c.reverb;
    // The stored list does not follow the flags: the balance, stored id 7, stays in it for a
    // wet-only unit, and the reverb control is not in it even when enabled.
    EXPECT_EQ((std::vector<int>{1, 10, 11, 7, 8, 9}), fxkit::listedIds(unit, true));
  }
}

TEST(suFxDelay, SetControlConvertsLimitsAndApplies) {
  struct Case {
    int id, control;
    // The value is what the field must hold after the control was limited: 500 for time ends at
    // 127 and so at 2000 ms. Gains span 12 dB either way over 63 steps, so -32 gives -12 x 32 /
    // 63, about -6.1 dB.
    double value;
    int readBack;
  } cases[] = {
      {5, 0, 1.0, 0},          {5, 127, 2000.0, 127},  {5, 500, 2000.0, 127}, {5, -9, 1.0, 0},
      {6, 127, 100.0, 127},    {6, 64, 100.0 * 64 / 127, 64},
      {4, -63, -100.0, -63},   {4, 63, 100.0, 63},    {4, -99, -100.0, -63}, {4, 21, 100.0 * 21 / 63, 21},
      {2, 63, 12.0, 63},       {3, -32, -12.0 * 32 / 63, -32},
  };
  for (const Case& c : cases) {
    suFxDelay unit;
    unit.setControl(c.id, c.control);
    EXPECT_DOUBLE_EQ(c.value, delayValue(unit, c.id)) << c.id << " " << c.control;
    EXPECT_EQ(c.readBack, unit.control(c.id)) << c.id << " " << c.control;
  }
  suFxDelay unit;
  unit.setControl(6, 127);
  unit.setControl(4, 63);
  // Hands the values set above to the cores. Percentages arrive there as fractions, and balance
  // 100 leaves no dry share.
  unit.takeParams();
  for (int ch = 0; ch < 2; ++ch) {
    EXPECT_EQ(1.0, unit.dsp[ch].feedback);
    EXPECT_EQ(1.0, unit.dsp[ch].wet);
    EXPECT_EQ(0.0, unit.dsp[ch].dry);
  }
  EXPECT_STREQ("W:100.00 %", unit.valueText(4).text());
  unit.setControl(1, 0);
  EXPECT_EQ(0, unit.power);
  unit.setControl(1, 5);
  EXPECT_EQ(1, unit.power);
  // An id the delay does not know still re-applies the values.
  unit.feedback = 25.0;
  unit.setControl(99, 1);
  unit.takeParams();
  EXPECT_EQ(0.25, unit.dsp[0].feedback);
  EXPECT_EQ(0, unit.control(99));
}

TEST(suFxDelay, WetOnlyStoresFullyWet) {
  suFxDelay unit;
  unit.setWetOnly(true);
  EXPECT_EQ(-25.0, unit.dryWet);  // kept until addressed
  // The control already reads fully wet while the field still holds -25, so the two disagree until
  // the next write. That write stores 100 whatever control it carries, here even the fully dry
  // -63.
  EXPECT_EQ(63, unit.control(4));
  unit.setControl(4, -63);
  EXPECT_EQ(100.0, unit.dryWet);
  unit.takeParams();
  EXPECT_EQ(1.0, unit.dsp[0].wet);
}

TEST(suFxDelay, ReverbControlIsKeptAndNeverProcessed) {
  suFxDelay unit;
  unit.reverbControlEnabled = 1;
  const int cases[][2] = {{0, 0}, {127, 127}, {200, 127}, {-4, 0}, {33, 33}};
  for (const auto& c : cases) {
    unit.setControl(7, c[0]);
    EXPECT_EQ(c[1], unit.reverbControl);
    EXPECT_EQ(c[1], unit.control(7));
  }

  // Same output with any reverb control.
  const int frames = 64;
  std::vector<std::vector<double>> in = {delayInput(0, frames, 4096)};
  suFxDelay a;
  suFxDelay b;
  for (suFxDelay* u : {&a, &b}) {
    // A short time lets echoes return within the 4096 frames. At the default 800 ms, which is
    // 35280 samples, the wet path would stay silent and the comparison would cover the dry signal
    // alone.
    u->setControl(5, 1);
    u->setFormat(44100.0, frames);
  }
  a.setControl(7, 0);
  b.setControl(7, 127);
  EXPECT_EQ(fxprobe::runBlocks(a, in, frames), fxprobe::runBlocks(b, in, frames));
}

TEST(suFxDelay, ResetToDefaultsRestoresEveryListedParameter) {
  suFxDelay unit;
  unit.reverbControlEnabled = 1;
  // Moves each parameter off its default first, Power to 0 and the others to control 3, so that
  // one skipped by the reset would show.
  for (int id = 1; id <= 7; ++id) unit.setControl(id, id == 1 ? 0 : 3);
  unit.descriptor.name = "mine";
  unit.resetToDefaults();
  EXPECT_EQ(1, unit.power);
  EXPECT_EQ(0.0, unit.inputGain);
  EXPECT_EQ(0.0, unit.outputGain);
  EXPECT_EQ(-25.0, unit.dryWet);
  EXPECT_EQ(800.0, unit.timeMs);
  EXPECT_EQ(50.0, unit.feedback);
  EXPECT_EQ(64, unit.reverbControl);
  EXPECT_STREQ("", unit.descriptor.name.text());
}

TEST(suFxDelay, StoredValuesRoundTripExactly) {
  suFxDelay a;
  a.power = 0;
  a.inputGain = -3.25;
  a.outputGain = 7.125;
  a.dryWet = 12.345678901;
  a.timeMs = 1234.5678;
  a.feedback = 99.999;
  suParamValue v;
  v.resetWithId(1);
  a.getStored(1, v);
  EXPECT_EQ(suParamValue::kByte, v.typeCode);
  v.resetWithId(8);
  a.getStored(8, v);
  EXPECT_EQ(suParamValue::kDouble, v.typeCode);
  EXPECT_EQ(1234.5678, v.getDouble());

  suFxDelay b;
  // The copy must not pass through the controls: a balance of 12.345678901 lies nearest to control
  // 8, which would come back as about 12.698.
  b.copyParamsFrom(&a);
  EXPECT_EQ(0, b.power);
  EXPECT_EQ(-3.25, b.inputGain);
  EXPECT_EQ(7.125, b.outputGain);
  EXPECT_EQ(12.345678901, b.dryWet);
  EXPECT_EQ(1234.5678, b.timeMs);
  EXPECT_EQ(99.999, b.feedback);
  b.takeParams();
  EXPECT_DOUBLE_EQ(0.99999, b.dsp[0].feedback);
}

TEST(suFxDelay, SetStoredLimitsToTheRangeAndNanTakesTheDefault) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each row gives stored id, display id, stored value and expected value. NaN needs its own rule
  // because it compares false with both bounds, so a plain limit could let it through; it becomes
  // the default, such as 800 ms for time.
  const std::vector<fxkit::StoredLimit> cases = {
      {8, 5, 65535.0, 2000.0}, {8, 5, -5.0, 1.0},      {8, 5, nan, 800.0},     {8, 5, 1999.75, 1999.75},
      {8, 5, inf, 2000.0},     {9, 6, 150.0, 100.0},   {9, 6, -0.5, 0.0},      {9, 6, nan, 50.0},
      {7, 4, nan, -25.0},      {7, 4, -1e9, -100.0},   {7, 4, 33.3, 33.3},     {10, 2, nan, 0.0},
      {10, 2, 30.0, 12.0},     {11, 3, -inf, -12.0},   {11, 3, -11.99, -11.99},
  };
  fxkit::expectStoredLimits(cases, [] { return std::make_unique<suFxDelay>(); }, delayValue);
  suFxDelay unit;
  fxkit::storeByte(unit, 1, 0);
  EXPECT_EQ(0, unit.power);
  fxkit::storeByte(unit, 1, 7);
  unit.upgrade(3);
  EXPECT_EQ(1, unit.power);
  // Unknown ids change nothing.
  fxkit::storeDouble(unit, 12, 5.0);
  fxkit::storeDouble(unit, 99, 5.0);
  unit.resetParam(99);
  suParamValue v(99);
  // The call returns true for an unknown id as well, so a caller has to look at the type code,
  // which stays 0, to learn that nothing was delivered.
  EXPECT_TRUE(unit.getStored(99, v));
  EXPECT_EQ(0, v.typeCode);
  EXPECT_EQ(800.0, unit.timeMs);
  EXPECT_EQ(50.0, unit.feedback);
  EXPECT_EQ(-25.0, unit.dryWet);
}

TEST(suFxDelay, UpgradeConvertsOlderLayouts) {
  // Gains of controls: 10 x g / 63 dB, halved.
  struct Case {
    // Version 0 takes everything from ids 2 to 6. Version 1 takes only the gains from there, and
    // the rest from the doubles 7 to 9. Version 2 halves the gain doubles 10 and 11, so 8 dB
    // becomes 4, and version 3 uses them as stored. Control -21 gives -10 x 21 / 63 / 2, about
    // -1.67 dB.
    int version;
    double inputGain, outputGain, dryWet, timeMs, feedback;
  } cases[] = {
      {0, 5.0, -10.0 * 21 / 63 / 2, 100.0, 300.0, 100.0},
      {1, 5.0, -10.0 * 21 / 63 / 2, 10.0, 20.0, 30.0},
      {2, 4.0, -3.0, 10.0, 20.0, 30.0},
      {3, 8.0, -6.0, 10.0, 20.0, 30.0},
  };
  for (const Case& c : cases) {
    suFxDelay unit;
    // A file of the current layout alongside the older ids; upgrade picks
    // what its version held.
    fxkit::storeDouble(unit, 10, 8.0);
    fxkit::storeDouble(unit, 11, -6.0);
    fxkit::storeDouble(unit, 7, 10.0);
    fxkit::storeDouble(unit, 8, 20.0);
    fxkit::storeDouble(unit, 9, 30.0);
    fxkit::storeByte(unit, 2, 63);
    fxkit::storeByte(unit, 3, -21);
    fxkit::storeByte(unit, 4, 63);
    // The old time is a word holding milliseconds, not a control: 300 comes out as 300 ms, beyond
    // what a byte could carry.
    fxkit::storeWord(unit, 5, 300);
    fxkit::storeByte(unit, 6, 127);
    unit.upgrade(c.version);
    SCOPED_TRACE(c.version);
    EXPECT_DOUBLE_EQ(c.inputGain, unit.inputGain);
    EXPECT_DOUBLE_EQ(c.outputGain, unit.outputGain);
    EXPECT_DOUBLE_EQ(c.dryWet, unit.dryWet);
    EXPECT_EQ(c.timeMs, unit.timeMs);
    EXPECT_DOUBLE_EQ(c.feedback, unit.feedback);
  }
  // Version 0 controls below zero are signed bytes.
  suFxDelay unit;
  fxkit::storeByte(unit, 4, -63);
  fxkit::storeWord(unit, 5, 1);
  fxkit::storeByte(unit, 6, 0);
  unit.upgrade(0);
  EXPECT_EQ(-100.0, unit.dryWet);
  EXPECT_EQ(1.0, unit.timeMs);
  EXPECT_EQ(0.0, unit.feedback);
}

TEST(suFxDelay, OldTimeBeyondTheRingProcessesLikeTwoSeconds) {
  const double rate = 44100.0;
  const int frames = 1024;
  const int total = 90 * 1024;  // past the 2 s echo
  std::vector<std::vector<double>> in = {std::vector<double>(total, 0.0)};
  in[0][0] = 1.0;

  suFxDelay old;
  // The largest word would ask for about 65.5 s, far more than the 2 s ring holds, so it has to be
  // limited before a read index is derived from it.
  fxkit::storeWord(old, 5, 65535);
  fxkit::storeByte(old, 4, 0);
  fxkit::storeByte(old, 6, 0);
  old.upgrade(0);
  EXPECT_EQ(2000.0, old.timeMs);
  old.setFormat(rate, frames);

  suFxDelay twoSeconds;
  twoSeconds.setControl(5, 127);
  twoSeconds.setControl(4, 0);
  twoSeconds.setControl(6, 0);
  twoSeconds.setFormat(rate, frames);

  const auto a = fxprobe::runBlocks(old, in, frames);
  EXPECT_EQ(fxprobe::runBlocks(twoSeconds, in, frames), a);
  EXPECT_EQ(0.5, a[0][0]);
  EXPECT_EQ(0.5, a[0][88200]);  // the echo 2 s later, nowhere before it
  for (int i = 1; i < 88200; ++i) ASSERT_EQ(0.0, a[0][i]) << i;
}

TEST(suFxDelay, ShortestTimeIsWholeSamplesOfTheRate) {
  for (double rate : {44100.0, 48000.0}) {
    suFxDelay unit;
    unit.setControl(5, 0);  // 1 ms
    // Fully wet and without feedback, the output is the impulse moved by the delay and nothing
    // else, so its position gives the delay in samples.
    unit.setControl(4, 63);
    unit.setControl(6, 0);
    unit.setFormat(rate, 64);
    std::vector<std::vector<double>> in = {std::vector<double>(128, 0.0)};
    in[0][0] = 1.0;
    const auto out = fxprobe::runBlocks(unit, in, 64);
    // At 44100 Hz 1 ms is 44.1 samples, and the fraction is dropped, not interpolated.
    const int expected = (int)(rate / 1000);  // 44 or 48
    for (int i = 0; i < 128; ++i) EXPECT_EQ(i == expected ? 1.0 : 0.0, out[0][i]) << rate << " " << i;
  }
}

TEST(suFxDelay, MatchesThePlainReference) {
  // Three noise blocks, an impulse, then silence past the echoes of the
  // short times, so that state carried across blocks shows.
  struct Setting {
    int time, feedback, dryWet;  // controls; -1000 keeps the default
  } settings[] = {{-1000, -1000, -1000}, {1, 110, 40}, {0, 127, 63}, {3, 64, -63}};
  for (const Setting& s : settings) {
    for (const fxkit::Format& f : fxkit::formats()) {
      SCOPED_TRACE(testing::Message() << "time control " << s.time << ", " << fxkit::formatName(f));
      suFxDelay unit;
      // Only the time is tested for the marker, so a row keeps all three defaults or sets all
      // three controls.
      if (s.time != -1000) {
        unit.setControl(5, s.time);
        unit.setControl(6, s.feedback);
        unit.setControl(4, s.dryWet);
      }
      unit.setChannels(f.channels);
      unit.setFormat(f.rate, f.frames);
      // The reference has to follow setFormat, since it reads the sample rate as well as the
      // values from the unit.
      fxkit::Reference ref = delayReferenceOf(unit);
      // Dividing 8192 by the block size keeps the signal about equally long for each format. At
      // 44100 Hz the default echo would come only after 35280 frames, so the first row covers the
      // dry path.
      EXPECT_TRUE(fxkit::runAgainst(unit, fxkit::noiseThenImpulse(11, 3L * f.frames), ref, 8192 / f.frames));
    }
  }
}

TEST(suFxDelay, SharesTheProcessingShape) {
  suFxDelay unit;
  fxkit::expectShape(unit);
  // Released, the rings are gone too, and nothing is processed.
  EXPECT_EQ(0, unit.dsp[0].line.length);
  EXPECT_EQ(0, unit.dsp[1].line.length);
  EXPECT_FALSE(unit.process());
  suFxDelay fresh;
  EXPECT_FALSE(fresh.process());
}

TEST(suFxDelay, MonoLeavesChannelOneAndTheInputsAlone) {
  suFxDelay unit;
  unit.setControl(5, 0);
  unit.setFormat(48000.0, 64);
  ASSERT_NE(nullptr, unit.outputs);
  // Both blocks exist: two channels always do.
  for (int i = 0; i < 64; ++i) {
    unit.inputs[0][i] = 0.25 * (i % 5);
    unit.inputs[1][i] = 0.75;
    // A marker that must survive: if channel 1 were processed, or even cleared, this value would
    // be overwritten.
    unit.outputs[1][i] = 123.0;
  }
  // Three blocks are 192 frames, well past the 48-sample delay, so the check also covers blocks in
  // which echoes sound.
  for (int n = 0; n < 3; ++n) unit.process();
  for (int i = 0; i < 64; ++i) {
    ASSERT_EQ(123.0, unit.outputs[1][i]);
    ASSERT_EQ(0.25 * (i % 5), unit.inputs[0][i]);
    ASSERT_EQ(0.75, unit.inputs[1][i]);
  }
}

TEST(suFxDelay, TurningStereoAfterPrepareFindsChannelOneSet) {
  // A mono unit made stereo later must not leave channel 1's core silent
  // (dry and wet 0) or at another time.
  suFxDelay mono;
  mono.setControl(5, 0);
  mono.setControl(6, 90);
  mono.setFormat(44100.0, 64);
  // The channel count changes after the format and setFormat is not called again, so channel 1
  // must already have its ring, time and mix from the mono preparation.
  mono.setChannels(2);
  suFxDelay stereo;
  stereo.setControl(5, 0);
  stereo.setControl(6, 90);
  stereo.setChannels(2);
  stereo.setFormat(44100.0, 64);
  std::vector<std::vector<double>> in = {delayInput(0, 64, 1024), delayInput(1, 64, 1024)};
  EXPECT_EQ(fxprobe::runBlocks(stereo, in, 64), fxprobe::runBlocks(mono, in, 64));
}

TEST(suFxDelay, FormatChangeEmptiesTheRing) {
  suFxDelay unit;
  unit.setControl(5, 0);
  unit.setControl(4, 63);
  unit.setFormat(44100.0, 64);
  // The last 44 of these ones are still waiting in the ring when the block ends. If the second
  // setFormat kept them, the silent block would begin with their echo, even though rate and block
  // size are unchanged.
  std::vector<std::vector<double>> in = {std::vector<double>(64, 1.0)};
  fxprobe::runBlocks(unit, in, 64);
  unit.setFormat(44100.0, 64);
  std::vector<std::vector<double>> silence = {std::vector<double>(64, 0.0)};
  const auto out = fxprobe::runBlocks(unit, silence, 64);
  for (double v : out[0]) ASSERT_EQ(0.0, v);
}
