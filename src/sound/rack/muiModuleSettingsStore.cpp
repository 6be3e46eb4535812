/*
 * Owns a list of module states and finds them by a linear search on their name. add does not look
 * for an existing key, so with duplicates find and remove act on the first one. Pointers handed
 * out become invalid once their record is removed or the store is cleared.
 */
#include "muiModuleSettingsStore.h"

#include <new>

#include "qoTrace.h"

muiModuleSettingsStore::muiModuleSettingsStore() {}

muiModuleSettingsStore::~muiModuleSettingsStore() {
  ::deleteOwnedItems(records);
}

bool muiModuleSettingsStore::clear() {
  return ::deleteOwnedItems(records);
}

midiModuleState* muiModuleSettingsStore::add(qoStr key) {
  midiModuleState* record = new (std::nothrow) midiModuleState();
  if (!record) {
    traceLog("E:%s:%d\n", "muiModuleSettingsStore", 1);
    return nullptr;
  }
  record->name = key;
  if (!records.insert(records.count(), record)) {
    // The list did not take the record, so it is still owned here.
    delete record;
    traceLog("E:%s:%d\n", "muiModuleSettingsStore", 2);
    return nullptr;
  }
  return record;
}

midiModuleState* muiModuleSettingsStore::at(int index) const {
  if (index < 0 || index >= records.count()) return nullptr;
  return records.get(index);
}

midiModuleState* muiModuleSettingsStore::find(qoStr key) const {
  // For an unknown key indexOf gives -1, which the range check in at turns into null.
  return at(indexOf(key));
}

int muiModuleSettingsStore::indexOf(qoStr key) const {
  for (int i = 0; i < records.count(); ++i)
    if (records.get(i) && records.get(i)->name == key) return i;
  return -1;
}

bool muiModuleSettingsStore::remove(qoStr key) {
  const int index = indexOf(key);
  if (index < 0) return true;
  // The list holds bare pointers, so the record taken out must be deleted here.
  delete records.removeAt(index);
  return true;
}

int muiModuleSettingsStore::count() const {
  return records.count();
}
