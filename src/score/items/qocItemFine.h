#pragma once
// The fine mark (type code 13, keyword "fine"): where the performance ends
// on chosen passes 1..4 (or with the "n" flag). It belongs to the conductor
// part and has no property rows.
//
// Keys: "1" .. "4" set their pass whatever the value (a pass is never
// cleared by a key), "n" sets the flag; every other key, the base's
// included, is ignored. Stored record: version 0, four pass flags.

#include "qocItem.h"

class qocItemFine : public qocItem {
public:
  // No pass.
  qocItemFine();
  ~qocItemFine() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  int placementGroup() const override;
  bool onConductorPart() const override;
  // The word at (x, y), then the pass numbers in a row, codes (1, 6). 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;

  unsigned int passMask;  // bits 0..3 passes 1..4; bit 24 the "n" flag
};
