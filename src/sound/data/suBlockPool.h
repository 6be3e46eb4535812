#pragma once
// Blocks of one size, made at once on the interface thread, so that the
// render thread can start and end notes without the heap: a voice or a
// layer (both suPooled) is made in a block of its player's pool and goes
// back to it on delete. Objects made without a pool come from the heap and
// go back there; each object carries where it came from in a prefix, so
// every owner deletes with a plain delete, whichever it got.
//
// Threads: one thread at a time. reserve, a destroyed pool and the figures
// belong to the interface thread while nothing takes or gives; take and
// give belong to the thread that renders the pool's player.

#include <cstddef>
#include <new>

class suBlockPool {
public:
  suBlockPool();
  // A block still out (a voice kept past its player) keeps the storage
  // until it comes back; then the storage goes.
  ~suBlockPool();
  suBlockPool(const suBlockPool&) = delete;
  suBlockPool& operator=(const suBlockPool&) = delete;

  // Room for count objects of up to size bytes, made now. A pool that has
  // that room already keeps it (its blocks out stay valid); one of another
  // shape lets its old storage go once its blocks are back. False (logged)
  // when the memory cannot be had or for a size or count below 1: the pool
  // then has no room.
  bool reserve(std::size_t size, int count);
  // A block for an object of size bytes; null when the pool has no room
  // (counted as refused). No heap, no lock, no log.
  void* take(std::size_t size);
  // Back into its pool; the block must come from take.
  static void give(void* block);

  int capacity() const;
  // Blocks taken and not given back.
  int inUse() const;
  // Takes refused since the last takeRefused, which answers and clears
  // the count (the caller logs it away from the render thread).
  int refused() const;
  int takeRefused();

  // The prefix before every object made through suPooled.
  static constexpr std::size_t prefix = 16;

private:
  struct Arena;
  Arena* m_arena;
  friend class suPooled;
};

// The base of the pooled voice and layer families: new with a pool takes a
// block of it, any other new the heap; delete sends the object back where
// it came from. Test voices made with a plain new keep working.
class suPooled {
public:
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  // From the pool; a null pool means the heap (nothrow). Null when the
  // pool has no room: the object is not made.
  static void* operator new(std::size_t size, suBlockPool* pool) noexcept;
  static void operator delete(void* object) noexcept;
  static void operator delete(void* object, const std::nothrow_t&) noexcept;
  static void operator delete(void* object, suBlockPool* pool) noexcept;

protected:
  suPooled() {}
  ~suPooled() {}
};
