#pragma once
// The system calls of qoFileAccess that wait on a person or start another
// program, in one table. The program uses the real functions; a test installs
// its own table (qoFileAccess::installApi) to see exactly what would be asked
// and to answer it, so no dialog, box or program ever appears.

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

struct qoFileAccessApi {
  // GetOpenFileNameA and GetSaveFileNameA: fill ofn->lpstrFile and
  // ofn->nFilterIndex and answer TRUE, or answer FALSE for cancel.
  BOOL(WINAPI* getOpenFileName)(OPENFILENAMEA* ofn);
  BOOL(WINAPI* getSaveFileName)(OPENFILENAMEA* ofn);
  // SHBrowseForFolderA: the chosen folder's item list (freed by the caller
  // with CoTaskMemFree), or null for cancel.
  PIDLIST_ABSOLUTE(WINAPI* browseForFolder)(BROWSEINFOA* info);
  // The plain boxes: by default qoMessageBoxShow, the one road to MessageBoxA.
  int(WINAPI* messageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
  // ShellExecuteExA, FindExecutableA and WinExec.
  BOOL(WINAPI* shellExecuteEx)(SHELLEXECUTEINFOA* info);
  HINSTANCE(WINAPI* findExecutable)(LPCSTR file, LPCSTR folder, LPSTR result);
  UINT(WINAPI* winExec)(LPCSTR commandLine, UINT show);
};

// The real functions, for a test table that replaces only some of them.
const qoFileAccessApi& qoFileAccessSystemApi();
