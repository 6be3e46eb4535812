#pragma once
// The conductor part (kind 1): always first in the score's part list; it
// holds the items that belong to the whole score. No staff and no sound.

#include "qocPart.h"

class qocPartConductor : public qocPart {
public:
  // Named "Conductor", staff kind 1, no ledger lines or ledger spaces.
  qocPartConductor();
  ~qocPartConductor() override;
  bool copyFrom(const qocPart& other) override;
  qocPart* clone() const override;
};
