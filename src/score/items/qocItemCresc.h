#pragma once
// The crescendo or decrescendo hairpin, a span item (type code 51; "cresc",
// "decresc").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemCresc : public qocItem {
public:
  qocItemCresc();
  ~qocItemCresc() override;
  qocItem* clone() const override;
};
