#pragma once
// What the 2- and 3-band equalisers share: per channel a row of equaliser
// bands, run in row order, each with its own switch; a band with a type
// selector is a shelf when the selector is 1 and a peaking band otherwise,
// a band without one always peaks. The gains and the power are the
// workstation's.
//
// Older stored layouts: layout 0 kept the input and output gains as signed
// controls (stored ids 2 and 3); layouts 0 and 1 stored every gain twice
// as large. setStored keeps the old controls, upgrade turns them into
// values, halves the gains and limits every value to its range again.

#include <cstdint>

#include "suEqBand.h"
#include "suFxChoiceList.h"
#include "suFxTableUnit.h"
#include "waveDblBuf.h"

// The display ids of one band's parameters.
struct suFxEqBandIds {
  static constexpr int kPeaking = 0;    // no type selector
  static constexpr int kLowShelf = 1;   // selector 1: low shelf
  static constexpr int kHighShelf = 2;  // selector 1: high shelf

  int switchId;
  int typeId;  // 0: no selector
  int frequencyId;
  int qId;
  int gainId;
  int shelf;
};

class suFxEqualizer : public suFxTableUnit {
public:
  static constexpr int kMaxBands = 3;
  // Stored ids of layout 0, read only: the gains as signed controls.
  static constexpr int kOldInputGain = 2;
  static constexpr int kOldOutputGain = 3;
  static constexpr int kLayoutVersion = 2;

  // bandIds in processing order, bandCount at most kMaxBands.
  suFxEqualizer(const suFxParamRow* rows, int lastId, const suFxEqBandIds* bandIds, int bandCount);
  ~suFxEqualizer() override;

  // The "Peaking"/"Shelf" list for the type selectors, else the table's.
  suFxChoiceList* choiceLabels(int id) override;

  // Frequency, Q and gain into each band of the channels below channels,
  // then its shape.
  bool applyParams() override;
  int paramVersion() const override;
  // The gains, which layouts 0 and 1 stored twice as large: 2.
  double storedSpan(int id) const override;
  // The table's ids and the gain controls of layout 0.
  bool setStored(int id, const suParamValue& value) override;
  bool upgrade(int fromVersion) override;

  bool setChannels(int count) override;
  bool prepare() override;
  bool release() override;
  bool process() override;

  // "Shelf" for a non-zero type, else "Peaking".
  virtual qoStr bandTypeText(int type) const;

  suEqBand bands[2][kMaxBands];  // per channel, in processing order
  int bandCount;
  suFxChoiceList bandTypes;
  waveDblBuf inputBlocks[2];
  waveDblBuf outputBlocks[2];
  double* inputPointers[2];
  double* outputPointers[2];
  // Gain controls of layout 0 until upgrade converts them.
  int32_t oldInputGain;
  int32_t oldOutputGain;

protected:
  // Fills bandTypes; the types call it once their own construction is done.
  bool fillBandTypes();

private:
  suFxEqBandIds m_bandIds[kMaxBands];
};
