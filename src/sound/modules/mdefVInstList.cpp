/*
 * Owns the virtual instrument entries of a module and searches them by code, kind or program key.
 * Searches walk the list and do not need it sorted. Where several entries match, list order
 * decides which one is returned, so sorting or inserting can change the answer.
 */
#include "mdefVInstList.h"

#include "mdefListOps.h"
#include "mdefVInst.h"

// The list stores pointers, so a and b point at pointer slots and need one more dereference. The
// first difference decides: for code 5, program 1, MSB 8 against code 5, program 2, MSB 0 the
// codes tie, the programs settle it and the banks are not compared.
static int compareVInsts(const void* a, const void* b) {
  const mdefVInst* x = *static_cast<mdefVInst* const*>(a);
  const mdefVInst* y = *static_cast<mdefVInst* const*>(b);
  int order = mdefCompareNumbers(x->code, y->code);
  if (!order) order = mdefCompareNumbers(x->program, y->program);
  if (!order) order = mdefCompareNumbers(x->bankMsb, y->bankMsb);
  return order ? order : mdefCompareNumbers(x->bankLsb, y->bankLsb);
}

mdefVInstList::mdefVInstList() {}

mdefVInstList::~mdefVInstList() {
  deleteAll();
}

bool mdefVInstList::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool mdefVInstList::sortItems() {
  items.sort(compareVInsts);
  return true;
}

mdefVInst* mdefVInstList::append(mdefVInst* entry) {
  return mdefListAppend(items, entry, "mdefVInstList");
}

mdefVInst* mdefVInstList::insertAt(int index, mdefVInst* entry) {
  return mdefListInsert(items, index, entry, "mdefVInstList");
}

mdefVInst* mdefVInstList::get(int index) const {
  return mdefListGet(items, index);
}

mdefVInst* mdefVInstList::findByNumber(int code) const {
  return mdefListFindByNumber(items, &mdefVInst::code, code);
}

// Returns the first match in list order, so of two entries that differ only in kind or code the
// earlier one wins. Use findByKey when the kind matters.
mdefVInst* mdefVInstList::findByProgram(int program, int bankMsb, int bankLsb) const {
  for (int i = 0; i < items.count(); ++i) {
    mdefVInst* e = items.get(i);
    if (e->program == program && e->bankMsb == bankMsb && e->bankLsb == bankLsb) return e;
  }
  return nullptr;
}

mdefVInst* mdefVInstList::findByKind(int kind) const {
  return mdefListFindByNumber(items, &mdefVInst::kind, kind);
}

// All four values must match; code is not compared, so several codes may share one key and the
// first is returned.
mdefVInst* mdefVInstList::findByKey(int kind, int program, int bankMsb, int bankLsb) const {
  for (int i = 0; i < items.count(); ++i) {
    mdefVInst* e = items.get(i);
    if (e->kind == kind && e->program == program && e->bankMsb == bankMsb && e->bankLsb == bankLsb) return e;
  }
  return nullptr;
}

bool mdefVInstList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefVInstList::indexOf(const mdefVInst* entry) const {
  return mdefListIndexOf(items, entry);
}
