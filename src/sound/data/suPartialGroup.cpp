/*
 * Holds placed partials and a band set as one unit, which reset, copyFrom and clone treat
 * together; generate concerns the band set alone and leaves the placed partials untouched.
 */
#include "suPartialGroup.h"

#include <new>

#include "qoTrace.h"

suPartialGroup::suPartialGroup() : enabled(1), aux1(0), aux2(0) {}

suPartialGroup::~suPartialGroup() {}

bool suPartialGroup::reset() {
  enabled = 1;
  name = qoStr();
  aux1 = 0;
  aux2 = 0;
  partials.deleteAll();
  return bands.clear();
}

bool suPartialGroup::copyFrom(const suPartialGroup& other) {
  // The list copies empty themselves first and would lose the source.
  if (&other == this) return true;
  enabled = other.enabled;
  name = other.name;
  aux1 = other.aux1;
  aux2 = other.aux2;
  bool ok = partials.copyFrom(other.partials);
  // The copy stands left of && so that the bands are copied even when copying the partials has
  // failed.
  ok = bands.copyFrom(other.bands) && ok;
  if (!ok) traceLog("E:%s:%d\n", "suPartialGroup", __LINE__);
  return ok;
}

suPartialGroup* suPartialGroup::clone() const {
  suPartialGroup* copy = new (std::nothrow) suPartialGroup();
  if (!copy) {
    traceLog("E:%s:%d\n", "suPartialGroup", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suPartialGroup::generate(double fundamental) { return bands.generate(fundamental); }
