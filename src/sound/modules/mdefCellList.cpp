/*
 * Owns the cells of one panel layout and leaves the generic list work to the mdefListOps
 * templates. Callers pass a cell's parts rather than a finished cell, so a binding handed in
 * belongs to this side from the call on. Notices about removed segments and parameters travel from
 * here through the cells to their bindings.
 */
#include "mdefCellList.h"

#include "mdefCell.h"
#include "mdefKind.h"
#include "mdefListOps.h"

mdefCellList::mdefCellList() {}

mdefCellList::~mdefCellList() {
  deleteAll();
}

bool mdefCellList::deleteAll() {
  return ::deleteOwnedItems(items);
}

bool mdefCellList::assign(const mdefCellList& other) {
  // The old elements are deleted before the cloning, which on self-assignment would destroy the
  // cells to be copied.
  if (&other == this) return true;
  return mdefListCloneAll(items, other.items, "mdefCellList");
}

mdefCell* mdefCellList::appendNew(qoStr label, const qoRect* rect, mdefKind* binding) {
  return insertNew(items.count(), label, rect, binding);
}

mdefCell* mdefCellList::insertNew(int index, qoStr label, const qoRect* rect, mdefKind* binding) {
  mdefCell* cell = new (std::nothrow) mdefCell(label, rect, binding);
  // Handed over, the binding is never left without a holder.
  if (!cell) delete binding;
  // A null cell is passed on too, so a failed allocation is logged and answered in the same place
  // as a bad index.
  return mdefListInsert(items, index, cell, "mdefCellList");
}

mdefCell* mdefCellList::get(int index) const {
  return mdefListGet(items, index);
}

bool mdefCellList::removeAt(int index) {
  return mdefListRemoveAt(items, index);
}

int mdefCellList::indexOf(const mdefCell* entry) const {
  return mdefListIndexOf(items, entry);
}

bool mdefCellList::forgetPrimary(const mdefSegment* segment) {
  return mdefCellsForgetPrimary(items, segment);
}

bool mdefCellList::forgetSecondary(const mdefParam* param) {
  return mdefCellsForgetSecondary(items, param);
}
