#pragma once
// The tremolo (type code 29, keyword "trem").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemTrem : public qocItem {
public:
  qocItemTrem();
  ~qocItemTrem() override;
  qocItem* clone() const override;
};
