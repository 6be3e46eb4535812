#pragma once
// The device binding of a module binding (record kind 160). Fields keep
// the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec160 : public qoDataRecord {
public:
  static constexpr int kKind = 160;

  qofDataRec160();
  ~qofDataRec160() override;
  qoDataRecord* clone() const override;
  // Number (i32), binding number (i32), code (u8), device name. True.
  bool read(qoFsFmt& stream) override;

  int number;
  int bindingNumber;  // -1: the number of its qofDataRec159
  int code;
  qoStr deviceName;
};
