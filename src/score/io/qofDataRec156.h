#pragma once
// An environment entry of the oldest binary files (record kind 156),
// carried over into kind 196: only its name.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec156 : public qoDataRecord {
public:
  static constexpr int kKind = 156;

  qofDataRec156();
  ~qofDataRec156() override;
  qoDataRecord* clone() const override;
  // The name; no version byte. True.
  bool read(qoFsFmt& stream) override;

  qoStr name;
};
