#pragma once
// What partial lists and band sets share when they gather the modulation
// settings their partials use.

#include "qoPtrList.h"
#include "suPartial.h"

// Adds an enabled partial's reference to the used settings, once. False
// when the list cannot grow.
template <class S>
bool suCollectModRef(const suPartial& partial, S* ref, qoPtrList<S*>& used) {
  if (!partial.enabled || !ref) return true;
  for (int i = 0; i < used.count(); ++i)
    if (used.get(i) == ref) return true;
  const int before = used.count();
  return used.append(ref).count() != before;
}
