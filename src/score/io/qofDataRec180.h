#pragma once
// An audio instrument channel (record kind 180, section "audio.ins").
// Fields keep the record format's names.

#include "qoDataRecord.h"

class qofDataRec180 : public qoDataRecord {
public:
  static constexpr int kKind = 180;

  qofDataRec180();
  ~qofDataRec180() override;
  qoDataRecord* clone() const override;
  // Third (i32), first (s8), second (i32), flag (u8), the two doubles
  // (f64). True.
  bool read(qoFsFmt& stream) override;

  int first;            // -1
  int second;           // -1
  int third;            // -1
  unsigned char flag;   // 1
  double double1;       // 0
  double double2;       // 0
  int further[3];       // -1, not in the serial form
};
