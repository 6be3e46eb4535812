#pragma once
// A MIDI output port of an older score (record kind 199). Fields keep the
// record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec157;

class qofDataRec199 : public qoDataRecord {
public:
  static constexpr int kKind = 199;

  qofDataRec199();
  ~qofDataRec199() override;
  qoDataRecord* clone() const override;
  // A version byte; version 0 reads nothing more. Number (s16), first flag
  // (u8), device name, second name, port flags 1-5 (u8 each), first value
  // (s8), second value (i32), last flag (u8); version 2 and later also the
  // text. True.
  bool read(qoFsFmt& stream) override;
  // A new record with its defaults carrying the older record's number,
  // first flag, names, port flags 1-4, values and last flag, port flag 5
  // set to 1; none when memory runs out.
  static qofDataRec199* upgrade(const qofDataRec157& older);

  int number;
  unsigned char firstFlag;     // 1
  qoStr deviceName;
  qoStr secondName;
  unsigned char portFlags[5];  // 0
  int firstValue;              // 0
  int secondValue;             // 50
  unsigned char lastFlag;      // 1
  qoStr text;                  // version 2 and later
  int linkNumber;              // -1, not in the serial form
};
