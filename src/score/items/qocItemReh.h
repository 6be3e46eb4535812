#pragma once
// The rehearsal mark (type code 7, keyword "reh").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemReh : public qocItem {
public:
  qocItemReh();
  ~qocItemReh() override;
  qocItem* clone() const override;
};
