#pragma once
// A part of the oldest binary files (record kind 145), carried over into
// kind 197. Fields keep the record format's names, except value 11, named
// transposition as in kind 197.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofDataRec145 : public qoDataRecord {
public:
  static constexpr int kKind = 145;

  qofDataRec145();
  ~qofDataRec145() override;
  qoDataRecord* clone() const override;
  // No version byte: part index (u16), assignment number (u16), name, short
  // name, part kind (s8) through readPartKind, line code (s8) through
  // readLineCode, clef code (s8) through qofCodeTable::keep0to4B, clef
  // position, ledger lines above, ledger lines below, value 11 (s8 each),
  // shown (u8), played (u8). True.
  bool read(qoFsFmt& stream) override;
  // 1 kept, anything else 2.
  virtual int readPartKind(int stored) const;
  // 0, 2 kept, anything else 1.
  virtual int readLineCode(int stored) const;

  int partIndex;
  qoStr name;
  int partKind;             // 2
  int lineCode;             // 1
  int clefCode;             // 1
  int clefPos;              // 0
  int ledgerAbove;          // 4
  int ledgerBelow;          // 3
  int transposition;        // value 11
  unsigned char extraFlag;  // 0, not in the serial form
  unsigned char shown;      // 1
  unsigned char played;     // 1
  qoStr shortName;
  int assignmentNumber;     // -1
  int spareNumber;          // -1, not in the serial form
  int further[4];           // 0, not in the serial form
};
