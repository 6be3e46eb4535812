#pragma once
// The dynamic mark (pp, mf, ff ...) (type code 35, keyword "dynamic").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemDynamic : public qocItem {
public:
  qocItemDynamic();
  ~qocItemDynamic() override;
  qocItem* clone() const override;
};
