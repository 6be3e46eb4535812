/*
 * Creates, finds and deletes the items a table owns. findItem scans from the front, so of two
 * items with the same number the earlier one wins.
 */
#include "mdefOfsTable.h"

#include <new>

#include "qoTrace.h"

mdefOfsItem::mdefOfsItem() : value(0) {}

mdefOfsItem::~mdefOfsItem() {}

mdefOfsTable::mdefOfsTable() : numberA(0), numberB(0) {}

mdefOfsTable::~mdefOfsTable() {
  ::deleteOwnedItems(items);
}

mdefOfsItem* mdefOfsTable::addItem(int value, qoStr text) {
  mdefOfsItem* item = new (std::nothrow) mdefOfsItem();
  if (!item) {
    traceLog("E:%s:%d\n", "mdefOfsTable", 20);
    return nullptr;
  }
  item->value = value;
  item->text = text;
  int before = items.count();
  items.append(item);
  // A count that did not grow by one means the list did not keep the item, so it is deleted here
  // before null goes back.
  if (items.count() != before + 1) {
    delete item;
    traceLog("E:%s:%d\n", "mdefOfsTable", 29);
    return nullptr;
  }
  return item;
}

mdefOfsItem* mdefOfsTable::findItem(int value) const {
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i)->value == value) return items.get(i);
  return nullptr;
}
