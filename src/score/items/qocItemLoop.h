#pragma once
// The loop-sequencer control (type code 44, keyword "loop").
// The class holds its type code and clones as itself; its fields, keys,
// parameters, drawing and record come with the rest of its kind.

#include "qocItem.h"

class qocItemLoop : public qocItem {
public:
  qocItemLoop();
  ~qocItemLoop() override;
  qocItem* clone() const override;
};
