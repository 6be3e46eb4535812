/*
 * Takes and returns the two heap blocks behind one long message buffer and counts the buffers that
 * hold them. alloc goes through release first, so an object can be reused, and heapInstall changes
 * only where later blocks come from.
 */
#include "midiLong.h"

#include <atomic>

#include "qoTrace.h"

// Allocated and released on the sender's, the driver's and the interface
// thread alike.
static std::atomic<long> g_held{0};
static HANDLE g_heap = nullptr;

midiLong::midiLong() : header(nullptr), data(nullptr), size(0), next(nullptr), m_heap(nullptr) {}

midiLong::~midiLong() {
  release();
}

bool midiLong::alloc(unsigned bytes) {
  release();
  HANDLE heap = g_heap ? g_heap : GetProcessHeap();
  header = static_cast<MIDIHDR*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, sizeof(MIDIHDR)));
  if (!header) {
    traceLog("E:%s:%d\n", "midiLong", 29);
    return false;
  }
  // A zero-length message still gets a block, so lpData is never null.
  data = static_cast<unsigned char*>(HeapAlloc(heap, HEAP_ZERO_MEMORY, bytes ? bytes : 1));
  if (!data) {
    HeapFree(heap, 0, header);
    header = nullptr;
    traceLog("E:%s:%d\n", "midiLong", 36);
    return false;
  }
  m_heap = heap;
  size = bytes;
  header->lpData = reinterpret_cast<LPSTR>(data);
  header->dwBufferLength = bytes;
  header->dwUser = reinterpret_cast<DWORD_PTR>(this);
  // Counted only once both blocks exist; the failed data allocation above frees the header itself,
  // so release never subtracts a buffer that was not added.
  ++g_held;
  return true;
}

bool midiLong::release() {
  if (header) {
    // Uses m_heap, not g_heap: another heap may have been installed since alloc, and a block must
    // go back to its own.
    if (data) HeapFree(m_heap, 0, data);
    HeapFree(m_heap, 0, header);
    --g_held;
  }
  m_heap = nullptr;
  header = nullptr;
  data = nullptr;
  size = 0;
  return true;
}

long midiLong::heldCount() {
  return g_held.load();
}

HANDLE midiLong::heapInstall(HANDLE heap) {
  HANDLE before = g_heap;
  g_heap = heap;
  return before;
}
