#pragma once
// What the 2- and 3-band equalisers share: per channel a row of equaliser
// bands (low, high and, for the 3-band type, mid), run in that order, each
// with its own switch. The low band is a low shelf when "Low Type" is 1,
// the high band a high shelf when "High Type" is 1, each a peaking band
// otherwise; the mid band always peaks. The gains and the power are the
// workstation's. The types give the parameter table, the lists and the
// descriptor.
//
// Older stored layouts: layout 0 kept the input and output gains as signed
// controls (stored ids 2 and 3); layouts 0 and 1 stored every gain twice
// as large. setStored keeps the old controls and the values as read;
// upgrade turns the controls into gains, halves the gains and then limits
// every value to its range (the base's upgrade).

#include <cstdint>

#include "suEqBand.h"
#include "suFx.h"
#include "suFxChoiceList.h"

class suFxEqualizer : public suFx {
public:
  static constexpr int kMaxBands = 3;
  static constexpr int kBandLow = 0;
  static constexpr int kBandHigh = 1;
  static constexpr int kBandMid = 2;
  // Stored ids of layout 0, read only: the gains as signed controls.
  static constexpr int kOldInputGain = 2;
  static constexpr int kOldOutputGain = 3;
  static constexpr int kLayoutVersion = 2;

  // bandCount 2 (low, high) or 3 (low, high, mid). The "OFF"/"ON" list is
  // filled; the type fills the band types once its own construction is done.
  explicit suFxEqualizer(int bandCount);
  ~suFxEqualizer() override;

  // "OFF"/"ON" for switches, "Peaking"/"Shelf" for the type selectors.
  suFxChoiceList* choiceLabels(int id) override;
  // frequencyText for the frequency knobs, else the table's text.
  qoStr valueText(int id) const override;
  bool capabilityFlag() const override;

  // Frequency, Q and gain into each band of the channels below channels,
  // then its shape.
  bool applyParams() override;
  int paramVersion() const override;
  // The table's ids and the gain controls of layout 0.
  bool setStored(int id, const suParamValue& value) override;
  bool upgrade(int fromVersion) override;

  bool prepare() override;
  bool release() override;
  bool processBlock() override;

  // "Shelf" for a non-zero type, else "Peaking".
  virtual qoStr bandTypeText(int type) const;

  // Switches and selectors hold 0 or 1; the 2-band type leaves the mid
  // fields unused.
  double lowOn, highOn, midOn;
  double lowType, highType;
  double lowFrequency, highFrequency, midFrequency;  // Hz
  double lowQ, highQ, midQ;
  double lowGain, highGain, midGain;  // dB
  suEqBand bands[2][kMaxBands];       // per channel: low, high, mid
  int bandCount;
  suFxChoiceList onOff;
  suFxChoiceList bandTypes;
  // Gain controls of layout 0 until upgrade converts them.
  int32_t oldInputGain;
  int32_t oldOutputGain;

protected:
  // Fills bandTypes through bandTypeText.
  bool fillBandTypes();
};
