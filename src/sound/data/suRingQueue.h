#pragma once
// A bounded ring of owned entries. Any number of threads may post and
// take at once without a lock (the interface thread, the render thread
// and the timer all post into a player's event queue): each slot carries a
// sequence number, a poster claims the next write position with one
// compare-and-swap and publishes the slot by storing its sequence, and a
// taker does the same on the read side, so neither ever waits for the
// other. One slot always stays free: capacity c holds c - 1 entries.
// setCapacity and clear change the slots themselves and run only while
// nobody posts or takes (start-up, shut-down, idle output).
// T needs a virtual destructor: the queue deletes what it cannot hand out.

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>

#include "qoTrace.h"

template <class T>
class suRingQueue {
public:
  suRingQueue() : m_capacity(0), m_cellCount(0), m_cellsMade(0), m_write(0), m_read(0) {}
  suRingQueue(const suRingQueue&) = delete;
  suRingQueue& operator=(const suRingQueue&) = delete;
  virtual ~suRingQueue() { clear(); }

  // Destroys what is queued, then n empty slots (n < 0 counts as 0); true.
  // False (with an "E:" line and capacity 0) when the slots cannot be
  // allocated.
  virtual bool setCapacity(int n) {
    clear();
    if (n <= 0) return true;
    // The free slot of capacity n is simply never made; one entry still
    // takes two cells, as a cell's sequence must tell a lap apart.
    const int cells = n - 1;
    if (cells > 0) {
      const int made = cells < 2 ? 2 : cells;
      m_cells.reset(new (std::nothrow) Cell[(size_t)made]);
      if (!m_cells) {
        traceLog("E:%s:%d\n", "suRingQueue", 1);
        return false;
      }
      for (int i = 0; i < made; ++i) m_cells[(size_t)i].sequence.store((uint64_t)i, std::memory_order_relaxed);
      m_cellsMade = made;
    }
    m_cellCount = cells;
    m_capacity = n;
    return true;
  }

  // Destroys every queued entry; capacity 0, so every later push destroys
  // its entry until setCapacity runs again. True.
  virtual bool clear() {
    dropAll();
    m_cells.reset();
    m_cellCount = 0;
    m_cellsMade = 0;
    m_capacity = 0;
    m_write.store(0, std::memory_order_relaxed);
    m_read.store(0, std::memory_order_relaxed);
    return true;
  }

  // Destroys every queued entry; the capacity stays. True.
  virtual bool dropAll() {
    while (T* entry = pop()) delete entry;
    return true;
  }

  virtual int capacity() const { return m_capacity; }

  // Entries queued (a posting under way may already count).
  virtual int count() const {
    const uint64_t r = m_read.load(std::memory_order_acquire);
    const uint64_t w = m_write.load(std::memory_order_acquire);
    if (w <= r) return 0;
    const uint64_t n = w - r;
    return n > (uint64_t)m_cellCount ? m_cellCount : (int)n;
  }

  // How many more entries fit.
  virtual int freeSlots() const { return m_cellCount - count(); }

  // Queues the entry and answers it; when full (or for no entry) the entry
  // is destroyed and the answer is null.
  virtual T* push(T* entry) {
    if (offer(entry)) return entry;
    delete entry;
    return nullptr;
  }

  // As push, but a full queue leaves the entry with the caller (false), for
  // a poster that must not lose what the entry owns.
  virtual bool offer(T* entry) {
    if (!entry || m_cellCount == 0) return false;
    uint64_t position = m_write.load(std::memory_order_relaxed);
    Cell* cell;
    for (;;) {
      cell = &m_cells[(size_t)(position % (uint64_t)m_cellsMade)];
      const uint64_t sequence = cell->sequence.load(std::memory_order_acquire);
      const int64_t lag = (int64_t)(sequence - position);
      if (lag == 0) {
        // More cells than entries only where one entry takes two.
        if (position - m_read.load(std::memory_order_acquire) >= (uint64_t)m_cellCount) return false;
        if (m_write.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) break;
      } else if (lag < 0) {
        return false;  // the slot still holds an entry a lap behind: full
      } else {
        position = m_write.load(std::memory_order_relaxed);
      }
    }
    cell->entry = entry;
    cell->sequence.store(position + 1, std::memory_order_release);
    return true;
  }

  // The oldest entry, now the caller's; null when empty.
  virtual T* pop() {
    if (m_cellCount == 0) return nullptr;
    uint64_t position = m_read.load(std::memory_order_relaxed);
    Cell* cell;
    for (;;) {
      cell = &m_cells[(size_t)(position % (uint64_t)m_cellsMade)];
      const uint64_t sequence = cell->sequence.load(std::memory_order_acquire);
      const int64_t lag = (int64_t)(sequence - (position + 1));
      if (lag == 0) {
        if (m_read.compare_exchange_weak(position, position + 1, std::memory_order_relaxed)) break;
      } else if (lag < 0) {
        return nullptr;  // not yet written: empty
      } else {
        position = m_read.load(std::memory_order_relaxed);
      }
    }
    T* entry = cell->entry;
    cell->entry = nullptr;
    // Free for the poster one lap on.
    cell->sequence.store(position + (uint64_t)m_cellsMade, std::memory_order_release);
    return entry;
  }

private:
  struct Cell {
    Cell() : sequence(0), entry(nullptr) {}
    std::atomic<uint64_t> sequence;
    T* entry;
  };
  std::unique_ptr<Cell[]> m_cells;
  int m_capacity;
  int m_cellCount;  // capacity - 1: the entries it holds
  int m_cellsMade;  // the cells (two for one entry)
  std::atomic<uint64_t> m_write;
  std::atomic<uint64_t> m_read;
};
