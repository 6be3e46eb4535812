#pragma once
// The print control that shows or hides rests (type code 4, keyword
// "pr.rest").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemPrRest : public qocItem {
public:
  qocItemPrRest();
  ~qocItemPrRest() override;
  qocItem* clone() const override;
};
