#pragma once
// One ratio (record kind 183).

#include "qoDataRecord.h"

class qofDataRec183 : public qoDataRecord {
public:
  static constexpr int kKind = 183;

  qofDataRec183();
  ~qofDataRec183() override;
  qoDataRecord* clone() const override;
  // The ratio (f64); true.
  bool read(qoFsFmt& stream) override;

  double ratio;  // 1.0
};
