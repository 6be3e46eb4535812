#pragma once
// Lets a test make one nothrow allocation fail, as when memory runs out:
// failNothrowNewAfter(n) lets n more nothrow allocations (single objects and
// arrays) succeed and fails the next one; then allocation is normal again.
// It replaces the program's global nothrow operators, so include it from one
// source file of a test executable only. Off, it allocates as the library's
// own operators do (malloc, freed by free).
#include <cstdlib>
#include <new>

// -1: off.
inline int& nothrowNewCountdown() {
  static int countdown = -1;
  return countdown;
}

inline void failNothrowNewAfter(int n) {
  nothrowNewCountdown() = n;
}

// Whether an armed failure has not happened yet; disarm with
// failNothrowNewAfter(-1).
inline bool nothrowNewFailurePending() {
  return nothrowNewCountdown() >= 0;
}

inline void* countedNothrowNew(std::size_t size) {
  int& countdown = nothrowNewCountdown();
  if (countdown == 0) {
    countdown = -1;
    return nullptr;
  }
  if (countdown > 0) --countdown;
  return std::malloc(size ? size : 1);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return countedNothrowNew(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return countedNothrowNew(size);
}
