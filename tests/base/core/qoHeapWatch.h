#pragma once
// Watches the heap of a test executable: replaces the global operators new
// and delete so that the blocks live can be counted, and every freed block
// is filled with a poison pattern and held back for a while before the C
// library gets it again. A read of freed memory then finds the pattern (a
// pointer made of it faults at once on x64), and a write into it is seen
// when the block's pattern is checked on its way out or by checkFreed.
// Include it from one source file of a test executable only; the other
// sources of the executable may include it with QO_HEAP_WATCH_READ_ONLY
// defined to read the counts.
#include <windows.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

class qoHeapWatch {
public:
  static const unsigned char kPoison = 0xDD;
  // Freed blocks held back before the C library may hand them out again.
  static const int kHeld = 4096;

  // Blocks made by operator new and not yet deleted.
  static long long liveBlocks() { return state().live.load(); }
  // Freed blocks whose pattern was found changed: freed memory written to.
  static long long touchedFreedBlocks() { return state().touched.load(); }
  // Checks the pattern of every block still held back; answers
  // touchedFreedBlocks.
  static long long checkFreed();

  struct State {
    std::atomic<long long> live{0};
    std::atomic<long long> touched{0};
    SRWLOCK lock = SRWLOCK_INIT;
    void* held[kHeld] = {};
    int next = 0;
  };
  static State& state() {
    static State s;
    return s;
  }
  static bool intact(void* block) {
    const unsigned char* bytes = static_cast<const unsigned char*>(block);
    size_t size = _msize(block);
    for (size_t i = 0; i < size; ++i)
      if (bytes[i] != kPoison) return false;
    return true;
  }
};

inline long long qoHeapWatch::checkFreed() {
  State& s = state();
  AcquireSRWLockExclusive(&s.lock);
  for (void*& block : s.held) {
    if (block && !intact(block)) {
      ++s.touched;
      // Counted once: the block goes back to the library now.
      std::free(block);
      block = nullptr;
    }
  }
  ReleaseSRWLockExclusive(&s.lock);
  return s.touched.load();
}

#ifndef QO_HEAP_WATCH_READ_ONLY

inline void* qoHeapWatchAllocate(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (block) ++qoHeapWatch::state().live;
  return block;
}

inline void qoHeapWatchRelease(void* block) {
  if (!block) return;
  qoHeapWatch::State& s = qoHeapWatch::state();
  --s.live;
  std::memset(block, qoHeapWatch::kPoison, _msize(block));
  AcquireSRWLockExclusive(&s.lock);
  void* oldest = s.held[s.next];
  s.held[s.next] = block;
  s.next = (s.next + 1) % qoHeapWatch::kHeld;
  ReleaseSRWLockExclusive(&s.lock);
  if (!oldest) return;
  if (!qoHeapWatch::intact(oldest)) ++s.touched;
  std::free(oldest);
}

void* operator new(std::size_t size) {
  void* block = qoHeapWatchAllocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}
void* operator new[](std::size_t size) {
  void* block = qoHeapWatchAllocate(size);
  if (!block) throw std::bad_alloc();
  return block;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return qoHeapWatchAllocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return qoHeapWatchAllocate(size); }
void operator delete(void* block) noexcept { qoHeapWatchRelease(block); }
void operator delete[](void* block) noexcept { qoHeapWatchRelease(block); }
void operator delete(void* block, std::size_t) noexcept { qoHeapWatchRelease(block); }
void operator delete[](void* block, std::size_t) noexcept { qoHeapWatchRelease(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { qoHeapWatchRelease(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { qoHeapWatchRelease(block); }

#endif
