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
