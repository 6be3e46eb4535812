#pragma once
// The delay effect (type code 9): each channel has its own feedback delay
// with a ring of 2 s, the longest time the knob offers. The dry/wet balance
// is done in the delay cores; the gains and the power are the workstation's.
//
// Stored layout 3: power as a byte, every knob as a double. Older layouts
// kept the gains, the dry/wet balance and the feedback as signed controls
// and the time as 16-bit milliseconds; setStored keeps those in the old
// slots and upgrade turns them into values, which the base then limits to
// their ranges, so a file can never put the read position outside the ring.

#include <cstdint>

#include "suDspDelay.h"
#include "suFx.h"
#include "suFxChoiceList.h"

class suFxDelay : public suFx {
public:
  static constexpr int kIdDryWet = 4;
  static constexpr int kIdTime = 5;
  static constexpr int kIdFeedback = 6;
  static constexpr int kIdReverb = 7;  // the base's reverbControl; not processed
  // Stored ids of the current layout; power keeps id 1.
  static constexpr int kStoredDryWet = 7;
  static constexpr int kStoredTime = 8;
  static constexpr int kStoredFeedback = 9;
  static constexpr int kStoredInputGain = 10;
  static constexpr int kStoredOutputGain = 11;
  // Stored ids of older layouts, read only.
  static constexpr int kOldInputGain = 2;
  static constexpr int kOldOutputGain = 3;
  static constexpr int kOldDryWet = 4;
  static constexpr int kOldTime = 5;
  static constexpr int kOldFeedback = 6;
  static constexpr int kLayoutVersion = 3;
  static constexpr double kLongestSeconds = 2.0;

  // Descriptor of the delay type, every parameter at its default, power on.
  suFxDelay();
  ~suFxDelay() override;

  suFxChoiceList* choiceLabels(int id) override;
  bool capabilityFlag() const override;
  // Time, feedback and mix into both channels' cores, so that a unit made
  // stereo after it was prepared finds channel 1 set as well.
  bool applyParams() override;
  int paramVersion() const override;
  // The current layout through the table; the older ids into their slots.
  bool setStored(int id, const suParamValue& value) override;
  bool upgrade(int fromVersion) override;
  bool prepare() override;
  bool release() override;
  bool processBlock() override;

  double dryWet;    // -100 dry only .. +100 wet only
  double timeMs;    // 1 .. 2000
  double feedback;  // percent
  suDspDelay dsp[2];
  suFxChoiceList onOff;
  // Controls and milliseconds of older layouts until upgrade converts them.
  int32_t oldInputGain;
  int32_t oldOutputGain;
  int32_t oldDryWet;
  int32_t oldTimeMs;
  int32_t oldFeedback;

protected:
  // Both rings sized to 2 s at the rate (which empties them); freed again.
  bool prepareState() override;
  bool releaseState() override;
};
