#pragma once
// A named entry with three doubles (record kind 184). Fields keep the
// record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec184 : public qoDataRecord {
public:
  static constexpr int kKind = 184;

  qofDataRec184();
  ~qofDataRec184() override;
  qoDataRecord* clone() const override;
  // Number (s16), name, value 1 (s16), value 2 (s16), flag (u8), the three
  // doubles (f64), second text. True.
  bool read(qoFsFmt& stream) override;

  int number;
  qoStr name;
  int value1;           // 0
  int value2;           // 1
  unsigned char flag;   // 0
  double double1;       // 0
  double double2;       // 0
  double double3;       // 1.0
  qoStr secondText;
};
