#pragma once
// A sound-environment switch (record kind 177). Fields keep the record
// format's names.

#include "qoDataRecord.h"

class qofDataRec177 : public qoDataRecord {
public:
  static constexpr int kKind = 177;

  qofDataRec177();
  ~qofDataRec177() override;
  qoDataRecord* clone() const override;
  // Value (s8) through readValue, flag (u8). True.
  bool read(qoFsFmt& stream) override;
  // 1, 2 kept, anything else 0 (both directions).
  virtual int storeValue(int code) const;
  virtual int readValue(int stored) const;

  int value;           // 0
  unsigned char flag;  // 1
};
