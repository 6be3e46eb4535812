#pragma once
// The chord name (type code 21, keyword "chord").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemChord : public qocItem {
public:
  qocItemChord();
  ~qocItemChord() override;
  qocItem* clone() const override;
};
