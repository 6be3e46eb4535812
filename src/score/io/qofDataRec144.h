#pragma once
// One small setting (record kind 144).

#include "qoDataRecord.h"

class qofDataRec144 : public qoDataRecord {
public:
  static constexpr int kKind = 144;

  qofDataRec144();
  ~qofDataRec144() override;
  qoDataRecord* clone() const override;
  // The value (s8); true.
  bool read(qoFsFmt& stream) override;

  int value;  // 4
};
