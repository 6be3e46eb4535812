#pragma once
// A hidden output ramp (type code 26, no keyword): a start value, an end
// value and a curve rate of a performance kind (the kinds of
// qocPerfParamTable) carried inside a part. Made only by type code, for the
// file item kind that stands for it; it has no picture and no property
// rows, and only the base keys.
//
// Stored record: version 0, the kind as its 16-bit file code (the codec's
// performance-kind table; a code it does not know reads as 0), the switch,
// start (s16), end (s16), curve rate (s8).

#include "qocItem.h"
#include "qocRampValues.h"

class qocItemOutRamp : public qocItem {
public:
  // Kind 0, switched on, every value 0.
  qocItemOutRamp();
  ~qocItemOutRamp() override;
  // The base fields, kind, switch and the ramp.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // 9.
  int placementGroup() const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had. Stored values are kept as they are.
  bool readBinary(qoMemReader& in) override;

  virtual int paramKindOf() const;
  virtual bool setValueSwitch(unsigned char on);
  virtual unsigned char valueSwitchOf() const;
  // Start = end = the value, curve rate 0. True.
  virtual bool setOutputValue(int value);
  // The end value.
  virtual int outputValue() const;
  // Field 3 start, 4 end, 5 curve rate; other fields nothing. Values are
  // kept within the kind's limits (within 16 bits for a kind the table
  // gives no range), the rate within -100..100. True.
  virtual bool setOutputPart(int part, int value);
  // Fields 3, 4, 5; other fields 0.
  virtual int outputPart(int part) const;

  int paramKind;              // performance kind (17 volume, 16 pan ...)
  unsigned char valueSwitch;  // the values are in force
  qocRampValues ramp;
};
