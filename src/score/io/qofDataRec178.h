#pragma once
// An audio device (record kind 178). Fields keep the record format's
// names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec178 : public qoDataRecord {
public:
  static constexpr int kKind = 178;

  qofDataRec178();
  ~qofDataRec178() override;
  qoDataRecord* clone() const override;
  // Name, buffer size (i32), sample rate (i32), bits (s16), value (s8).
  // True.
  bool read(qoFsFmt& stream) override;

  qoStr name;
  int bufferSize;  // 1024
  int value;       // 3
  int sampleRate;  // 44100
  int bits;        // 16
};
