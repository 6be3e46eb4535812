#pragma once
// A MIDI output port of the oldest binary files (record kind 157), carried
// over into kind 199. Fields keep the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec157 : public qoDataRecord {
public:
  static constexpr int kKind = 157;

  qofDataRec157();
  ~qofDataRec157() override;
  qoDataRecord* clone() const override;
  // No version byte: number (s16), first flag (u8), device name, second
  // name, port flags 1-4 (u8 each), first value (s8), second value (i32),
  // last flag (u8). True.
  bool read(qoFsFmt& stream) override;

  int number;
  unsigned char firstFlag;     // 1
  qoStr deviceName;
  qoStr secondName;
  unsigned char portFlags[4];  // 0
  int firstValue;              // 0
  int secondValue;             // 50
  unsigned char lastFlag;      // 1
};
