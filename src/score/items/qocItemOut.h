#pragma once
// The output-value control (type code 40, keyword "out").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemOut : public qocItem {
public:
  qocItemOut();
  ~qocItemOut() override;
  qocItem* clone() const override;
};
