/*
 * Hands out and takes back fixed slots through a lock-free stack. take tries the freed slots
 * first, then the ones never used, then the heap, which a render thread is denied; give pushes a
 * slot back on the stack or frees heap memory, telling them apart by address.
 */
#include "suCmdPool.h"

#include <new>

#include "qoRenderThread.h"

namespace {
suCmdPool g_cmdPool;
}

suCmdPool& suCmdPool::instance() { return g_cmdPool; }

void* suCmdPool::take(size_t bytes) {
  if (bytes <= slotBytes) {
    uint64_t head = m_freeHead.load(std::memory_order_acquire);
    while ((uint32_t)head != 0) {
      const uint32_t index = (uint32_t)head - 1;
      const uint64_t next = m_next[index].load(std::memory_order_relaxed);
      // With head tag 5 and low word 3, slot 2 is on top; taking it leaves tag 6 and the link of
      // slot 2.
      const uint64_t replaced = (((head >> 32) + 1) << 32) | next;
      // On failure head holds the current value, so the link must be read anew.
      if (m_freeHead.compare_exchange_weak(head, replaced, std::memory_order_acquire)) {
        m_inUse.fetch_add(1, std::memory_order_relaxed);
        return m_slots[index];
      }
    }
    if (m_untouched.load(std::memory_order_relaxed) < slotCount) {
      const int index = m_untouched.fetch_add(1, std::memory_order_relaxed);
      if (index < slotCount) {
        m_inUse.fetch_add(1, std::memory_order_relaxed);
        return m_slots[index];
      }
      // Racing takers can count past slotCount; setting it back keeps the counter from creeping
      // on.
      m_untouched.store(slotCount, std::memory_order_relaxed);
    }
  }
  if (qoRenderThread::current()) {
    m_refused.fetch_add(1, std::memory_order_relaxed);
    return nullptr;
  }
  m_heapRecords.fetch_add(1, std::memory_order_relaxed);
  return ::operator new(bytes);
}

void suCmdPool::give(void* p) {
  if (!p) return;
  if (!owns(p)) {
    ::operator delete(p);
    return;
  }
  const uint32_t index = (uint32_t)(((unsigned char*)p - &m_slots[0][0]) / slotBytes);
  uint64_t head = m_freeHead.load(std::memory_order_relaxed);
  for (;;) {
    m_next[index].store((uint32_t)head, std::memory_order_relaxed);
    const uint64_t replaced = (((head >> 32) + 1) << 32) | (uint64_t)(index + 1);
    // Release makes the link stored above visible to the taker that acquires this head.
    if (m_freeHead.compare_exchange_weak(head, replaced, std::memory_order_release, std::memory_order_relaxed)) break;
  }
  m_inUse.fetch_sub(1, std::memory_order_relaxed);
}

bool suCmdPool::owns(const void* p) const {
  const unsigned char* c = static_cast<const unsigned char*>(p);
  return c >= &m_slots[0][0] && c < &m_slots[0][0] + sizeof m_slots;
}
