#pragma once
// Records the largest single allocation while a probe is alive, to show
// that a reader refuses a stated size before it allocates for it. Replaces
// the program's global operators new and delete, so include it from one
// source file of a test executable only.
#include <cstdlib>
#include <new>

inline bool& allocationProbeOn() {
  static bool on = false;
  return on;
}

inline std::size_t& largestAllocation() {
  static std::size_t largest = 0;
  return largest;
}

class qoAllocationProbe {
public:
  qoAllocationProbe() {
    largestAllocation() = 0;
    allocationProbeOn() = true;
  }
  ~qoAllocationProbe() { allocationProbeOn() = false; }
  std::size_t largest() const { return largestAllocation(); }
};

inline void* probedAllocate(std::size_t size) {
  if (allocationProbeOn() && size > largestAllocation()) largestAllocation() = size;
  return std::malloc(size ? size : 1);
}

void* operator new(std::size_t size) {
  void* p = probedAllocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t size) {
  void* p = probedAllocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return probedAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return probedAllocate(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
