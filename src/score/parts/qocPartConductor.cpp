/*
 * Builds a part of kind 1 with zeroed ledger values; copying goes through the base class alone,
 * because this class adds no fields of its own.
 */
#include "qocPartConductor.h"

#include <new>

qocPartConductor::qocPartConductor() {
  kind = 1;
  ledgerSpaceAbove = 0;
  ledgerSpaceBelow = 0;
  setStaffKind(1);
  ledgerAbove = 0;
  ledgerBelow = 0;
  name = "Conductor";
}

qocPartConductor::~qocPartConductor() {}

bool qocPartConductor::copyFrom(const qocPart& other) {
  return qocPart::copyFrom(other);
}

qocPart* qocPartConductor::clone() const {
  qocPartConductor* copy = new (std::nothrow) qocPartConductor();
  if (copy) copy->copyFrom(*this);
  return copy;
}
