#pragma once
// A drum note setting (record kind 154): how the drum entry of a channel
// record is notated. Fields keep the record format's names (the conversion
// uses the second number as the channel record's number, value as the row,
// codes 2 and 3 as head and direction).

#include "qoDataRecord.h"

class qofDataRec154 : public qoDataRecord {
public:
  static constexpr int kKind = 154;

  qofDataRec154();
  ~qofDataRec154() override;
  qoDataRecord* clone() const override;
  // No version byte: number (s16), second number (s16), code 2 (s8) through
  // qofCodeTable::keep345, code 3 (s8) through qofCodeTable::from02To01,
  // value (s8), code 1 (u8), articulation (u8) through
  // qofCodeTable::keep12. True.
  bool read(qoFsFmt& stream) override;
  // All seven fields; true.
  virtual bool assign(const qofDataRec154& other);
  // A new record assigned from this one; none when memory runs out.
  virtual qofDataRec154* copy() const;

  int number;
  int secondNumber;  // -1
  int code1;         // 0
  int code2;         // 2
  int code3;         // -1
  int value;         // 0
  int articulation;  // 0; "Saccent" 1, "Sopen" 2
};
