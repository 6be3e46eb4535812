#pragma once
// The x item of a note (type code 23, keyword "x").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemX : public qocItem {
public:
  qocItemX();
  ~qocItemX() override;
  qocItem* clone() const override;
};
