#pragma once
// The master fade-in, a span item (type code 53, keyword "fade.in").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemFadeIn : public qocItem {
public:
  qocItemFadeIn();
  ~qocItemFadeIn() override;
  qocItem* clone() const override;
};
