#include "qoLock.h"

qoLock::qoLock() : held(0) { InitializeCriticalSection(&section); }

qoLock::~qoLock() { DeleteCriticalSection(&section); }

bool qoLock::enterIfFree() {
  // Trying the section itself keeps the test and the entry one step, so two
  // threads can never both see the lock free.
  if (!TryEnterCriticalSection(&section)) return false;
  if (held > 0) {
    // This thread already holds it: that counts as not free.
    LeaveCriticalSection(&section);
    return false;
  }
  held = 1;
  return true;
}

bool qoLock::enter() {
  EnterCriticalSection(&section);
  ++held;
  return true;
}

bool qoLock::leave() {
  // A leave without a matching enter must not release a section this thread
  // does not hold (that would corrupt it for the real owner).
  if (held <= 0 || section.OwningThread != (HANDLE)(DWORD_PTR)GetCurrentThreadId()) return true;
  --held;
  LeaveCriticalSection(&section);
  return true;
}
