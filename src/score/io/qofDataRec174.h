#pragma once
// A setup data block of a sound module (record kind 174): a sequence of
// parameter messages. Fields keep the record format's names.

#include "qoDataRecord.h"
#include "qoFsMem.h"

class qofDataRec174 : public qoDataRecord {
public:
  static constexpr int kKind = 174;

  qofDataRec174();
  ~qofDataRec174() override;
  qoDataRecord* clone() const override;
  // Number (s16), the data (a 4-byte length and the bytes). True.
  bool read(qoFsFmt& stream) override;

  int number;
  qoFsMem data;
};
