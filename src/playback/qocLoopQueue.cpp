/*
 * Passes note changes from the scheduling calls to the window that applies them, first in, first
 * out, without sorting by time. A push reserves the entry at writeIndex and fills it; pop takes
 * the one at readIndex and keeps it as current until a later pop replaces it. Equal indices mean
 * an empty ring, which is why one entry has to stay free.
 */
#include "qocLoopQueue.h"

#include <new>

#include "qoTrace.h"
#include "qocLoopNoteSet.h"

qocLoopQueueEntry::qocLoopQueueEntry() : kind(kindFree), time(0.0), record(nullptr) {}

qocLoopQueueEntry::~qocLoopQueueEntry() {
  release();
}

bool qocLoopQueueEntry::release() {
  delete record;
  record = nullptr;
  kind = kindFree;
  return true;
}

qocLoopQueue::qocLoopQueue() : writeIndex(0), readIndex(0), current(nullptr) {}

qocLoopQueue::~qocLoopQueue() {
  clear();
}

// The ring's distances, kept non-negative whatever the indices.
static int qocLoopQueueModulo(int value, int n) {
  // A ring without entries counts as empty and full at once, so reserve and takeNext return before
  // they would divide by 0.
  if (n <= 0) return 0;
  const int rest = value % n;
  // The remainder takes the sign of the dividend: -3 % 64 is -3, which becomes 61.
  return rest < 0 ? rest + n : rest;
}

int qocLoopQueue::freeCount() const {
  // With 64 entries and both indices 0, -1 becomes 63 free. The entry left out is the one just
  // behind readIndex, which is the one popped last, so even a full ring does not overwrite
  // current.
  return qocLoopQueueModulo(readIndex - writeIndex - 1, entries.count());
}

int qocLoopQueue::usedCount() const {
  return qocLoopQueueModulo(writeIndex - readIndex, entries.count());
}

qocLoopQueueEntry* qocLoopQueue::reserve() {
  if (freeCount() < 1) return nullptr;
  qocLoopQueueEntry* entry = entries.get(writeIndex);
  writeIndex = (writeIndex + 1) % entries.count();
  return entry;
}

qocLoopQueueEntry* qocLoopQueue::takeNext() {
  if (usedCount() < 1) return nullptr;
  qocLoopQueueEntry* entry = entries.get(readIndex);
  readIndex = (readIndex + 1) % entries.count();
  return entry;
}

bool qocLoopQueue::resize(int n) {
  clear();
  for (int i = 0; i < n; ++i) {
    qocLoopQueueEntry* entry = new (std::nothrow) qocLoopQueueEntry();
    const int before = entries.count();
    if (entry) entries.append(entry);
    // Catches a failed allocation as well as a failed append. The entries made so far stay and
    // work as a smaller ring, since the indices wrap at entries.count().
    if (entries.count() != before + 1) {
      delete entry;
      traceLog("E:%s:%d\n", "qocLoopQueue", __LINE__);
      return false;
    }
  }
  return true;
}

bool qocLoopQueue::clear() {
  // Comes first so that current does not point at a deleted entry.
  resetQueue();
  ::deleteOwnedItems(entries);
  return true;
}

bool qocLoopQueue::resetQueue() {
  current = nullptr;
  for (int i = 0; i < entries.count(); ++i) {
    if (qocLoopQueueEntry* entry = entries.get(i)) entry->release();
  }
  writeIndex = 0;
  readIndex = 0;
  return true;
}

qocLoopQueueEntry* qocLoopQueue::pop() {
  if (usedCount() < 1) return nullptr;
  current = takeNext();
  return current;
}

// One body for both kinds of change: a full ring drops the change.
static bool qocLoopQueuePush(qocLoopQueue& queue, int kind, int time, qocLoopNote* record) {
  qocLoopQueueEntry* entry = queue.reserve();
  if (!entry) {
    delete record;
    traceLog("E:%s:%d\n", "qocLoopQueue", __LINE__);
    return false;
  }
  entry->release();
  entry->kind = kind;
  entry->time = time;
  entry->record = record;
  return true;
}

bool qocLoopQueue::pushStart(int time, qocLoopNote* record) {
  return qocLoopQueuePush(*this, qocLoopQueueEntry::kindStart, time, record);
}

bool qocLoopQueue::pushEnd(int time, qocLoopNote* record) {
  return qocLoopQueuePush(*this, qocLoopQueueEntry::kindEnd, time, record);
}
