/*
 * Feeds the typed reads of qoFsFmt from a buffered file, looping over short reads and counting the
 * position itself.
 */
#include "qoFsFileR.h"

#include <climits>
#include <cstring>

#include "qoStr.h"
#include "qoTrace.h"

qoFsFileR::qoFsFileR(FILE* file) : m_file(file) {}

qoFsFileR::~qoFsFileR() {
  qoFsFileR::close();
}

int qoFsFileR::readRaw(void* dst, int n) {
  if (n <= 0) return n == 0 ? 0 : 9;
  if (!m_file) {
    traceLog("E:%s:%d\n", "qoFsFileR", 84);
    memset(dst, 0, n);
    return 9;
  }
  char* p = static_cast<char*>(dst);
  int left = n;
  while (left > 0) {
    size_t got = fread(p, 1, (size_t)left, m_file);
    if (got == 0) {
      // The bytes read so far stay; the rest reads as 0, not as garbage.
      memset(p, 0, left);
      return 9;
    }
    p += got;
    left -= (int)got;
  }
  // Moves only when all n bytes arrived; a short read leaves the count where it was.
  m_position += n;
  return 0;
}

int qoFsFileR::size() {
  if (!m_file) {
    traceLog("E:%s:%d\n", "qoFsFileR", 50);
    return 0;
  }
  // The place is kept and restored, because size() is asked between reads, by available() for one.
  long kept = ftell(m_file);
  if (fseek(m_file, 0, SEEK_END) != 0) {
    traceLog("W:%s:%d\n", "qoFsFileR", 56);
    return 0;
  }
  long end = ftell(m_file);
  if (end < 0) {
    traceLog("W:%s:%d\n", "qoFsFileR", 65);
    fseek(m_file, kept, SEEK_SET);
    return 0;
  }
  if (kept < 0 || fseek(m_file, kept, SEEK_SET) != 0) {
    traceLog("W:%s:%d\n", "qoFsFileR", 71);
    return 0;
  }
  // Sizes beyond an int are not kept by any of the program's formats.
  return end > INT_MAX ? INT_MAX : (int)end;
}

int qoFsFileR::open(qoStr path) {
  if (m_file) return 2;
  reset();
  m_file = fopen(path.text(), "rb");
  return m_file ? 0 : 1;
}

int qoFsFileR::close() {
  if (!m_file) return 0;
  FILE* file = m_file;
  // Cleared before fclose, so a second close, or the destructor after a close, finds no file and
  // cannot close it twice.
  m_file = nullptr;
  fclose(file);
  return 0;
}

