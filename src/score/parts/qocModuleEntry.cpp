/*
 * Builds a tree of instrument choices in which an entry owns the entries below it, so deleting or
 * resetting one takes its whole subtree along.
 */
#include "qocModuleEntry.h"

#include <new>

#include "qoTrace.h"

qocModuleEntry::qocModuleEntry() : number(0) {}

qocModuleEntry::qocModuleEntry(int kindValue, qoStr module, int numberValue, qoStr text)
    : number(numberValue), name(text) {
  // These two fields belong to the base class, so the initializer list cannot name them.
  kind = kindValue;
  moduleName = module;
}

qocModuleEntry::~qocModuleEntry() {
  ::deleteOwnedItems(members);
}

bool qocModuleEntry::reset() {
  qoaSoundChoice::reset();
  number = 0;
  name.clear();
  ::deleteOwnedItems(members);
  return true;
}

qocModuleEntry* qocModuleEntry::addMember(int kindValue, qoStr module, int numberValue, qoStr text) {
  qocModuleEntry* entry = new (std::nothrow) qocModuleEntry(kindValue, module, numberValue, text);
  // Until the insert succeeds no list owns the new entry, so a failure deletes it here.
  if (!entry || !members.insert(members.count(), entry)) {
    delete entry;
    traceLog("E:%s:%d\n", "qocModuleEntry", 1);
    return nullptr;
  }
  return entry;
}

qocModuleEntry* qocModuleEntry::member(int index) const {
  if (index < 0 || index >= members.count()) return nullptr;
  return members.get(index);
}

int qocModuleEntry::memberCount() const {
  return members.count();
}

bool qocModuleEntry::isSet() const {
  return kind == 129;
}
