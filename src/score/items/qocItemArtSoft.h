#pragma once
// The mute and soft-pedal texts (type code 41; "sord.con" gives "con sord.",
// "sord.senza" "senza sord.", "u.c" "u.c.", "t.c" "t.c.").
// Text, style, keys, drawing and record are the text item's; the
// free-compatible formats never hold these texts, and their rows have no
// grouped pages.

#include "qocItemText.h"

class qocItemArtSoft : public qocItemText {
public:
  qocItemArtSoft();
  ~qocItemArtSoft() override;
  qocItem* clone() const override;
  // Always true.
  bool isFreeIncompatible() const override;
  // Empties the list: no grouped pages (listProperties still gives 1 and 2).
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
};
