/*
 * Holds the parameters, stored layouts and block handling for a pair of shaper cores that belong
 * to the derived object. Sense and drive are kept as percentages; levelDb and applyParams scale
 * them by the two factors given at construction and pass the results to whichever cores exist. Old
 * stored controls wait in the legacy fields until upgrade converts them. processBlock runs one
 * core per channel and refuses the block while the blocks are not prepared.
 */
#include "suFxShaper.h"

#include <cstdint>

#include "qoTrace.h"
#include "qoValueText.h"
#include "suDspShaper.h"
#include "suParamValue.h"

namespace {

using Row = suFxParamRow;

// The rows after the power switch, the same in both types; display order.
constexpr Row kShaperInputGainRow = {suFx::kIdInputGain, "入力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63,
                                     -12.0, 12.0, 0.0, Row::kTextGain, nullptr, suFxShaper::kStoredInputGain,
                                     Row::kStoredDouble, 0, &suFx::inputGain};
constexpr Row kShaperOutputGainRow = {suFx::kIdOutputGain, "出力ｹﾞｲﾝ", suFx::kKindKnob, Row::kBipolar, -63, 63,
                                      -12.0, 12.0, 0.0, Row::kTextGain, nullptr, suFxShaper::kStoredOutputGain,
                                      Row::kStoredDouble, 0, &suFx::outputGain};
// The text kind here is not what the user sees, as valueText answers for sense before the table is
// consulted.
constexpr Row kShaperSenseRow = {suFxShaper::kIdSense, "ｾﾝｽ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0,
                                 50.0, Row::kTextType, nullptr, suFxShaper::kStoredSense, Row::kStoredDouble, 0,
                                 fxField(&suFxShaper::sense)};
constexpr Row kShaperDriveRow = {suFxShaper::kIdDrive, "ﾄﾞﾗｲﾌﾞ", suFx::kKindKnob, Row::kLinear, 0, 127, 0.0, 100.0,
                                 100.0, Row::kTextFormat, "%.2f %%", suFxShaper::kStoredDrive, Row::kStoredDouble, 0,
                                 fxField(&suFxShaper::drive)};

// Only the kind differs between the two tables, so it is the one argument; the stored form is the
// same for both types.
constexpr Row shaperPowerRow(int kind) {
  return {suFx::kIdPower, "Power", kind, Row::kSwitch, 0, 1, 0.0, 1.0, 1.0, Row::kTextNone, nullptr,
          suFx::kIdPower, Row::kStoredSignedByte, 0, nullptr};
}

// The distortion's power is a switch, the drive's a selector; both labelled
// "OFF" and "ON".
const Row kShaperSwitchRows[] = {shaperPowerRow(suFx::kKindSwitch), kShaperInputGainRow, kShaperOutputGainRow,
                                 kShaperSenseRow, kShaperDriveRow};
const Row kShaperSelectorRows[] = {shaperPowerRow(suFx::kKindSelector), kShaperInputGainRow, kShaperOutputGainRow,
                                   kShaperSenseRow, kShaperDriveRow};
// Counted from one table but used for both, so a row added to one has to be added to the other as
// well.
constexpr int kShaperRowCount = (int)(sizeof kShaperSwitchRows / sizeof kShaperSwitchRows[0]);

}  // namespace

// The core pointers are only stored here, since the objects they point to are not constructed yet.
// For the same reason no defaults are set: sense and drive stay 0 until the derived constructor
// calls resetOwnParams.
suFxShaper::suFxShaper(int typeCode, const char* longName, const char* shortName, int powerKind,
                       double levelRangeDb, double driveScale, suDspShaper* left, suDspShaper* right)
    : legacySense(0),
      legacyInputGain(0),
      legacyOutputGain(0),
      sense(0.0),
      drive(0.0),
      m_levelRangeDb(levelRangeDb),
      m_driveScale(driveScale),
      m_cores{left, right} {
  descriptor.typeCode = typeCode;
  descriptor.catalogCode = kCatalogCode;
  descriptor.longName = longName;
  descriptor.shortName = shortName;
  descriptor.source = "default";
  // Any kind other than kKindSelector gets the switch table.
  setParamTable(powerKind == kKindSelector ? kShaperSelectorRows : kShaperSwitchRows, kShaperRowCount);
  choices.append(0, qoStr("OFF"));
  choices.append(1, qoStr("ON"));
}

// The cores are not deleted: they are members of the derived object and have already been
// destroyed when this body runs.
suFxShaper::~suFxShaper() {}

// Walks the ids from the input gain up to the drive, so power is left as it is. A parameter added
// after the drive needs the upper bound moved.
void suFxShaper::resetOwnParams() {
  for (int id = kIdInputGain; id <= kIdDrive; ++id) suFx::resetParam(id);
}

suFxChoiceList* suFxShaper::choiceLabels(int id) { return id == kIdPower ? &choices : nullptr; }

// Sense 0 gives the full range, 50 half of it and 100 gives 0 dB.
double suFxShaper::levelDb() const {
  // + 0.0 turns the -0 of sense 100 into +0, which gainText writes "+0.00".
  return (1.0 - sense / 100.0) * m_levelRangeDb + 0.0;
}

qoStr suFxShaper::valueText(int id) const {
  if (id == kIdSense) return gainText(levelDb());
  return suFx::valueText(id);
}

bool suFxShaper::capabilityFlag() const { return true; }

bool suFxShaper::resetParam(int id) {
  suFx::resetParam(id);
  return false;
}

bool suFxShaper::applyParams() {
  const double db = levelDb();
  // A drive of 100 hands the core exactly m_driveScale, and 50 hands it half.
  const double d = drive / 100.0 * m_driveScale;
  for (suDspShaper* core : m_cores) {
    if (!core) continue;
    core->setLevelDb(db);
    core->setDrive(d);
  }
  return true;
}

int suFxShaper::paramVersion() const { return kLayoutVersion; }

// These are stored ids, not display ids: 4 is the old sense, while the current sense arrives under
// 8. The drive has no old case, so id 5 goes through the table in every layout.
bool suFxShaper::setStored(int id, const suParamValue& v) {
  // Older layouts: 8-bit controls, signed for the gains.
  switch (id) {
    // The cast brings back the sign, so a byte of 255 is read as -1.
    case kOldInputGain: legacyInputGain = (int8_t)v.getByte(); return true;
    case kOldOutputGain: legacyOutputGain = (int8_t)v.getByte(); return true;
    case kOldSense: legacySense = v.getByte(); return true;
    default: return suFx::setStored(id, v);
  }
}

// The sense control is converted for version 0 only, with 127 giving 100 percent; later versions
// already delivered it as a double. The gain controls are used up to version 1, and the last flag
// is true for every version before 3.
bool suFxShaper::upgrade(int fromVersion) {
  if (fromVersion <= 0) sense = legacySense * 100.0 / 127.0;
  return upgradeGains(fromVersion, fromVersion <= 1, legacyInputGain, legacyOutputGain, fromVersion <= 2);
}

bool suFxShaper::prepare() { return prepareBlocks(); }

bool suFxShaper::release() { return releaseBlocks(); }

bool suFxShaper::processBlock() {
  if (!blocksPrepared()) return refuseBlock();
  // Bounded by the channel count and by the two entries of m_cores; a missing core leaves that
  // channel's output unwritten here.
  for (int c = 0; c < channels && c < 2; ++c) {
    if (m_cores[c]) m_cores[c]->process(outputs[c], inputs[c], blockFrames);
  }
  return true;
}
