#pragma once
// The slur, a span item (type code 56, keyword "slur").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemSlur : public qocItem {
public:
  qocItemSlur();
  ~qocItemSlur() override;
  qocItem* clone() const override;
};
