#pragma once
// An audio device (record kind 179). Fields keep the record format's
// names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec179 : public qoDataRecord {
public:
  static constexpr int kKind = 179;

  qofDataRec179();
  ~qofDataRec179() override;
  qoDataRecord* clone() const override;
  // Name, buffer size (i32), sample rate (i32), value 1 (s16), value 2
  // (s16). True.
  bool read(qoFsFmt& stream) override;

  qoStr name;
  int bufferSize;  // 1024
  int sampleRate;  // 44100
  int value1;      // 0
  int value2;      // 1
};
