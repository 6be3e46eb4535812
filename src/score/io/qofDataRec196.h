#pragma once
// An environment entry of an older score's sound environment (record kind
// 196). Fields keep the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec156;

class qofDataRec196 : public qoDataRecord {
public:
  static constexpr int kKind = 196;

  qofDataRec196();
  ~qofDataRec196() override;
  qoDataRecord* clone() const override;
  // A version byte (not tested), name, ratio (f64). True.
  bool read(qoFsFmt& stream) override;
  // A new record with the older record's name and ratio 1.0; none when
  // memory runs out.
  static qofDataRec196* upgrade(const qofDataRec156& older);

  qoStr name;
  double ratio;  // 1.0
};
