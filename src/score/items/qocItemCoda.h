#pragma once
// The coda sign (type code 18, keyword "coda"), a jump mark of the
// conductor part that applies on chosen passes 1..4 (or carries the "n"
// flag instead). The pass set may be empty.
//
// Keys: "1" .. "4" (empty or "1" sets, "0" clears), "n". Parameters 2..5
// are the passes 1..4. Stored record: version 0, four pass flags.

#include "qocItemPassMark.h"

class qocItemCoda : public qocItemPassMark {
public:
  // No pass.
  qocItemCoda();
  ~qocItemCoda() override;
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  int placementGroup() const override;
  // The sign and the word "coda", then the pass numbers in a row.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
};
