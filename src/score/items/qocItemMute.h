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

#include "qocItemText.h"

class qocItemMute : public qocItemText {
public:
  // Playing time 0 switched on.
  qocItemMute();
  ~qocItemMute() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Always false.
  bool isFreeIncompatible() const override;
  // 3 the switchable slider; others as the text item.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1 and 2, 3 for 3.
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // The version is not examined. A record cut short is refused (error 3)
  // and leaves the item unchanged.
  bool readBinary(qoMemReader& in) override;
  int levelC() const override;
  bool flagC() const override;

  signed char playTimeSwitch;
  short playTime;  // 0..256
};
