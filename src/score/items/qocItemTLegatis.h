#pragma once
// The legatissimo text with its overlap (type code 38, keyword "t.legatis").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItemText.h"

class qocItemTLegatis : public qocItemText {
public:
  qocItemTLegatis();
  ~qocItemTLegatis() override;
  qocItem* clone() const override;
};
