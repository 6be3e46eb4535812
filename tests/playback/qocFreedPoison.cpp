/*
 * Replaces the global operators new and delete with forms over malloc and free. The scope object's
 * constructor and destructor move a shared count, and heapFree, which every delete form here
 * calls, overwrites a block only while that count is above zero.
 */
#include "qocFreedPoison.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// A count, not a flag, so an inner scope's end leaves an outer one in force; atomic because other
// threads may be freeing.
std::atomic<int> g_poisonDepth{0};

void* heapAllocate(std::size_t size) {
  // malloc(0) may return null, which operator new would report as bad_alloc.
  return std::malloc(size ? size : 1);
}

void heapFree(void* p) {
  if (!p) return;
  // 0xDD bytes make every pointer in the block non-canonical, so a read
  // through one faults at once.
  if (g_poisonDepth.load(std::memory_order_relaxed) > 0) std::memset(p, 0xDD, _msize(p));
  std::free(p);
}

}  // namespace

qocFreedPoison::qocFreedPoison() {
  ++g_poisonDepth;
}

qocFreedPoison::~qocFreedPoison() {
  --g_poisonDepth;
}

void* operator new(std::size_t size) {
  void* p = heapAllocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t size) {
  void* p = heapAllocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return heapAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return heapAllocate(size);
}
void operator delete(void* p) noexcept { heapFree(p); }
void operator delete[](void* p) noexcept { heapFree(p); }
void operator delete(void* p, std::size_t) noexcept { heapFree(p); }
void operator delete[](void* p, std::size_t) noexcept { heapFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { heapFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { heapFree(p); }
