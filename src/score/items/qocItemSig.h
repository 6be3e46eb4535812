#pragma once
// The time signature (type code 6; "sig", "sig.22", "sig.44").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemSig : public qocItem {
public:
  qocItemSig();
  ~qocItemSig() override;
  qocItem* clone() const override;
};
