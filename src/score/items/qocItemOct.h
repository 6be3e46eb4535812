#pragma once
// The octave line (type code 60, keyword "oct"): a start piece, an end
// piece or a complete line from its start point to its end point, above or
// below the staff. The staff context reads its octave count, its range and
// its side; its keys, parameters, drawing and record come with the rest of
// its kind.

#include "qocItem.h"

class qocItemOct : public qocItem {
public:
  qocItemOct();
  ~qocItemOct() override;
  // The base fields, octaves and range.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // -1 (above the staff) when startRow is 0 or less, else 1.
  int side() const override;

  signed char octaves;  // octaves the notes are shifted by; 0
  int range;            // 1 start piece, 2 end piece, 3 complete line; 1
};
