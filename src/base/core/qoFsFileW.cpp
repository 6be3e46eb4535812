#include "qoFsFileW.h"

#include "qoStr.h"
#include "qoTrace.h"

qoFsFileW::qoFsFileW(FILE* file) : m_file(file) {}

qoFsFileW::~qoFsFileW() {
  qoFsFileW::close();
}

int qoFsFileW::writeRaw(const void* src, int n) {
  if (!m_file) {
    traceLog("E:%s:%d\n", "qoFsFileW", 53);
    return 6;
  }
  if (n < 0 || (n > 0 && !src)) return 6;
  const char* p = static_cast<const char*>(src);
  int left = n;
  while (left > 0) {
    size_t written = fwrite(p, 1, (size_t)left, m_file);
    if (written == 0) return 6;
    p += written;
    left -= (int)written;
  }
  m_position += n;
  if (m_observer) m_observer->add(n);
  return 0;
}

int qoFsFileW::open(qoStr path) {
  if (m_file) return 2;
  reset();
  m_file = fopen(path.text(), "wb");
  return m_file ? 0 : 1;
}

int qoFsFileW::close() {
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
