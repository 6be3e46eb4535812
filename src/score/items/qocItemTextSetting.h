#pragma once
// A performance text that carries one playback value with its switch as
// parameter 3 (the legatissimo and the mute text): a slider row 0..256 in
// group 3, and a record that follows the text fields with the switch (one
// byte) and the value (two bytes). The value and switch stay the kind's
// own named fields; the kind hands them here.

#include "qocItemText.h"

class qocItemTextSetting : public qocItemText {
public:
  ~qocItemTextSetting() override;
  // 3 the switchable slider; others as the text item.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1 and 2, 3 for 3.
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  // 3 clamped to 0..256, so that a saved record keeps what was set.
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // The version is not examined. A record cut short is refused (error 3)
  // and leaves the item unchanged.
  bool readBinary(qoMemReader& in) override;

protected:
  // kindName names the kind in logs; rowLabel is the slider row's.
  qocItemTextSetting(const char* kindName, const char* rowLabel);
  // The kind's switch and value fields.
  virtual signed char& switchField() = 0;
  virtual short& valueField() = 0;
  signed char settingSwitch() const;
  short settingValue() const;

  const char* logName;

private:
  const char* label;
};
