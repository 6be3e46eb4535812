#pragma once
// An entry with a double and a switch (record kind 185). Fields keep the
// record format's names.

#include "qoDataRecord.h"

class qofDataRec185 : public qoDataRecord {
public:
  static constexpr int kKind = 185;

  qofDataRec185();
  ~qofDataRec185() override;
  qoDataRecord* clone() const override;
  // Number (s16), value (s8), the double (f64), switch (s8) through
  // readSwitch. True.
  bool read(qoFsFmt& stream) override;
  // 1 gives 1, anything else 0 (both directions).
  virtual int storeSwitch(int code) const;
  virtual int readSwitch(int stored) const;

  int number;
  int value;                 // 0
  double doubleValue;        // 0
  unsigned char switchValue; // 0
};
