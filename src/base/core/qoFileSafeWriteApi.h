#pragma once
// The system calls of fileWriteBlockSafely and qoFileSafeWriter, in one
// table. The program uses the real functions; a test installs its own
// (fileSafeWriteInstallApi) to fail any one step: creating the temporary
// file, a write, a seek back to patch what is written, the flush, the close
// or the replace.

#include <windows.h>

struct qoFileSafeWriteApi {
  // CreateFileA, WriteFile, FlushFileBuffers, CloseHandle.
  HANDLE(WINAPI* createFile)(LPCSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD flags, HANDLE templateFile);
  BOOL(WINAPI* writeFile)(HANDLE file, LPCVOID data, DWORD size, LPDWORD written, LPOVERLAPPED overlapped);
  BOOL(WINAPI* flushFileBuffers)(HANDLE file);
  BOOL(WINAPI* closeHandle)(HANDLE file);
  // MoveFileExA: puts the finished file in place of the target.
  BOOL(WINAPI* moveFileEx)(LPCSTR from, LPCSTR to, DWORD flags);
  // DeleteFileA: removes the temporary file after a failure.
  BOOL(WINAPI* deleteFile)(LPCSTR name);
  // SetFilePointerEx: moves to a place already written and back to the end.
  BOOL(WINAPI* setFilePointerEx)(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER position,
                                 DWORD method);
};

// The real functions, for a test table that replaces only some of them.
const qoFileSafeWriteApi& fileSafeWriteSystemApi();
// The table in use: the installed one, else the real functions.
const qoFileSafeWriteApi& fileSafeWriteCalls();
