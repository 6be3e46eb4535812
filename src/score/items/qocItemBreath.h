#pragma once
// The breath mark (type code 48, keyword "breath").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemBreath : public qocItem {
public:
  qocItemBreath();
  ~qocItemBreath() override;
  qocItem* clone() const override;
};
