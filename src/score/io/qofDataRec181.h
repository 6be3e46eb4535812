#pragma once
// An audio sound channel (record kind 181, section "audio.snd"). Fields
// keep the record format's names.

#include "qoDataRecord.h"

class qofDataRec181 : public qoDataRecord {
public:
  static constexpr int kKind = 181;

  qofDataRec181();
  ~qofDataRec181() override;
  qoDataRecord* clone() const override;
  // First (i32), second (s8), third (i32), flag (u8), the two doubles
  // (f64). True.
  bool read(qoFsFmt& stream) override;

  int first;            // -1
  int second;           // -1
  int third;            // -1
  unsigned char flag;   // 1
  double double1;       // 0
  double double2;       // 0
  int further;          // -1, not in the serial form
};
