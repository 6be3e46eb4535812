#pragma once
// The ending bracket (first, second ... ending) (type code 19, keyword
// "volta").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemVolta : public qocItem {
public:
  qocItemVolta();
  ~qocItemVolta() override;
  qocItem* clone() const override;
};
