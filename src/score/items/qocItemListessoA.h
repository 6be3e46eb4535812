#pragma once
// The words "L'istesso tempo" (type code 12, keyword "t.listesso"): a tempo
// mark of the conductor part without fields of its own. Its stored record
// is the version byte alone (the base's).

#include "qocItem.h"

class qocItemListessoA : public qocItem {
public:
  qocItemListessoA();
  ~qocItemListessoA() override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // 9.
  int placementGroup() const override;
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  // The words in "Bookman Old Style" 12 pt italic (Western), their left end
  // at x and their bottom at y. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  bool isTempoMark() const override;
};
