#pragma once
// The clef (type code 57; "clef", "clef.g" ... "clef.perc").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemClef : public qocItem {
public:
  qocItemClef();
  ~qocItemClef() override;
  qocItem* clone() const override;
};
