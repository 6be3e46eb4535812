/*
 * Owns a table of entries that is sized first, marked next and counted last. The counts are a
 * snapshot taken by finish, so a mark set later shows in them only after another finish.
 */
#include "qocInstUsage.h"

#include <new>

#include "qoTrace.h"
#include "qocInstUsageEntry.h"

qocInstUsage::qocInstUsage() : usedCount(0), drumCount(0), finished(0) {}

qocInstUsage::~qocInstUsage() {
  ::deleteOwnedItems(entries);
}

bool qocInstUsage::clear() {
  ::deleteOwnedItems(entries);
  usedCount = 0;
  drumCount = 0;
  finished = 0;
  return true;
}

bool qocInstUsage::setSize(int size) {
  clear();
  for (int i = 0; i < size; ++i) {
    qocInstUsageEntry* item = new (std::nothrow) qocInstUsageEntry();
    // The short-circuit keeps a null item out of the list. An item the list refused still belongs
    // to this method, so it is deleted here.
    if (!item || !entries.insert(entries.count(), item)) {
      delete item;
      traceLog("E:%s:%d\n", "qocInstUsage", 1);
      return false;
    }
    item->number = i;
  }
  return true;
}

int qocInstUsage::count() const {
  return entries.count();
}

qocInstUsageEntry* qocInstUsage::entry(int number) const {
  if (number < 0 || number >= entries.count()) return nullptr;
  return entries.get(number);
}

bool qocInstUsage::markUsed(int number) {
  qocInstUsageEntry* item = entry(number);
  if (!item) return false;
  item->used = 1;
  return true;
}

bool qocInstUsage::finish() {
  usedCount = 0;
  drumCount = 0;
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.get(i)->used) ++usedCount;
    if (entries.get(i)->drum) ++drumCount;
  }
  finished = 1;
  return true;
}
