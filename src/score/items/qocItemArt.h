#pragma once
// The articulation switch with an instrument selection (type code 43, keyword
// "art").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItemText.h"

class qocItemArt : public qocItemText {
public:
  qocItemArt();
  ~qocItemArt() override;
  qocItem* clone() const override;
};
