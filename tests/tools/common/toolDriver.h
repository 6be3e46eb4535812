#pragma once
// What the companion tools' outside drivers share: a check that counts its
// failures, waiting for a program to end, and finding and answering the
// program's message boxes and top windows, each polled every 100 ms.

#include <windows.h>

#include <cstdio>
#include <string>

inline int g_failures = 0;

inline void check(bool ok, const std::string& what) {
  if (!ok) ++g_failures;
  printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
  fflush(stdout);
}

inline int waitExit(PROCESS_INFORMATION& pi, DWORD ms) {
  if (!pi.hProcess) return -1;
  if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) {
    TerminateProcess(pi.hProcess, 99);
    return -1;
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  pi.hProcess = nullptr;
  return (int)code;
}

struct BoxSearch {
  DWORD process;
  std::string text;  // empty: any box
  bool hit;
  HWND found;
};

inline BOOL CALLBACK childHasText(HWND child, LPARAM data) {
  BoxSearch* s = (BoxSearch*)data;
  char name[32] = {};
  GetClassNameA(child, name, sizeof name);
  if (lstrcmpiA(name, "Static") != 0) return TRUE;
  char text[2048] = {};
  GetWindowTextA(child, text, sizeof text);
  if (std::string(text).find(s->text) == std::string::npos) return TRUE;
  s->hit = true;
  return FALSE;
}

inline BOOL CALLBACK findBox(HWND window, LPARAM data) {
  BoxSearch* s = (BoxSearch*)data;
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  if (pid != s->process || std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
  s->hit = false;
  EnumChildWindows(window, childHasText, data);
  if (!s->hit) return TRUE;
  s->found = window;
  return FALSE;
}

// Waits for a visible box of the process showing text, answers OK.
inline bool answerBox(DWORD process, const std::string& text, DWORD ms) {
  for (DWORD waited = 0; waited < ms; waited += 100) {
    BoxSearch s{process, text, false, nullptr};
    EnumWindows(findBox, (LPARAM)&s);
    if (s.found) {
      PostMessageA(s.found, WM_COMMAND, IDOK, 0);
      return true;
    }
    Sleep(100);
  }
  return false;
}

inline HWND findTopWindow(DWORD process, const char* className, DWORD ms) {
  for (DWORD waited = 0; waited < ms; waited += 100) {
    HWND w = FindWindowA(className, nullptr);
    if (w) {
      DWORD pid = 0;
      GetWindowThreadProcessId(w, &pid);
      if (pid == process && IsWindowVisible(w)) return w;
    }
    Sleep(100);
  }
  return nullptr;
}
