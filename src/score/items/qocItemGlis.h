#pragma once
// The glissando, a span item (type code 50, keyword "glis").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemGlis : public qocItem {
public:
  qocItemGlis();
  ~qocItemGlis() override;
  qocItem* clone() const override;
};
