#pragma once
// The dal segno jump mark (type code 15; "ds", "ds.senzarep", "ds.conrep",
// "ds.alfine").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemDS : public qocItem {
public:
  qocItemDS();
  ~qocItemDS() override;
  qocItem* clone() const override;
};
