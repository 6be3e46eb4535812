#pragma once
// The vibrato texts (type code 42; "vib" gives "vibrato", "vib.non"
// "non vibrato").
// Text, style, keys, drawing and record are the text item's; the
// free-compatible formats never hold these texts, and their rows have no
// grouped pages.

#include "qocItemText.h"

class qocItemArtVib : public qocItemText {
public:
  qocItemArtVib();
  ~qocItemArtVib() override;
  qocItem* clone() const override;
  // Always true.
  bool isFreeIncompatible() const override;
  // Empties the list: no grouped pages (listProperties still gives 1 and 2).
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
};
