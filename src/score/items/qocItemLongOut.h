#pragma once
// The gradual change of a performance value, a span item (type code 63,
// keyword "long.out").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemLongOut : public qocItem {
public:
  qocItemLongOut();
  ~qocItemLongOut() override;
  qocItem* clone() const override;
};
