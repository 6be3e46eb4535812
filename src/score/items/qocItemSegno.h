#pragma once
// The segno sign (type code 16, keyword "segno").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemSegno : public qocItem {
public:
  qocItemSegno();
  ~qocItemSegno() override;
  qocItem* clone() const override;
};
