#pragma once
// The fine jump mark (type code 13, keyword "fine").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemFine : public qocItem {
public:
  qocItemFine();
  ~qocItemFine() override;
  qocItem* clone() const override;
};
