#include "qocModuleEntry.h"

#include <new>

#include "qoTrace.h"

qocModuleEntry::qocModuleEntry() : kind(0), number(0) {}

qocModuleEntry::qocModuleEntry(int kindValue, qoStr module, int numberValue, qoStr text)
    : kind(kindValue), moduleName(module), number(numberValue), name(text) {}

qocModuleEntry::~qocModuleEntry() {
  ::deleteOwnedItems(members);
}

qocModuleEntry* qocModuleEntry::addMember(int kindValue, qoStr module, int numberValue, qoStr text) {
  qocModuleEntry* entry = new (std::nothrow) qocModuleEntry(kindValue, module, numberValue, text);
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
