#pragma once
// What the flanger, the chorus and the phaser share beyond the base: the
// power switch's "OFF"/"ON" labels, the dry/wet balance (-100 dry .. +100
// wet), the slots that keep the controls of older stored layouts until
// upgrade converts them, and the base's block shape for prepare and
// release. Each type hands its parameter table to the base.

#include "suFx.h"
#include "suFxChoiceList.h"

class suFxModulation : public suFx {
public:
  static constexpr int kIdDryWet = 4;
  static constexpr int kLegacySlots = 9;  // indexed by the old stored id, 2 .. 8

  // The descriptor gets the type's catalogue entry (name is both its long
  // and short name, source "default"); legacyIds: the old stored ids
  // setStored keeps in the legacy slots, terminated by 0.
  suFxModulation(int typeCode, int catalogCode, const char* name, const suFxParamRow* rows, int count,
                 const int* legacyIds);
  ~suFxModulation() override;

  suFxChoiceList* choiceLabels(int id) override;
  // The power switch shows its label; the rest as the table says.
  qoStr valueText(int id) const override;
  bool capabilityFlag() const override;
  // The old layouts' controls go to the legacy slots with their sign; the
  // rest as the table says.
  bool setStored(int id, const suParamValue& value) override;
  bool prepare() override;
  bool release() override;

  suFxChoiceList choices;
  double dryWet;

protected:
  // Every stored parameter to its default; the types' constructors call it
  // once their members exist.
  bool resetStoredParams();
  // The shared end of upgrade: fromControls takes both gains from the old
  // gain controls, halve halves them (older layouts meant 10^(dB/20));
  // then the base limits every value.
  bool upgradeGains(int fromVersion, bool fromControls, bool halve);

  int legacy[kLegacySlots];  // old controls, sign kept

private:
  const int* m_legacyIds;
};
