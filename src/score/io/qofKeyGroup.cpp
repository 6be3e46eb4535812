/*
 * Keeps heap-allocated entries in a list that the group owns: add creates them, find searches them
 * in order, clear deletes them.
 */
#include "qofKeyGroup.h"

#include <new>

#include "qoTrace.h"

qofKeyEntry::qofKeyEntry() : key(0), flag1(0), flag2(0) {}

qofKeyEntry::~qofKeyEntry() {}

qofKeyGroup::qofKeyGroup() : key(0) {}

qofKeyGroup::~qofKeyGroup() {
  clear();
}

bool qofKeyGroup::clear() {
  for (int i = 0; i < entries.count(); ++i) delete entries.get(i);
  entries.clear();
  return true;
}

qofKeyEntry* qofKeyGroup::add(int entryKey) {
  qofKeyEntry* e = new (std::nothrow) qofKeyEntry();
  if (!e) {
    traceLog("E:%s:%d\n", "qofKeyGroup", 1);
    return nullptr;
  }
  e->key = entryKey;
  int before = entries.count();
  // A count that did not grow by one means the append failed, so the entry must be deleted here.
  if (entries.append(e).count() != before + 1) {
    delete e;
    traceLog("E:%s:%d\n", "qofKeyGroup", 2);
    return nullptr;
  }
  return e;
}

qofKeyEntry* qofKeyGroup::find(int entryKey) const {
  for (int i = 0; i < entries.count(); ++i) {
    // add accepts repeated keys, so the earliest entry wins.
    if (entries.get(i)->key == entryKey) return entries.get(i);
  }
  return nullptr;
}
