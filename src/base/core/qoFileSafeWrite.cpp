#include "qoFileSafeWrite.h"

#include <cstdio>

#include "qoFileSafeWriteApi.h"
#include "qoStr.h"
#include "qoTrace.h"

static const char* const safeWriteTag = "qoFile";

static const qoFileSafeWriteApi safeWriteSystemCalls = {CreateFileA, WriteFile,   FlushFileBuffers,
                                             CloseHandle, MoveFileExA, DeleteFileA};
static const qoFileSafeWriteApi* safeWriteInstalled = nullptr;

const qoFileSafeWriteApi& fileSafeWriteSystemApi() {
  return safeWriteSystemCalls;
}

const qoFileSafeWriteApi* fileSafeWriteInstallApi(const qoFileSafeWriteApi* api) {
  const qoFileSafeWriteApi* before = safeWriteInstalled;
  safeWriteInstalled = api;
  return before;
}

static const qoFileSafeWriteApi& safeWriteCalls() {
  return safeWriteInstalled ? *safeWriteInstalled : safeWriteSystemCalls;
}

// WriteFile may transfer less than asked; go on until all is written or a
// call fails or stalls.
static bool safeWriteAll(HANDLE file, const unsigned char* data, int size) {
  while (size > 0) {
    DWORD written = 0;
    if (!safeWriteCalls().writeFile(file, data, (DWORD)size, &written, nullptr) || written == 0 ||
        written > (DWORD)size)
      return false;
    data += written;
    size -= (int)written;
  }
  return true;
}

bool fileWriteBlockSafely(qoStr path, const void* data, int size) {
  if (path.length() == 0 || size < 0 || (size > 0 && !data)) {
    traceLog("E:%s:%d\n", safeWriteTag, 1801);
    return false;
  }
  // The temporary file sits beside the target so that the replace is a
  // rename within one volume, never a copy. A name left by an earlier
  // crash is not reused: CREATE_NEW refuses it and the next number is
  // tried.
  HANDLE file = INVALID_HANDLE_VALUE;
  qoStr temporary;
  for (int n = 0; n < 100 && file == INVALID_HANDLE_VALUE; ++n) {
    char suffix[16];
    snprintf(suffix, sizeof suffix, "~%d.tmp", n);
    temporary = path + suffix;
    file = safeWriteCalls().createFile(temporary.text(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
        GetLastError() != ERROR_ALREADY_EXISTS)
      break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    traceLog("E:%s:%d\n", safeWriteTag, 1802);
    return false;
  }
  bool ok = safeWriteAll(file, (const unsigned char*)data, size);
  if (!ok) traceLog("E:%s:%d\n", safeWriteTag, 1803);
  if (ok && !safeWriteCalls().flushFileBuffers(file)) {
    traceLog("E:%s:%d\n", safeWriteTag, 1804);
    ok = false;
  }
  // Closed whatever happened before: a handle left open would keep the
  // temporary file from being deleted.
  if (!safeWriteCalls().closeHandle(file) && ok) {
    traceLog("E:%s:%d\n", safeWriteTag, 1805);
    ok = false;
  }
  if (ok && !safeWriteCalls().moveFileEx(temporary.text(), path.text(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    traceLog("E:%s:%d\n", safeWriteTag, 1806);
    ok = false;
  }
  if (!ok) safeWriteCalls().deleteFile(temporary.text());
  return ok;
}
