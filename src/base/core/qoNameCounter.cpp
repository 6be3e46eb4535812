/*
 * Counts names by a linear search through the owned entries, so each add costs time in proportion
 * to the distinct names so far. Entries are only appended or cleared together, which keeps each
 * index equal to its list place.
 */
#include "qoNameCounter.h"

#include <new>

#include "qoTrace.h"

qoNameCount::qoNameCount() : index(0), count(0) {}

qoNameCount::~qoNameCount() {}

qoNameCounter::qoNameCounter() {}

qoNameCounter::~qoNameCounter() {
  clear();
}

bool qoNameCounter::clear() {
  ::deleteOwnedItems(entries);
  return true;
}

qoNameCount* qoNameCounter::createEntry(int index, qoStr name) {
  qoNameCount* entry = new (std::nothrow) qoNameCount();
  if (!entry) return nullptr;
  entry->index = index;
  entry->name = name;
  return entry;
}

bool qoNameCounter::add(qoStr name) {
  qoNameCount* known = find(name);
  if (known) {
    ++known->count;
    return true;
  }
  int before = entries.count();
  qoNameCount* entry = createEntry(before, name);
  if (entry) entries.append(entry);
  // An unchanged count covers both a failed allocation and a failed append; the entry then still
  // belongs to this method, and deleting a null pointer does nothing.
  if (entries.count() == before) {
    delete entry;
    traceLog("E:%s:%d\n", "qoNameCounter", 1);
    return false;
  }
  entry->count = 1;
  return true;
}

qoNameCount* qoNameCounter::find(qoStr name) {
  int i = indexOf(name);
  return i < 0 ? nullptr : entries.get(i);
}

int qoNameCounter::indexOf(qoStr name) {
  for (int i = 0; i < entries.count(); ++i) {
    if (entries.get(i)->name == name) return i;
  }
  return -1;
}

int qoNameCounter::count() {
  return entries.count();
}
