#pragma once
// The dal segno mark (type code 15; "ds", "ds.senzarep", "ds.conrep",
// "ds.alfine"), a jump mark of the conductor part that
// applies on chosen passes 1..4 (or carries the "n" flag) and has a repeat
// mode: 0 plain ("normal"), 1 senza replica ("senza"), 2 con replica
// ("con"), 3 al fine ("al.fine"). The pass set may be empty.
//
// Keys: "1" .. "4" (empty or "1" sets, "0" clears), "n", "rep",
// "senzarep". Parameters 2..5 are the passes, 6 the repeat mode. Stored
// record: version 0, four pass flags, the mode (1..3 kept, else 0).

#include "qocItemRepeatJump.h"

class qocItemDS : public qocItemRepeatJump {
public:
  // No pass, plain.
  qocItemDS();
  ~qocItemDS() override;
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // Pass 3 or 4 set, or any repeat mode but plain.
  bool isFreeIncompatible() const override;
  // The sign at (x, y), the mode's words after it, then the pass numbers
  // in a row. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // [1, 6].
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
};
