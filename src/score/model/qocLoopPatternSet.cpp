#include "qocLoopPatternSet.h"

#include <new>

#include "qoTrace.h"
#include "qocLoopPatternEntry.h"

qocLoopPatternSet::qocLoopPatternSet() : soundKind(1) {}

qocLoopPatternSet::~qocLoopPatternSet() {
  ::deleteOwnedItems(entries);
}

bool qocLoopPatternSet::reset() {
  ::deleteOwnedItems(entries);
  return true;
}

bool qocLoopPatternSet::setSoundKind(int kind) {
  soundKind = kind;
  return true;
}

qocLoopPatternEntry* qocLoopPatternSet::findByName(qoStr name) const {
  for (int i = 0; i < entries.count(); ++i) {
    qocLoopPatternEntry* entry = entries.get(i);
    if (entry && entry->name == name) return entry;
  }
  return nullptr;
}

qocLoopPatternEntry* qocLoopPatternSet::addEntry(qoStr name) {
  qocLoopPatternEntry* entry = new (std::nothrow) qocLoopPatternEntry();
  const int before = entries.count();
  if (entry) entries.append(entry);
  if (!entry || entries.count() != before + 1) {
    delete entry;
    traceLog("E:%s:%d\n", "qocLoopPatternSet", __LINE__);
    return nullptr;
  }
  entry->name = name;
  return entry;
}
