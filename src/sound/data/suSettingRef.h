#pragma once
// What every holder of a reference into the tone's setting lists (tremolo,
// vibrato) shares: following a copied tone's lists by position, gathering
// each setting once, and keeping a private clone the reference may point at
// after a copy. The members that clone need S complete, so the holders call
// them from their source files.

#include <memory>

#include "qoPtrList.h"
#include "qoTrace.h"

// The entry of to at the index ref has in from: a copy's reference into the
// copied lists. Null without a reference or a list, and for a reference
// from does not hold (at answers null for -1).
template <class S, class L>
S* suRemapRef(const S* ref, const L* to, const L* from) {
  if (!ref || !to || !from) return nullptr;
  return to->at(from->indexOf(ref));
}

// Appends ref to used when it is set and not there yet. False when used
// cannot grow.
template <class S>
bool suAppendOnce(S* ref, qoPtrList<S*>& used) {
  if (!ref) return true;
  for (int i = 0; i < used.count(); ++i)
    if (used.get(i) == ref) return true;
  const int before = used.count();
  return used.append(ref).count() != before;
}

// ref := a fresh clone of setting that owned keeps (null without a
// setting): a copy may outlive the tone its original refers into. False,
// logged under owner, when the setting cannot be cloned (ref stays null).
template <class S>
bool suCloneRef(const S* setting, std::unique_ptr<S>& owned, S*& ref, const char* owner) {
  ref = nullptr;
  owned.reset();
  if (!setting) return true;
  owned.reset(setting->clone());
  ref = owned.get();
  if (ref) return true;
  traceLog("E:%s:%d\n", owner, __LINE__);
  return false;
}

// ref := setting; the clone owned keeps goes once ref no longer points at
// it.
template <class S>
void suStoreRef(S* setting, std::unique_ptr<S>& owned, S*& ref) {
  if (setting == ref) return;
  ref = setting;
  if (owned && owned.get() != ref) owned.reset();
}
