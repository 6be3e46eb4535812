#pragma once
// The fixed storage of the timed event records (suCmd and its family):
// slots made once, handed out and taken back without a lock and without
// the heap, so a thread that posts or consumes events (the render thread
// among them) never allocates or frees. Slots are taken from a free stack
// (a tagged head, so a slot taken and given back meanwhile cannot fool a
// taker) and, until every slot has been used once, from the untouched
// rest. A record larger than a slot, or one made while every slot is in
// use, comes from the heap instead and is counted; except on a render
// thread (qoRenderThread), which never takes the heap: there the record is
// refused (the posting fails, as into a full queue) and counted, and the
// interface thread reports the count. The interface thread keeps the heap
// as its reserve: its postings (a burst of edits, an export's performance)
// must not be lost for a pool that the render may drain a moment later.

#include <atomic>
#include <cstddef>
#include <cstdint>

class suCmdPool {
public:
  static constexpr size_t slotBytes = 64;
  static constexpr int slotCount = 32768;

  // The one pool of the program: zero-filled static storage, made before
  // any code runs and never destroyed, so a record may outlive every other
  // static and the first one taken allocates nothing either.
  static suCmdPool& instance();
  constexpr suCmdPool()
      : m_freeHead(0), m_next{}, m_untouched(0), m_inUse(0), m_heapRecords(0), m_refused(0), m_slots{} {}

  // A slot of at least bytes; the heap when none fits (counted), or null
  // on a render thread (counted as refused).
  void* take(size_t bytes);
  // Back to the pool when it is a slot; to the heap otherwise.
  void give(void* p);
  // Whether p is one of the slots.
  bool owns(const void* p) const;

  // Slots handed out now.
  int inUse() const { return m_inUse.load(std::memory_order_relaxed); }
  // Records that had to come from the heap since the program started.
  int heapRecords() const { return m_heapRecords.load(std::memory_order_relaxed); }
  // Records refused on a render thread since the last takeRefused, which
  // answers and clears the count.
  int refused() const { return m_refused.load(std::memory_order_relaxed); }
  int takeRefused() { return m_refused.exchange(0, std::memory_order_relaxed); }

  suCmdPool(const suCmdPool&) = delete;
  suCmdPool& operator=(const suCmdPool&) = delete;

private:
  // Index + 1 of a freed slot (0: none), and of the one below it.
  std::atomic<uint64_t> m_freeHead;  // tag in the high word
  std::atomic<uint32_t> m_next[slotCount];
  std::atomic<int> m_untouched;  // slots from here on were never handed out
  std::atomic<int> m_inUse;
  std::atomic<int> m_heapRecords;
  std::atomic<int> m_refused;
  alignas(16) unsigned char m_slots[slotCount][slotBytes];
};
