/*
 * Builds, deep-copies and destroys the record of one copied item, the owned item included.
 */
#include "qocClipItem.h"

#include <new>

#include "qoTrace.h"
#include "qocItem.h"

qocClipItem::qocClipItem()
    : conductor(0), partOffset(0), bar(0), tickOffset(0), row(0), extent(0), rowSpan(0), item(nullptr) {}

qocClipItem::~qocClipItem() {
  delete item;
}

qocClipItem* qocClipItem::clone() const {
  qocClipItem* copy = new (std::nothrow) qocClipItem();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocClipItem", 18);
    return nullptr;
  }
  copy->conductor = conductor;
  copy->partOffset = partOffset;
  copy->bar = bar;
  copy->tickOffset = tickOffset;
  copy->row = row;
  copy->extent = extent;
  copy->rowSpan = rowSpan;
  if (item) {
    copy->item = item->clone();
    // A failed item clone fails the whole copy, so a returned copy lacks an item just when this
    // record has none.
    if (!copy->item) {
      delete copy;
      return nullptr;
    }
  }
  return copy;
}
