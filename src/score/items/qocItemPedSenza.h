#pragma once
// The pedal release mark (type code 32, keyword "ped.senza"): releases the
// pedal at its position. It has no field, key or parameter of its own; its
// record is the base's version byte.

#include "qocItem.h"

class qocItemPedSenza : public qocItem {
public:
  qocItemPedSenza();
  ~qocItemPedSenza() override;
  qocItem* clone() const override;
  bool isFreeIncompatible() const override;
  // Glyph 217 at (x, y), placed horizontally by the item's alignment and
  // centred on y. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
};
