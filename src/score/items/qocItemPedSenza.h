#pragma once
// The pedal release mark (type code 32, keyword "ped.senza").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemPedSenza : public qocItem {
public:
  qocItemPedSenza();
  ~qocItemPedSenza() override;
  qocItem* clone() const override;
};
