#pragma once
// The repeat bracket (bis, ter, quater) (type code 20, keyword "rep").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemRep : public qocItem {
public:
  qocItemRep();
  ~qocItemRep() override;
  qocItem* clone() const override;
};
