#pragma once
// A ring of owned entries between one producer thread and one consumer
// thread: the interface thread posts, the render thread drains. The write
// index belongs to the producer and the read index to the consumer; each
// stores its index with release order only after the slot is written (or
// read), and loads the other's with acquire order, so no lock is taken on
// the render thread. One slot always stays free: capacity c holds c - 1.
// setCapacity, clear and dropAll change both sides and run only while
// nobody pushes or pops concurrently (start-up, shut-down, idle output).
// T needs a virtual destructor: the queue deletes what it cannot hand out.

#include <atomic>
#include <new>
#include <vector>

#include "qoTrace.h"

template <class T>
class suRingQueue {
public:
  suRingQueue() : m_write(0), m_read(0) {}
  suRingQueue(const suRingQueue&) = delete;
  suRingQueue& operator=(const suRingQueue&) = delete;
  virtual ~suRingQueue() { clear(); }

  // Destroys what is queued, then n empty slots (n < 0 counts as 0); true.
  // False (with an "E:" line and capacity 0) when the slots cannot be
  // allocated.
  virtual bool setCapacity(int n) {
    clear();
    if (n <= 0) return true;
    try {
      m_slots.assign((size_t)n, nullptr);
    } catch (const std::bad_alloc&) {
      traceLog("E:%s:%d\n", "suRingQueue", 1);
      return false;
    }
    return true;
  }

  // Destroys every queued entry; capacity 0, so every later push destroys
  // its entry until setCapacity runs again. True.
  virtual bool clear() {
    dropAll();
    m_slots.clear();
    m_slots.shrink_to_fit();
    m_write.store(0, std::memory_order_relaxed);
    m_read.store(0, std::memory_order_relaxed);
    return true;
  }

  // Destroys every queued entry; the capacity stays. True.
  virtual bool dropAll() {
    while (T* entry = pop()) delete entry;
    return true;
  }

  virtual int capacity() const { return (int)m_slots.size(); }

  virtual int count() const {
    int c = capacity();
    if (c == 0) return 0;
    int w = m_write.load(std::memory_order_acquire);
    int r = m_read.load(std::memory_order_acquire);
    return (w - r + c) % c;
  }

  // How many more entries fit.
  virtual int freeSlots() const {
    int c = capacity();
    return c == 0 ? 0 : c - 1 - count();
  }

  // Queues the entry and answers it; when full (or for no entry) the entry
  // is destroyed and the answer is null. Producer side.
  virtual T* push(T* entry) {
    if (offer(entry)) return entry;
    delete entry;
    return nullptr;
  }

  // As push, but a full queue leaves the entry with the caller (false), for
  // a poster that must not lose what the entry owns. Producer side.
  virtual bool offer(T* entry) {
    if (!entry) return false;
    int c = capacity();
    if (c == 0) return false;
    int w = m_write.load(std::memory_order_relaxed);
    int next = (w + 1) % c;
    if (next == m_read.load(std::memory_order_acquire)) return false;
    m_slots[(size_t)w] = entry;
    m_write.store(next, std::memory_order_release);
    return true;
  }

  // The oldest entry, now the caller's; null when empty. Consumer side.
  virtual T* pop() {
    int c = capacity();
    if (c == 0) return nullptr;
    int r = m_read.load(std::memory_order_relaxed);
    if (r == m_write.load(std::memory_order_acquire)) return nullptr;
    T* entry = m_slots[(size_t)r];
    m_slots[(size_t)r] = nullptr;
    m_read.store((r + 1) % c, std::memory_order_release);
    return entry;
  }

private:
  std::vector<T*> m_slots;
  std::atomic<int> m_write;
  std::atomic<int> m_read;
};
