#pragma once
// The to-coda jump mark (type code 17, keyword "to").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemTo : public qocItem {
public:
  qocItemTo();
  ~qocItemTo() override;
  qocItem* clone() const override;
};
