#pragma once
// The gradual tempo change, a span item (type code 10, keyword "long.tempo").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemLongTempo : public qocItem {
public:
  qocItemLongTempo();
  ~qocItemLongTempo() override;
  qocItem* clone() const override;
};
