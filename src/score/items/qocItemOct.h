#pragma once
// The octave line (type code 60, keyword "oct").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemOct : public qocItem {
public:
  qocItemOct();
  ~qocItemOct() override;
  qocItem* clone() const override;
};
