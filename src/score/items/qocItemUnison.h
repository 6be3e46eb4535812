#pragma once
// The unison line (type code 61, keyword "unison").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemUnison : public qocItem {
public:
  qocItemUnison();
  ~qocItemUnison() override;
  qocItem* clone() const override;
};
