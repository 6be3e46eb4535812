#pragma once
// The arpeggio (type code 30; "arp", "arp.u", "arp.d").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemArp : public qocItem {
public:
  qocItemArp();
  ~qocItemArp() override;
  qocItem* clone() const override;
};
