#pragma once
// The limiter effect unit (type code 2): threshold, a ratio of three steps
// (10, 100 or infinite), attack, release, make-up, RMS window and clip
// level, run by one dynamics core for both channels. Stored layout
// version 1; version 0 held its levels at twice today's figures.

#include "suDspDynamics.h"
#include "suFx.h"
#include "suFxChoiceList.h"

class suFxLimiter : public suFx {
public:
  static constexpr int kIdThreshold = 4;
  static constexpr int kIdRatio = 5;
  static constexpr int kIdAttack = 6;
  static constexpr int kIdRelease = 7;
  static constexpr int kIdMakeup = 8;
  static constexpr int kIdRms = 9;
  static constexpr int kIdClip = 10;

  suFxLimiter();
  ~suFxLimiter() override;

  suFxChoiceList* choiceLabels(int id) override;
  int defaultControl(int id) const override;
  bool resetParam(int id) override;
  bool setControl(int id, int control) override;
  int control(int id) const override;
  qoStr valueText(int id) const override;
  bool applyParams() override;
  int paramVersion() const override;
  bool getStored(int id, suParamValue& value) const override;
  bool setStored(int id, const suParamValue& value) override;
  bool upgrade(int fromVersion) override;
  bool prepare() override;
  bool release() override;
  bool processBlock() override;

  // The ratio kept as its value: 10, 100 or 0 for the infinite ratio.
  // Control 0 is 10, 1 is 100, anything else infinite.
  virtual int ratioToControl(int value) const;
  virtual int ratioFromControl(int control) const;
  // "10 : 1", "∞ : 1" for 0.
  virtual qoStr ratioText(int value) const;

  double thresholdDb;  // -80 .. 0
  int ratio;           // 10, 100 or 0 (infinite)
  double attackMs;     // 0.1 .. 500
  double releaseMs;    // 10 .. 8000
  double makeupDb;     // 0 .. 40
  double rmsMs;        // 1 .. 100
  double clipDb;       // -12 .. 0
  suDspLimiter core;
  suFxChoiceList labels;

protected:
  bool prepareState() override;
};
