#pragma once
// A critical section: blocking, recursive for the thread that holds it.
#include <windows.h>

class qoLock {
public:
  qoLock();
  virtual ~qoLock();

  // Enters only when no thread holds the lock, never waits: false while any
  // thread (this one included) is inside, up to the last of nested leaves.
  virtual bool enterIfFree();
  // Waits while another thread holds the lock; a thread may enter again.
  virtual bool enter();
  // One leave per enter (or successful enterIfFree) of the calling thread.
  virtual bool leave();

private:
  qoLock(const qoLock&) = delete;
  qoLock& operator=(const qoLock&) = delete;

  CRITICAL_SECTION section;
  // Nesting depth of the owning thread, 0 when free. Written only by the
  // thread inside the section.
  int held;
};

// Holds a lock for one scope: every exit leaves it.
class qoLockHold {
public:
  explicit qoLockHold(qoLock& lock) : m_lock(lock) { m_lock.enter(); }
  ~qoLockHold() { m_lock.leave(); }
  qoLockHold(const qoLockHold&) = delete;
  qoLockHold& operator=(const qoLockHold&) = delete;

private:
  qoLock& m_lock;
};
