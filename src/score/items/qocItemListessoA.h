#pragma once
// The l'istesso tempo text (type code 12, keyword "t.listesso").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemListessoA : public qocItem {
public:
  qocItemListessoA();
  ~qocItemListessoA() override;
  qocItem* clone() const override;
};
