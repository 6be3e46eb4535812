#pragma once
// A unit of an older score's layout (record kind 147): one bar; the units
// in list order are the score's bars. Fields keep the record format's
// names.

#include "qoDataRecord.h"

class qofDataRec147 : public qoDataRecord {
public:
  static constexpr int kKind = 147;

  qofDataRec147();
  ~qofDataRec147() override;
  qoDataRecord* clone() const override;
  // Unit index (i32), value (i32), mark (s8) through
  // qofCodeTable::keep12G, start and end bar line (s8 each) through
  // qofCodeTable::keep1to4. True.
  bool read(qoFsFmt& stream) override;

  int unitIndex;
  int mark;          // 0; "head" 1, "foot" 2
  int value;         // the bar's length, 50
  int startBarLine;  // 0; "bar2" 1, "end" 2, "rep.s" 3, "rep.e" 4
  int endBarLine;    // 0; the same tokens
};
