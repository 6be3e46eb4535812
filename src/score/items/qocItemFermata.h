#pragma once
// The fermata (type code 49, keyword "fermata").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemFermata : public qocItem {
public:
  qocItemFermata();
  ~qocItemFermata() override;
  qocItem* clone() const override;
};
