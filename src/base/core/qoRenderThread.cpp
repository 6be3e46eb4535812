#include "qoRenderThread.h"

#include <windows.h>

#include <atomic>

namespace {

// TLS_OUT_OF_INDEXES until the first Scope; a slot that cannot be made
// leaves every thread unmarked (the old behaviour, not a failure).
std::atomic<DWORD> g_slot(TLS_OUT_OF_INDEXES);

DWORD slot(bool make) {
  DWORD index = g_slot.load(std::memory_order_acquire);
  if (index != TLS_OUT_OF_INDEXES || !make) return index;
  const DWORD made = TlsAlloc();
  if (made == TLS_OUT_OF_INDEXES) return index;
  if (!g_slot.compare_exchange_strong(index, made, std::memory_order_acq_rel)) {
    TlsFree(made);  // another thread made it first
    return index;
  }
  return made;
}

}  // namespace

qoRenderThread::Scope::Scope() : m_was(current()) { set(true); }

qoRenderThread::Scope::~Scope() { set(m_was); }

bool qoRenderThread::current() {
  const DWORD index = slot(false);
  if (index == TLS_OUT_OF_INDEXES) return false;
  // TlsGetValue clears the last error: a caller logging a failed call may
  // read it after.
  const DWORD error = GetLastError();
  const bool marked = TlsGetValue(index) != nullptr;
  SetLastError(error);
  return marked;
}

bool qoRenderThread::set(bool on) {
  const DWORD index = slot(on);
  if (index == TLS_OUT_OF_INDEXES) return false;
  const DWORD error = GetLastError();
  const bool ok = TlsSetValue(index, on ? (void*)1 : nullptr) != 0;
  SetLastError(error);
  return ok;
}
