#pragma once
// The hidden output ramp (made by type code only) (type code 26, no keyword).
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemOutRamp : public qocItem {
public:
  qocItemOutRamp();
  ~qocItemOutRamp() override;
  qocItem* clone() const override;
};
