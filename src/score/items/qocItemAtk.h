#pragma once
// The grace note (type code 31; "atk", "atk.s").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemAtk : public qocItem {
public:
  qocItemAtk();
  ~qocItemAtk() override;
  qocItem* clone() const override;
};
