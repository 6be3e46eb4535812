/*
 * Keeps a running total of the process's heap and DIB section bytes, with a peak and a largest
 * request measured from begin. The size asked for is noted before the attempt; what was granted is
 * then added to the total and may raise the peak, and releasing it subtracts the same figure. The
 * counters are atomics shared by the whole process, so other threads' allocations show in a
 * reading too. Call begin just before the work to be measured, then read peak and largestRequest.
 */
#include "qoFuzzAlloc.h"

#include <malloc.h>
#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" void* __real_malloc(size_t n);
extern "C" void* __real_calloc(size_t n, size_t size);
extern "C" void* __real_realloc(void* p, size_t n);
extern "C" void __real_free(void* p);

static std::atomic<long long> g_live(0);
static std::atomic<long long> g_peak(0);
static std::atomic<long long> g_base(0);
static std::atomic<long long> g_largest(0);

static void noteRequest(size_t n) {
  long long want = (long long)n;
  long long seen = g_largest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends once this value is stored or another thread
  // has stored one at least as large.
  while (want > seen && !g_largest.compare_exchange_weak(seen, want)) {
  }
}

static void added(void* p) {
  if (!p) return;
  // The block's size is counted, not the size requested, because removed can ask for the same
  // figure later and the two cancel out.
  long long now = g_live.fetch_add((long long)_msize(p)) + (long long)_msize(p);
  long long seen = g_peak.load(std::memory_order_relaxed);
  while (now > seen && !g_peak.compare_exchange_weak(seen, now)) {
  }
}

// Has to run before the block is freed, as _msize needs a live block.
static void removed(void* p) {
  if (p) g_live.fetch_sub((long long)_msize(p));
}

extern "C" void* __wrap_malloc(size_t n) {
  noteRequest(n);
  void* p = __real_malloc(n);
  added(p);
  return p;
}

extern "C" void* __wrap_calloc(size_t n, size_t size) {
  // Without this test n * size could wrap round to a small number; checking size first avoids a
  // division by zero.
  if (size && n > (size_t)-1 / size) return nullptr;
  noteRequest(n * size);
  void* p = __real_calloc(n, size);
  added(p);
  return p;
}

extern "C" void* __wrap_realloc(void* p, size_t n) {
  noteRequest(n);
  long long before = p ? (long long)_msize(p) : 0;
  void* q = __real_realloc(p, n);
  if (!q) return q;  // p stays as it was (or n was 0 and p was freed: rare, uncounted)
  // Taken off before the new size is added, so growing a block from 100 to 150 bytes moves the
  // total by 50 and does not put both sizes in the peak.
  g_live.fetch_sub(before);
  added(q);
  return q;
}

extern "C" void __wrap_free(void* p) {
  removed(p);
  __real_free(p);
}

static void* counted(size_t n) {
  noteRequest(n);
  void* p = __real_malloc(n ? n : 1);
  added(p);
  return p;
}

static void uncounted(void* p) {
  removed(p);
  __real_free(p);
}

void* operator new(size_t n) {
  void* p = counted(n);
  if (!p) std::abort();  // the program never uses throwing new on a read path
  return p;
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, size_t) noexcept { uncounted(p); }
void operator delete[](void* p, size_t) noexcept { uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { uncounted(p); }

// With 500 bytes live at begin and a high point of 800, peak returns 300. g_live is not reset,
// because blocks from before can still be freed later.
void qoFuzzAlloc::begin() {
  long long now = g_live.load();
  g_base = now;
  g_peak = now;
  g_largest = 0;
}

long long qoFuzzAlloc::peak() { return g_peak.load() - g_base.load(); }

long long qoFuzzAlloc::largestRequest() { return g_largest.load(); }

long long qoFuzzAlloc::live() { return g_live.load(); }

// Picture memory: a DIB section's pixels come from the system's pages, not
// the heap, so CreateDIBSection and DeleteObject are wrapped through their
// import pointers (-Wl,--wrap=__imp_...). The sections live are kept in a
// fixed table (no heap use inside the counter); one that does not fit stays
// counted until the end.
typedef HBITMAP(WINAPI* CreateDibFn)(HDC, const BITMAPINFO*, UINT, void**, HANDLE, DWORD);
typedef BOOL(WINAPI* DeleteObjectFn)(HGDIOBJ);
extern "C" CreateDibFn __real___imp_CreateDIBSection;
extern "C" DeleteObjectFn __real___imp_DeleteObject;

namespace {

struct Picture {
  HGDIOBJ handle;
  long long bytes;
};
const int kPictures = 256;
Picture g_pictures[kPictures];
SRWLOCK g_picturesLock = SRWLOCK_INIT;

// Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, which round up to 8 words or
// 32 bytes. A negative height means a top-down bitmap and counts by its magnitude, widened first
// so that negating it cannot overflow.
long long pictureBytes(const BITMAPINFO* info) {
  if (!info) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  long long height = h.biHeight < 0 ? -(long long)h.biHeight : (long long)h.biHeight;
  long long stride = ((long long)h.biWidth * h.biBitCount + 31) / 32 * 4;
  return stride > 0 ? stride * height : 0;
}

HBITMAP WINAPI countedCreateDibSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                                       DWORD offset) {
  long long bytes = pictureBytes(info);
  noteRequest((size_t)bytes);
  HBITMAP bitmap = __real___imp_CreateDIBSection(dc, info, usage, bits, section, offset);
  // A section over a mapping the caller made is not memory of this call.
  if (!bitmap || section) return bitmap;
  AcquireSRWLockExclusive(&g_picturesLock);
  for (Picture& p : g_pictures) {
    if (p.handle) continue;
    p.handle = bitmap;
    p.bytes = bytes;
    break;
  }
  ReleaseSRWLockExclusive(&g_picturesLock);
  long long now = g_live.fetch_add(bytes) + bytes;
  long long seen = g_peak.load(std::memory_order_relaxed);
  while (now > seen && !g_peak.compare_exchange_weak(seen, now)) {
  }
  return bitmap;
}

BOOL WINAPI countedDeleteObject(HGDIOBJ object) {
  long long bytes = 0;
  AcquireSRWLockExclusive(&g_picturesLock);
  for (Picture& p : g_pictures) {
    // Free slots have a null handle, so a null object would match one of them.
    if (p.handle != object || !object) continue;
    bytes = p.bytes;
    // The slot is emptied before the handle is deleted, because the system may then give the same
    // handle value to a new bitmap on another thread.
    p.handle = nullptr;
    break;
  }
  ReleaseSRWLockExclusive(&g_picturesLock);
  BOOL deleted = __real___imp_DeleteObject(object);
  if (bytes) g_live.fetch_sub(bytes);
  return deleted;
}

}  // namespace

extern "C" {
CreateDibFn __wrap___imp_CreateDIBSection = countedCreateDibSection;
DeleteObjectFn __wrap___imp_DeleteObject = countedDeleteObject;
}
