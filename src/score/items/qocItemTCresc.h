#pragma once
// The crescendo or decrescendo written as a word and a dashed line (type code
// 52; "t.cresc", "t.decresc").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItemCresc.h"

class qocItemTCresc : public qocItemCresc {
public:
  qocItemTCresc();
  ~qocItemTCresc() override;
  qocItem* clone() const override;
};
