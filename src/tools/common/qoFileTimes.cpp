/*
 * Reads file times through a handle held only for the call, and orders two times; share mode 0
 * makes the open fail while the file is open elsewhere for reading or writing.
 */
#include "qoFileTimes.h"

#include <windows.h>

#include "qoStr.h"

bool fileTimes(qoStr path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  HANDLE file = CreateFileA(path.text(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  GetFileTime(file, creation, lastAccess, lastWrite);
  CloseHandle(file);
  return true;
}

int compareFileTimes(const FILETIME* a, const FILETIME* b) {
  return CompareFileTime(a, b);
}
