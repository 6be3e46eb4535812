#pragma once
// A sound-environment entry (record kind 158). Fields keep the record
// format's names.

#include "qoDataRecord.h"

class qofDataRec158 : public qoDataRecord {
public:
  static constexpr int kKind = 158;

  qofDataRec158();
  ~qofDataRec158() override;
  qoDataRecord* clone() const override;
  // The two numbers (s16 each), value (s8), flag (u8). True.
  bool read(qoFsFmt& stream) override;

  int number1;
  int number2;
  int value;
  unsigned char flag;
};
