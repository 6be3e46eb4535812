#pragma once
// The mute and soft-pedal texts (type code 41; "sord.con", "sord.senza",
// "u.c", "t.c").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItemText.h"

class qocItemArtSoft : public qocItemText {
public:
  qocItemArtSoft();
  ~qocItemArtSoft() override;
  qocItem* clone() const override;
};
