#pragma once
// The print control that shows or hides parts (type code 5, keyword
// "pr.show").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemPrShow : public qocItem {
public:
  qocItemPrShow();
  ~qocItemPrShow() override;
  qocItem* clone() const override;
};
