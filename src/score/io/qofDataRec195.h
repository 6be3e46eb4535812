#pragma once
// The record store's item with two data blocks (record kind 195): a span
// item of an older score, with its type, its part, both end points, its
// data block (a version byte, then the kind's fields) and its parameter
// block. Fields are named by the role the conversion gives them.

#include "qoDataRecord.h"
#include "qoFsMem.h"

class qofDataRec195 : public qoDataRecord {
public:
  static constexpr int kKind = 195;

  qofDataRec195();
  ~qofDataRec195() override;
  qoDataRecord* clone() const override;
  // A version byte; only version 0 goes on: the item index (s16, turned
  // into a type code), part index, start bar, end bar, start position
  // (i32 each), end position (i32), start row (s8), end row (s8), then the
  // two blocks (a 4-byte length and the bytes each). Another version keeps
  // the defaults. True.
  bool read(qoFsFmt& stream) override;

  int itemType;   // the program's type code; 0 for an unknown index
  int partIndex;
  int startBar;
  int endBar;
  int startPos;
  int startRow;
  int endPos;
  int endRow;
  qoFsMem data1;  // the data block
  qoFsMem data2;  // the parameter block
};
