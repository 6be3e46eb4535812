#include "mdefOffset.h"

#include <new>

#include "qoTrace.h"

mdefOffsetItem::mdefOffsetItem() : value(0) {}

mdefOffsetItem::~mdefOffsetItem() {}

mdefOffset::mdefOffset() : numberA(0), numberB(0) {}

mdefOffset::~mdefOffset() {
  ::deleteOwnedItems(items);
}

mdefOffsetItem* mdefOffset::addItem(int value, qoStr text) {
  mdefOffsetItem* item = new (std::nothrow) mdefOffsetItem();
  if (!item) {
    traceLog("E:%s:%d\n", "mdefOffset", 20);
    return nullptr;
  }
  item->value = value;
  item->text = text;
  int before = items.count();
  items.append(item);
  if (items.count() != before + 1) {
    delete item;
    traceLog("E:%s:%d\n", "mdefOffset", 29);
    return nullptr;
  }
  return item;
}

mdefOffsetItem* mdefOffset::findItem(int value) const {
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i)->value == value) return items.get(i);
  return nullptr;
}
