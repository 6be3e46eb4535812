#pragma once
// The a tempo mark (type code 9, keyword "tempo.a").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemTempoA : public qocItem {
public:
  qocItemTempoA();
  ~qocItemTempoA() override;
  qocItem* clone() const override;
};
