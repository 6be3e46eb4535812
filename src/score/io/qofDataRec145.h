#pragma once
// A part of the oldest binary files (record kind 145), carried over into
// kind 197. Fields keep the record format's names, except value 11, named
// transposition as in kind 197; those the two kinds share are in
// qofPartFieldsRec.

#include "qofPartFieldsRec.h"

class qofDataRec145 : public qofPartFieldsRec {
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
  int readPartKind(int stored) const override;
  // 0, 2 kept, anything else 1.
  int readLineCode(int stored) const override;

  int spareNumber;          // -1, not in the serial form
  int further[4];           // 0, not in the serial form
};
