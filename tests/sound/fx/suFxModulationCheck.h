#pragma once
// Checks shared by the tests of the flanger, the chorus and the phaser: a
// row per parameter as the editors and the files see it, and the answers
// for ids a type does not define.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "suFx.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

namespace modcheck {

struct ProbeRow {
  int id;
  const char* name;
  int kind;
  int controlMin;
  int controlMax;
  int defaultControl;
  double defaultValue;
  const char* defaultText;
  bool hasValueText;
};

// The rows every modulation type shares, then the type's own.
inline std::vector<ProbeRow> withSharedRows(const std::vector<ProbeRow>& own) {
  std::vector<ProbeRow> rows = {
      {1, "Power", 6, 0, 1, 1, 1.0, "ON", false},
      {2, "入力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", true},
      {3, "出力ｹﾞｲﾝ", 3, -63, 63, 0, 0.0, "+0.00 dB", true},
      {4, "Dry/Wet", 3, -63, 63, 0, 0.0, "Dry/Wet", true},
  };
  rows.insert(rows.end(), own.begin(), own.end());
  return rows;
}

// Every row against a freshly made unit: what the editors read, and the
// control and text of the default value the constructor gave it.
template <class Fx>
void checkProbeTable(const std::vector<ProbeRow>& rows) {
  Fx fx;
  for (const ProbeRow& r : rows) {
    SCOPED_TRACE(r.id);
    EXPECT_STREQ(fx.paramName(r.id).text(), r.name);
    EXPECT_EQ(fx.paramKind(r.id), r.kind);
    EXPECT_EQ(fx.controlMin(r.id), r.controlMin);
    EXPECT_EQ(fx.controlMax(r.id), r.controlMax);
    EXPECT_EQ(fx.defaultControl(r.id), r.defaultControl);
    EXPECT_DOUBLE_EQ(fx.defaultValue(r.id), r.defaultValue);
    EXPECT_EQ(fx.control(r.id), r.defaultControl);
    EXPECT_STREQ(fx.valueText(r.id).text(), r.defaultText);
    EXPECT_EQ(fx.hasValueText(r.id), r.hasValueText);
    EXPECT_EQ(fx.choiceLabels(r.id) != nullptr, r.id == suFx::kIdPower);
  }
  for (int role = 1; role <= 4; ++role) EXPECT_EQ(fx.paramForRole(role), role);
  EXPECT_EQ(fx.paramForRole(0), 0);
  EXPECT_EQ(fx.paramForRole(5), 0);
  EXPECT_TRUE(fx.capabilityFlag());
  EXPECT_FALSE(fx.setFromText(5, qoStr("1")));
  ASSERT_NE(fx.choiceLabels(suFx::kIdPower), nullptr);
  EXPECT_STREQ(fx.choiceLabels(suFx::kIdPower)->textOf(0).text(), "OFF");
  EXPECT_STREQ(fx.choiceLabels(suFx::kIdPower)->textOf(1).text(), "ON");
}

// The descriptor a unit is made with, and a copy from a unit of another
// kind resetting this one to its defaults instead.
template <class Fx>
void checkDescriptor(int typeCode, int catalogCode, const char* name) {
  Fx fx;
  EXPECT_EQ(fx.descriptor.typeCode, typeCode);
  EXPECT_EQ(fx.descriptor.catalogCode, catalogCode);
  EXPECT_STREQ(fx.descriptor.longName.text(), name);
  EXPECT_STREQ(fx.descriptor.shortName.text(), name);
  EXPECT_STREQ(fx.descriptor.source.text(), "default");
  EXPECT_STREQ(fx.descriptor.versionText.text(), "1.0");
  EXPECT_STREQ(fx.descriptor.displayName().text(), "default");

  suFx other;  // of no type: another kind
  fx.setControl(2, 40);
  fx.setControl(5, 3);
  fx.descriptor.name = "mine";
  EXPECT_TRUE(fx.copyParamsFrom(&other));
  EXPECT_EQ(fx.control(2), 0);
  EXPECT_EQ(fx.control(5), fx.defaultControl(5));
  EXPECT_STREQ(fx.descriptor.name.text(), "");
}

// Display ids the type does not define answer the neutral values; stored
// ids it neither writes nor reads are ignored. Neither changes a stored
// value.
template <class Fx>
void checkUnknownIds(const std::vector<int>& unknown, const std::vector<int>& unknownStored) {
  Fx fx;
  Fx before;
  for (int id : unknown) {
    SCOPED_TRACE(id);
    EXPECT_STREQ(fx.paramName(id).text(), "");
    EXPECT_EQ(fx.paramKind(id), suFx::kKindNone);
    EXPECT_EQ(fx.controlMin(id), 0);
    EXPECT_EQ(fx.controlMax(id), 0);
    EXPECT_EQ(fx.control(id), 0);
    EXPECT_EQ(fx.defaultControl(id), 0);
    EXPECT_EQ(fx.defaultValue(id), 0.0);
    EXPECT_STREQ(fx.valueText(id).text(), "");
    EXPECT_FALSE(fx.hasValueText(id));
    EXPECT_EQ(fx.choiceLabels(id), nullptr);
    EXPECT_TRUE(fx.setControl(id, 50));
    EXPECT_TRUE(fx.resetParam(id));
  }
  for (int id : unknownStored) {
    SCOPED_TRACE(id);
    suParamValue v(id);
    EXPECT_TRUE(fx.getStored(id, v));
    EXPECT_EQ(v.typeCode, 0);
    v.setDouble(77.0);
    EXPECT_TRUE(fx.setStored(id, v));
  }
  for (int s : fxkit::listedIds(before, true)) {
    SCOPED_TRACE(s);
    suParamValue a(s), b(s);
    fx.getStored(s, a);
    before.getStored(s, b);
    EXPECT_EQ(a.typeCode, b.typeCode);
    EXPECT_EQ(a.getDouble(), b.getDouble());
  }
}

// listParams over wetOnly and reverbControlEnabled: all lists every id,
// wetOnly leaves out the dry/wet balance (4), and reverbOnly (0 for none)
// is listed only with reverbControlEnabled.
template <class Fx>
void checkListed(const std::vector<int>& all, int reverbOnly) {
  Fx fx;
  for (int wetOnly = 0; wetOnly <= 1; ++wetOnly) {
    for (int reverb = 0; reverb <= 1; ++reverb) {
      std::vector<int> want;
      for (int id : all) {
        if (id == 4 && wetOnly) continue;
        if (id == reverbOnly && !reverb) continue;
        want.push_back(id);
      }
      fx.setWetOnly(wetOnly != 0);
      fx.reverbControlEnabled = static_cast<unsigned char>(reverb);
      EXPECT_EQ(fxkit::listedIds(fx, false), want) << "wetOnly " << wetOnly << " reverb " << reverb;
    }
  }
}

// upgrade of the types whose old layouts kept only the gains as controls
// (stored ids 2 and 3): version 0 takes 10 x log10(10^(c / 63)) dB from
// them, versions 0 and 1 halve the gains, later versions keep them.
template <class Fx>
void checkGainUpgrade(int inputStoredId, int outputStoredId) {
  struct Case {
    int version;
    int oldInput, oldOutput;  // signed bytes
    double input, output;     // stored decibels in the layouts that have them
    double wantInput, wantOutput;
  } cases[] = {
      {0, 63, -63, 0.0, 0.0, 5.0, -5.0},
      {0, 127, 0, 0.0, 0.0, 10.0 * 127 / 63 / 2, 0.0},
      {0, -128, 32, 0.0, 0.0, -10.0 * 128 / 63 / 2, 10.0 * 32 / 63 / 2},
      {0, 0, 126, 0.0, 0.0, 0.0, 10.0},
      {1, 63, 63, 8.0, -9.0, 4.0, -4.5},
      {2, 63, 63, 8.0, -9.0, 8.0, -9.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.version << " " << c.oldInput);
    Fx fx;
    suParamValue v;
    v.setByte(static_cast<unsigned int>(c.oldInput) & 0xFFu);
    fx.setStored(2, v);
    v.setByte(static_cast<unsigned int>(c.oldOutput) & 0xFFu);
    fx.setStored(3, v);
    if (c.version > 0) {
      v.setDouble(c.input);
      fx.setStored(inputStoredId, v);
      v.setDouble(c.output);
      fx.setStored(outputStoredId, v);
    }
    EXPECT_TRUE(fx.upgrade(c.version));
    EXPECT_NEAR(fx.inputGain, c.wantInput, 1e-12);
    EXPECT_NEAR(fx.outputGain, c.wantOutput, 1e-12);
  }
}

struct StoredCase {
  int storedId;
  bool asByte;  // handed over as an 8-bit value (its low byte), else a double
  double in;
  double want;  // read back with getStored
};

// Reading today's layout (setStored, then upgrade) keeps values inside the
// range exactly, limits the others and gives NaN the default.
template <class Fx>
void checkStoredLimits(const std::vector<StoredCase>& cases) {
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.storedId << " " << c.in);
    Fx fx;
    suParamValue v(c.storedId);
    if (c.asByte) {
      v.setByte(static_cast<unsigned int>(static_cast<int>(c.in)) & 0xFFu);
    } else {
      v.setDouble(c.in);
    }
    EXPECT_TRUE(fx.setStored(c.storedId, v));
    EXPECT_TRUE(fx.upgrade(fx.paramVersion()));
    suParamValue out(c.storedId);
    fx.getStored(c.storedId, out);
    EXPECT_EQ(out.getDouble(), c.want);
  }
}

// The kind each stored id is written with (suParamValue type codes), and a
// copy through the stored values carries every one of them.
template <class Fx>
void checkStoredForms(Fx& configured, const std::vector<std::pair<int, int>>& forms) {
  std::vector<int> ids = fxkit::listedIds(configured, true);
  ASSERT_EQ(ids.size(), forms.size());
  Fx copy;
  for (size_t i = 0; i < forms.size(); ++i) {
    SCOPED_TRACE(forms[i].first);
    EXPECT_EQ(ids[i], forms[i].first);
    suParamValue v(ids[i]);
    configured.getStored(ids[i], v);
    EXPECT_EQ(v.typeCode, forms[i].second);
    copy.setStored(ids[i], v);
  }
  for (int id : ids) {
    suParamValue a(id), b(id);
    configured.getStored(id, a);
    copy.getStored(id, b);
    EXPECT_EQ(a.getDouble(), b.getDouble()) << id;
  }
}

// One channel of a plain per-sample model: takes x, answers y.
typedef std::function<double(double)> Model;

// The kit's reference from one model per channel, each with its own state.
inline fxkit::Reference perChannel(const std::function<Model()>& make) {
  auto models = std::make_shared<std::vector<Model>>(std::vector<Model>{make(), make()});
  return [models](const double* in, double* out) {
    out[0] = (*models)[0](in[0]);
    out[1] = (*models)[1](in[1]);
  };
}

// Processes one block of noise from seed on every channel of a prepared
// unit and answers channel 0's output.
template <class Fx>
std::vector<double> processNoise(Fx& fx, unsigned seed) {
  std::mt19937 noise(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  for (int c = 0; c < fx.channels; ++c) {
    for (int i = 0; i < fx.blockFrames; ++i) fx.inputs[c][i] = uniform(noise);
  }
  fx.process();
  return std::vector<double>(fx.outputs[0], fx.outputs[0] + fx.blockFrames);
}

}  // namespace modcheck
