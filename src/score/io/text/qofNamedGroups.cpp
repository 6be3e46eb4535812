/*
 * Keeps two levels of owned lists, groups by name and entries by key, and searches both from the
 * front. Both add methods build the object and pass it to adoptInto, so a caller gets either a
 * listed object or null. Deleting a group deletes its entries too, so pointers handed out earlier
 * die with it.
 */
#include "qofNamedGroups.h"

#include <new>

#include "qoTrace.h"
#include "qofKeyGroup.h"

static const char* const kGroupsTag = "qofNamedGroups";

// Ownership of item passes to list; false (item destroyed) when the list
// cannot grow.
template <class T>
static bool adoptInto(qoPtrList<T*>& list, T* item) {
  // Success shows only in the size: the item is in when the count grew by exactly one.
  int before = list.count();
  if (list.append(item).count() == before + 1) return true;
  delete item;
  traceLog("E:%s:%d\n", kGroupsTag, 2);
  return false;
}

qofNamedGroup::qofNamedGroup(qoStr name) : name(name) {}

qofNamedGroup::~qofNamedGroup() {
  clear();
}

bool qofNamedGroup::clearEntries() {
  return clear();
}

bool qofNamedGroup::clear() {
  for (int i = 0; i < entries.count(); ++i) delete entries.get(i);
  entries.clear();
  return true;
}

qofKeyGroup* qofNamedGroup::add(int key) {
  qofKeyGroup* entry = new (std::nothrow) qofKeyGroup();
  if (!entry) {
    traceLog("E:%s:%d\n", kGroupsTag, 1);
    return nullptr;
  }
  // Set before the entry joins the list, so find cannot meet it with another key.
  entry->key = key;
  return adoptInto(entries, entry) ? entry : nullptr;
}

qofKeyGroup* qofNamedGroup::find(int key) const {
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.get(i)->key == key) return entries.get(i);
  }
  return nullptr;
}

qofNamedGroups::qofNamedGroups() {}

qofNamedGroups::~qofNamedGroups() {
  clear();
}

bool qofNamedGroups::clear() {
  for (int i = 0; i < groups.count(); ++i) delete groups.get(i);
  groups.clear();
  return true;
}

// No check for an existing name: a second group of that name stays hidden from find until the
// first is removed.
qofNamedGroup* qofNamedGroups::add(qoStr name) {
  qofNamedGroup* group = new (std::nothrow) qofNamedGroup(name);
  if (!group) {
    traceLog("E:%s:%d\n", kGroupsTag, 3);
    return nullptr;
  }
  return adoptInto(groups, group) ? group : nullptr;
}

qofNamedGroup* qofNamedGroups::at(int index) const {
  if (index < 0 || index >= groups.count()) return nullptr;
  return groups.get(index);
}

qofNamedGroup* qofNamedGroups::find(qoStr name) const {
  int i = indexOf(name);
  return i < 0 ? nullptr : groups.get(i);
}

int qofNamedGroups::indexOf(qoStr name) const {
  for (int i = 0; i < groups.count(); ++i) {
    if (groups.get(i)->name == name) return i;
  }
  return -1;
}

void qofNamedGroups::remove(qoStr name) {
  int i = indexOf(name);
  if (i < 0) return;
  qofNamedGroup* group = groups.get(i);
  // Unlinked before the delete, so the list holds no dangling pointer.
  groups.removeRange(i, 1);
  delete group;
}
