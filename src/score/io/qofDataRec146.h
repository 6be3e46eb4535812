#pragma once
// A page of an older score's layout (record kind 146). Fields keep the
// record format's names.

#include "qoDataRecord.h"

class qofDataRec146 : public qoDataRecord {
public:
  static constexpr int kKind = 146;

  qofDataRec146();
  ~qofDataRec146() override;
  qoDataRecord* clone() const override;
  // The page index (i32); true.
  bool read(qoFsFmt& stream) override;

  int pageIndex;
  int firstUnit;  // the index of its first unit, not in the serial form
};
