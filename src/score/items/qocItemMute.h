#pragma once
// The mute text (type code 39, keyword "mute": "mute" with a playing time
// of 0): a performance text that tells playback how long the muted notes
// sound. The timeline reads it through levelC / flagC. The free-compatible
// formats hold it.
//
// Parameters: 2 the style, 3 the playing time (0..256, clamped so that a
// saved record keeps what was set); switch 3. Rows: 1 and 2 (group 1) as
// the text item, 3 "演奏時間" (group 3).
// Record: version 0, text, style (1 and 2 kept, else 0), the playing-time
// switch (one byte), the playing time (two bytes).

#include "qocItemTextSetting.h"

class qocItemMute : public qocItemTextSetting {
public:
  // Playing time 0 switched on.
  qocItemMute();
  ~qocItemMute() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Always false.
  bool isFreeIncompatible() const override;
  int levelC() const override;
  bool flagC() const override;

  signed char playTimeSwitch;
  short playTime;  // 0..256

protected:
  signed char& switchField() override;
  short& valueField() override;
};
