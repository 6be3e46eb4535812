#pragma once
// The print control that shows or hides rests from its bar on (type code
// 4, keyword "pr.rest"), marker glyph 346; keys, row and record are the
// switch's.

#include "qocItemPrintControl.h"

class qocItemPrRest : public qocItemPrSwitch {
public:
  qocItemPrRest();
  ~qocItemPrRest() override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  int markerGlyph() const override;
};
