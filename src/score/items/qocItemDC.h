#pragma once
// The da capo jump mark (type code 14; "dc", "dc.senzarep", "dc.conrep",
// "dc.alfine").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemDC : public qocItem {
public:
  qocItemDC();
  ~qocItemDC() override;
  qocItem* clone() const override;
};
