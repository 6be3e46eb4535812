#pragma once
// An entry with two points (record kind 161). Fields keep the record
// format's names.

#include "qoDataRecord.h"
#include "qoPoint.h"

class qofDataRec161 : public qoDataRecord {
public:
  static constexpr int kKind = 161;

  qofDataRec161();
  ~qofDataRec161() override;
  qoDataRecord* clone() const override;
  // Number, value 1, value 2 (s16 each), first point (s16 x, s16 y), first
  // flag (u8), second point (s16 x, s16 y), second flag (u8). True.
  bool read(qoFsFmt& stream) override;

  int number;
  int value1;               // -1
  int value2;               // -1
  qoPoint point1;           // (-1, -1)
  unsigned char flag1;      // 0
  qoPoint point2;           // (-1, -1)
  unsigned char flag2;      // 0
  int further[2];           // -1, not in the serial form
};
