#pragma once
// The gradual pitch bend, a span item (type code 64, keyword "long.bend").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemLongBend : public qocItem {
public:
  qocItemLongBend();
  ~qocItemLongBend() override;
  qocItem* clone() const override;
};
