#pragma once
// Temperament of an older score (record kind 150). Fields keep the record
// format's names.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec150 : public qoDataRecord {
public:
  static constexpr int kKind = 150;

  qofDataRec150();
  ~qofDataRec150() override;
  qoDataRecord* clone() const override;
  // Number (s16), mode (s8) through readMode, key (s8), pitch (f64), the
  // twelve cents (u8 each), name (text), file (text). True.
  bool read(qoFsFmt& stream) override;
  // Mode to its stored code: -1 (minor) 2, 1 (major) 1, anything else 0.
  virtual int storeMode(int value) const;
  // Stored code to mode: 1 gives 1, 2 gives -1, anything else 0.
  virtual int readMode(int stored) const;

  int number;
  qoStr file;  // "file"
  qoStr name;  // "name"
  int key;     // "key"
  int mode;    // 1 "maj", -1 "min", 0 neither
  double pitch;              // "hz", 440.0
  unsigned char cents[12];   // "cents", all 0
};
