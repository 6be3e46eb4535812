#pragma once
// The coda sign (type code 18, keyword "coda").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemCoda : public qocItem {
public:
  qocItemCoda();
  ~qocItemCoda() override;
  qocItem* clone() const override;
};
