/*
 * Tests the effect base suFx, its parameter table, the shared processing shape and the effect
 * types built on them. Small units defined here or in suTestFx count their calls, so a test can
 * tell a value that was merely stored from one that was applied. The usual path is a control or
 * stored value written to a field, limited to its range, then applied by prepare, takeParams or
 * the next process. Blocks exist between setFormat and release, so inputs and outputs may be
 * touched only in between. The later tests run the effect types through the same contract from
 * lists of makers.
 */
#include "suFx.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoRenderThread.h"
#include "qoTraceRender.h"
#include "suFx2BandEq.h"
#include "suFx3BandEq.h"
#include "suFxChorus.h"
#include "suFxCompressor.h"
#include "suFxConvolution.h"
#include "suFxDelay.h"
#include "suFxFilter.h"
#include "suFxFlanger.h"
#include "suFxLimiter.h"
#include "suFxMaximizer.h"
#include "suFxPhaser.h"
#include "suFxReverb.h"
#include "suFxDrive.h"
#include "suFxTestKit.h"
#include "suTestFx.h"

namespace {

// Sets the pair that decides whether two units are of the same kind. copyParamsFrom carries values
// over only when both the type code and the source agree; if either differs, it resets the target.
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
  // Value to control is (value - min) / (max - min) x 127 + 0.5, truncated. For -6 in -12..12 that
  // is 6 / 24 x 127 = 31.75, plus 0.5 is 32.25, so control 32.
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
  // Controls outside 0..127 take the nearer bound: 200 reads as 127 and gives 10.0, -128 reads as
  // 0 and gives 2.0.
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
  // The bipolar form truncates toward zero without rounding: -6 / 12 x 63 = -31.5 becomes -31, and
  // 0.1 / 12 x 63 = 0.525 becomes 0. Zero therefore sits in the middle of a dead zone that is
  // equally wide on both sides.
  struct ToCase {
    double value;
    int control;
  } to[] = {
      {-6.0, -31}, {6.0, 31}, {0.0, 0}, {-12.0, -63}, {12.0, 63}, {0.1, 0}, {-0.2, -1},
      {-30.0, -63},  // beyond the range: the bound, never the other sign
      {30.0, 63},   {1e300, 63},
  };
  for (const ToCase& c : to) EXPECT_EQ(c.control, unit.toBipolarControl(c.value, -12.0, 12.0)) << c.value;

  // The way back multiplies by the bound over 63, so a round trip can lose a little: -6 dB becomes
  // control -31, which reads back as -5.905 dB.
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
  // Here 10 is the whole positive side and gives 63, while -25 is half of the negative side: -25 /
  // 50 x 63 = -31.5, truncated to -31.
  EXPECT_EQ(63, unit.toBipolarControl(10.0, -50.0, 10.0));
  EXPECT_EQ(-31, unit.toBipolarControl(-25.0, -50.0, 10.0));
}

TEST(suFx, DryWetText) {
  suFx unit;
  // The sign picks the letter, D below zero and W above, and the number is shown without its sign.
  // Exactly zero has a text of its own.
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "Dry/Wet"}, {-25.0, "D:25.00 %"}, {50.0, "W:50.00 %"}, {100.0, "W:100.00 %"}, {-100.0, "D:100.00 %"}, {12.345, "W:12.35 %"},
  };
  for (const Case& c : cases) EXPECT_STREQ(c.text, unit.dryWetText(c.value).text()) << c.value;
}

TEST(suFx, SetSwitchClampsAndStoresOnlyThePower) {
  // Controls are limited to 0..1 before they are stored, so 5 turns the power on and -3 turns it
  // off.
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
  // The second argument is the gain the test unit multiplies its input with, which is why outputs
  // are compared with half of the inputs below.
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
  // Frame 255 did not exist in the four-frame block before, so this write needs blocks made anew
  // for the new length. The pointers are read again from the unit, since those taken before
  // setFormat may no longer hold.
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
  // Set to values other than the defaults, here and in the lines around, so that each check after
  // the reset proves that the field was really written.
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
  EXPECT_EQ(0, target.applyCount);  // applied at the next block
  // Applies the waiting change without running any audio. The count was still 0 above, so the copy
  // itself only stored the values and left the applying to this step.
  target.takeParams();
  EXPECT_EQ(1, target.applyCount);
  // The copy clears the target's name but must leave the source's name alone.
  EXPECT_STREQ("Src", source.descriptor.name.text());
}

TEST(suFx, CopyParamsFromAnotherKindResetsToDefaultsInstead) {
  // Each case differs from the target's kind (5, "default") in just one half of the pair: the type
  // code in the first, the source in the second. Either difference is enough to cause the reset.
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
  // A copy within one kind clears the target's name, as the test above shows, so a unit copied
  // onto itself has to be recognised before anything is cleared, or it would lose its own name.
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
  // A value other than 0, so that the 0 read below shows that the empty block was really loaded
  // over it.
  target.blob = 9;
  EXPECT_TRUE(target.copyDataFrom(&plain));
  EXPECT_EQ(0, target.blob);
  EXPECT_FALSE(target.copyDataFrom(nullptr));
}

TEST(suFx, PlainStoresOfTheSmallSetters) {
  suFx unit;
  // Made-up addresses: the setters store the pointer, and the test compares it without ever
  // following it.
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
  // This flag is shared by all units of the type, and units of earlier tests may have set it, so
  // it is cleared before the one under test is made.
  suTestFx::destroyed() = false;
  {
    suTestFx unit;
    unit.destroyedFlag = &gone;
    // The unit is formatted first so that it is destroyed while it still holds its blocks.
    unit.setFormat(44100.0, 8);
    EXPECT_EQ(before + 1, suTestFx::liveCount());
  }
  EXPECT_TRUE(gone);
  EXPECT_TRUE(suTestFx::destroyed());
  EXPECT_EQ(before, suTestFx::liveCount());
}

TEST(suTestFx, GainControlsConvertBothWays) {
  suTestFx unit;
  // Control -31 gives -31 x 12 / 63 = -5.905. Further down, 90 is limited to 63 first and so gives
  // the full 12.0.
  EXPECT_TRUE(unit.setControl(suFx::kIdInputGain, -31));
  EXPECT_NEAR(-5.905, unit.inputGain, 0.001);
  EXPECT_EQ(-31, unit.control(suFx::kIdInputGain));
  EXPECT_TRUE(unit.setControl(suFx::kIdOutputGain, 90));
  EXPECT_EQ(12.0, unit.outputGain);
  EXPECT_EQ(0, unit.applyCount);  // posted for the next block
  unit.process();
  // Two controls were set, yet the count is 1: the changes wait together, and the next process
  // applies them in a single call.
  EXPECT_EQ(1, unit.applyCount);
}

// ---- The parameter table and the shared processing shape


namespace {

// A type built the way the effect types are: a table, one-line prepare and
// release, a process of its own. Output = input x mode + the previous input
// of the channel (state carried across blocks, emptied by release).
class fxTableUnit : public suFx {
public:
  // The one-line prepare and release hand over to the base, which looks after the blocks and calls
  // prepareState and releaseState for what the type keeps itself.
  fxTableUnit();
  bool prepare() override { return prepareBlocks(); }
  bool release() override { return releaseBlocks(); }
  bool applyParams() override {
    ++applyCount;
    // Keeps the time as it stood at the moment of applying, so a test can tell what a core would
    // have been given from what the field holds now.
    appliedTime = time;
    return true;
  }
  bool prepareState() override {
    ++prepareStateCount;
    return true;
  }
  bool releaseState() override {
    previous[0] = previous[1] = 0.0;
    ++releaseStateCount;
    return true;
  }
  bool processBlock() override {
    // The channel count can be set above 2, as a later test does with 5, but there are only two
    // blocks, hence the second bound.
    for (int c = 0; c < channels && c < 2; ++c) {
      for (int i = 0; i < blockFrames; ++i) {
        double x = inputs[c][i];
        // With mode 1, an input of 1, 0, 0 gives 1, 1, 0. Because previous outlives the call, the
        // first frame of a block still depends on the last frame of the block before.
        outputs[c][i] = x * mode + previous[c];
        previous[c] = x;
      }
    }
    return true;
  }

  // The rows reach this field and the next three through member pointers. Each is a double, even
  // mode, which holds a selector position.
  double time = 0.0;
  double mode = 0.0;
  double mix = 0.0;
  double hidden = 0.0;
  // Lies outside the time's range of 1..2000, so it can't be mistaken for a value that was
  // applied.
  double appliedTime = -1.0;
  double previous[2] = {0.0, 0.0};
  int applyCount = 0;
  int prepareStateCount = 0;
  int releaseStateCount = 0;

  static const suFxParamRow kRows[];
};

// A row gives the id, name, kind and conversion, the control range, the value range, the default,
// the text form, then the stored id and form, flags and the field. The id and the stored id are
// separate numbers: input gain is id 2 but stored as 6, and Dry/Wet is id 6 but stored as 8. Row
// order is also the order of both lists. The power and reverb control rows have no field, because
// the base keeps those values.
const suFxParamRow fxTableUnit::kRows[] = {
    {1, "Power", suFx::kKindSwitch, suFxParamRow::kSwitch, 0, 1, 0, 1, 1, suFxParamRow::kTextNone, nullptr, 1,
     suFxParamRow::kStoredSignedByte, 0, nullptr},
    {2, "入力ｹﾞｲﾝ", suFx::kKindKnob, suFxParamRow::kBipolar, -63, 63, -12, 12, 0, suFxParamRow::kTextGain, nullptr, 6,
     suFxParamRow::kStoredDouble, 0, &suFx::inputGain},
    {3, "出力ｹﾞｲﾝ", suFx::kKindKnob, suFxParamRow::kBipolar, -63, 63, -12, 12, 0, suFxParamRow::kTextGain, nullptr, 7,
     suFxParamRow::kStoredDouble, 0, &suFx::outputGain},
    {4, "ﾃﾞｨﾚｲ", suFx::kKindKnob, suFxParamRow::kLinear, 0, 127, 1, 2000, 250, suFxParamRow::kTextFormat, "%.2f ms", 4,
     suFxParamRow::kStoredDouble, 0, fxField(&fxTableUnit::time)},
    {suFx::kNextColumn, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, suFxParamRow::kLayout, nullptr},
    {5, "ﾓｰﾄﾞ", suFx::kKindSelector, suFxParamRow::kSwitch, 0, 2, 0, 2, 1, suFxParamRow::kTextNone, nullptr, 5,
     suFxParamRow::kStoredByte, 0, fxField(&fxTableUnit::mode)},
    {6, "Dry/Wet", suFx::kKindKnob, suFxParamRow::kBipolar, -63, 63, -100, 100, -50, suFxParamRow::kTextDryWet, nullptr, 8,
     suFxParamRow::kStoredDouble, suFxParamRow::kDryWet, fxField(&fxTableUnit::mix)},
    {7, "ｹﾞｲﾝ", suFx::kKindKnob, suFxParamRow::kLinear, 0, 127, 0, 40, 10, suFxParamRow::kTextGain, nullptr, 9,
     suFxParamRow::kStoredDouble, suFxParamRow::kHidden, fxField(&fxTableUnit::hidden)},
    {8, "ﾘﾊﾞｰﾌﾞ", suFx::kKindKnob, suFxParamRow::kSwitch, 0, 127, 0, 127, 64, suFxParamRow::kTextNone, nullptr, 0,
     suFxParamRow::kStoredNone, suFxParamRow::kReverbControl, nullptr},
};

// The table has to be set before resetToDefaults, which takes the defaults from its rows. The type
// code and source make any two of these units the same kind, so that copyParamsFrom carries values
// between them.
fxTableUnit::fxTableUnit() {
  setParamTable(kRows, (int)(sizeof kRows / sizeof kRows[0]));
  descriptor.typeCode = 50;
  descriptor.source = "default";
  resetToDefaults();
}

// The listed ids as one string, layout markers included, so that a single comparison checks both
// the contents and the order.
std::string idList(const suFx& unit) {
  qoPtrList<int> ids;
  unit.listParams(ids);
  std::string text;
  for (int i = 0; i < ids.count(); ++i) text += (i ? " " : "") + std::to_string(ids.get(i));
  return text;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

TEST(suFxTable, AnswersThePerIdOperationsFromItsRows) {
  fxTableUnit unit;
  // defControl is the default value put through the row's conversion. Dry/Wet: -50 / 100 x 63 =
  // -31.5, truncated to -31. The hidden gain: 10 / 40 x 127 + 0.5 = 32.25, so 32.
  struct Case {
    int id;
    const char* name;
    int kind, lo, hi, defControl;
    double defValue;
    bool text;
  } cases[] = {
      {1, "Power", suFx::kKindSwitch, 0, 1, 1, 1.0, false},
      {2, "入力ｹﾞｲﾝ", suFx::kKindKnob, -63, 63, 0, 0.0, true},
      {4, "ﾃﾞｨﾚｲ", suFx::kKindKnob, 0, 127, 16, 250.0, true},  // 249 x 127 / 1999 + 0.5 = 16.3
      {5, "ﾓｰﾄﾞ", suFx::kKindSelector, 0, 2, 1, 1.0, false},
      {6, "Dry/Wet", suFx::kKindKnob, -63, 63, -31, -50.0, true},
      {7, "ｹﾞｲﾝ", suFx::kKindKnob, 0, 127, 32, 10.0, true},
      {99, "", suFx::kKindNone, 0, 0, 0, 0.0, false},                  // unknown id
      {suFx::kNextColumn, "", suFx::kKindNone, 0, 0, 0, 0.0, false},  // a marker is no parameter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_STREQ(c.name, unit.paramName(c.id).text());
    EXPECT_EQ(c.kind, unit.paramKind(c.id));
    EXPECT_EQ(c.lo, unit.controlMin(c.id));
    EXPECT_EQ(c.hi, unit.controlMax(c.id));
    EXPECT_EQ(c.defControl, unit.defaultControl(c.id));
    EXPECT_EQ(c.defValue, unit.defaultValue(c.id));
    EXPECT_EQ(c.text, unit.hasValueText(c.id));
  }
  EXPECT_EQ(1, unit.paramForRole(suFx::kRolePower));
  EXPECT_EQ(3, unit.paramForRole(suFx::kRoleOutputGain));
  EXPECT_EQ(6, unit.paramForRole(suFx::kRoleDryWet));
  // No row answers to this role, and 0 stands for "none", so 0 can't serve as a parameter id.
  EXPECT_EQ(0, unit.paramForRole(9));
}

TEST(suFxTable, ListParamsFollowsWetOnlyReverbControlAndHiddenRows) {
  fxTableUnit unit;
  // 10001 is the column marker, which keeps its place in the list. Id 7 is missing here and in the
  // lists below because its row is hidden.
  EXPECT_EQ("1 2 3 4 10001 5 6", idList(unit));
  unit.setWetOnly(true);
  // A wet-only unit has no dry part to mix, so Dry/Wet drops out; the reverb control joins only
  // while it is enabled.
  EXPECT_EQ("1 2 3 4 10001 5", idList(unit));
  unit.reverbControlEnabled = 1;
  EXPECT_EQ("1 2 3 4 10001 5 8", idList(unit));
  unit.setWetOnly(false);
  EXPECT_EQ("1 2 3 4 10001 5 6 8", idList(unit));
}

TEST(suFxTable, SetControlClampsConvertsStoresAndApplies) {
  fxTableUnit unit;
  // The constructor's reset may have applied already, so the test counts from here rather than
  // from 0.
  int applied = unit.applyCount;
  // back is the control read after limiting, so 300 comes back as 127. The time starts at 1, not
  // 0, which is why its lowest control reads "1.00 ms". Control -31 is -5.9048 dB and prints as
  // "-5.90 dB".
  struct Case {
    int id, control;
    int back;
    const char* text;
  } cases[] = {
      {4, 127, 127, "2000.00 ms"},
      {4, 300, 127, "2000.00 ms"},  // limited to the range first
      {4, -5, 0, "1.00 ms"},
      {2, -31, -31, "-5.90 dB"},
      {2, 63, 63, "+12.00 dB"},
      {2, -200, -63, "-12.00 dB"},
      {5, 7, 2, ""},  // a selector stores its position
      {6, 63, 63, "W:100.00 %"},
      {6, -63, -63, "D:100.00 %"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " <- " + std::to_string(c.control));
    EXPECT_TRUE(unit.setControl(c.id, c.control));
    // Posted for the next block, not applied on the caller's thread.
    EXPECT_EQ(applied, unit.applyCount);
    EXPECT_TRUE(unit.takeParams());
    EXPECT_EQ(++applied, unit.applyCount);
    EXPECT_EQ(c.back, unit.control(c.id));
    if (c.text) {
      EXPECT_STREQ(c.text, unit.valueText(c.id).text());
    }
  }
  EXPECT_NEAR(-5.905, unit.fromBipolarControl(-31, -12.0, 12.0), 1e-3);
  // The comma makes the set happen before the read. The field already holds the new value without
  // takeParams: setControl writes it at once, and only the applying is put off.
  EXPECT_EQ(2000.0, (unit.setControl(4, 127), unit.time));
  EXPECT_EQ(2.0, (unit.setControl(5, 9), unit.mode));
  // An unknown id is ignored but still applies.
  applied = unit.applyCount;
  EXPECT_TRUE(unit.setControl(99, 5));
  unit.takeParams();
  // The time and mode set just above were still waiting as well; one takeParams covers them all,
  // so the count rises by one.
  EXPECT_EQ(++applied, unit.applyCount);
  EXPECT_STREQ("", unit.valueText(99).text());
}

TEST(suFxTable, WetOnlyReportsAndStoresFullyWet) {
  fxTableUnit unit;
  EXPECT_EQ(-50.0, unit.mix);
  unit.setWetOnly(true);
  // While wet-only is on, the control reads fully wet whatever the field holds, so the user's -50
  // survives as long as nobody sets the control.
  EXPECT_EQ(63, unit.control(6));
  EXPECT_EQ(-50.0, unit.mix);  // kept until setControl addresses it
  // Asks for fully dry, but a wet-only unit stores fully wet instead, so the field becomes 100 and
  // the old -50 is gone.
  unit.setControl(6, -63);
  EXPECT_EQ(100.0, unit.mix);
}

TEST(suFxTable, ResetToDefaultsRestoresEveryListedRow) {
  fxTableUnit unit;
  // Moves three rows and the power away from their defaults, so the checks below can't pass on
  // values that were there from the start.
  unit.setControl(4, 0);
  unit.setControl(5, 0);
  unit.setControl(2, 40);
  unit.setSwitch(1, 0);
  unit.descriptor.name = "mine";
  unit.resetToDefaults();
  EXPECT_EQ(250.0, unit.time);
  EXPECT_EQ(1.0, unit.mode);
  EXPECT_EQ(0.0, unit.inputGain);
  EXPECT_EQ(1, unit.power);
  EXPECT_STREQ("default", unit.descriptor.displayName().text());
}

TEST(suFxTable, StoredValuesRoundTripByTheirStoredIds) {
  fxTableUnit source;
  source.setControl(4, 100);
  source.setControl(5, 2);
  source.setControl(2, 20);
  // Written directly, because 33.25 lies between two control steps (33.25 / 40 x 127 = 105.57).
  // Finding it unchanged in the copy shows that the value travels as a double and not as a control
  // position.
  source.hidden = 33.25;
  source.setSwitch(1, 0);
  qoPtrList<int> ids;
  source.listStored(ids);
  std::string list;
  for (int i = 0; i < ids.count(); ++i) list += (i ? " " : "") + std::to_string(ids.get(i));
  EXPECT_EQ("1 6 7 4 5 8 9", list);  // the hidden row is stored, the reverb control is not
  suParamValue v;
  source.getStored(1, v);
  // The stored form comes from the row: the power and the selector travel as bytes, the time as a
  // double.
  EXPECT_EQ(suParamValue::kByte, v.typeCode);
  source.getStored(5, v);
  EXPECT_EQ(suParamValue::kByte, v.typeCode);
  EXPECT_EQ(2u, v.getByte());
  source.getStored(4, v);
  EXPECT_EQ(suParamValue::kDouble, v.typeCode);

  fxTableUnit copy;
  EXPECT_TRUE(copy.copyParamsFrom(&source));
  EXPECT_EQ(source.time, copy.time);
  EXPECT_EQ(2.0, copy.mode);
  EXPECT_EQ(source.inputGain, copy.inputGain);
  EXPECT_EQ(33.25, copy.hidden);
  EXPECT_EQ(0, copy.power);
  // Unknown stored ids change nothing.
  v.setDouble(5.0);
  EXPECT_TRUE(copy.setStored(77, v));
  EXPECT_TRUE(copy.getStored(77, v));
  // v still holds the 5.0 put in before the call, so reading an unknown stored id answers true and
  // leaves the caller's value alone.
  EXPECT_EQ(5.0, v.getDouble());
}

// A switch or selector row with a field is set and read through
// setSwitch / switchValue like the power: clamped, stored, nothing applied.
TEST(suFxTable, SetSwitchStoresEverySwitchRowWithAField) {
  // switchValue is what the switch operation reads back for the id, mode what the selector's field
  // holds. For the knob and the unknown id the first is 0 while mode stays at its default 1.
  struct Case {
    int id, control, switchValue;
    double mode;
  } cases[] = {
      {5, 2, 2, 2.0}, {5, 9, 2, 2.0}, {5, -4, 0, 0.0}, {5, 1, 1, 1.0},
      {4, 100, 0, 1.0},  // a knob: not a switch, the selector keeps its default
      {99, 1, 0, 1.0},   // no such row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << "," << c.control);
    fxTableUnit unit;
    const double time = unit.time;
    const int applied = unit.applyCount;
    EXPECT_TRUE(unit.setSwitch(c.id, c.control));
    EXPECT_EQ(c.mode, unit.mode);
    EXPECT_EQ(c.switchValue, unit.switchValue(c.id));
    EXPECT_EQ(time, unit.time);
    EXPECT_EQ(1, unit.power);
    EXPECT_EQ(applied, unit.applyCount);
  }
}

// A knob that steps by whole controls is not a switch: the phaser's stages
// stay as they are and read back 0 through the switch operations.
TEST(suFx, SetSwitchLeavesSteppedKnobsAlone) {
  suFxPhaser phaser;
  // The rest of the test makes sense only if this row is a knob, so it stops here should the
  // phaser's table change.
  ASSERT_EQ(suFx::kKindKnob, phaser.paramKind(5));
  const double stages = phaser.stages;
  EXPECT_TRUE(phaser.setSwitch(5, 2));
  EXPECT_EQ(stages, phaser.stages);
  EXPECT_EQ(0, phaser.switchValue(5));
}

// What a file may hold: after upgrade every value lies in its range, a NaN
// is the default, and a value inside its range is kept to the last bit.
TEST(suFxTable, UpgradeLimitsStoredValuesToTheirRanges) {
  struct Case {
    const char* what;
    int storedId;
    double stored;  // as a double, or as a byte for the byte forms
    // A member pointer, so that one loop can check a different field in each case.
    double fxTableUnit::*field;
    double expected;
  } cases[] = {
      {"time of an old 16-bit layout", 4, 65535.0, &fxTableUnit::time, 2000.0},
      {"time NaN", 4, kNaN, &fxTableUnit::time, 250.0},
      {"time below the range", 4, 0.5, &fxTableUnit::time, 1.0},
      {"time inside kept exactly", 4, 1234.56789012345, &fxTableUnit::time, 1234.56789012345},
      {"time infinite", 4, HUGE_VAL, &fxTableUnit::time, 2000.0},
      {"mix NaN", 8, kNaN, &fxTableUnit::mix, -50.0},
      {"mix at its bound", 8, -100.0, &fxTableUnit::mix, -100.0},
      {"hidden gain", 9, 1e9, &fxTableUnit::hidden, 40.0},
      {"mode byte beyond the selector", 5, 200.0, &fxTableUnit::mode, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fxTableUnit unit;
    suParamValue v(c.storedId);
    // The selector's row is stored as a byte, so its case is handed over in that form: 200 arrives
    // as a byte and is limited to 2.
    if (c.storedId == 5) {
      v.setByte((unsigned)c.stored);
    } else {
      v.setDouble(c.stored);
    }
    unit.setStored(c.storedId, v);
    // This unit keeps the base's parameter version 0, so 0 names its own current layout.
    EXPECT_TRUE(unit.upgrade(0));
    EXPECT_EQ(c.expected, unit.*c.field);
  }
  // The base's own values: gains and power.
  fxTableUnit unit;
  // Stored id 6 is the input gain, whose NaN becomes the default 0; stored id 7 is the output
  // gain, whose -40 is limited to -12.
  suParamValue v;
  v.setDouble(kNaN);
  unit.setStored(6, v);
  v.setDouble(-40.0);
  unit.setStored(7, v);
  v.setByte(255);  // a signed -1: below the switch, so off
  unit.setStored(1, v);
  unit.upgrade(0);
  EXPECT_EQ(0.0, unit.inputGain);
  EXPECT_EQ(-12.0, unit.outputGain);
  EXPECT_EQ(0, unit.power);
}

// A value that went round upgrade (copies between units, a field written
// directly) is limited before the core sees it.
TEST(suFxTable, PrepareAndCopyLimitBeforeApplying) {
  fxTableUnit unit;
  unit.time = kNaN;
  unit.setFormat(44100.0, 64);
  EXPECT_EQ(250.0, unit.appliedTime);
  // On its own this would be limited to 2000. Finding 250 in the field after the copy therefore
  // shows that the other unit's NaN came over and was turned into the default.
  unit.time = 9e9;
  fxTableUnit other;
  other.time = kNaN;
  unit.copyParamsFrom(&other);
  EXPECT_EQ(250.0, unit.appliedTime);
  EXPECT_EQ(250.0, unit.time);
  // Stored without the upgrade, then another knob turned.
  suParamValue v(4);
  v.setDouble(kNaN);
  unit.setStored(4, v);
  unit.setControl(2, 10);
  EXPECT_EQ(250.0, unit.appliedTime);
}

TEST(suFxShape, TheBlocksArePublishedKeptAndReleased) {
  for (int channels = 1; channels <= 2; ++channels) {
    SCOPED_TRACE(channels);
    fxTableUnit unit;
    unit.setChannels(channels);
    fxkit::expectShape(unit);
    // checkShape formats the unit once per listed format, and prepareState must run exactly once
    // each time. Releases can be more, since setFormat releases before it prepares and checkShape
    // also calls release itself.
    EXPECT_EQ(unit.prepareStateCount, (int)fxkit::formats().size());
    EXPECT_GE(unit.releaseStateCount, (int)fxkit::formats().size());
  }
  // The counts follow a change of channels while prepared, limited to the
  // two blocks; before prepare they stay 0.
  fxTableUnit unit;
  unit.setChannels(2);
  EXPECT_EQ(0, unit.inputChannels);
  unit.setFormat(48000.0, 32);
  EXPECT_EQ(2, unit.outputChannels);
  unit.setChannels(1);
  EXPECT_EQ(1, unit.inputChannels);
  // The published counts are limited to the two blocks that exist, so a caller looping up to
  // inputChannels can't run past them.
  unit.setChannels(5);
  EXPECT_EQ(2, unit.inputChannels);
  EXPECT_EQ(2, unit.outputChannels);
  // The blocks start silent.
  unit.setFormat(44100.0, 16);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(0.0, unit.outputs[c][i]);
  }
}

TEST(suFxShape, FollowsItsReferenceAcrossBlocksInEveryFormat) {
  fxkit::expectReference(
      [](int) {
        auto unit = std::make_unique<fxTableUnit>();
        // Sets mode to 2, the factor the reference below uses. The unit has no format yet, so the
        // value is applied when the kit calls setFormat.
        unit->setControl(5, 2);
        return std::unique_ptr<suFx>(std::move(unit));
      },
      [](const fxkit::Format&) {
        // Held by a shared pointer so that copies of the function share one state. It starts at
        // zero, like the unit's, and lives as long as the function, which lets it follow the unit
        // from block to block.
        auto previous = std::make_shared<std::array<double, 2>>();
        return [previous](const double* in, double* out) {
          for (int c = 0; c < 2; ++c) {
            out[c] = in[c] * 2.0 + (*previous)[c];
            (*previous)[c] = in[c];
          }
        };
      });
  // Release empties the state: a new format starts from silence.
  fxTableUnit unit;
  unit.setFormat(44100.0, 4);
  // An impulse in the block's last frame leaves 1.0 in the unit's previous input. If the second
  // setFormat did not clear it, the first output frame afterwards would be 1.0 instead of 0.
  unit.inputs[0][3] = 1.0;
  unit.process();
  unit.setFormat(44100.0, 4);
  unit.process();
  EXPECT_EQ(0.0, unit.outputs[0][0]);
}

namespace {

// Faulty units the kit must catch.
class fxFaultyUnit : public fxTableUnit {
public:
  // Each fault breaks one of the checks in runAgainst: the idle channel of a mono unit, the
  // unchanged inputs, and the comparison with the reference.
  enum Fault { kWritesChannel1, kWritesInput, kOffByOne };
  explicit fxFaultyUnit(Fault f) : fault(f) {}
  bool processBlock() override {
    for (int i = 0; i < blockFrames; ++i) {
      outputs[0][i] = inputs[0][i];
      if (channels > 1) outputs[1][i] = inputs[1][i];
    }
    // In a mono run the kit fills this block with a marker value beforehand, so even writing a
    // plain 0 is noticed.
    if (fault == kWritesChannel1) outputs[1][0] = 0.0;
    // Done after the outputs are copied, so the output is still right and the check of the input
    // block is the one that has to notice.
    if (fault == kWritesInput) inputs[0][blockFrames - 1] *= 0.5;
    // 1e-8 is above the kit's usual tolerance of 1e-9 and below the 1e-7 used further down, so the
    // same fault fails one run and passes the other. Being in the last frame, it is reported as
    // frame 63 of 64.
    if (fault == kOffByOne) outputs[0][blockFrames - 1] += 1e-8;
    return true;
  }
  Fault fault;
};

}  // namespace

TEST(suFxTestKit, CatchesTheFaultsItIsMeantFor) {
  fxkit::Reference pass = [](const double* in, double* out) {
    out[0] = in[0];
    out[1] = in[1];
  };
  // The first fault needs a mono unit, because channel 1 is a proper output in stereo and the kit
  // checks it for stray writes only in mono.
  struct Case {
    fxFaultyUnit::Fault fault;
    int channels;
    const char* message;
  } cases[] = {
      {fxFaultyUnit::kWritesChannel1, 1, "mono unit wrote channel 1"},
      {fxFaultyUnit::kWritesInput, 2, "input block changed"},
      {fxFaultyUnit::kOffByOne, 2, "block 0 frame 63 channel 0"},
  };
  for (const Case& c : cases) {
    fxFaultyUnit unit(c.fault);
    unit.setChannels(c.channels);
    unit.setFormat(44100.0, 64);
    ::testing::AssertionResult r = fxkit::runAgainst(unit, fxkit::noiseSource(3), pass, 3);
    EXPECT_FALSE(r) << c.message;
    // Looks for the expected message too, so that a case can't pass by failing for some other
    // reason.
    EXPECT_NE(std::string::npos, std::string(r.message()).find(c.message)) << r.message();
  }
  fxFaultyUnit fine(fxFaultyUnit::kOffByOne);
  fine.setFormat(44100.0, 64);
  EXPECT_TRUE(fxkit::runAgainst(fine, fxkit::noiseSource(3), pass, 3, 1e-7));
  // checkShape compares with an infinite tolerance, yet it must still catch this fault, since the
  // check for stray writes looks for an exact marker value. Its first format is mono, where that
  // check runs.
  EXPECT_FALSE(fxkit::checkShape(*std::make_unique<fxFaultyUnit>(fxFaultyUnit::kWritesChannel1)));
}

TEST(suFxTestKit, SourcesAreSeededAndRepeatable) {
  fxkit::Source a = fxkit::noiseSource(11), b = fxkit::noiseSource(11), c = fxkit::noiseSource(12);
  bool differs = false;
  for (long i = 0; i < 1000; ++i) {
    double x = a(0, i);
    EXPECT_EQ(x, b(0, i));
    // The generator's result lies from -1 up to just below 1 and is scaled by the default
    // amplitude of 0.5.
    EXPECT_LE(std::fabs(x), 0.5);
    differs = differs || x != c(0, i);
  }
  EXPECT_TRUE(differs);
  // Channel 1 has not been asked before, so it first runs through its frames 0 to 999. Each
  // channel has its own generator with its own start value.
  EXPECT_NE(a(0, 1000), a(1, 1000));  // the channels are not the same signal
  // 192 noise frames are frames 0 to 191, so the impulse falls on 192 and silence starts at 193.
  // It is the signal expectReference feeds for blocks of 64: three of noise, then one that opens
  // with the impulse.
  fxkit::Source run = fxkit::noiseThenImpulse(5, 192);
  EXPECT_EQ(1.0, run(0, 192));
  EXPECT_EQ(0.0, run(1, 193));
}

// ---- Every effect type through the base's contract

#include "suFx2BandEq.h"
#include "suFx3BandEq.h"
#include "suFxChorus.h"
#include "suFxCompressor.h"
#include "suFxDelay.h"
#include "suFxFilter.h"
#include "suFxFlanger.h"
#include "suFxLimiter.h"
#include "suFxMaximizer.h"
#include "suFxPhaser.h"
#include "suFxReverb.h"

namespace {

// One row per effect type: the name for messages, the type code and a function that makes a bare
// unit.
struct fxType {
  const char* name;
  int typeCode;  // as the catalogue names the type
  std::unique_ptr<suFx> (*make)();
};

// Gives every type a maker with the same signature that returns the base, so that plain function
// pointers can sit together in the table below.
template <class T>
std::unique_ptr<suFx> fxMake() {
  return std::unique_ptr<suFx>(new T);
}

// The type codes must all differ. fxNew gives every unit the same source, so the code alone tells
// the kinds apart when one unit is copied into another.
const fxType kFxTypes[] = {
    {"Compressor", 1, fxMake<suFxCompressor>}, {"Limiter", 2, fxMake<suFxLimiter>},
    {"Maximizer", 3, fxMake<suFxMaximizer>},   {"2 Band Equalizer", 4, fxMake<suFx2BandEq>},
    {"3 Band Equalizer", 5, fxMake<suFx3BandEq>}, {"Filter", 12, fxMake<suFxFilter>},
    {"Reverb", 7, fxMake<suFxReverb>},         {"Chorus", 8, fxMake<suFxChorus>},
    {"Delay", 9, fxMake<suFxDelay>},           {"Phaser", 11, fxMake<suFxPhaser>},
    {"Flanger", 10, fxMake<suFxFlanger>},
};

// A unit as the factory leaves it: the catalogue's kind, its defaults.
std::unique_ptr<suFx> fxNew(const fxType& type, int channels = 2) {
  std::unique_ptr<suFx> unit = type.make();
  // A freshly made unit doesn't get its kind from this test's table by itself. copyParamsFrom
  // compares the code and the source, so both are filled in here.
  unit->descriptor.typeCode = type.typeCode;
  unit->descriptor.source = "default";
  // expectShape prints this name when a check fails.
  unit->descriptor.longName = type.name;
  unit->resetToDefaults();
  unit->setChannels(channels);
  return unit;
}

// The parameter ids a unit lists, with every optional row shown unless the
// reverb control (kept in the base's byte, never stored) is left out.
std::vector<int> fxListedIds(suFx& unit, bool withReverbControl = true) {
  // The unit keeps this setting after the call, so the choice made here also affects what it lists
  // later.
  unit.reverbControlEnabled = withReverbControl ? 1 : 0;
  qoPtrList<int> list;
  unit.listParams(list);
  std::vector<int> ids;
  for (int i = 0; i < list.count(); ++i) {
    int id = list.get(i);
    // Layout markers share the list with real ids but have no range, control or value, so the
    // callers' per-parameter checks would fail on them.
    if (id != suFx::kNextColumn && id != suFx::kEmptyRow) ids.push_back(id);
  }
  return ids;
}

}  // namespace

TEST(suFxTypes, EveryTypeKeepsTheSharedShape) {
  for (const fxType& type : kFxTypes) {
    for (int channels = 1; channels <= 2; ++channels) {
      SCOPED_TRACE(std::string(type.name) + (channels == 1 ? " mono" : " stereo"));
      std::unique_ptr<suFx> unit = fxNew(type, channels);
      // The kit sets the channel count itself for each format, so channels is just the count the
      // unit starts with.
      fxkit::expectShape(*unit);
    }
  }
}

TEST(suFxTypes, EveryListedParameterKeepsItsRangesAndDefault) {
  for (const fxType& type : kFxTypes) {
    SCOPED_TRACE(type.name);
    std::unique_ptr<suFx> unit = fxNew(type);
    std::vector<int> ids = fxListedIds(*unit);
    EXPECT_FALSE(ids.empty());
    EXPECT_EQ(1, unit->paramForRole(suFx::kRolePower));
    for (int id : ids) {
      SCOPED_TRACE(id);
      int kind = unit->paramKind(id);
      EXPECT_TRUE(kind == suFx::kKindKnob || kind == suFx::kKindSelector || kind == suFx::kKindSwitch ||
                  kind == suFx::kKindCustom);
      EXPECT_STRNE("", unit->paramName(id).text());
      int lo = unit->controlMin(id), hi = unit->controlMax(id);
      EXPECT_LT(lo, hi);
      EXPECT_LE(lo, unit->defaultControl(id));
      EXPECT_GE(hi, unit->defaultControl(id));
      // Holds on a unit still at its defaults, so this has to come before the two sets below.
      EXPECT_EQ(unit->defaultControl(id), unit->control(id));
      // Going 100 steps past each end shows that the control is limited and neither wraps round
      // nor gets refused.
      unit->setControl(id, hi + 100);
      EXPECT_EQ(hi, unit->control(id));
      unit->setControl(id, lo - 100);
      EXPECT_EQ(lo, unit->control(id));
    }
    // Back to the defaults, every one of them.
    unit->resetToDefaults();
    // The loop above left every control at its low end, so a parameter that the reset missed would
    // show up here unless its default is that same end.
    for (int id : ids) EXPECT_EQ(unit->defaultControl(id), unit->control(id)) << id;
  }
}

// A copy from another type resets; from the same type it carries every
// stored value (every listed one but the reverb control).
TEST(suFxTypes, CopyParamsFromResetsAcrossTypesAndCarriesWithinOne) {
  // Tries every type into every type, itself included, so both outcomes of copyParamsFrom are
  // covered.
  for (const fxType& to : kFxTypes) {
    for (const fxType& from : kFxTypes) {
      SCOPED_TRACE(std::string(from.name) + " into " + to.name);
      std::unique_ptr<suFx> target = fxNew(to);
      std::unique_ptr<suFx> source = fxNew(from);
      // The reverb control is left out because it is never stored, so a copy could not carry it.
      // The target then goes to its minimum and the source to its maximum, so a target the copy
      // left alone would be noticed.
      std::vector<int> ids = fxListedIds(*target, false);
      for (int id : ids) target->setControl(id, target->controlMin(id));
      std::vector<int> sourceIds = fxListedIds(*source, false);
      for (int id : sourceIds) source->setControl(id, source->controlMax(id));
      EXPECT_TRUE(target->copyParamsFrom(source.get()));
      for (int id : ids) {
        // Both loops walk the same table, so equal addresses mean the same type: the source's
        // values are expected then, and the target's own defaults otherwise.
        int expected = &to == &from ? source->control(id) : target->defaultControl(id);
        EXPECT_EQ(expected, target->control(id)) << id;
      }
    }
  }
}

// Whatever a file holds, after upgrade every control lies in its range and
// the unit processes noise into finite samples.
TEST(suFxTypes, StoredValuesBeyondAnyRangeProcessFinite) {
  const double wild[] = {kNaN, 1e12, -1e12, HUGE_VAL};
  for (const fxType& type : kFxTypes) {
    for (double value : wild) {
      // Stores the same values as if read from version 0 and from the unit's present version,
      // since upgrade may treat the two differently.
      for (int version = 0; version <= 1; ++version) {
        std::unique_ptr<suFx> unit = fxNew(type);
        int from = version == 0 ? 0 : unit->paramVersion();
        SCOPED_TRACE(std::string(type.name) + ", every stored id " + std::to_string(value) + ", from version " +
                     std::to_string(from));
        qoPtrList<int> stored;
        unit->listStored(stored);
        // The legacy ids of older layouts too: every small id.
        for (int id = 1; id <= 40; ++id) stored.append(id);
        for (int i = 0; i < stored.count(); ++i) {
          suParamValue v(stored.get(i));
          v.setDouble(value);
          unit->setStored(stored.get(i), v);
        }
        // Runs once all the values are in, and before anything is read back or applied: until then
        // the fields may hold whatever was stored.
        unit->upgrade(from);
        for (int id : fxListedIds(*unit)) {
          EXPECT_GE(unit->control(id), unit->controlMin(id)) << id;
          EXPECT_LE(unit->control(id), unit->controlMax(id)) << id;
        }
        EXPECT_TRUE(std::isfinite(unit->inputGain));
        EXPECT_TRUE(std::isfinite(unit->outputGain));
        unit->setFormat(44100.0, 256);
        fxkit::Source noise = fxkit::noiseSource(9);
        bool finite = true;
        // Eight blocks carry on from each other, so a state that grows without bound has 2048
        // frames in which to show itself. The loop ends at the first sample that is not finite.
        for (int b = 0; b < 8 && finite; ++b) {
          for (int c = 0; c < 2; ++c) {
            // The frame number runs on across blocks. The noise source expects rising frames and
            // would repeat its last sample if every block started again at 0.
            for (int i = 0; i < 256; ++i) unit->inputs[c][i] = noise(c, b * 256L + i);
          }
          unit->process();
          for (int c = 0; c < 2; ++c) {
            for (int i = 0; i < 256; ++i) finite = finite && std::isfinite(unit->outputs[c][i]);
          }
        }
        EXPECT_TRUE(finite);
      }
    }
  }
}

// The power is stored as a signed byte by every type: 0xFF (-1) and 0x80
// are off, and anything above 1 is on once upgrade has limited it.
TEST(suFx, EveryTypeReadsItsStoredPowerAsASignedByte) {
  // The types are made directly, without the kind and reset that fxNew adds, so the test sees the
  // units as their constructors leave them.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<suFx>()>>> types = {
      {"2-band EQ", [] { return std::make_unique<suFx2BandEq>(); }},
      {"3-band EQ", [] { return std::make_unique<suFx3BandEq>(); }},
      {"chorus", [] { return std::make_unique<suFxChorus>(); }},
      {"compressor", [] { return std::make_unique<suFxCompressor>(); }},
      {"delay", [] { return std::make_unique<suFxDelay>(); }},
      {"filter", [] { return std::make_unique<suFxFilter>(); }},
      {"flanger", [] { return std::make_unique<suFxFlanger>(); }},
      {"limiter", [] { return std::make_unique<suFxLimiter>(); }},
      {"maximizer", [] { return std::make_unique<suFxMaximizer>(); }},
      {"phaser", [] { return std::make_unique<suFxPhaser>(); }},
      {"reverb", [] { return std::make_unique<suFxReverb>(); }},
  };
  // As signed bytes 0xFF is -1 and 0x80 is -128, both limited to 0; 0x05 and 0x7F (127) are
  // limited to 1.
  struct Case {
    unsigned int stored;
    int power;
  } cases[] = {{0x00, 0}, {0x01, 1}, {0xFF, 0}, {0x80, 0}, {0x05, 1}, {0x7F, 1}};
  for (const auto& type : types) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << type.first << ", stored " << c.stored);
      std::unique_ptr<suFx> unit = type.second();
      ASSERT_EQ(suFx::kIdPower, unit->paramForRole(suFx::kRolePower));
      suParamValue v(suFx::kIdPower);
      v.setByte(c.stored);
      EXPECT_TRUE(unit->setStored(suFx::kIdPower, v));
      EXPECT_TRUE(unit->upgrade(unit->paramVersion()));
      EXPECT_EQ(c.power, unit->power);
      EXPECT_EQ(c.power, unit->switchValue(suFx::kIdPower));
      // Written back as the byte it now is.
      suParamValue back(suFx::kIdPower);
      EXPECT_TRUE(unit->getStored(suFx::kIdPower, back));
      EXPECT_EQ(suParamValue::kByte, back.typeCode);
      // What is written back is the limited value, so a stored 0xFF comes out as 0 and a stored
      // 0x05 as 1.
      EXPECT_EQ((unsigned)c.power, back.getByte());
    }
  }
}

// A unit run before it took a format refuses its blocks. On the render
// thread that is only counted; the interface thread's report writes one
// line for all of them, once, and so does the unit's end for blocks
// refused after the last report. Once formatted it processes.
TEST(suFx, BlocksRefusedOnTheRenderThreadAreReportedFromTheInterface) {
  const std::vector<std::pair<const char*, std::function<suFx*()>>> types = {
      {"compressor", [] { return new suFxCompressor; }},   {"convolution", [] { return new suFxConvolution; }},
      {"delay", [] { return new suFxDelay; }},             {"limiter", [] { return new suFxLimiter; }},
      {"maximizer", [] { return new suFxMaximizer; }},     {"reverb", [] { return new suFxReverb; }},
      {"shaper", [] { return new suFxDrive; }},
  };
  for (const auto& type : types) {
    SCOPED_TRACE(type.first);
    // Made before the unit, so it is still recording when the unit's destructor writes its line.
    qoTraceCapture log;
    ASSERT_TRUE(log.opened);
    std::unique_ptr<suFx> unit(type.second());
    unit->power = 1;
    int refused = 0;
    std::thread render([&] {
      // Marks this thread as the render thread while it is alive, so it has to be made on the
      // thread itself and before the first process.
      qoRenderThread::Scope scope;
      for (int i = 0; i < 3; ++i)
        if (!unit->process()) ++refused;
    });
    // After the join this thread can read refused and the unit's count without racing the render
    // thread.
    render.join();
    EXPECT_EQ(3, refused);
    // Brings out anything the render thread may have queued for the trace. The log staying empty
    // shows that the refusals were only counted.
    traceFlushRender();
    EXPECT_EQ("", log.contents());

    // Answers false when there were refused blocks to report, and writes one line for all three.
    // That also clears the count, so the next call answers true and adds nothing.
    EXPECT_FALSE(unit->reportRefusedBlocks());
    EXPECT_EQ(1u, log.messages().size());
    EXPECT_TRUE(unit->reportRefusedBlocks());
    EXPECT_EQ(1u, log.messages().size());

    ASSERT_TRUE(unit->setFormat(44100.0, 64));
    EXPECT_TRUE(unit->process());
    EXPECT_TRUE(unit->reportRefusedBlocks());
    // Takes the blocks away again, so the next process is refused and leaves something to be told
    // after the last report.
    unit->release();
    EXPECT_FALSE(unit->process());
    // Destroyed by hand rather than at the end of the loop, so the log can still be checked for
    // its second line.
    unit.reset();
    EXPECT_EQ(2u, log.messages().size()) << log.contents();
  }
}
