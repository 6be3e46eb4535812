#pragma once
// The symbol mark of a note (type code 47; "symbol", "circle", "plus").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemSymbol : public qocItem {
public:
  qocItemSymbol();
  ~qocItemSymbol() override;
  qocItem* clone() const override;
};
