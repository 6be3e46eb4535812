#pragma once
// The master fade-out, a span item (type code 54, keyword "fade.out").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemFadeOut : public qocItem {
public:
  qocItemFadeOut();
  ~qocItemFadeOut() override;
  qocItem* clone() const override;
};
