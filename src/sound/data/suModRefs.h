#pragma once
// What partial lists and band sets share when they gather the modulation
// settings their partials use.

#include "qoPtrList.h"
#include "suOwnedList.h"
#include "suPartial.h"
#include "suSettingRef.h"

// Adds an enabled partial's reference to the used settings, once. False
// when the list cannot grow.
template <class S>
bool suCollectModRef(const suPartial& partial, S* ref, qoPtrList<S*>& used) {
  if (!partial.enabled) return true;
  return suAppendOnce(ref, used);
}

// suCollectModRef over every partial of a list, through the reference ref
// names (the tremolo or the vibrato one).
template <class S>
bool suCollectModRefs(const suOwnedList<suPartial>& partials, S* (suPartial::*ref)() const,
                      qoPtrList<S*>& used) {
  bool ok = true;
  for (int i = 0; i < partials.count(); ++i) {
    const suPartial* p = partials.at(i);
    ok = suCollectModRef(*p, (p->*ref)(), used) && ok;
  }
  return ok;
}

// Clears the reference ref names wherever it points at setting. True.
template <class S>
bool suDropModRef(suOwnedList<suPartial>& partials, const S* setting, S* (suPartial::*ref)() const,
                  bool (suPartial::*setRef)(S*)) {
  for (int i = 0; i < partials.count(); ++i) {
    suPartial* p = partials.at(i);
    if ((p->*ref)() == setting) (p->*setRef)(nullptr);
  }
  return true;
}
