#pragma once

#include <new>
#include <vector>

#include "qoTrace.h"

// The bin of one user-level edit: samples and sample sets that an operation
// takes out of their lists land here instead of being deleted, so views may
// still look at them until the edit is over. Made on the stack by whoever
// starts the edit and passed to every changing buffer operation.
class waveOpContext {
public:
  waveOpContext();
  virtual ~waveOpContext();
  waveOpContext(const waveOpContext&) = delete;
  waveOpContext& operator=(const waveOpContext&) = delete;

  // Deletes every removed sample, then every removed sample set, through
  // their own destructors, and empties both lists.
  virtual void disposeAll();

  // Takes ownership of a removed object; null is ignored.
  template <class T>
  void keepSample(T* sample) {
    keep(removedSamples, sample, &destroyAs<T>);
  }
  template <class T>
  void keepSampleSet(T* set) {
    keep(removedSampleSets, set, &destroyAs<T>);
  }
  int removedSampleCount() const { return static_cast<int>(removedSamples.size()); }
  int removedSampleSetCount() const { return static_cast<int>(removedSampleSets.size()); }
  // The removed sample at i, as it was handed in; null outside the list.
  void* removedSampleAt(int i) const {
    return i >= 0 && i < removedSampleCount() ? removedSamples[static_cast<size_t>(i)].object : nullptr;
  }

private:
  // The element types belong to higher-level code; each entry remembers how
  // to delete its object as the type it was handed in as.
  struct Entry {
    void* object;
    void (*destroy)(void*);
  };
  template <class T>
  static void destroyAs(void* p) {
    delete static_cast<T*>(p);
  }
  static void keep(std::vector<Entry>& list, void* object, void (*destroy)(void*));
  static void disposeList(std::vector<Entry>& list);

  std::vector<Entry> removedSamples;
  std::vector<Entry> removedSampleSets;
};

// A new T filled by copy (T&, waveOpContext&) through a context of its own,
// which ends with the copy; null, with the copy deleted, when either fails.
template <class T, class Copy>
T* waveCloneWith(const char* tag, Copy copy) {
  T* made = new (std::nothrow) T();
  if (!made) {
    traceLog("E:%s:%d\n", tag, __LINE__);
    return nullptr;
  }
  waveOpContext ctx;
  if (!copy(*made, ctx)) {
    delete made;
    return nullptr;
  }
  return made;
}
