#include "waveOpContext.h"

#include <new>

#include "qoTrace.h"

waveOpContext::waveOpContext() {}

waveOpContext::~waveOpContext() {
  disposeAll();
}

void waveOpContext::disposeAll() {
  disposeList(removedSamples);
  disposeList(removedSampleSets);
}

void waveOpContext::keep(std::vector<Entry>& list, void* object, void (*destroy)(void*)) {
  if (!object) return;
  try {
    list.push_back(Entry{object, destroy});
  } catch (const std::bad_alloc&) {
    // No room to defer it: deleting now is the only way not to leak it.
    traceLog("E:%s:%d\n", "waveOpContext", __LINE__);
    destroy(object);
  }
}

void waveOpContext::disposeList(std::vector<Entry>& list) {
  // Taken out first so a destructor that reaches this context finds the
  // list already empty.
  std::vector<Entry> entries;
  entries.swap(list);
  for (const Entry& e : entries) e.destroy(e.object);
}
