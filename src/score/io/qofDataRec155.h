#pragma once
// A named setting with two flags (record kind 155): the sound module a
// channel plays on. Fields keep the record format's names, except the two
// flags, named by their role: portNumber and channelNumber.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec155 : public qoDataRecord {
public:
  static constexpr int kKind = 155;

  qofDataRec155();
  ~qofDataRec155() override;
  qoDataRecord* clone() const override;
  // No version byte: number (u16), name, the two flags (u8 each). True.
  bool read(qoFsFmt& stream) override;

  int number;
  qoStr name;                   // a module name
  unsigned char portNumber;     // first flag
  unsigned char channelNumber;  // second flag
  qoStr secondText;             // not in the serial form
  int numbers[3];               // -1, not in the serial form
};
