/*
 * Keeps the limiter's settings as plain fields, copies them into one dynamics core and runs that
 * core over each audio block. The base class serves most parameters straight from the row table.
 * The ratio has no field there, so the methods that take an id pick it out first and hand the
 * other ids to the base. A control or stored value thus ends in a field, and reaches the sound
 * only when applyParams passes it to the core. prepareState has to build the detector before the
 * RMS window can be set.
 */
#include "suFxLimiter.h"

#include <cstdio>

#include "qoTrace.h"
#include "suParamValue.h"

namespace {

using Row = suFxParamRow;

// Display order, which is also the stored order. The ratio row has no
// field: the unit keeps it as an integer and converts it itself.
const Row kLimiterRows[] = {
    {suFx::kIdPower, "Power", suFx::kKindSwitch, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr,
     1, Row::kStoredSignedByte, 0, nullptr},
    {suFx::kIdInputGain, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0,
     Row::kTextGain, nullptr, 2, Row::kStoredDouble, 0, &suFx::inputGain},
    {suFx::kIdOutputGain, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63, -12.0, 12.0, 0.0,
     Row::kTextGain, nullptr, 3, Row::kStoredDouble, 0, &suFx::outputGain},
    {suFxLimiter::kIdThreshold, "ｽﾚｯｼｮﾙﾄﾞ", suFx::kKindKnob, Row::kLinear, 0, 127, -80.0, 0.0, 0.0,
     Row::kTextFormat, "%.2f dB", 4, Row::kStoredDouble, 0, fxField(&suFxLimiter::thresholdDb)},
    {suFxLimiter::kIdRatio, "圧縮率", suFx::kKindKnob, Row::kCustom, 0, 2, 0.0, 0.0, 0.0, Row::kTextType,
     nullptr, 5, Row::kStoredByte, Row::kNoClamp, nullptr},
    {suFxLimiter::kIdAttack, "ｱﾀｯｸ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.1, 500.0, 1.0, Row::kTextFormat,
     "%.2f ms", 6, Row::kStoredDouble, 0, fxField(&suFxLimiter::attackMs)},
    {suFxLimiter::kIdRelease, "ﾘﾘｰｽ", suFx::kKindKnob, Row::kLinear, 0, 127, 10.0, 8000.0, 200.0,
     Row::kTextFormat, "%.2f ms", 7, Row::kStoredDouble, 0, fxField(&suFxLimiter::releaseMs)},
    {suFxLimiter::kIdMakeup, "ﾒｲｸｱｯﾌﾟ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 40.0, 0.0, Row::kTextGain,
     nullptr, 8, Row::kStoredDouble, 0, fxField(&suFxLimiter::makeupDb)},
    {suFxLimiter::kIdClip, "ｸﾘｯﾌﾟ", suFx::kKindKnob, Row::kLinear, 0, 127, -12.0, 0.0, 0.0, Row::kTextGain,
     nullptr, 10, Row::kStoredDouble, 0, fxField(&suFxLimiter::clipDb)},
    {suFxLimiter::kIdRms, "RMS", suFx::kKindKnob, Row::kLinear, 0, 127, 1.0, 100.0, 1.0, Row::kTextFormat,
     "%.2f ms", 9, Row::kStoredDouble, 0, fxField(&suFxLimiter::rmsMs)},
};

// This is a control step, not a ratio: ratioFromControl turns it into 0. defaultControl and
// resetParam both start from it, so the two cannot disagree.
const int kLimiterRatioDefaultControl = 2;  // infinite

}  // namespace

suFxLimiter::suFxLimiter()
    : thresholdDb(0.0), ratio(0), attackMs(1.0), releaseMs(200.0), makeupDb(0.0), rmsMs(1.0), clipDb(0.0) {
  setParamTable(kLimiterRows, int(sizeof kLimiterRows / sizeof kLimiterRows[0]));
  const int order[] = {kIdInputGain, kIdOutputGain, kIdThreshold, kIdRatio, kIdAttack,
                       kIdRelease,   kIdMakeup,     kIdClip,      kIdRms};
  // The table must be set before this loop, because the base takes the defaults from it. Inside
  // the constructor the virtual call reaches this class's own resetParam, so the ratio is covered
  // too.
  for (int id : order) resetParam(id);
  labels.append(0, qoStr("OFF"));
  labels.append(1, qoStr("ON"));
}

suFxLimiter::~suFxLimiter() {}

// The values 10, 100 and 0 survive a round trip through ratioFromControl; a value such as 50 would
// show as the infinite step.
int suFxLimiter::ratioToControl(int value) const {
  if (value == 10) return 0;
  if (value == 100) return 1;
  return 2;
}

int suFxLimiter::ratioFromControl(int control) const {
  if (control == 0) return 10;
  if (control == 1) return 100;
  return 0;
}

qoStr suFxLimiter::ratioText(int value) const {
  if (value == 0) return qoStr("∞ : 1");
  char text[32];
  std::snprintf(text, sizeof text, "%d : 1", value);
  return qoStr(text);
}

suFxChoiceList* suFxLimiter::choiceLabels(int id) { return id == kIdPower ? &labels : nullptr; }

int suFxLimiter::defaultControl(int id) const {
  return id == kIdRatio ? kLimiterRatioDefaultControl : suFx::defaultControl(id);
}

bool suFxLimiter::resetParam(int id) {
  if (id == kIdRatio) {
    ratio = ratioFromControl(kLimiterRatioDefaultControl);
    return true;
  }
  return suFx::resetParam(id);
}

// A control outside 0 .. 2 goes to the nearest step: -1 gives ratio 10 and 5 gives 0, the infinite
// one. The ratio never reaches the base's setControl, so the change is posted here.
bool suFxLimiter::setControl(int id, int control) {
  if (id != kIdRatio) return suFx::setControl(id, control);
  if (control < 0) control = 0;
  if (control > 2) control = 2;
  ratio = ratioFromControl(control);
  return postParams();
}

int suFxLimiter::control(int id) const {
  return id == kIdRatio ? ratioToControl(ratio) : suFx::control(id);
}

qoStr suFxLimiter::valueText(int id) const {
  return id == kIdRatio ? ratioText(ratio) : suFx::valueText(id);
}

// Every field is passed on each call, whichever one changed, and update comes last so that it
// works from the complete set.
bool suFxLimiter::applyParams() {
  core.setThresholdDb(thresholdDb);
  core.setRatio(ratio);
  core.setAttackMs(attackMs);
  core.setReleaseMs(releaseMs);
  core.setMakeupDb(makeupDb);
  core.setClipDb(clipDb);
  // The window needs the detector's ring, which exists once prepared.
  if (core.detector.length > 0) core.setWindow(sampleRate, rmsMs);
  core.update(sampleRate);
  return true;
}

int suFxLimiter::paramVersion() const { return 1; }

// The three possible ratios fit the unsigned byte, so setStored reads back exactly what was
// written.
bool suFxLimiter::getStored(int id, suParamValue& value) const {
  if (id == kIdRatio) return value.setByte((unsigned int)ratio);
  return suFx::getStored(id, value);
}

bool suFxLimiter::setStored(int id, const suParamValue& value) {
  if (id == kIdRatio) {
    // Only 10 and 100 are ratios of their own; any other value is the
    // infinite ratio, as its control shows it.
    const unsigned int v = value.getByte();
    ratio = (v == 10 || v == 100) ? int(v) : 0;
    return true;
  }
  return suFx::setStored(id, value);
}

bool suFxLimiter::upgrade(int fromVersion) {
  // Layout 0 held levels in dB of amplitude, twice today's figures.
  if (fromVersion == 0) {
    // Only the levels are halved, so a threshold stored as -40 becomes -20, while times and ratio
    // keep their figures. Running this twice would halve again, hence the version test.
    inputGain /= 2.0;
    outputGain /= 2.0;
    thresholdDb /= 2.0;
    makeupDb /= 2.0;
    clipDb /= 2.0;
  }
  return suFx::upgrade(fromVersion);
}

bool suFxLimiter::prepare() { return prepareBlocks(); }

bool suFxLimiter::release() { return releaseBlocks(); }

bool suFxLimiter::prepareState() {
  // The core takes hundredths of a second: a one-second ring, room for the
  // longest window (100 ms); it also empties the detector.
  return core.initDetector(sampleRate, 100.0);
}

// One core call handles both channels of a stereo block. Null buffer lists are refused before any
// channel is indexed.
bool suFxLimiter::processBlock() {
  if (!inputs || !outputs) return refuseBlock();
  if (channels == 1) return core.process(outputs[0], inputs[0], blockFrames);
  if (channels == 2) return core.processStereo(outputs[0], outputs[1], inputs[0], inputs[1], blockFrames);
  return true;
}
