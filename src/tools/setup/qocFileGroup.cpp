/*
 * Holds the entries of a file group in the order in which the install job replays them. That order
 * is the folder structure itself: entries between a kind 2 and its kind 3 lie in that subfolder,
 * so they must not be sorted.
 */
#include "qocFileGroup.h"

#include <new>

#include "qocFileEntry.h"

qocFileList::qocFileList() {}

qocFileList::~qocFileList() { deleteOwnedItems(); }

bool qocFileList::deleteOwnedItems() { return ::deleteOwnedItems(items); }

qocFileEntry* qocFileList::append(qocFileEntry* entry) {
  if (!entry) return nullptr;
  int before = items.count();
  items.append(entry);
  if (items.count() == before) {
    delete entry;
    return nullptr;
  }
  return entry;
}

qocFileEntry* qocFileList::at(int index) const {
  return index >= 0 && index < items.count() ? items.get(index) : nullptr;
}

int qocFileList::count() const { return items.count(); }

qocFileGroup::qocFileGroup() : folderPath(""), groupFolder("") {}

qocFileGroup::~qocFileGroup() {}

qocFileEntry* qocFileGroup::addEntry(int kind, qoStr name) {
  qocFileEntry* entry = new (std::nothrow) qocFileEntry();
  if (!entry) return nullptr;
  entry->kind = kind;
  entry->name = name;
  // On a failed append the list has already deleted the entry, and null is passed on.
  return files.append(entry);
}
