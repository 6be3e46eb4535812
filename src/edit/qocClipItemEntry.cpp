/*
 * Carries a copied item with its placement values, and clones and deletes the owned item together
 * with the record.
 */
#include "qocClipItemEntry.h"

#include <new>

#include "qocItem.h"

qocClipItemEntry::qocClipItemEntry()
    : conductor(0), partOffset(0), bar(0), tickOffset(0), row(0), extent(0), rowSpan(0), item(nullptr) {}

qocClipItemEntry::~qocClipItemEntry() {
  delete item;
}

qocClipItemEntry* qocClipItemEntry::clone() const {
  qocClipItemEntry* copy = new (std::nothrow) qocClipItemEntry();
  if (!copy) return nullptr;
  copy->conductor = conductor;
  copy->partOffset = partOffset;
  copy->bar = bar;
  copy->tickOffset = tickOffset;
  copy->row = row;
  copy->extent = extent;
  copy->rowSpan = rowSpan;
  // A record without an item still clones; when the item's clone fails, the half-built copy is
  // deleted and null returned.
  if (item) {
    copy->item = item->clone();
    if (!copy->item) {
      delete copy;
      return nullptr;
    }
  }
  return copy;
}
