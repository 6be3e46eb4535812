#pragma once
// The segno sign (type code 16, keyword "segno"), a jump mark of the
// conductor part that applies on chosen passes 1..4 (or carries the "n"
// flag instead). The pass set may be empty.
//
// Keys: "1" .. "4" (empty or "1" sets, "0" clears), "n". Parameters 2..5
// are the passes 1..4. Stored record: version 0, four pass flags.

#include "qocItemPassMark.h"

class qocItemSegno : public qocItemPassMark {
public:
  // No pass.
  qocItemSegno();
  ~qocItemSegno() override;
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  int placementGroup() const override;
  // The sign at (x, y), the pass numbers stacked above its right half.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
};
