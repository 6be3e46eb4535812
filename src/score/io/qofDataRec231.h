#pragma once
// A channel assignment (record kind 231): what a part's assignment number
// points to. Fields keep the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec152;

class qofDataRec231 : public qoDataRecord {
public:
  static constexpr int kKind = 231;

  qofDataRec231();
  ~qofDataRec231() override;
  qoDataRecord* clone() const override;
  // A version byte; version 0 reads nothing more. Then number (u16), kind
  // (u8) through qofCodeTable::keep12B, name, flag (u8), first code (u8)
  // through mdefCodeMap::readCategory, second code (u16) through
  // mdefCodeMap::readInstrumentCode. True.
  bool read(qoFsFmt& stream) override;
  // A new record with its defaults carrying the older record's number,
  // kind, name and flag (both codes stay 1); none when memory runs out.
  static qofDataRec231* upgrade(const qofDataRec152& older);

  int number;
  int kind;             // 0; 2 makes its part a drum part
  qoStr name;
  unsigned char flag;   // 0
  int firstCode;        // 1
  int secondCode;       // 1
};
