#pragma once
// The sforzando (type code 45, keyword "sfz").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemSfz : public qocItem {
public:
  qocItemSfz();
  ~qocItemSfz() override;
  qocItem* clone() const override;
};
