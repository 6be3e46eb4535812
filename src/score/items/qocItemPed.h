#pragma once
// The pedal mark (type code 33; "ped", "ped.sos", "ped.freeze").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemPed : public qocItem {
public:
  qocItemPed();
  ~qocItemPed() override;
  qocItem* clone() const override;
};
