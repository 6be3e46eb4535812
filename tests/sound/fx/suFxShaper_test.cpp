/*
 * Checks the distortion and the drive, two units built on the same soft clipper, against a second
 * implementation of its formulas. The tests go through shaperTypes, so that one body covers both
 * types and the table holds what differs between them. Controls become values in the unit,
 * takeParams carries the values to one core per channel at the next block, and process runs the
 * samples; the tests check each of these stages. Parameters have two sets of ids: display ids 1 to
 * 5, and stored ids in which 6, 7 and 8 stand for display 2, 3 and 4.
 */
#include "suFxShaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "suFxDistortion.h"
#include "suFxDrive.h"
#include "suFxProbeKit.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace {

// What tells the two types apart, written from their descriptions rather
// than read from the classes.
struct ShaperType {
  const char* name;
  std::function<std::unique_ptr<suFxShaper>()> make;
  int typeCode;
  const char* longName;
  const char* shortName;
  int powerKind;
  double levelRangeDb;  // level at sense 0
  double driveScale;    // the core's drive at drive 100
  int passes;
};

// The order matters: tests use 0 for the distortion and 1 for the drive, both as a type index and
// to pick from arrays of expected values.
const std::vector<ShaperType>& shaperTypes() {
  static const std::vector<ShaperType> types = {
      {"distortion", [] { return std::unique_ptr<suFxShaper>(new suFxDistortion); }, 14, "Distotion", "Dist", 6,
       -12.0, 1.0, 3},
      {"drive", [] { return std::unique_ptr<suFxShaper>(new suFxDrive); }, 13, "Drive", "Drive", 5, -6.0, 0.6, 1},
  };
  return types;
}

// The value behind a display id.
double shaperValue(const suFxShaper& u, int id) {
  // These are display ids, so 4 is the sense here although it is stored under 8. An unknown id
  // reads as 0.0.
  switch (id) {
    case 1: return u.power;
    case 2: return u.inputGain;
    case 3: return u.outputGain;
    case 4: return u.sense;
    case 5: return u.drive;
    default: return 0.0;
  }
}

// The soft clipper of one channel written plainly from its formulas: level
// L = 10^(dB / 10) with dB = (1 - sense / 100) x range; d = drive / 100 x
// scale (at most 1); c = 0.5 + 0.47 d; k = 2c / (1 - c); per sample
// u = x / L, u = (k + 1) u / (1 + k |u|) passes times, out = u L.
struct RefShaper {
  double level, k;
  int passes;
  // At drive 100 the distortion gets c = 0.97 and k = 64.67, the drive c = 0.782 and k = 7.17; at
  // drive 0 both have c = 0.5 and k = 2. Limiting d to 1 keeps c at 0.97 or below, so 1 - c cannot
  // reach zero. The decibels are divided by 10, not 20: a level of -12 dB is 0.063.
  RefShaper(const ShaperType& t, double sense, double drive) : passes(t.passes) {
    level = std::pow(10.0, (1.0 - sense / 100.0) * t.levelRangeDb / 10.0);
    double d = drive / 100.0 * t.driveScale;
    if (d > 1.0) d = 1.0;
    const double c = d * 0.94 * 0.5 + 0.5;
    k = 2.0 * c / (1.0 - c);
  }
  // Keeps no state between samples, so one object can serve both channels and any block length.
  double step(double x) const {
    double u = x / level;
    for (int p = 0; p < passes; ++p) u = (k + 1.0) * u / (1.0 + k * std::fabs(u));
    return u * level;
  }
};

fxkit::Reference shaperReference(const ShaperType& t, double sense, double drive) {
  RefShaper ref(t, sense, drive);
  return [ref](const double* in, double* out) {
    out[0] = ref.step(in[0]);
    out[1] = ref.step(in[1]);
  };
}

}  // namespace

TEST(suFxShaper, DescriptorsNameTheTwoTypes) {
  for (const ShaperType& t : shaperTypes()) {
    SCOPED_TRACE(t.name);
    std::unique_ptr<suFxShaper> unit = t.make();
    EXPECT_EQ(t.typeCode, unit->descriptor.typeCode);
    EXPECT_EQ(11, unit->descriptor.catalogCode);
    EXPECT_STREQ(t.longName, unit->descriptor.longName.text());
    EXPECT_STREQ(t.shortName, unit->descriptor.shortName.text());
    EXPECT_STREQ("default", unit->descriptor.source.text());
    EXPECT_TRUE(unit->capabilityFlag());
    EXPECT_EQ(3, unit->paramVersion());
    EXPECT_EQ(0, unit->tailFrames());
  }
}

TEST(suFxShaper, ParameterProbesOfANewUnit) {
  const char* senseText[] = {"-6.00 dB", "-3.00 dB"};  // level at the default sense 50
  for (size_t i = 0; i < shaperTypes().size(); ++i) {
    const ShaperType& t = shaperTypes()[i];
    SCOPED_TRACE(t.name);
    std::unique_ptr<suFxShaper> unit = t.make();
    fxprobe::expectProbes(*unit, {
        {1, "Power", t.powerKind, 0, 1, 1, 1.0, 1, false, ""},
        {2, "入力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, 0, true, "+0.00 dB"},
        {3, "出力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, 0, true, "+0.00 dB"},
        {4, "ｾﾝｽ", 3, 0, 127, 64, 50.0, 64, true, senseText[i]},
        {5, "ﾄﾞﾗｲﾌﾞ", 3, 0, 127, 127, 100.0, 127, true, "100.00 %"},
        {0, "", 0, 0, 0, 0, 0.0, 0, false, ""},
        {6, "", 0, 0, 0, 0, 0.0, 0, false, ""},
        {10001, "", 0, 0, 0, 0, 0.0, 0, false, ""},
    });
    EXPECT_EQ(1, unit->power);
    // Exactly 50, although the probe shows control 64: setting control 64 would store 6400 / 127 =
    // 50.39, and the distortion would show -5.95 dB instead of -6.00 dB.
    EXPECT_EQ(50.0, unit->sense);
    EXPECT_EQ(100.0, unit->drive);
  }
}

TEST(suFxShaper, PowerLabelsRolesAndLists) {
  for (const ShaperType& t : shaperTypes()) {
    SCOPED_TRACE(t.name);
    std::unique_ptr<suFxShaper> unit = t.make();
    EXPECT_TRUE(fxkit::checkPowerLabels(*unit));
    for (int id = 2; id <= 6; ++id) EXPECT_EQ(nullptr, unit->choiceLabels(id)) << id;
    const int roles[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 0}};
    // Roles 1 to 3 map to the power and the two gains; sense and drive have no role, and 0 stands
    // for none.
    for (const auto& r : roles) EXPECT_EQ(r[1], unit->paramForRole(r[0])) << r[0];
    // The switch and the selector both step the power between 0 and 1.
    const int switches[][2] = {{0, 0}, {5, 1}, {-3, 0}, {1, 1}};
    for (const auto& sw : switches) {
      EXPECT_TRUE(unit->setSwitch(1, sw[0]));
      EXPECT_EQ(sw[1], unit->power) << sw[0];
      EXPECT_EQ(sw[1], unit->switchValue(1)) << sw[0];
    }
    // No dry/wet: wetOnly changes neither list.
    for (bool wet : {false, true}) {
      unit->setWetOnly(wet);
      EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), fxkit::listedIds(*unit, false));
      // With true the stored ids are listed, in the same order as the display ids above.
      EXPECT_EQ((std::vector<int>{1, 6, 7, 8, 5}), fxkit::listedIds(*unit, true));
    }
  }
}

// Sense is shown as the level it produces, not as a percentage. Control 64 of the distortion is
// sense 50.39, so the text is (1 - 0.5039) x -12 = -5.95 dB; control 32 of the drive gives (1 -
// 0.2520) x -6 = -4.49 dB. Drive control 200 is limited to 127 and shows 100 %.
TEST(suFxShaper, SenseShowsTheShaperLevelAndDriveItsPercent) {
  struct Case {
    int type;  // index into shaperTypes
    int senseControl;
    const char* senseText;
    int driveControl;
    const char* driveText;
  } cases[] = {
      {0, 0, "-12.00 dB", 0, "0.00 %"},      {0, 127, "+0.00 dB", 64, "50.39 %"},
      {0, 64, "-5.95 dB", 127, "100.00 %"},  {1, 0, "-6.00 dB", 1, "0.79 %"},
      {1, 127, "+0.00 dB", 126, "99.21 %"},  {1, 32, "-4.49 dB", 200, "100.00 %"},
  };
  for (const Case& c : cases) {
    const ShaperType& t = shaperTypes()[c.type];
    SCOPED_TRACE(std::string(t.name) + " " + std::to_string(c.senseControl));
    std::unique_ptr<suFxShaper> unit = t.make();
    unit->setControl(4, c.senseControl);
    unit->setControl(5, c.driveControl);
    EXPECT_STREQ(c.senseText, unit->valueText(4).text());
    EXPECT_STREQ(c.driveText, unit->valueText(5).text());
  }
}

// Gains map 63 steps to 12 dB either way; sense and drive map 0..127 to 0..100. A control beyond
// its range is limited, so gain -99 stores -12.0 and reads back as -63, and setControl still
// answers true.
TEST(suFxShaper, SetControlConvertsLimitsAndAppliesToBothCores) {
  struct Case {
    int id, control;
    double value;
    int readBack;
  } cases[] = {
      {2, 63, 12.0, 63},  {2, -99, -12.0, -63}, {3, -32, -12.0 * 32 / 63, -32}, {3, 0, 0.0, 0},
      {4, 0, 0.0, 0},     {4, 127, 100.0, 127}, {4, -5, 0.0, 0},                {4, 64, 6400.0 / 127, 64},
      {5, 300, 100.0, 127}, {5, 1, 100.0 / 127, 1}, {1, 0, 0.0, 0},            {1, 5, 1.0, 1},
  };
  for (const ShaperType& t : shaperTypes()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t.name) + " id " + std::to_string(c.id) + " " + std::to_string(c.control));
      std::unique_ptr<suFxShaper> unit = t.make();
      EXPECT_TRUE(unit->setControl(c.id, c.control));
      EXPECT_DOUBLE_EQ(c.value, shaperValue(*unit, c.id));
      EXPECT_EQ(c.readBack, unit->control(c.id));
    }
  }
  // The cores follow at the next block (takeParams), both channels, mono
  // unit unprepared included.
  struct Applied {
    int type, senseControl, driveControl;
    double level, k;
  } applied[] = {
      {0, 0, 127, std::pow(10.0, -1.2), 2.0 * 0.97 / 0.03},  // k about 64.67
      {0, 127, 0, 1.0, 2.0},
      {1, 0, 127, std::pow(10.0, -0.6), 2.0 * 0.782 / 0.218},  // the drive reaches k about 7.17
      {1, 127, 0, 1.0, 2.0},
  };
  for (const Applied& a : applied) {
    const ShaperType& t = shaperTypes()[a.type];
    SCOPED_TRACE(std::string(t.name) + " " + std::to_string(a.senseControl));
    std::unique_ptr<suFxShaper> unit = t.make();
    unit->setControl(4, a.senseControl);
    unit->setControl(5, a.driveControl);
    unit->takeParams();
    for (int c = 0; c < 2; ++c) {
      // Each concrete class has its own shapers array, so the cast must match the type that a.type
      // selected.
      const suDspShaper& core = a.type == 0 ? (const suDspShaper&)static_cast<suFxDistortion&>(*unit).shapers[c]
                                            : (const suDspShaper&)static_cast<suFxDrive&>(*unit).shapers[c];
      EXPECT_NEAR(a.level, core.level, 1e-12);
      EXPECT_NEAR(a.k, core.k, 1e-9);
    }
  }
  // An id the type does not define is ignored but the values re-apply.
  suFxDistortion unit;
  // Writes the field directly, past setControl. Sense 100 gives 0 dB, so the core level must be
  // exactly 1.0 once takeParams has run.
  unit.sense = 100.0;
  EXPECT_TRUE(unit.setControl(9, 3));
  unit.takeParams();
  EXPECT_EQ(1.0, unit.shapers[1].level);
  EXPECT_EQ(0, unit.control(9));
}

TEST(suFxShaper, ResetParamSetsTheDefaultAndAnswersFalse) {
  for (const ShaperType& t : shaperTypes()) {
    SCOPED_TRACE(t.name);
    std::unique_ptr<suFxShaper> unit = t.make();
    // Moves the parameters off their defaults first, otherwise a reset that did nothing would
    // pass.
    for (int id = 1; id <= 5; ++id) unit->setControl(id, id == 1 ? 0 : 3);
    const double defaults[] = {0.0, 1.0, 0.0, 0.0, 50.0, 100.0};
    for (int id = 1; id <= 5; ++id) {
      EXPECT_FALSE(unit->resetParam(id)) << id;
      EXPECT_EQ(defaults[id], shaperValue(*unit, id)) << id;
    }
    // The loop above has restored the defaults, so the values are moved again before the full
    // reset, which must also clear the name.
    for (int id = 1; id <= 5; ++id) unit->setControl(id, id == 1 ? 0 : 3);
    unit->descriptor.name = "mine";
    EXPECT_TRUE(unit->resetToDefaults());
    for (int id = 1; id <= 5; ++id) EXPECT_EQ(defaults[id], shaperValue(*unit, id)) << id;
    EXPECT_STREQ("", unit->descriptor.name.text());
  }
}

TEST(suFxShaper, StoredValuesRoundTripExactly) {
  for (const ShaperType& t : shaperTypes()) {
    SCOPED_TRACE(t.name);
    std::unique_ptr<suFxShaper> a = t.make();
    // The gains, sense and drive chosen here fall between control steps, so a copy that went
    // through the integer controls would lose them.
    a->power = 0;
    a->inputGain = -3.25;
    a->outputGain = 7.125;
    a->sense = 12.345678901;
    a->drive = 99.999;
    suParamValue v;
    v.resetWithId(1);
    a->getStored(1, v);
    EXPECT_EQ(suParamValue::kByte, v.typeCode);
    for (int id : {5, 6, 7, 8}) {
      v.resetWithId(id);
      a->getStored(id, v);
      EXPECT_EQ(suParamValue::kDouble, v.typeCode) << id;
    }
    v.resetWithId(8);
    a->getStored(8, v);
    EXPECT_EQ(12.345678901, v.getDouble());

    std::unique_ptr<suFxShaper> b = t.make();
    EXPECT_TRUE(b->copyParamsFrom(a.get()));
    EXPECT_EQ(0, b->power);
    EXPECT_EQ(-3.25, b->inputGain);
    EXPECT_EQ(7.125, b->outputGain);
    EXPECT_EQ(12.345678901, b->sense);
    EXPECT_EQ(99.999, b->drive);
  }
  // The two types are of different kinds: copying resets instead.
  suFxDistortion dist;
  dist.sense = 10.0;
  suFxDrive drive;
  drive.sense = 90.0;
  dist.copyParamsFrom(&drive);
  EXPECT_EQ(50.0, dist.sense);
}

// Versions below 1 read the sense from the old byte 4, versions below 2 read the gains from bytes
// 2 and 3, and versions below 3 halve the gains. The halving has to come last: byte 63 becomes 10
// dB and then 5, where the other order would leave 10. Version 2 halves the stored double 8.0 to
// 4.0, and from version 3 on 8.0 stands as it is.
TEST(suFxShaper, UpgradeConvertsOlderLayoutsInOrder) {
  // A record holding the current ids and the older ones side by side;
  // upgrade takes what its version held. Gains of controls are
  // 10 x g / 63 dB, then halved up to version 2.
  struct Case {
    int version;
    double inputGain, outputGain, sense;
  } cases[] = {
      {-1, 5.0, -10.0 * 21 / 63 / 2, 100.0},
      {0, 5.0, -10.0 * 21 / 63 / 2, 100.0},
      {1, 5.0, -10.0 * 21 / 63 / 2, 20.0},
      {2, 4.0, -3.0, 20.0},
      {3, 8.0, -6.0, 20.0},
      {4, 8.0, -6.0, 20.0},
  };
  for (const ShaperType& t : shaperTypes()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t.name) + " version " + std::to_string(c.version));
      std::unique_ptr<suFxShaper> unit = t.make();
      fxkit::storeDouble(*unit, 6, 8.0);
      fxkit::storeDouble(*unit, 7, -6.0);
      fxkit::storeDouble(*unit, 8, 20.0);
      fxkit::storeDouble(*unit, 5, 30.0);
      fxkit::storeByte(*unit, 2, 63);
      fxkit::storeByte(*unit, 3, -21);
      fxkit::storeByte(*unit, 4, 127);
      EXPECT_TRUE(unit->upgrade(c.version));
      EXPECT_DOUBLE_EQ(c.inputGain, unit->inputGain);
      EXPECT_DOUBLE_EQ(c.outputGain, unit->outputGain);
      EXPECT_DOUBLE_EQ(c.sense, unit->sense);
      EXPECT_EQ(30.0, unit->drive);
    }
  }
  // The legacy bytes: the gains signed, the sense unsigned (a byte above
  // 127 is limited to 100 once converted, never read as negative).
  struct Legacy {
    int storedId, byte, version;
    double inputGain, sense;
  } legacy[] = {
      {2, -63, 1, -5.0, 50.0}, {2, 0x81, 0, -10.0 * 127 / 63 / 2, 0.0}, {4, 200, 0, 0.0, 100.0},
      {4, 64, 0, 0.0, 6400.0 / 127}, {4, 0, 0, 0.0, 0.0}, {4, 127, 1, 0.0, 50.0},
  };
  // Byte 0x81 is 129, read as signed -127, which gives -10 x 127 / 63 / 2 = -10.08 dB. Its sense
  // becomes 0.0 because version 0 takes the sense from byte 4, which was not stored; at version 1
  // byte 4 is ignored and the default 50 stays. Byte 200 would convert to 157 and is limited to
  // 100.
  for (const Legacy& l : legacy) {
    SCOPED_TRACE(std::to_string(l.storedId) + " " + std::to_string(l.byte));
    suFxDistortion unit;
    fxkit::storeByte(unit, l.storedId, l.byte);
    unit.upgrade(l.version);
    EXPECT_DOUBLE_EQ(l.inputGain, unit.inputGain);
    EXPECT_DOUBLE_EQ(l.sense, unit.sense);
  }
}

TEST(suFxShaper, DamagedStoredValuesAreLimitedBeforeTheyReachTheCores) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Fields are stored id, display id, stored value and expected value. A number out of range goes
  // to the nearer limit, infinities included, but NaN goes to the default: it compares false with
  // both limits, so plain limiting could let it through.
  const std::vector<fxkit::StoredLimit> cases = {
      {8, 4, nan, 50.0},   {8, 4, -1e300, 0.0}, {8, 4, 1e300, 100.0}, {8, 4, 33.5, 33.5},
      {5, 5, nan, 100.0},  {5, 5, inf, 100.0},  {5, 5, -0.5, 0.0},    {5, 5, 0.25, 0.25},
      {6, 2, nan, 0.0},    {6, 2, 30.0, 12.0},  {7, 3, -inf, -12.0},  {7, 3, -11.99, -11.99},
  };
  for (const ShaperType& t : shaperTypes()) {
    SCOPED_TRACE(t.name);
    fxkit::expectStoredLimits(cases, t.make, shaperValue);
  }
  // Stored without the upgrade, a NaN sense still never reaches the cores:
  // prepare limits first, and the output stays finite.
  for (const ShaperType& t : shaperTypes()) {
    SCOPED_TRACE(t.name);
    std::unique_ptr<suFxShaper> unit = t.make();
    fxkit::storeDouble(*unit, 8, nan);
    fxkit::storeDouble(*unit, 5, -inf);
    fxkit::storeByte(*unit, 1, 9);
    unit->setChannels(2);
    unit->setFormat(44100.0, 64);
    EXPECT_EQ(50.0, unit->sense);
    EXPECT_EQ(0.0, unit->drive);
    EXPECT_EQ(1, unit->power);
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < 64; ++i) unit->inputs[c][i] = (i - 32) / 16.0;
    ASSERT_TRUE(unit->process());
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < 64; ++i) EXPECT_TRUE(std::isfinite(unit->outputs[c][i])) << c << " " << i;
  }
  // Unknown stored ids change nothing and write nothing.
  suFxDrive unit;
  fxkit::storeDouble(unit, 9, 5.0);
  fxkit::storeDouble(unit, 99, 5.0);
  suParamValue v(99);
  // A type code still at 0 shows that nothing was written, although getStored answers true.
  EXPECT_TRUE(unit.getStored(99, v));
  EXPECT_EQ(0, v.typeCode);
  EXPECT_EQ(50.0, unit.sense);
  EXPECT_EQ(100.0, unit.drive);
}

TEST(suFxShaper, SharesTheBlockShape) {
  for (const ShaperType& t : shaperTypes()) {
    std::unique_ptr<suFxShaper> unit = t.make();
    fxkit::expectShape(*unit);
    // Unprepared, process refuses rather than reading null blocks.
    EXPECT_FALSE(unit->process());
  }
}

TEST(suFxShaper, FollowsTheReference) {
  // Controls of sense and drive; the gains are the workstation's and never
  // change the unit's output.
  struct Setting {
    int sense, drive, inputGain, outputGain;
  } settings[] = {{64, 127, 0, 0}, {0, 0, 0, 0}, {0, 127, 63, -63}, {127, 40, -20, 20}, {100, 90, 0, 0}};
  for (const ShaperType& t : shaperTypes()) {
    // The gains go as far as +12 and -12 dB; the reference knows nothing of them, so a unit that
    // applied them would miss it clearly.
    for (const Setting& s : settings) {
      SCOPED_TRACE(std::string(t.name) + " sense " + std::to_string(s.sense) + " drive " + std::to_string(s.drive));
      fxkit::expectReference(
          [&](int) {
            std::unique_ptr<suFxShaper> u = t.make();
            u->setControl(4, s.sense);
            u->setControl(5, s.drive);
            u->setControl(2, s.inputGain);
            u->setControl(3, s.outputGain);
            return std::unique_ptr<suFx>(u.release());
          },
          [&](const fxkit::Format&) {
            // The format is ignored because the shaper has no memory and no term in the sample
            // rate. The values are worked out from the controls as 100 x control / 127.
            return shaperReference(t, 100.0 * s.sense / 127.0, 100.0 * s.drive / 127.0);
          },
          (uint32_t)(s.sense * 131 + s.drive));
    }
  }
}

TEST(suFxShaper, AChangeTakesEffectAtTheNextBlock) {
  for (const ShaperType& t : shaperTypes()) {
    SCOPED_TRACE(t.name);
    std::unique_ptr<suFxShaper> unit = t.make();
    unit->setChannels(2);
    unit->setFormat(48000.0, 64);
    fxkit::Source noise = fxkit::noiseSource(5, 0.9);
    fxkit::Reference before = shaperReference(t, 50.0, 100.0);
    EXPECT_TRUE(fxkit::runAgainst(*unit, noise, before, 2));
    unit->setControl(4, 0);
    unit->setControl(5, 0);
    fxkit::Reference after = shaperReference(t, 0.0, 0.0);
    // 128 continues the noise after the two blocks of 64 frames already run. The first sample
    // compared must already use the new values: there is no fade from the old ones.
    EXPECT_TRUE(fxkit::runAgainst(*unit, noise, after, 2, 1e-9, 128));
    // A new format keeps the values.
    unit->setFormat(44100.0, 1024);
    EXPECT_TRUE(fxkit::runAgainst(*unit, noise, after, 1, 1e-9, 256));
  }
}

TEST(suFxShaper, TheShaperLevelPassesUnchangedForEveryDrive) {
  // u = +-1: (k + 1) / (1 + k) = 1 in every pass, whatever k.
  for (const ShaperType& t : shaperTypes()) {
    for (int sense : {0, 64, 127}) {
      for (int driveControl = 0; driveControl <= 127; driveControl += 9) {
        SCOPED_TRACE(std::string(t.name) + " sense " + std::to_string(sense) + " drive " +
                     std::to_string(driveControl));
        std::unique_ptr<suFxShaper> unit = t.make();
        unit->setControl(4, sense);
        unit->setControl(5, driveControl);
        unit->setChannels(2);
        unit->setFormat(44100.0, 64);
        const double level = std::pow(10.0, unit->levelDb() / 10.0);
        for (int i = 0; i < 64; ++i) {
          // Opposite signs in the two channels and from sample to sample test both halves of the
          // curve.
          unit->inputs[0][i] = i % 2 ? level : -level;
          unit->inputs[1][i] = -unit->inputs[0][i];
        }
        ASSERT_TRUE(unit->process());
        for (int c = 0; c < 2; ++c)
          for (int i = 0; i < 64; ++i) ASSERT_NEAR(unit->inputs[c][i], unit->outputs[c][i], 1e-15 * 4) << i;
      }
    }
  }
}

TEST(suFxShaper, DriveZeroStillRaisesSmallSamples) {
  // k = 2: each pass multiplies a small sample by up to three; the
  // distortion's three passes take 0.01 L to about 0.214 L, the drive's one
  // to 0.03 / 1.02 L.
  const double expected[] = {0.214, 0.03 / 1.02};
  const double tolerance[] = {5e-4, 1e-12};
  for (size_t k = 0; k < shaperTypes().size(); ++k) {
    const ShaperType& t = shaperTypes()[k];
    SCOPED_TRACE(t.name);
    std::unique_ptr<suFxShaper> unit = t.make();
    unit->setControl(5, 0);
    // A sense below 100 makes the level differ from 1, so that the scaling by the level is tested
    // too.
    unit->setControl(4, 32);
    unit->setChannels(1);
    unit->setFormat(44100.0, 64);
    const double level = std::pow(10.0, unit->levelDb() / 10.0);
    for (int i = 0; i < 64; ++i) unit->inputs[0][i] = (i % 2 ? 0.01 : -0.01) * level;
    ASSERT_TRUE(unit->process());
    for (int i = 0; i < 64; ++i) {
      EXPECT_NEAR((i % 2 ? 1 : -1) * expected[k], unit->outputs[0][i] / level, tolerance[k]) << i;
    }
  }
}

TEST(suFxShaper, AMonoUnitLeavesTheSecondOutputUntouched) {
  for (const ShaperType& t : shaperTypes()) {
    SCOPED_TRACE(t.name);
    std::unique_ptr<suFxShaper> unit = t.make();
    unit->setChannels(1);
    unit->setFormat(44100.0, 64);
    EXPECT_EQ(1, unit->outputChannels);
    for (int i = 0; i < 64; ++i) {
      unit->inputs[0][i] = 0.3;
      unit->inputs[1][i] = 0.7;  // never read
      // A marker that the shaper could not produce from an input of 0.3.
      unit->outputs[1][i] = -42.0;
    }
    ASSERT_TRUE(unit->process());
    for (int i = 0; i < 64; ++i) {
      EXPECT_EQ(-42.0, unit->outputs[1][i]) << i;
      // The curve leaves only 0 and plus or minus the level unchanged. At the default sense the
      // levels are 0.251 and 0.501, so 0.3 has to change, which shows that the first channel was
      // processed.
      EXPECT_NE(0.3, unit->outputs[0][i]) << i;
    }
    // More channels than blocks: the two that exist are processed, no more.
    unit->setChannels(3);
    EXPECT_EQ(2, unit->outputChannels);
    // Runs without a new setFormat call: the 0.7 written to the second input above is now read, at
    // the default sense 50 and drive 100.
    ASSERT_TRUE(unit->process());
    RefShaper ref(t, 50.0, 100.0);
    for (int i = 0; i < 64; ++i) EXPECT_NEAR(ref.step(0.7), unit->outputs[1][i], 1e-12) << i;
  }
}
