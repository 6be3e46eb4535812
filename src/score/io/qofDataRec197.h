#pragma once
// A part of an older score (record kind 197). Fields keep the record
// format's names, except three named by the role the conversion gives
// them: transposition (value 11), chordOctave (value 12) and
// instrumentCode (the second code).

#include "qofPartFieldsRec.h"

class qofDataRec145;

class qofDataRec197 : public qofPartFieldsRec {
public:
  static constexpr int kKind = 197;

  qofDataRec197();
  ~qofDataRec197() override;
  qoDataRecord* clone() const override;
  // A version byte; part index (u16), assignment number (u16), name, short
  // name, part kind (s8) through readPartKind, line code (s8) through
  // readLineCode, clef code (s8) through qofCodeTable::keep0to4B, clef
  // position, ledger lines above, ledger lines below, value 11, value 12
  // (s8 each), shown (u8), played (u8). Version 1 and later go on with the
  // staff kind (u8) through qofCodeTable::shiftUp4, the first code (u8)
  // through mdefCodeMap::readCategory and the second code (u16) through
  // mdefCodeMap::readInstrumentCode; version 0 derives the staff kind from
  // the line code (0 -> 1, 1 -> 2, 2 -> 3, else 0). True.
  bool read(qoFsFmt& stream) override;
  // 1, 2, 3 kept, anything else 0.
  virtual int storePartKind(int code) const;
  // 0, 2, 3 kept, anything else 1.
  virtual int storeLineCode(int code) const;
  // 1, 3 kept, anything else 2.
  int readPartKind(int stored) const override;
  // 0, 2, 3 kept, anything else 1.
  int readLineCode(int stored) const override;
  // A new record with its defaults carrying the older record's fields of
  // the same names (value 11 into value 11); none when memory runs out.
  static qofDataRec197* upgrade(const qofDataRec145& older);

  // Besides the fields shared with kind 145 (qofPartFieldsRec), where
  // partKind is 1 conductor, 2 normal, 3 drum and assignmentNumber the
  // number of the part's qofDataRec231:
  int chordOctave;            // value 12
  int staffKind;              // 0
  int firstCode;              // 0
  int instrumentCode;         // the second code, 0
  int sourceNumber;           // -1, not in the serial form
  int instrumentRef[4];       // 0, not in the serial form
};
