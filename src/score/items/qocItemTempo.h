#pragma once
// The tempo mark (type code 8, keyword "tempo").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemTempo : public qocItem {
public:
  qocItemTempo();
  ~qocItemTempo() override;
  qocItem* clone() const override;
};
