#pragma once
// The trill (type code 28, keyword "tr").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemTr : public qocItem {
public:
  qocItemTr();
  ~qocItemTr() override;
  qocItem* clone() const override;
};
