#pragma once
// The l'istesso tempo mark (type code 11, keyword "listesso").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemListesso : public qocItem {
public:
  qocItemListesso();
  ~qocItemListesso() override;
  qocItem* clone() const override;
};
