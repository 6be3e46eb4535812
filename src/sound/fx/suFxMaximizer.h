#pragma once
// The maximizer effect unit (type code 3): lifts the signal by its gain and
// pulls the peaks above -gain back, with attack, release and a ceiling,
// run by one dynamics core with a windowed peak detector for both
// channels. The detector's hold time ("ﾋﾟｰｸ") is neither listed nor
// stored: it keeps 1 ms unless set by id. Stored layout version 1; version
// 0 held its levels at twice today's figures.

#include "suDspDynamics.h"
#include "suFx.h"
#include "suFxChoiceList.h"

class suFxMaximizer : public suFx {
public:
  static constexpr int kIdGain = 4;
  static constexpr int kIdAttack = 5;
  static constexpr int kIdRelease = 6;
  static constexpr int kIdPeak = 7;  // neither listed nor stored
  static constexpr int kIdCeiling = 8;

  suFxMaximizer();
  ~suFxMaximizer() override;

  suFxChoiceList* choiceLabels(int id) override;
  // The listed parameters and the hidden hold time.
  bool resetToDefaults() override;
  bool applyParams() override;
  int paramVersion() const override;
  bool listStored(qoPtrList<int>& ids) const override;
  bool upgrade(int fromVersion) override;
  bool prepare() override;
  bool release() override;
  bool processBlock() override;

  double gainDb;     // 0 .. 40
  double attackMs;   // 0.1 .. 500
  double releaseMs;  // 10 .. 8000
  double peakMs;     // 0.1 .. 10, the detector's hold time
  double ceilingDb;  // -3 .. 0
  suDspMaximizer core;
  suFxChoiceList labels;
};
