#pragma once
// The note changes scheduled on a loop sequencer, waiting for the window
// they fall in: a ring of entries allocated once, one of which always
// stays free (64 entries hold 63 changes). One thread schedules and
// processes it, so it takes no lock.

#include "qoPtrList.h"

class qocLoopNote;

class qocLoopQueueEntry {
public:
  enum { kindFree = 0, kindStart = 1, kindEnd = 2 };
  qocLoopQueueEntry();
  qocLoopQueueEntry(const qocLoopQueueEntry&) = delete;
  qocLoopQueueEntry& operator=(const qocLoopQueueEntry&) = delete;
  virtual ~qocLoopQueueEntry();
  // Deletes the note record and frees the entry. True.
  virtual bool release();

  int kind;
  double time;
  qocLoopNote* record;  // owned while kind is start or end
};

class qocLoopQueue {
public:
  qocLoopQueue();
  qocLoopQueue(const qocLoopQueue&) = delete;
  qocLoopQueue& operator=(const qocLoopQueue&) = delete;

  // Entries that can still be reserved.
  virtual int freeCount() const;
  // Entries reserved and not yet taken.
  virtual int usedCount() const;
  // The entry at the write index, which moves on; none when full.
  virtual qocLoopQueueEntry* reserve();
  // The entry at the read index, which moves on; none when empty.
  virtual qocLoopQueueEntry* takeNext();
  virtual ~qocLoopQueue();
  // Clears, then n free entries; false (logged) when they cannot be made.
  virtual bool resize(int n);
  // Resets, then deletes every entry. True.
  virtual bool clear();
  // No current entry, every entry released, both indices 0. True.
  virtual bool resetQueue();
  // The next entry taken becomes the current one and is answered; none
  // (the current entry kept) when nothing is waiting.
  virtual qocLoopQueueEntry* pop();
  // A note start or end at time, taking the record; false when the queue
  // is full (the record deleted, logged).
  virtual bool pushStart(int time, qocLoopNote* record);
  virtual bool pushEnd(int time, qocLoopNote* record);

  qoPtrList<qocLoopQueueEntry*> entries;  // owned
  int writeIndex;
  int readIndex;
  qocLoopQueueEntry* current;  // an entry popped and not yet applied
};
