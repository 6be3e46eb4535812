#pragma once
// The bar-repeat mark (type code 24, keyword "abb").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemAbb : public qocItem {
public:
  qocItemAbb();
  ~qocItemAbb() override;
  qocItem* clone() const override;
};
