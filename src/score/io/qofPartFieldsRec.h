#pragma once
// What the part records of the oldest files (kind 145) and of older scores
// (kind 197) share: the fields of the same names and the reader of the run
// both kinds store alike. The upgrade from 145 to 197 copies exactly these
// fields.

#include "qoDataRecord.h"
#include "qoStr.h"

class qofPartFieldsRec : public qoDataRecord {
public:
  ~qofPartFieldsRec() override;
  // Decoding translations; each kind knows other codes.
  virtual int readPartKind(int stored) const = 0;
  virtual int readLineCode(int stored) const = 0;

  int partIndex;
  qoStr name;
  int partKind;               // 2
  int lineCode;               // 1
  int clefCode;               // 1
  int clefPos;                // 0
  int ledgerAbove;            // 4
  int ledgerBelow;            // 3
  int transposition;          // value 11
  unsigned char extraFlag;    // 0, not in the serial form
  unsigned char shown;        // 1
  unsigned char played;       // 1
  qoStr shortName;
  int assignmentNumber;       // -1

protected:
  qofPartFieldsRec();
  // Part index (u16), assignment number (u16), name, short name, part kind
  // (s8) through readPartKind, line code (s8) through readLineCode, clef
  // code (s8) through qofCodeTable::keep0to4B, clef position, ledger lines
  // above, ledger lines below, value 11 (s8 each).
  void readOpening(qoFsFmt& stream);
};
