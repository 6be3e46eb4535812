/*
 * Keeps variation records in order and owns them: whatever append or insert accepts is deleted by
 * remove, deleteAll or the destructor. append goes through insert, and remove through at, so their
 * range checks hold for both.
 */
#include "qocVariationSettingsList.h"

#include "qoTrace.h"
#include "qocVariationSettings.h"

qocVariationSettingsList::qocVariationSettingsList() {}

qocVariationSettingsList::~qocVariationSettingsList() {
  deleteAll();
}

bool qocVariationSettingsList::copyFrom(const qocVariationSettingsList& other) {
  // Without this test, deleteAll would destroy the entries about to be cloned.
  if (&other == this) return true;
  deleteAll();
  for (int i = 0; i < other.count(); ++i) {
    qocVariationSettings* copy = other.entries.get(i)->clone();
    // On failure the old entries are already gone and the clones made so far stay in the list.
    if (!copy) return false;
    if (!append(copy)) {
      // A refused entry still belongs to the caller, here this method.
      delete copy;
      return false;
    }
  }
  return true;
}

bool qocVariationSettingsList::clear() {
  return deleteAll();
}

bool qocVariationSettingsList::deleteAll() {
  return ::deleteOwnedItems(entries);
}

bool qocVariationSettingsList::removeBlank() {
  // Runs from the end, so a removal does not shift entries still to be checked.
  for (int i = entries.count() - 1; i >= 0; --i) {
    qocVariationSettings* entry = entries.get(i);
    if (entry->name.length() == 0 && entry->firstValue == 0 && entry->secondValue == 0) remove(i);
  }
  return true;
}

bool qocVariationSettingsList::append(qocVariationSettings* entry) {
  return insert(entries.count(), entry);
}

bool qocVariationSettingsList::insert(int index, qocVariationSettings* entry) {
  // An index equal to the count is allowed; append depends on it.
  if (!entry || index < 0 || index > entries.count()) return false;
  if (!entries.insert(index, entry)) {
    traceLog("E:%s:%d\n", "qocVariationSettingsList", 1);
    return false;
  }
  return true;
}

qocVariationSettings* qocVariationSettingsList::at(int index) const {
  if (index < 0 || index >= entries.count()) return nullptr;
  return entries.get(index);
}

bool qocVariationSettingsList::remove(int index) {
  qocVariationSettings* entry = at(index);
  if (!entry) return false;
  entries.removeAt(index);
  delete entry;
  return true;
}

int qocVariationSettingsList::indexOf(const qocVariationSettings* entry) const {
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.get(i) == entry) return i;
  }
  return -1;
}
