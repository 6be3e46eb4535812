#pragma once
// The legato and staccato text with a gate time (type code 37; "t.legato",
// "t.stacc.m", "t.stacc", "t.stacc.s").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItemText.h"

class qocItemTLegato : public qocItemText {
public:
  qocItemTLegato();
  ~qocItemTLegato() override;
  qocItem* clone() const override;
};
