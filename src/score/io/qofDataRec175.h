#pragma once
// Sound-environment texts (record kind 175). Fields keep the record
// format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec175 : public qoDataRecord {
public:
  static constexpr int kKind = 175;

  qofDataRec175();
  ~qofDataRec175() override;
  qoDataRecord* clone() const override;
  // Number (s16), texts 1-4, value (i32), text 6. True.
  bool read(qoFsFmt& stream) override;

  int number;
  qoStr text1;
  qoStr text2;
  qoStr text3;
  qoStr text4;
  qoStr text5;     // not in the serial form
  int value;       // 0
  qoStr text6;
  int linkNumber;  // -1, not in the serial form
};
