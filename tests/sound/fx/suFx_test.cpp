#include "suFx.h"

#include <gtest/gtest.h>

#include "suTestFx.h"

namespace {

void nameKind(suFx& unit, int type, const char* source) {
  unit.descriptor.typeCode = type;
  unit.descriptor.source = source;
}

}  // namespace

TEST(suFx, ConstructionGivesTheDocumentedState) {
  suFx unit;
  EXPECT_EQ(0, unit.blockFrames);
  EXPECT_EQ(44100.0, unit.sampleRate);
  EXPECT_EQ(1, unit.power);
  EXPECT_FALSE(unit.wetOnly());
  EXPECT_EQ(0, unit.reverbControlEnabled);
  EXPECT_EQ(0.0, unit.inputGain);
  EXPECT_EQ(0.0, unit.outputGain);
  EXPECT_EQ(64, unit.reverbControl);
  EXPECT_EQ(1, unit.channels);
  EXPECT_EQ(nullptr, unit.inputs);
  EXPECT_EQ(nullptr, unit.outputs);
  EXPECT_EQ(0, unit.inputChannels);
  EXPECT_EQ(0, unit.outputChannels);
  EXPECT_EQ(nullptr, unit.workstation);
  EXPECT_EQ(nullptr, unit.notifyWindow);
  EXPECT_STREQ("1.0", unit.descriptor.versionText.text());
}

TEST(suFx, BaseAnswersTheNeutralValueForEveryTypeOperation) {
  suFx unit;
  EXPECT_EQ(0, unit.tailFrames());
  EXPECT_EQ(suFx::kKindNone, unit.paramKind(1));
  EXPECT_EQ(nullptr, unit.customControl(1));
  EXPECT_EQ(nullptr, unit.choiceLabels(1));
  EXPECT_EQ(0, unit.paramForRole(suFx::kRolePower));
  EXPECT_STREQ("", unit.paramName(1).text());
  EXPECT_EQ(0, unit.controlMax(1));
  EXPECT_EQ(0, unit.control(2));
  EXPECT_FALSE(unit.hasValueText(2));
  EXPECT_FALSE(unit.setFromText(2, qoStr("3.0")));
  EXPECT_STREQ("", unit.valueText(2).text());
  EXPECT_FALSE(unit.capabilityFlag());
  EXPECT_EQ(0, unit.paramVersion());
  qoPtrList<int> ids;
  EXPECT_TRUE(unit.listParams(ids));
  EXPECT_TRUE(unit.listStored(ids));
  EXPECT_EQ(0, ids.count());
}

TEST(suFx, LinearConversions) {
  suFx unit;
  struct ToCase {
    double value, min, max;
    int control;
  } to[] = {
      {5.0, 0.0, 10.0, 64},  // 63.5 + 0.5, truncated
      {0.0, 0.0, 10.0, 0},   {10.0, 0.0, 10.0, 127}, {-6.0, -12.0, 12.0, 32},
      {3.0, 3.0, 3.0, 0},  // an empty range divides by nothing
  };
  for (const ToCase& c : to) {
    EXPECT_EQ(c.control, unit.toControl(c.value, c.min, c.max)) << c.value << " in " << c.min << ".." << c.max;
  }
  struct FromCase {
    int control;
    double value;
  } from[] = {
      {127, 10.0}, {128, 10.0}, {200, 10.0}, {0, 2.0}, {-1, 2.0}, {-128, 2.0}, {1, 2.0 + 8.0 / 127.0}, {64, 2.0 + 8.0 * 64 / 127.0},
  };
  for (const FromCase& c : from) EXPECT_DOUBLE_EQ(c.value, unit.fromControl(c.control, 2.0, 10.0)) << c.control;
  EXPECT_EQ(10.0, unit.fromControl(127, 2.0, 10.0));  // exactly, not by arithmetic
}

TEST(suFx, BipolarConversions) {
  suFx unit;
  struct ToCase {
    double value;
    int control;
  } to[] = {
      {-6.0, -31}, {6.0, 31}, {0.0, 0}, {-12.0, -63}, {12.0, 63}, {0.1, 0}, {-0.2, -1},
      {-30.0, -63},  // beyond the range: the bound, never the other sign
      {30.0, 63},   {1e300, 63},
  };
  for (const ToCase& c : to) EXPECT_EQ(c.control, unit.toBipolarControl(c.value, -12.0, 12.0)) << c.value;

  struct FromCase {
    int control;
    double value;
  } from[] = {
      {-31, -31.0 * 12.0 / 63.0}, {31, 31.0 * 12.0 / 63.0}, {0, 0.0}, {-63, -12.0}, {63, 12.0}, {-100, -12.0}, {100, 12.0},
  };
  for (const FromCase& c : from) EXPECT_DOUBLE_EQ(c.value, unit.fromBipolarControl(c.control, -12.0, 12.0)) << c.control;
  EXPECT_NEAR(-5.905, unit.fromBipolarControl(-31, -12.0, 12.0), 0.001);
  EXPECT_EQ(-12.0, unit.fromBipolarControl(-63, -12.0, 12.0));
  // A lopsided range scales each side by its own bound.
  EXPECT_DOUBLE_EQ(-50.0, unit.fromBipolarControl(-63, -50.0, 10.0) );
  EXPECT_EQ(63, unit.toBipolarControl(10.0, -50.0, 10.0));
  EXPECT_EQ(-31, unit.toBipolarControl(-25.0, -50.0, 10.0));
}

TEST(suFx, DryWetText) {
  suFx unit;
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "Dry/Wet"}, {-25.0, "D:25.00 %"}, {50.0, "W:50.00 %"}, {100.0, "W:100.00 %"}, {-100.0, "D:100.00 %"}, {12.345, "W:12.35 %"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.text, unit.dryWetText(c.value).text()) << c.value;
}

TEST(suFx, SetSwitchClampsAndStoresOnlyThePower) {
  struct Case {
    int id, control, power;
  } cases[] = {
      {1, 5, 1}, {1, 1, 1}, {1, 0, 0}, {1, -3, 0},
      {2, 0, 1},  // not the power: the power keeps its value
  };
  for (const Case& c : cases) {
    suTestFx unit;
    unit.inputGain = 4.0;
    EXPECT_TRUE(unit.setSwitch(c.id, c.control));
    EXPECT_EQ(c.power, unit.power) << c.id << "," << c.control;
    EXPECT_EQ(c.power, unit.switchValue(1));
    EXPECT_EQ(0, unit.switchValue(2));
    EXPECT_EQ(4.0, unit.inputGain);
    EXPECT_EQ(0, unit.applyCount);  // a switch re-applies nothing
  }
}

TEST(suFx, SetFormatReleasesStoresAndPreparesTheBlocks) {
  suTestFx unit(2, 0.5);
  EXPECT_TRUE(unit.setFormat(48000.0, 4));
  EXPECT_EQ(48000.0, unit.sampleRate);
  EXPECT_EQ(4, unit.blockFrames);
  ASSERT_NE(nullptr, unit.inputs);
  ASSERT_NE(nullptr, unit.outputs);
  EXPECT_EQ(2, unit.inputChannels);
  EXPECT_EQ(2, unit.outputChannels);
  EXPECT_EQ(1, unit.applyCount);  // prepare ends by applying the parameters

  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 4; ++i) unit.inputs[c][i] = (c + 1) * (i + 1);
  }
  EXPECT_TRUE(unit.process());
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(0.5 * (c + 1) * (i + 1), unit.outputs[c][i]);
    EXPECT_NE(unit.inputs[c], unit.outputs[c]);  // never in place
  }

  // A new format re-sizes: the last frame of a longer block is writable.
  EXPECT_TRUE(unit.setFormat(44100.0, 256));
  unit.inputs[1][255] = 2.0;
  unit.process();
  EXPECT_EQ(1.0, unit.outputs[1][255]);

  EXPECT_TRUE(unit.release());
  EXPECT_EQ(nullptr, unit.inputs);
  EXPECT_EQ(nullptr, unit.outputs);
  EXPECT_EQ(0, unit.inputChannels);
  EXPECT_EQ(0, unit.outputChannels);
}

TEST(suFx, ResetToDefaultsClearsNameDataAndEveryListedParameter) {
  suTestFx unit;
  unit.descriptor.name = "Mine";
  unit.descriptor.modified = 1;
  unit.blob = 77;
  unit.power = 0;
  unit.inputGain = 3.0;
  unit.outputGain = -3.0;
  EXPECT_TRUE(unit.resetToDefaults());
  EXPECT_EQ(0, unit.descriptor.name.length());
  EXPECT_EQ(0, unit.descriptor.modified);
  EXPECT_EQ(0, unit.blob);
  EXPECT_EQ(1, unit.power);
  EXPECT_EQ(0.0, unit.inputGain);
  EXPECT_EQ(0.0, unit.outputGain);
  EXPECT_EQ(3, unit.resetParamCount);  // the column marker is no parameter
  EXPECT_EQ(1, unit.rebuildCount);
}

TEST(suFx, CopyParamsFromAUnitOfTheSameKindTakesItsStoredValues) {
  suTestFx source(2, 0.25), target(2, 1.0);
  nameKind(source, 5, "default");
  nameKind(target, 5, "default");
  source.descriptor.name = "Src";
  source.power = 0;
  source.inputGain = -7.5;
  source.outputGain = 2.25;
  target.descriptor.name = "Dst";
  target.descriptor.modified = 1;
  EXPECT_TRUE(target.copyParamsFrom(&source));
  EXPECT_EQ(0, target.power);
  EXPECT_EQ(-7.5, target.inputGain);
  EXPECT_EQ(2.25, target.outputGain);
  EXPECT_EQ(0.25, target.gain);
  EXPECT_EQ(0, target.descriptor.name.length());  // the caller copies the name
  EXPECT_EQ(0, target.descriptor.modified);
  EXPECT_EQ(1, target.applyCount);
  EXPECT_STREQ("Src", source.descriptor.name.text());
}

TEST(suFx, CopyParamsFromAnotherKindResetsToDefaultsInstead) {
  struct Case {
    int type;
    const char* source;
  } cases[] = {{6, "default"}, {5, "vendor"}};
  for (const Case& c : cases) {
    suTestFx source(2, 0.25), target(2, 1.0);
    nameKind(source, c.type, c.source);
    nameKind(target, 5, "default");
    source.inputGain = -7.5;
    target.inputGain = 4.0;
    target.power = 0;
    EXPECT_TRUE(target.copyParamsFrom(&source));
    EXPECT_EQ(0.0, target.inputGain) << c.type << c.source;
    EXPECT_EQ(1, target.power);
    EXPECT_EQ(1.0, target.gain);
    EXPECT_EQ(1, target.rebuildCount);
  }
}

TEST(suFx, CopyParamsFromItselfOrNothingKeepsTheUnit) {
  suTestFx unit;
  unit.descriptor.name = "Keep";
  unit.inputGain = 5.0;
  EXPECT_TRUE(unit.copyParamsFrom(&unit));
  EXPECT_STREQ("Keep", unit.descriptor.name.text());
  EXPECT_EQ(5.0, unit.inputGain);
  EXPECT_FALSE(unit.copyParamsFrom(nullptr));
  EXPECT_EQ(5.0, unit.inputGain);
}

TEST(suFx, CopyDataFromMovesTheBlobThroughABuffer) {
  suTestFx source, target;
  source.blob = 123456;
  EXPECT_TRUE(target.copyDataFrom(&source));
  EXPECT_EQ(123456, target.blob);
  // A source without a blob is read as an empty block; the load's answer
  // does not matter.
  suFx plain;
  target.blob = 9;
  EXPECT_TRUE(target.copyDataFrom(&plain));
  EXPECT_EQ(0, target.blob);
  EXPECT_FALSE(target.copyDataFrom(nullptr));
}

TEST(suFx, PlainStoresOfTheSmallSetters) {
  suFx unit;
  suWs* ws = reinterpret_cast<suWs*>(0x1000);
  EXPECT_TRUE(unit.setWorkstation(ws));
  EXPECT_EQ(ws, unit.workstation);
  HWND__* window = reinterpret_cast<HWND__*>(0x2000);
  EXPECT_TRUE(unit.setNotifyWindow(window));
  EXPECT_EQ(window, unit.notifyWindow);
  EXPECT_TRUE(unit.setChannels(2));
  EXPECT_EQ(2, unit.channels);
  EXPECT_TRUE(unit.setWetOnly(true));
  EXPECT_TRUE(unit.wetOnly());
}

TEST(suTestFx, DestructionIsCountedAndFlagged) {
  int before = suTestFx::liveCount();
  bool gone = false;
  suTestFx::destroyed() = false;
  {
    suTestFx unit;
    unit.destroyedFlag = &gone;
    unit.setFormat(44100.0, 8);
    EXPECT_EQ(before + 1, suTestFx::liveCount());
  }
  EXPECT_TRUE(gone);
  EXPECT_TRUE(suTestFx::destroyed());
  EXPECT_EQ(before, suTestFx::liveCount());
}

TEST(suTestFx, GainControlsConvertBothWays) {
  suTestFx unit;
  EXPECT_TRUE(unit.setControl(suFx::kIdInputGain, -31));
  EXPECT_NEAR(-5.905, unit.inputGain, 0.001);
  EXPECT_EQ(-31, unit.control(suFx::kIdInputGain));
  EXPECT_TRUE(unit.setControl(suFx::kIdOutputGain, 90));
  EXPECT_EQ(12.0, unit.outputGain);
  EXPECT_EQ(2, unit.applyCount);
}
