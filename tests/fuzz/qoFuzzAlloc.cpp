#include "qoFuzzAlloc.h"

#include <malloc.h>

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
  while (want > seen && !g_largest.compare_exchange_weak(seen, want)) {
  }
}

static void added(void* p) {
  if (!p) return;
  long long now = g_live.fetch_add((long long)_msize(p)) + (long long)_msize(p);
  long long seen = g_peak.load(std::memory_order_relaxed);
  while (now > seen && !g_peak.compare_exchange_weak(seen, now)) {
  }
}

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

void qoFuzzAlloc::begin() {
  long long now = g_live.load();
  g_base = now;
  g_peak = now;
  g_largest = 0;
}

long long qoFuzzAlloc::peak() { return g_peak.load() - g_base.load(); }

long long qoFuzzAlloc::largestRequest() { return g_largest.load(); }

long long qoFuzzAlloc::live() { return g_live.load(); }
