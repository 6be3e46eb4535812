#pragma once
// The transposition mark (type code 22, keyword "trans").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemTrans : public qocItem {
public:
  qocItemTrans();
  ~qocItemTrans() override;
  qocItem* clone() const override;
};
