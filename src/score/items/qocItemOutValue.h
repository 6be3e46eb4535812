#pragma once
// A hidden output value (type code 25, no keyword): one playback value of a
// performance kind (the kinds of qocPerfParamTable) carried inside a part.
// Made only by type code, for the file item kind that stands for it; it has
// no picture and no property rows, and only the base keys.
//
// Stored record: version 0, the kind as its 16-bit file code (the codec's
// performance-kind table; a code it does not know reads as 0), the switch,
// the value (s16).

#include "qocItem.h"

class qocItemOutValue : public qocItem {
public:
  // Kind 0, switched on, value 0.
  qocItemOutValue();
  ~qocItemOutValue() override;
  // The base fields, kind, switch and value.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // 9.
  int placementGroup() const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had. A stored value is kept as it is.
  bool readBinary(qoMemReader& in) override;

  virtual int paramKindOf() const;
  virtual bool setValueSwitch(unsigned char on);
  virtual unsigned char valueSwitchOf() const;
  // value = it, kept within the kind's limits (within 16 bits for a kind
  // the table gives no range). True.
  virtual bool setOutputValue(int value);
  virtual int outputValue() const;
  // The part is ignored: setOutputValue and outputValue.
  virtual bool setOutputPart(int part, int value);
  virtual int outputPart(int part) const;

  int paramKind;              // performance kind (17 volume, 16 pan ...)
  unsigned char valueSwitch;  // the value is in force
  int value;                  // stored in 16 bits
};
