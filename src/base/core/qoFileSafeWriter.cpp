#include "qoFileSafeWriter.h"

#include <cstdio>

#include "qoFileSafeWriteApi.h"
#include "qoTrace.h"

static const char* const safeWriterTag = "qoFile";

qoFileSafeWriter::qoFileSafeWriter() : file_(nullptr), failed_(false), written_(0) {}

qoFileSafeWriter::~qoFileSafeWriter() { abandon(); }

bool qoFileSafeWriter::begin(qoStr path) {
  if (file_ || path.length() == 0) {
    traceLog("E:%s:%d\n", safeWriterTag, 1801);
    return false;
  }
  // The temporary file sits beside the target so that the replace is a
  // rename within one volume, never a copy. A name left by an earlier
  // crash is not reused: CREATE_NEW refuses it and the next number is
  // tried.
  const qoFileSafeWriteApi& calls = fileSafeWriteCalls();
  HANDLE file = INVALID_HANDLE_VALUE;
  qoStr temporary;
  for (int n = 0; n < 100 && file == INVALID_HANDLE_VALUE; ++n) {
    char suffix[16];
    snprintf(suffix, sizeof suffix, "~%d.tmp", n);
    temporary = path + suffix;
    file = calls.createFile(temporary.text(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
        GetLastError() != ERROR_ALREADY_EXISTS)
      break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    traceLog("E:%s:%d\n", safeWriterTag, 1802);
    return false;
  }
  file_ = file;
  failed_ = false;
  written_ = 0;
  path_ = path;
  temporary_ = temporary;
  return true;
}

bool qoFileSafeWriter::write(const void* data, int size) {
  if (!file_ || failed_ || size < 0 || (size > 0 && !data) || !put(data, size)) {
    traceLog("E:%s:%d\n", safeWriterTag, 1803);
    failed_ = true;
    return false;
  }
  written_ += size;
  return true;
}

bool qoFileSafeWriter::patch(long long offset, const void* data, int size) {
  if (!file_ || failed_ || offset < 0 || size < 0 || (size > 0 && !data) ||
      offset > written_ - size) {
    traceLog("E:%s:%d\n", safeWriterTag, 1807);
    failed_ = true;
    return false;
  }
  if (!seekTo(offset) || !put(data, size) || !seekTo(written_)) {
    traceLog("E:%s:%d\n", safeWriterTag, 1808);
    failed_ = true;
    return false;
  }
  return true;
}

// WriteFile may transfer less than asked; go on until all is written or a
// call fails or stalls.
bool qoFileSafeWriter::put(const void* data, int size) {
  const qoFileSafeWriteApi& calls = fileSafeWriteCalls();
  const unsigned char* p = static_cast<const unsigned char*>(data);
  while (size > 0) {
    DWORD written = 0;
    if (!calls.writeFile((HANDLE)file_, p, (DWORD)size, &written, nullptr) || written == 0 ||
        written > (DWORD)size)
      return false;
    p += written;
    size -= (int)written;
  }
  return true;
}

bool qoFileSafeWriter::seekTo(long long offset) {
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER reached;
  reached.QuadPart = -1;
  return fileSafeWriteCalls().setFilePointerEx((HANDLE)file_, distance, &reached, FILE_BEGIN) &&
         reached.QuadPart == offset;
}

bool qoFileSafeWriter::commit() {
  if (!file_) return false;
  const qoFileSafeWriteApi& calls = fileSafeWriteCalls();
  bool ok = !failed_;
  HANDLE file = (HANDLE)file_;
  file_ = nullptr;
  if (ok && !calls.flushFileBuffers(file)) {
    traceLog("E:%s:%d\n", safeWriterTag, 1804);
    ok = false;
  }
  // Closed whatever happened before: a handle left open would keep the
  // temporary file from being deleted.
  if (!calls.closeHandle(file) && ok) {
    traceLog("E:%s:%d\n", safeWriterTag, 1805);
    ok = false;
  }
  if (ok && !calls.moveFileEx(temporary_.text(), path_.text(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    traceLog("E:%s:%d\n", safeWriterTag, 1806);
    ok = false;
  }
  if (!ok) calls.deleteFile(temporary_.text());
  return ok;
}

void qoFileSafeWriter::abandon() {
  if (!file_) return;
  const qoFileSafeWriteApi& calls = fileSafeWriteCalls();
  calls.closeHandle((HANDLE)file_);
  file_ = nullptr;
  calls.deleteFile(temporary_.text());
}
