#pragma once
// The hidden output value (made by type code only) (type code 25, no
// keyword).
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemOutValue : public qocItem {
public:
  qocItemOutValue();
  ~qocItemOutValue() override;
  qocItem* clone() const override;
};
