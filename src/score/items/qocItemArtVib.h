#pragma once
// The vibrato texts (type code 42; "vib", "vib.non").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItemText.h"

class qocItemArtVib : public qocItemText {
public:
  qocItemArtVib();
  ~qocItemArtVib() override;
  qocItem* clone() const override;
};
