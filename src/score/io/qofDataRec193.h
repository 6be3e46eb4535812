#pragma once
// The answer text of an older score (record kind 193), from the key
// "test.repeat.ans".

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec193 : public qoDataRecord {
public:
  static constexpr int kKind = 193;

  qofDataRec193();
  ~qofDataRec193() override;
  qoDataRecord* clone() const override;
  // A version byte (not tested), then the text. True.
  bool read(qoFsFmt& stream) override;

  qoStr text;
};
