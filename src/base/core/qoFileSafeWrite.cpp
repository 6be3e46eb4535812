/*
 * Keeps the one pointer that decides which table of system calls safe writes use, and passes a
 * whole block through a local writer's begin, write and commit.
 */
#include "qoFileSafeWrite.h"

#include "qoFileSafeWriteApi.h"
#include "qoFileSafeWriter.h"
#include "qoStr.h"
#include "qoTrace.h"

static const qoFileSafeWriteApi safeWriteSystemCalls = {
    CreateFileA, WriteFile, FlushFileBuffers, CloseHandle, MoveFileExA, DeleteFileA, SetFilePointerEx};
static const qoFileSafeWriteApi* safeWriteInstalled = nullptr;

const qoFileSafeWriteApi& fileSafeWriteSystemApi() {
  return safeWriteSystemCalls;
}

const qoFileSafeWriteApi& fileSafeWriteCalls() {
  return safeWriteInstalled ? *safeWriteInstalled : safeWriteSystemCalls;
}

const qoFileSafeWriteApi* fileSafeWriteInstallApi(const qoFileSafeWriteApi* api) {
  const qoFileSafeWriteApi* before = safeWriteInstalled;
  safeWriteInstalled = api;
  return before;
}

bool fileWriteBlockSafely(qoStr path, const void* data, int size) {
  if (path.length() == 0 || size < 0 || (size > 0 && !data)) {
    traceLog("E:%s:%d\n", "qoFile", 1801);
    return false;
  }
  qoFileSafeWriter writer;
  // The chain stops at the first step that fails. A writer still open at that point deletes its
  // temporary file in its destructor.
  return writer.begin(path) && writer.write(data, size) && writer.commit();
}
