#pragma once
// A rack slot (no kind code): one parameter of a MIDI channel, made by the
// store and the text readers with its values. Neither clones nor reads
// itself. Fields are named by the role the readers give them (first number
// port, second number channel, first text key, second text value).

#include "qoDataRecord.h"
#include "qoStr.h"

class qofRackSlotRec : public qoDataRecord {
public:
  qofRackSlotRec();
  ~qofRackSlotRec() override;

  int portNumber;  // 0
  int channel;     // 0
  qoStr key;
  qoStr value;
};
