#pragma once
// The module binding of a MIDI output port (record kind 159). Fields keep
// the record format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec159 : public qoDataRecord {
public:
  static constexpr int kKind = 159;

  qofDataRec159();
  ~qofDataRec159() override;
  qoDataRecord* clone() const override;
  // Number (s16), port number (s16), module name. True.
  bool read(qoFsFmt& stream) override;

  int number;
  int portNumber;    // -1: the number of its qofDataRec199
  qoStr moduleName;  // a sound-module definition's name
};
