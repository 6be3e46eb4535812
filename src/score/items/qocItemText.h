#pragma once
// The performance text, base of the articulation texts (type code 36, keyword
// "text").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemText : public qocItem {
public:
  qocItemText();
  ~qocItemText() override;
  qocItem* clone() const override;
};
