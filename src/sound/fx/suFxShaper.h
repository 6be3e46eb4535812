#pragma once
// What the distortion and the drive share: both saturate each channel with
// a soft-clipping shaper core, have the same five parameters (power, the
// gains, "ｾﾝｽ" and "ﾄﾞﾗｲﾌﾞ") and the same stored layout, and differ only in
// the core (three passes of the curve or one), the power control's kind
// and how far sense and drive reach into the core: the shaper level is
// (1 - sense / 100) x levelRangeDb and the core's drive drive / 100 x
// driveScale.
//
// Stored layout 3: power as a signed byte, the rest as doubles (ids 1, 6,
// 7, 8, 5). Older layouts kept the sense as a 7-bit control (id 4) and the
// gains as signed controls (ids 2, 3); setStored keeps those in the legacy
// slots until upgrade converts them, and the base then limits every value.

#include <cstdint>

#include "suFx.h"
#include "suFxChoiceList.h"

class suDspShaper;

class suFxShaper : public suFx {
public:
  static constexpr int kIdSense = 4;
  static constexpr int kIdDrive = 5;
  // Stored ids of the current layout; power keeps id 1.
  static constexpr int kStoredDrive = 5;
  static constexpr int kStoredInputGain = 6;
  static constexpr int kStoredOutputGain = 7;
  static constexpr int kStoredSense = 8;
  // Stored ids of older layouts, read only.
  static constexpr int kOldInputGain = 2;
  static constexpr int kOldOutputGain = 3;
  static constexpr int kOldSense = 4;
  static constexpr int kLayoutVersion = 3;

  static constexpr int kCatalogCode = 11;

  // The descriptor of the type (catalogue code 11, source "default");
  // powerKind: kKindSwitch or kKindSelector; cores: the type's two shapers,
  // one per channel (the derived class's members, used only once it is
  // constructed).
  suFxShaper(int typeCode, const char* longName, const char* shortName, int powerKind, double levelRangeDb,
             double driveScale, suDspShaper* left, suDspShaper* right);
  ~suFxShaper() override;

  suFxChoiceList* choiceLabels(int id) override;
  // Sense shows the shaper level it gives (gainText); the rest as the
  // table says.
  qoStr valueText(int id) const override;
  bool capabilityFlag() const override;
  // Sets the default without applying it; answers false.
  bool resetParam(int id) override;
  // Level and drive into both channels' cores, so that a unit made stereo
  // after it was prepared finds channel 1 set as well.
  bool applyParams() override;
  int paramVersion() const override;
  // The current layout through the table; the older ids into their slots.
  bool setStored(int id, const suParamValue& value) override;
  bool upgrade(int fromVersion) override;
  bool prepare() override;
  bool release() override;
  bool processBlock() override;

  // The level of the cores in dB for the present sense.
  double levelDb() const;

  // Controls of older layouts until upgrade converts them.
  int32_t legacySense;       // 7-bit, unsigned
  int32_t legacyInputGain;   // -63 .. +63
  int32_t legacyOutputGain;  // -63 .. +63
  double sense;              // percent, 0 .. 100
  double drive;              // percent, 0 .. 100
  suFxChoiceList choices;    // power: "OFF", "ON"

protected:
  // Every listed parameter to its default; the types' constructors call it
  // once their cores exist.
  void resetOwnParams();

private:
  double m_levelRangeDb;
  double m_driveScale;
  suDspShaper* m_cores[2];
};
