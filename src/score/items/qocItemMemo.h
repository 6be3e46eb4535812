#pragma once
// The memo text (type code 62, keyword "memo").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemMemo : public qocItem {
public:
  qocItemMemo();
  ~qocItemMemo() override;
  qocItem* clone() const override;
};
