#include "qoFsMem.h"

#include <climits>
#include <cstring>
#include <new>

qoFsMem::qoFsMem() : m_data(nullptr), m_length(0), m_capacity(0), m_growth(1024), m_allocated(0) {}

qoFsMem::~qoFsMem() {
  qoFsMem::reset();
}

int qoFsMem::reset() {
  m_position = 0;
  delete[] m_data;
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
    int roomy = doubled > INT_MAX ? INT_MAX : (int)doubled;
    int size = roomy > n ? roomy : n;
    unsigned char* block = new (std::nothrow) unsigned char[size];
    if (!block && size > n) block = new (std::nothrow) unsigned char[size = n];
    if (!block) return 12;
    if (m_length > 0) memcpy(block, m_data, m_length);
    delete[] m_data;
    m_data = block;
    m_allocated = size;
  }
  // Every growth leaves the bytes after the content zero, as a fresh block
  // of n bytes would: a write past the end leaves zeros in the gap.
  memset(m_data + m_length, 0, (size_t)(n - m_length));
  m_capacity = n;
  return 0;
}

int qoFsMem::allocate(int n) {
  reset();
  if (n < 0) return 12;
  int r = reserve(n);
  if (r != 0) return r;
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
