#pragma once
// The mute text with its playing time (type code 39, keyword "mute").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItemText.h"

class qocItemMute : public qocItemText {
public:
  qocItemMute();
  ~qocItemMute() override;
  qocItem* clone() const override;
};
