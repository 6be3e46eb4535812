#include "qoFsFileW.h"

#include <cstring>
#include <new>

#include "qoFileSafeWriter.h"
#include "qoStr.h"
#include "qoTrace.h"

// Typed writes come a few bytes at a time; each system write takes this many.
static const int kPendingBytes = 64 * 1024;

qoFsFileW::qoFsFileW(FILE* file)
    : m_file(file), m_safe(nullptr), m_pending(nullptr), m_pendingCount(0) {}

qoFsFileW::~qoFsFileW() {
  // Never closed: what was written is not known to be whole, so the file at
  // the path stays (the writer abandons the new file).
  delete m_safe;
  m_safe = nullptr;
  delete[] m_pending;
  m_pending = nullptr;
  qoFsFileW::close();
}

bool qoFsFileW::flushPending() {
  if (m_pendingCount == 0) return true;
  bool ok = m_safe->write(m_pending, m_pendingCount);
  m_pendingCount = 0;
  return ok;
}

int qoFsFileW::writeRaw(const void* src, int n) {
  if (!m_file && !m_safe) {
    traceLog("E:%s:%d\n", "qoFsFileW", 53);
    return 6;
  }
  if (n < 0 || (n > 0 && !src)) return 6;
  const char* p = static_cast<const char*>(src);
  if (m_safe) {
    if (m_safe->failed()) return 6;
    if (m_pendingCount + n > kPendingBytes && !flushPending()) return 6;
    if (n > kPendingBytes) {
      if (!m_safe->write(p, n)) return 6;
    } else {
      memcpy(m_pending + m_pendingCount, p, (size_t)n);
      m_pendingCount += n;
    }
  } else {
    int left = n;
    while (left > 0) {
      size_t written = fwrite(p, 1, (size_t)left, m_file);
      if (written == 0) return 6;
      p += written;
      left -= (int)written;
    }
  }
  m_position += n;
  if (m_observer) m_observer->add(n);
  return 0;
}

int qoFsFileW::open(qoStr path) {
  if (m_file || m_safe) return 2;
  reset();
  m_safe = new (std::nothrow) qoFileSafeWriter();
  if (!m_pending) m_pending = new (std::nothrow) unsigned char[kPendingBytes];
  m_pendingCount = 0;
  if (!m_safe || !m_pending || !m_safe->begin(path)) {
    delete m_safe;
    m_safe = nullptr;
    return 1;
  }
  return 0;
}

int qoFsFileW::close() {
  if (m_safe) {
    // A failed write left the writer failed: it then keeps the target.
    bool ok = flushPending() && m_safe->commit();
    delete m_safe;
    m_safe = nullptr;
    return ok ? 0 : 6;
  }
  if (!m_file) return 0;
  // Cleared first: whatever fclose answers, the file is gone.
  FILE* file = m_file;
  m_file = nullptr;
  // Buffered bytes reach the file only now; losing them is a failed write.
  // Flushed apart from fclose: fclose answers from the runtime's error flag,
  // which a failure writeRaw already answered leaves set, and (under Wine)
  // misses a failure of its own flush.
  int flushed = fflush(file);
  clearerr(file);
  int closed = fclose(file);
  return flushed == 0 && closed == 0 ? 0 : 6;
}
