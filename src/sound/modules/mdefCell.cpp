#include "mdefCell.h"

#include <new>

#include "mdefItemBinding.h"
#include "mdefKind.h"
#include "mdefValueBinding.h"
#include "qoTrace.h"

// The caption below a cell, and the taller one that also shows the name
// of the current value.
static const int mdefCellCaption = 16;
static const int mdefCellTableCaption = 36;

mdefCell::mdefCell() : label(""), rect(), binding(nullptr) {}

mdefCell::mdefCell(qoStr labelText, const qoRect* place, mdefKind* held)
    : label(labelText), rect(), binding(held) {
  if (place) rect.assign(*place);
}

mdefCell::~mdefCell() {
  delete binding;
}

bool mdefCell::assign(const mdefCell& other) {
  // Deleting first would destroy the source of the clone on self-assignment.
  if (&other == this) return true;
  label = other.label;
  rect.assign(other.rect);
  if (other.binding) {
    mdefKind* copy = other.binding->clone();
    delete binding;
    binding = copy;
  }
  return true;
}

mdefCell* mdefCell::clone() const {
  mdefCell* copy = new (std::nothrow) mdefCell();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefCell", 1);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

// The value table of a value or item binding; none for every other.
static const mdefTable* mdefCellTableOf(const mdefKind* binding) {
  if (!binding) return nullptr;
  if (binding->kind == 3) {
    const mdefValueBinding* value = dynamic_cast<const mdefValueBinding*>(binding);
    return value ? value->table : nullptr;
  }
  if (binding->kind == 4) {
    const mdefItemBinding* item = dynamic_cast<const mdefItemBinding*>(binding);
    return item ? item->table : nullptr;
  }
  return nullptr;
}

bool mdefCell::extent(int& width, int& height) const {
  width = rect.width;
  height = rect.height + (mdefCellTableOf(binding) ? mdefCellTableCaption : mdefCellCaption);
  return true;
}

bool mdefCellsForgetPrimary(const qoPtrList<mdefCell*>& cells, const mdefSegment* segment) {
  for (int i = 0; i < cells.count(); ++i) {
    mdefCell* cell = cells.get(i);
    if (cell && cell->binding) cell->binding->forgetPrimary(segment);
  }
  return true;
}

bool mdefCellsForgetSecondary(const qoPtrList<mdefCell*>& cells, const mdefParam* param) {
  for (int i = 0; i < cells.count(); ++i) {
    mdefCell* cell = cells.get(i);
    if (cell && cell->binding) cell->binding->forgetSecondary(param);
  }
  return true;
}
