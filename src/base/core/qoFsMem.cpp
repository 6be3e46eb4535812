#include "qoFsMem.h"

#include <climits>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// Filling a new stream is bound by the first touch of its fresh pages, not
// by the copying: the heap gives such blocks back to the system when they
// are freed, and the system hands each page over zeroed on first touch. On
// a virtual machine that costs some 30 us per 4 KB page, a hundred times
// the copy, and a stream that doubles its way up touches twice its size.
// So released blocks are kept, up to a bound, and the next stream that
// grows takes the smallest that fits: streams that save, load or copy a
// score one after another then write into memory already mapped. A block
// is given only to a stream that would allocate at least half of it, so a
// small stream never holds a large block. Streams live on any thread: one
// lock.
const int kKeptSmallest = 64 * 1024;
const int kKeptSlots = 16;
const long long kKeptTotal = 32LL * 1024 * 1024;

struct qoFsMemKept {
  std::mutex lock;
  unsigned char* block[kKeptSlots] = {};
  int size[kKeptSlots] = {};
  long long total = 0;
};

// Never destroyed: a stream may be released after static destructors ran.
qoFsMemKept& qoFsMemKeptBlocks() {
  static qoFsMemKept* kept = new qoFsMemKept;
  return *kept;
}

// The smallest kept block of at least n bytes and at most twice wanted (its
// size in *size), else none.
unsigned char* qoFsMemTakeKept(int n, int wanted, int* size) {
  if (n < kKeptSmallest) return nullptr;
  qoFsMemKept& kept = qoFsMemKeptBlocks();
  std::lock_guard<std::mutex> hold(kept.lock);
  int best = -1;
  for (int i = 0; i < kKeptSlots; ++i) {
    if (!kept.block[i] || kept.size[i] < n || kept.size[i] > 2LL * wanted) continue;
    if (best < 0 || kept.size[i] < kept.size[best]) best = i;
  }
  if (best < 0) return nullptr;
  unsigned char* block = kept.block[best];
  *size = kept.size[best];
  kept.total -= kept.size[best];
  kept.block[best] = nullptr;
  kept.size[best] = 0;
  return block;
}

// Keeps the block, making room by freeing smaller kept blocks; frees it
// when it is too small or too large to keep or no room can be made.
void qoFsMemRelease(unsigned char* block, int size) {
  if (!block) return;
  unsigned char* freed[kKeptSlots];
  int freedCount = 0;
  if (size >= kKeptSmallest && size <= kKeptTotal) {
    qoFsMemKept& kept = qoFsMemKeptBlocks();
    std::lock_guard<std::mutex> hold(kept.lock);
    for (;;) {
      int empty = -1, smallest = -1;
      for (int i = 0; i < kKeptSlots; ++i) {
        if (!kept.block[i]) {
          empty = i;
        } else if (smallest < 0 || kept.size[i] < kept.size[smallest]) {
          smallest = i;
        }
      }
      if (empty >= 0 && kept.total + size <= kKeptTotal) {
        kept.block[empty] = block;
        kept.size[empty] = size;
        kept.total += size;
        block = nullptr;
        break;
      }
      if (smallest < 0 || kept.size[smallest] >= size) break;
      freed[freedCount++] = kept.block[smallest];
      kept.total -= kept.size[smallest];
      kept.block[smallest] = nullptr;
      kept.size[smallest] = 0;
    }
  }
  // Freed outside the lock.
  for (int i = 0; i < freedCount; ++i) delete[] freed[i];
  delete[] block;
}

}  // namespace

qoFsMem::qoFsMem() : m_data(nullptr), m_length(0), m_capacity(0), m_growth(1024), m_allocated(0) {}

qoFsMem::~qoFsMem() {
  qoFsMem::reset();
}

int qoFsMem::reset() {
  m_position = 0;
  qoFsMemRelease(m_data, m_allocated);
  m_data = nullptr;
  m_length = 0;
  m_capacity = 0;
  m_allocated = 0;
  return 0;
}

int qoFsMem::writeRaw(const void* src, int n) {
  // A negative position (setPosition has no bounds) would write before the
  // block; a negative n or a missing source cannot be stored.
  if (n < 0 || m_position < 0 || (n > 0 && !src)) return 12;
  long long end = (long long)m_position + n;
  if (end > INT_MAX) return 12;
  if (m_capacity < end) {
    long long wanted = end + m_growth;
    if (reserve(wanted > INT_MAX ? INT_MAX : (int)wanted) != 0) return 12;
  }
  // A write past the end leaves zeros in the gap; the room beyond the
  // content is never read, so it is zeroed only here, and each byte of a
  // write is touched once.
  if (m_position > m_length) memset(m_data + m_length, 0, (size_t)(m_position - m_length));
  if (n > 0) memcpy(m_data + m_position, src, n);
  m_position = (int)end;
  m_length = m_position;
  if (m_observer) m_observer->add(n);
  return 0;
}

int qoFsMem::readRaw(void* dst, int n) {
  if (n <= 0) return n == 0 ? 0 : 10;
  if (m_position < 0 || m_length < (long long)m_position + n) {
    memset(dst, 0, n);
    return 10;
  }
  memcpy(dst, m_data + m_position, n);
  m_position += n;
  return 0;
}

unsigned char* qoFsMem::data() {
  if (!m_data || m_position < 0 || m_position > m_length) return nullptr;
  return m_data + m_position;
}

int qoFsMem::size() {
  return m_length;
}

int qoFsMem::checksum(int first, int last) {
  if (last < first || first < 0 || first >= m_length || last < 0 || last >= m_length) return -1;
  // Files keep this exact value in their link lists: every step adds the
  // range's first byte, then the byte the running sum selects in the range.
  unsigned int n = (unsigned int)(last - first + 1);
  const unsigned char* range = m_data + first;
  unsigned int s = 0;
  for (unsigned int i = 0; i < n; ++i) {
    s += range[0];
    s += range[s % n];
    s &= 0x7FFF;
  }
  return (int)s;
}

int qoFsMem::reserve(int n) {
  if (m_capacity >= n) return 0;
  if (n > m_allocated) {
    // Doubled, so that filling a stream in small writes stays linear; just
    // n bytes when the doubled block cannot be had.
    long long doubled = 2LL * m_allocated;
    int size = doubled > INT_MAX ? INT_MAX : (int)doubled;
    if (size < n) size = n;
    unsigned char* block = qoFsMemTakeKept(n, size, &size);
    if (!block) block = new (std::nothrow) unsigned char[size];
    if (!block && size > n) block = new (std::nothrow) unsigned char[size = n];
    if (!block) return 12;
    if (m_length > 0) memcpy(block, m_data, m_length);
    qoFsMemRelease(m_data, m_allocated);
    m_data = block;
    m_allocated = size;
  }
  m_capacity = n;
  return 0;
}

int qoFsMem::allocate(int n) {
  reset();
  if (n < 0) return 12;
  int r = reserve(n);
  if (r != 0) return r;
  // Zero-filled, as a fresh block: the room after the content is not.
  if (n > 0) memset(m_data, 0, (size_t)n);
  m_length = n;
  return 0;
}

int qoFsMem::copyFrom(const qoFsMem& other) {
  if (&other == this) {
    m_position = 0;
    return 0;
  }
  int n = other.m_length;
  int r = allocate(n > 0 ? n : 0);
  if (r != 0) return r;
  if (n > 0) memcpy(m_data, other.m_data, n);
  return 0;
}
