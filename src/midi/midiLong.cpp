#include "midiLong.h"

#include "qoTrace.h"

midiLong::midiLong() : header(nullptr), data(nullptr), size(0) {}

midiLong::~midiLong() {
  release();
}

bool midiLong::alloc(unsigned bytes) {
  release();
  HANDLE heap = GetProcessHeap();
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
  size = bytes;
  header->lpData = reinterpret_cast<LPSTR>(data);
  header->dwBufferLength = bytes;
  header->dwUser = reinterpret_cast<DWORD_PTR>(this);
  return true;
}

bool midiLong::release() {
  HANDLE heap = GetProcessHeap();
  if (header) {
    if (data) HeapFree(heap, 0, data);
    HeapFree(heap, 0, header);
  }
  header = nullptr;
  data = nullptr;
  size = 0;
  return true;
}
