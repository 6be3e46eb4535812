#pragma once
// The reverb effect (type code 7): each channel has its own algorithmic
// reverb core (early reflections, four combs, four all-passes, two
// low-passes); in stereo each core is fed its own channel plus 0.2 of the
// other. The dry/wet balance is done in the cores; the gains and the power
// are the workstation's.
//
// Stored layout 3: power as a byte, every knob as a double. Older layouts
// kept the gains, levels and times as controls and the early-reflection
// time as 16-bit milliseconds; setStored keeps those in the old slots and
// upgrade turns them into values, which the base then limits to their
// ranges, so the early reflections always stay inside the cores' one-second
// lines.

#include <cstdint>

#include "suDspReverb.h"
#include "suFx.h"
#include "suFxChoiceList.h"

class suFxReverb : public suFx {
public:
  static constexpr int kIdDryWet = 4;
  static constexpr int kIdEarlyTime = 5;
  static constexpr int kIdEarlyLevel = 6;
  static constexpr int kIdEarlyHighCut = 7;
  static constexpr int kIdReverbTime = 8;
  static constexpr int kIdReverbLevel = 9;
  static constexpr int kIdReverbHighCut = 10;
  // Stored ids of the current layout; power keeps id 1.
  static constexpr int kStoredDryWet = 11;
  static constexpr int kStoredEarlyTime = 12;
  static constexpr int kStoredEarlyLevel = 13;
  static constexpr int kStoredReverbLevel = 14;
  static constexpr int kStoredReverbHighCut = 15;
  static constexpr int kStoredReverbTime = 16;
  static constexpr int kStoredEarlyHighCut = 17;
  static constexpr int kStoredInputGain = 18;
  static constexpr int kStoredOutputGain = 19;
  // Stored ids of older layouts, read only.
  static constexpr int kOldInputGain = 2;
  static constexpr int kOldOutputGain = 3;
  static constexpr int kOldDryWet = 4;
  static constexpr int kOldEarlyTime = 5;
  static constexpr int kOldEarlyLevel = 6;
  static constexpr int kOldReverbLevel = 7;
  static constexpr int kOldReverbHighCut = 8;
  static constexpr int kOldReverbTime = 9;
  static constexpr int kOldEarlyHighCut = 10;
  static constexpr int kLayoutVersion = 3;

  // Descriptor of the reverb type, every parameter at its default, power on.
  suFxReverb();
  ~suFxReverb() override;

  suFxChoiceList* choiceLabels(int id) override;
  bool capabilityFlag() const override;
  // Every setting into both cores whatever channels is; the cross-feed
  // stays the cores' own 0.2.
  bool applyParams() override;
  int paramVersion() const override;
  // Stored order differs from the display order.
  bool listStored(qoPtrList<int>& ids) const override;
  // The current layout through the table; the older ids into their slots.
  bool setStored(int id, const suParamValue& value) override;
  bool upgrade(int fromVersion) override;
  bool prepare() override;
  bool release() override;
  // One channel: core 0 alone; two: each core its own input plus the
  // other's; any other count writes nothing.
  bool processBlock() override;

  double dryWet;         // -100 dry only .. +100 wet only
  double earlyTimeMs;    // 0 .. 200
  double earlyLevel;     // percent
  double earlyHighCut;   // percent
  double reverbTime;     // seconds
  double reverbLevel;    // percent
  double reverbHighCut;  // percent
  suDspReverb dsp[2];
  suFxChoiceList onOff;
  // Controls and milliseconds of older layouts until upgrade converts them.
  int32_t oldInputGain;
  int32_t oldOutputGain;
  int32_t oldDryWet;
  int32_t oldEarlyTimeMs;
  int32_t oldEarlyLevel;
  int32_t oldReverbLevel;
  int32_t oldReverbHighCut;
  int32_t oldReverbTime;
  int32_t oldEarlyHighCut;

protected:
  // Each core takes its channel's all-pass order, then its lines at the
  // rate (which empties them); releasing clears every line.
  bool prepareState() override;
  bool releaseState() override;
};
