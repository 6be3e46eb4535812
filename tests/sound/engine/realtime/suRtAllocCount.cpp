/*
 * Replaces the global new and delete operators so that a test can count the heap traffic of chosen
 * threads and see where it comes from. The operators pass through allocate and release, or their
 * aligned twins, which call record when the current thread is marked. Record adds to the totals
 * and files the call chain in a fixed table of sites guarded by a lock. A test normally calls
 * reset, marks the thread around the code of interest, unmarks it, and then reads the totals or
 * prints the sites.
 */
#include "suRtAllocCount.h"

#include <windows.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Plain data only: emulated thread-local storage takes its block from
// malloc, which is not counted, so reading the flag inside operator new
// cannot come back here.
thread_local bool t_marked = false;
// Set while this thread is inside record. An operator called from there still adds to the totals
// but returns before the lock, which is not recursive and would block its own thread.
thread_local bool t_recording = false;

std::atomic<long> g_allocations{0};
std::atomic<long> g_frees{0};
// Events that found the table full and matched no stored site. They are still part of the totals.
std::atomic<long> g_unrecorded{0};
std::atomic<bool> g_poison{false};
SRWLOCK g_sitesLock = SRWLOCK_INIT;
// Fixed storage, so that filing a site needs no allocation of its own. Entries below g_siteCount
// are valid, and both are changed only under g_sitesLock.
suRtAllocCount::Site g_sites[suRtAllocCount::kSites];
int g_siteCount = 0;

// Chains that agree in their first frames are one site: deeper, the same
// place is reached from many callers.
bool sameChain(const suRtAllocCount::Site& site, bool isFree, void* const* frames, int depth) {
  if (site.isFree != isFree) return false;
  const int n = depth < suRtAllocCount::kKeyFrames ? depth : suRtAllocCount::kKeyFrames;
  // The stored chain must be at least as deep as the part compared. A new chain shorter than the
  // key is compared over its own length only, so it also joins a longer site that starts with the
  // same frames.
  if ((site.depth < n ? site.depth : n) != n) return false;
  for (int i = 0; i < n; ++i)
    if (site.frames[i] != frames[i]) return false;
  return true;
}

// The call chain from the unwind tables (RtlCaptureStackBackTrace): the
// libraries are built without frame pointers, so walking them with
// __builtin_return_address beyond frame 0 would read garbage.
void record(bool isFree) {
  (isFree ? g_frees : g_allocations).fetch_add(1);
  if (t_recording) return;
  t_recording = true;
  void* frames[suRtAllocCount::kFrames] = {};
  // Skips this function, allocate or release and the operator (tests
  // build at -O0: none of them is inlined): the first frame is the caller.
  const int depth = RtlCaptureStackBackTrace(3, suRtAllocCount::kFrames, frames, nullptr);
  // Held from the search to the insertion, so that two threads arriving with the same new chain
  // cannot both add it.
  AcquireSRWLockExclusive(&g_sitesLock);
  bool kept = false;
  for (int i = 0; i < g_siteCount && !kept; ++i) {
    if (!sameChain(g_sites[i], isFree, frames, depth)) continue;
    ++g_sites[i].count;
    kept = true;
  }
  if (!kept && g_siteCount < suRtAllocCount::kSites) {
    suRtAllocCount::Site& site = g_sites[g_siteCount++];
    site.isFree = isFree;
    site.depth = depth;
    site.count = 1;
    std::memcpy(site.frames, frames, sizeof(frames));
    kept = true;
  }
  ReleaseSRWLockExclusive(&g_sitesLock);
  // Outside the lock, which is enough because the counter is atomic.
  if (!kept) ++g_unrecorded;
  t_recording = false;
}

void* allocate(std::size_t size) {
  if (t_marked) record(false);
  // malloc may answer null for size 0, which operator new would take for failure and throw, so at
  // least one byte is requested.
  return std::malloc(size ? size : 1);
}

// Blocks from _aligned_malloc must go back through _aligned_free. The operators taking an
// align_val_t keep that pairing on both sides.
void* allocateAligned(std::size_t size, std::align_val_t align) {
  if (t_marked) record(false);
  return _aligned_malloc(size ? size : 1, static_cast<std::size_t>(align));
}

void release(void* p) {
  if (!p) return;  // deleting null frees nothing
  if (t_marked) record(true);
  // Overwrites the whole block, as sized by the heap, before it is freed. Bytes of 0xFF read back
  // as NaN in a double, so a late read of freed samples becomes visible in the results.
  if (g_poison.load(std::memory_order_relaxed)) std::memset(p, 0xFF, _msize(p));
  std::free(p);
}

// Blocks freed here are not overwritten even with poisoning on: _msize applies to plain malloc
// blocks.
void releaseAligned(void* p) {
  if (!p) return;
  if (t_marked) record(true);
  _aligned_free(p);
}

}  // namespace

// Acts on the calling thread only, so the thread to be watched has to call it itself.
void suRtAllocCount::markThread(bool on) { t_marked = on; }

// Process-wide, unlike the mark: unmarked threads have their freed blocks overwritten too.
void suRtAllocCount::poisonFreed(bool on) { g_poison = on; }

bool suRtAllocCount::threadMarked() { return t_marked; }

// Thread marks and poisoning stay as they are. Old site entries need no clearing, since record
// fills in every field when it reuses one.
void suRtAllocCount::reset() {
  AcquireSRWLockExclusive(&g_sitesLock);
  g_siteCount = 0;
  g_allocations = 0;
  g_frees = 0;
  g_unrecorded = 0;
  ReleaseSRWLockExclusive(&g_sitesLock);
}

long suRtAllocCount::allocations() { return g_allocations.load(); }

long suRtAllocCount::frees() { return g_frees.load(); }

int suRtAllocCount::siteCount() {
  AcquireSRWLockShared(&g_sitesLock);
  const int n = g_siteCount;
  ReleaseSRWLockShared(&g_sitesLock);
  return n;
}

long suRtAllocCount::unrecorded() { return g_unrecorded.load(); }

// Takes no lock and checks no range: i must be below siteCount, and marked threads should be idle
// while the reference is read.
const suRtAllocCount::Site& suRtAllocCount::site(int i) { return g_sites[i]; }

// Writes one line for the executable, then one per site with its kind, count and frames. Addresses
// inside the executable are given relative to its load base, which can differ from run to run.
void suRtAllocCount::print(FILE* out) {
  HMODULE self = GetModuleHandleA(nullptr);
  char path[MAX_PATH] = {};
  GetModuleFileNameA(self, path, MAX_PATH);
  const IMAGE_DOS_HEADER* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(self);
  // e_lfanew in the DOS header is the offset of the PE headers, whose SizeOfImage marks the end of
  // the loaded image.
  const IMAGE_NT_HEADERS* nt =
      reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(self) + dos->e_lfanew);
  const uintptr_t base = reinterpret_cast<uintptr_t>(self);
  const uintptr_t end = base + nt->OptionalHeader.SizeOfImage;
  // Where this function lies, so that the namer can tell another build of
  // the executable from the one that ran.
  const uintptr_t printRva = reinterpret_cast<uintptr_t>(&suRtAllocCount::print) - base;
  std::fprintf(out, "rt-module %s base 0x%llx print +0x%llx\n", path, (unsigned long long)base,
               (unsigned long long)printRva);
  // Marked threads that allocate in the meantime wait in record until the list is written.
  AcquireSRWLockShared(&g_sitesLock);
  for (int i = 0; i < g_siteCount; ++i) {
    const Site& s = g_sites[i];
    std::fprintf(out, "rt-site %d %s %ld", i, s.isFree ? "delete" : "new", s.count);
    for (int f = 0; f < s.depth; ++f) {
      const uintptr_t a = reinterpret_cast<uintptr_t>(s.frames[f]);
      // With a base of 0x140000000, a frame at 0x140001234 is printed as +0x1234.
      if (a >= base && a < end) {
        std::fprintf(out, " +0x%llx", (unsigned long long)(a - base));
        continue;
      }
      // Outside the executable (a system library): named by its module.
      HMODULE other = nullptr;
      char name[MAX_PATH] = "?";
      // The reference count stays unchanged, so the handle needs no release. If no module owns the
      // address, the name remains "?" and the absolute address is printed.
      if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCSTR>(a), &other) &&
          other) {
        GetModuleFileNameA(other, name, MAX_PATH);
      }
      const char* slash = std::strrchr(name, '\\');
      std::fprintf(out, " %s!0x%llx", slash ? slash + 1 : name,
                   (unsigned long long)(other ? a - reinterpret_cast<uintptr_t>(other) : a));
    }
    std::fputc('\n', out);
  }
  ReleaseSRWLockShared(&g_sitesLock);
  if (g_unrecorded.load() > 0) std::fprintf(out, "rt-unrecorded %ld\n", g_unrecorded.load());
  std::fflush(out);
}

// ---- The replaced global operators (every form the runtime offers)

void* operator new(std::size_t size) {
  void* p = allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
// Calls allocate directly instead of forwarding to the single-object form. A further operator in
// between would add a frame, and the fixed skip of three in record would no longer end at the
// caller.
void* operator new[](std::size_t size) {
  void* p = allocate(size);
  if (!p) throw std::bad_alloc();
  return p;
}
// The nothrow forms hand the null of a failed allocation to the caller.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  void* p = allocateAligned(size, align);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t size, std::align_val_t align) {
  void* p = allocateAligned(size, align);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return allocateAligned(size, align);
}

void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
// The size is not needed, as the heap knows its own blocks, so sized and unsized deletes take the
// same path.
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }
// From here on the aligned forms, which must end in _aligned_free.
void operator delete(void* p, std::align_val_t) noexcept { releaseAligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { releaseAligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { releaseAligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { releaseAligned(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseAligned(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseAligned(p); }
