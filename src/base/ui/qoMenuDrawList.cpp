/*
 * Keeps heap-allocated item records in the order they were added and deletes them with the list.
 * Duplicate identifiers are accepted, and find then answers the oldest.
 */
#include "qoMenuDrawList.h"

#include <new>

#include "qoTrace.h"

qoMenuDrawItem::qoMenuDrawItem(int id) : id(id), text(""), value(0) {}

qoMenuDrawItem::~qoMenuDrawItem() {}

qoMenuDrawList::qoMenuDrawList() {}

qoMenuDrawList::~qoMenuDrawList() { qoMenuDrawList::clear(); }

bool qoMenuDrawList::clear() {
  return ::deleteOwnedItems(items_);
}

qoMenuDrawItem* qoMenuDrawList::add(int id) {
  qoMenuDrawItem* item = new (std::nothrow) qoMenuDrawItem(id);
  // Deleting null does nothing, so one branch serves both a failed allocation and a refused
  // insert.
  if (!item || !items_.insert(items_.count(), item)) {
    delete item;
    traceLog("E:%s:%d\n", "qoMenuDrawList", 34);
    return nullptr;
  }
  return item;
}

qoMenuDrawItem* qoMenuDrawList::find(int id) {
  for (int i = 0; i < items_.count(); ++i)
    if (items_.get(i)->id == id) return items_.get(i);
  return nullptr;
}
