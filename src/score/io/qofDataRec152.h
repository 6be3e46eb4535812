#pragma once
// A channel assignment of the oldest binary files (record kind 152),
// carried over into kind 231. Fields keep the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec152 : public qoDataRecord {
public:
  static constexpr int kKind = 152;

  qofDataRec152();
  ~qofDataRec152() override;
  qoDataRecord* clone() const override;
  // No version byte: number (u16), kind (u8) through
  // qofCodeTable::keep12B, name, flag (u8). True.
  bool read(qoFsFmt& stream) override;

  int number;
  int kind;
  qoStr name;
  unsigned char flag;
};
