#pragma once
// The print control that sets how many bars a line holds (type code 3,
// keyword "pr.units").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemPrUnits : public qocItem {
public:
  qocItemPrUnits();
  ~qocItemPrUnits() override;
  qocItem* clone() const override;
};
