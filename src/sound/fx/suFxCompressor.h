#pragma once
// The compressor effect unit (type code 1): an RMS compressor with
// threshold, ratio, attack, release, make-up, a hidden extra gain that
// files store but the editor does not show, RMS window and clip level,
// run by one dynamics core for both channels (one gain from the level of
// (L + R) / 2 in stereo). Its stored layout is version 2; versions 0 and 1
// are converted by upgrade.

#include "suDspDynamics.h"
#include "suFx.h"
#include "suFxChoiceList.h"

class suFxCompressor : public suFx {
public:
  // Display ids.
  static constexpr int kIdThreshold = 4;
  static constexpr int kIdRatio = 5;
  static constexpr int kIdAttack = 6;
  static constexpr int kIdRelease = 7;
  static constexpr int kIdGain = 8;  // stored, never listed
  static constexpr int kIdMakeup = 9;
  static constexpr int kIdRms = 10;
  static constexpr int kIdClip = 11;
  // Stored ids of layouts 0 and 1 only: the gains as bipolar controls.
  static constexpr int kStoredOldInputGain = 2;
  static constexpr int kStoredOldOutputGain = 3;

  suFxCompressor();
  ~suFxCompressor() override;

  suFxChoiceList* choiceLabels(int id) override;
  bool capabilityFlag() const override;
  // The listed parameters and the hidden gain.
  bool resetToDefaults() override;
  bool applyParams() override;
  int paramVersion() const override;
  bool listStored(qoPtrList<int>& ids) const override;
  bool setStored(int id, const suParamValue& value) override;
  bool upgrade(int fromVersion) override;
  bool prepare() override;
  bool release() override;
  bool processBlock() override;

  double thresholdDb;  // -80 .. 0
  double ratio;        // 1 .. 10
  double attackMs;     // 0.1 .. 500
  double releaseMs;    // 5 .. 1000
  double gainDb;       // -40 .. +40, added to the make-up
  double makeupDb;     // 0 .. 40
  double rmsMs;        // 1 .. 100
  double clipDb;       // -40 .. 0
  // The gain controls of layouts 0 and 1 (-63 .. +63), read by upgrade.
  int legacyInputControl;
  int legacyOutputControl;
  suDspCompressor core;
  suFxChoiceList labels;

protected:
  bool prepareState() override;
};
