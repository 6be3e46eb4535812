#pragma once
// The audio total (record kind 182, section "audio.total"). Fields keep
// the record format's names.

#include "qoDataRecord.h"

class qofDataRec182 : public qoDataRecord {
public:
  static constexpr int kKind = 182;

  qofDataRec182();
  ~qofDataRec182() override;
  qoDataRecord* clone() const override;
  // First (s8), second (i32), flag (u8), the two doubles (f64). True.
  bool read(qoFsFmt& stream) override;

  int first;            // -1
  int second;           // -1
  unsigned char flag;   // 1
  double double1;       // 0
  double double2;       // 0
  int further;          // -1, not in the serial form
};
