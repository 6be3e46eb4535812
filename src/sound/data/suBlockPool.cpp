/*
 * Serves equal blocks from one heap allocation and lets pooled objects find their way back on
 * delete. reserve lays out an Arena followed by its blocks; take hands one out with the arena's
 * address in its first word; give reads that word, so it needs no pool object. suPooled puts such
 * a prefix before its objects, null for the heap, and its delete branches on it. An arena can
 * outlive its pool: while blocks are out it is only marked orphaned, and the last give frees it.
 */
#include "suBlockPool.h"

#include <cstdint>

#include "qoTrace.h"

static const char* const kPoolTag = "suBlockPool";

// One heap block: this header, then the blocks. Blocks are handed out in
// order first (so pages the render never reaches are never touched), then
// from the list of those given back. A block's prefix names its arena; a
// heap object's prefix is null.
struct suBlockPool::Arena {
  std::size_t blockSize;  // prefix included, a multiple of 16
  int capacity;
  int used;     // blocks handed out in order so far
  int inUse;
  int refused;
  bool orphaned;  // the pool has gone; freed with its last block
  void* freeList;
  char* blocks;
};

// Rounds up to a multiple of 16: 100 becomes 115, and clearing the low four bits leaves 112. With
// the prefix, such a block takes 128 bytes.
static std::size_t suBlockPoolRound(std::size_t n) { return (n + 15) & ~std::size_t(15); }

suBlockPool::suBlockPool() : m_arena(nullptr) {}

suBlockPool::~suBlockPool() {
  if (!m_arena) return;
  if (m_arena->inUse == 0) {
    ::operator delete(m_arena);
  } else {
    m_arena->orphaned = true;
  }
  m_arena = nullptr;
}

bool suBlockPool::reserve(std::size_t size, int count) {
  const std::size_t blockSize = suBlockPoolRound(size) + prefix;
  if (m_arena && m_arena->blockSize == blockSize && m_arena->capacity == count) return true;
  // The old storage goes now, or with its last block.
  if (m_arena) {
    if (m_arena->inUse == 0)
      ::operator delete(m_arena);
    else
      m_arena->orphaned = true;
    m_arena = nullptr;
  }
  // Checked after the old arena was let go, so a refused shape leaves the pool without room.
  // Dividing SIZE_MAX keeps the test itself from overflowing, as blockSize x count could.
  if (size < 1 || count < 1 || blockSize > SIZE_MAX / (std::size_t)count) {
    traceLog("E:%s:%d\n", kPoolTag, __LINE__);
    return false;
  }
  // The rounded header keeps the first block, and so each later one, at a multiple of 16 from the
  // start of the allocation.
  const std::size_t head = suBlockPoolRound(sizeof(Arena));
  void* memory = ::operator new(head + blockSize * (std::size_t)count, std::nothrow);
  if (!memory) {
    traceLog("E:%s:%d\n", kPoolTag, __LINE__);
    return false;
  }
  Arena* arena = static_cast<Arena*>(memory);
  arena->blockSize = blockSize;
  arena->capacity = count;
  arena->used = 0;
  arena->inUse = 0;
  arena->refused = 0;
  arena->orphaned = false;
  arena->freeList = nullptr;
  arena->blocks = static_cast<char*>(memory) + head;
  m_arena = arena;
  return true;
}

void* suBlockPool::take(std::size_t size) {
  Arena* arena = m_arena;
  if (!arena) return nullptr;
  void* block = nullptr;
  if (size + prefix <= arena->blockSize) {
    // Returned blocks are reused before fresh ones, the last returned first. While a block is
    // free, its first word links to the next free one; while it is out, the same word names the
    // arena.
    if (arena->freeList) {
      block = arena->freeList;
      arena->freeList = *static_cast<void**>(block);
    } else if (arena->used < arena->capacity) {
      block = arena->blocks + arena->blockSize * (std::size_t)arena->used++;
    }
  }
  if (!block) {
    ++arena->refused;
    return nullptr;
  }
  ++arena->inUse;
  *static_cast<Arena**>(block) = arena;
  return block;
}

void suBlockPool::give(void* block) {
  if (!block) return;
  // The arena must be read before the next statement overwrites the same word with the free-list
  // link.
  Arena* arena = *static_cast<Arena**>(block);
  *static_cast<void**>(block) = arena->freeList;
  arena->freeList = block;
  // Must stay last: when this frees an orphaned arena, the block just linked goes with it.
  if (--arena->inUse == 0 && arena->orphaned) ::operator delete(arena);
}

int suBlockPool::capacity() const { return m_arena ? m_arena->capacity : 0; }

int suBlockPool::inUse() const { return m_arena ? m_arena->inUse : 0; }

int suBlockPool::refused() const { return m_arena ? m_arena->refused : 0; }

int suBlockPool::takeRefused() {
  if (!m_arena) return 0;
  const int n = m_arena->refused;
  m_arena->refused = 0;
  return n;
}

// ---- suPooled

void* suPooled::operator new(std::size_t size) {
  char* block = static_cast<char*>(::operator new(size + suBlockPool::prefix));
  *reinterpret_cast<suBlockPool::Arena**>(block) = nullptr;
  return block + suBlockPool::prefix;
}

void* suPooled::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  char* block = static_cast<char*>(::operator new(size + suBlockPool::prefix, std::nothrow));
  // Tested before the prefix is added, since null plus 16 would look like a valid object to the
  // caller.
  if (!block) return nullptr;
  *reinterpret_cast<suBlockPool::Arena**>(block) = nullptr;
  return block + suBlockPool::prefix;
}

void* suPooled::operator new(std::size_t size, suBlockPool* pool) noexcept {
  if (!pool) return operator new(size, std::nothrow);
  char* block = static_cast<char*>(pool->take(size));
  return block ? block + suBlockPool::prefix : nullptr;
}

void suPooled::operator delete(void* object) noexcept {
  if (!object) return;
  char* block = static_cast<char*>(object) - suBlockPool::prefix;
  if (*reinterpret_cast<suBlockPool::Arena**>(block))
    suBlockPool::give(block);
  else
    ::operator delete(block);
}

void suPooled::operator delete(void* object, const std::nothrow_t&) noexcept { operator delete(object); }

// The language calls this form when a constructor throws after new with a pool; the prefix then
// tells where the memory goes.
void suPooled::operator delete(void* object, suBlockPool*) noexcept { operator delete(object); }
