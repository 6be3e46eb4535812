// Start-up time of the staged editor against an empty Win32 program in the
// same run: from CreateProcess to the main window's first paint, watched
// from outside. A window counts as painted once it is visible and neither
// it nor any visible child has an update region left, so the time covers
// every paint its first WM_PAINT triggers. Each program runs several times,
// alternating, and the medians and their difference are printed (goal: the
// editor adds under 1 s).
//
// The start measured is a warm one: the editor runs from a copy of the
// staged tree with the document root moved aside, as the staged-program
// tests do, gets the first settings `make run` writes, and is started and
// closed once unmeasured (the first-run set-up of the user environment;
// its time is printed apart) before the measured starts. Needs a display
// (`make bench` runs under Xvfb) and the whole build (`make build`).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoStr.h"

static const int kRuns = 5;
static const DWORD kStartLimitMs = 120000;
static const DWORD kCloseLimitMs = 60000;
static const char* const kRecordKey = "Software\\Tarnwick Melvora";

static std::string text(const qoStr& s) {
  return s.text() ? s.text() : "";
}

static bool exists(const std::string& path, bool folder) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

static double seconds() {
  static LARGE_INTEGER frequency = {};
  if (frequency.QuadPart == 0) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return (double)now.QuadPart / (double)frequency.QuadPart;
}

// Started with the audio drivers off, as the tests start the editor: a
// headless machine has no devices, and probing them is not the editor's
// start-up.
static bool startProgram(const std::string& program, PROCESS_INFORMATION& process) {
  std::string line = "\"" + program + "\"";
  std::vector<char> buffer(line.begin(), line.end());
  buffer.push_back(0);
  STARTUPINFOA start = {};
  start.cb = sizeof start;
  process = {};
  char overrides[1024] = {0};
  GetEnvironmentVariableA("WINEDLLOVERRIDES", overrides, sizeof overrides);
  std::string before = overrides;
  SetEnvironmentVariableA(
      "WINEDLLOVERRIDES",
      ((before.empty() ? "" : before + ";") + "winealsa.drv,winepulse.drv,wineoss.drv=d").c_str());
  BOOL started = CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                &start, &process);
  SetEnvironmentVariableA("WINEDLLOVERRIDES", before.empty() ? nullptr : before.c_str());
  if (!started) printf("cannot start %s (%lu)\n", program.c_str(), GetLastError());
  return started != FALSE;
}

static std::string windowText(HWND window) {
  // Another process's caption comes from the window system, not from a
  // WM_GETTEXT the measured program would have to answer.
  char buffer[4096] = {0};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

static std::string className(HWND window) {
  char name[64] = {0};
  GetClassNameA(window, name, sizeof name);
  return name;
}

static BOOL CALLBACK collectStatics(HWND child, LPARAM parameter) {
  if (lstrcmpiA(className(child).c_str(), "Static") == 0) reinterpret_cast<std::string*>(parameter)->append(windowText(child));
  return TRUE;
}

static BOOL CALLBACK findUnpainted(HWND child, LPARAM parameter) {
  if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) {
    *reinterpret_cast<bool*>(parameter) = true;
    return FALSE;
  }
  return TRUE;
}

// One look at the windows of a process: its main window (a visible top-level
// window whose title holds the marker) and the boxes it shows, each answered
// (No to a save question, OK to any other).
struct Watch {
  DWORD process = 0;
  const char* marker = "";
  HWND main = nullptr;
  std::vector<std::string> boxes;
};

static BOOL CALLBACK watchWindow(HWND window, LPARAM parameter) {
  Watch& watch = *reinterpret_cast<Watch*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != watch.process || !IsWindowVisible(window)) return TRUE;
  if (className(window) == "#32770") {
    std::string box;
    EnumChildWindows(window, collectStatics, reinterpret_cast<LPARAM>(&box));
    if (watch.boxes.empty() || watch.boxes.back() != box) watch.boxes.push_back(box);
    PostMessageA(window, WM_COMMAND, box.find("変更を保存") != std::string::npos ? IDNO : IDOK, 0);
    return TRUE;
  }
  if (windowText(window).find(watch.marker) != std::string::npos) watch.main = window;
  return TRUE;
}

static bool painted(HWND window) {
  if (!IsWindowVisible(window) || GetUpdateRect(window, nullptr, FALSE)) return false;
  bool unpainted = false;
  EnumChildWindows(window, findUnpainted, reinterpret_cast<LPARAM>(&unpainted));
  return !unpainted;
}

// One start: the seconds to the main window's first paint (negative when it
// never came) and to its first being seen visible, then the window closed
// and the program's end awaited. False when the run went wrong (reported).
static bool timeStart(const std::string& program, const char* marker, bool boxesAllowed, double& took,
                      double* shown = nullptr) {
  took = -1;
  if (shown) *shown = -1;
  PROCESS_INFORMATION process;
  double start = seconds();
  if (!startProgram(program, process)) return false;
  Watch watch;
  watch.process = process.dwProcessId;
  watch.marker = marker;
  bool ok = true;
  while (took < 0) {
    watch.main = nullptr;
    EnumWindows(watchWindow, reinterpret_cast<LPARAM>(&watch));
    double now = seconds();
    if (watch.main && shown && *shown < 0) *shown = now - start;
    if (watch.main && painted(watch.main)) {
      took = seconds() - start;
      break;
    }
    if (WaitForSingleObject(process.hProcess, 1) != WAIT_TIMEOUT) break;
    if (seconds() - start > kStartLimitMs / 1000.0) break;
  }
  if (took < 0) {
    printf("%s: no painted main window\n", program.c_str());
    ok = false;
  }
  if (!watch.boxes.empty() && !boxesAllowed) {
    printf("%s: a box came before the main window: %s\n", program.c_str(), watch.boxes.front().c_str());
    ok = false;
  }
  if (watch.main) PostMessageA(watch.main, WM_CLOSE, 0, 0);
  double closing = seconds();
  while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
    if (seconds() - closing > kCloseLimitMs / 1000.0) {
      printf("%s: did not end; stopped\n", program.c_str());
      TerminateProcess(process.hProcess, 99);
      WaitForSingleObject(process.hProcess, INFINITE);
      ok = false;
      break;
    }
    EnumWindows(watchWindow, reinterpret_cast<LPARAM>(&watch));
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  if (ok && code != 0) {
    printf("%s: ended with %lu\n", program.c_str(), code);
    ok = false;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return ok;
}

// Runs a helper program to its end; true when it answered 0.
static bool runToEnd(const std::string& program) {
  PROCESS_INFORMATION process;
  if (!startProgram(program, process)) return false;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (code != 0) printf("%s ended with %lu\n", program.c_str(), code);
  return code == 0;
}

// The editor's throwaway environment: a copy of the staged tree, the
// document root and the product's record moved aside; all put back when it
// goes.
class Environment {
public:
  bool make(const std::string& stage) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    install = std::string(temp) + "qomvaStartup-" + std::to_string(GetCurrentProcessId());
    files.deleteFolder(install.c_str());
    if (!files.createFolderPath(install.c_str()) || !files.copyFolder(install.c_str(), stage.c_str())) {
      printf("cannot copy the staged tree to %s\n", install.c_str());
      return false;
    }
    root = text(files.personalFolder(nullptr));
    saved = root + ".saved-" + std::to_string(GetCurrentProcessId());
    rootWasThere = exists(root, true);
    if (rootWasThere && !MoveFileA(root.c_str(), saved.c_str())) {
      printf("cannot move %s aside\n", root.c_str());
      rootWasThere = false;
      return false;
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, kRecordKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kRecordKey);
    return files.createFolderPath(root.c_str());
  }
  ~Environment() {
    if (install.empty()) return;
    files.deleteFolder(root.c_str());
    if (rootWasThere && !MoveFileA(saved.c_str(), root.c_str()))
      printf("cannot put %s back (it is %s)\n", root.c_str(), saved.c_str());
    RegDeleteTreeA(HKEY_CURRENT_USER, kRecordKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, kRecordKey);
    files.deleteFolder(install.c_str());
  }
  std::string install;

private:
  qoFileAccess files;
  std::string root, saved;
  bool rootWasThere = false;
};

static double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int main() {
  char self[MAX_PATH] = {0};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string here = self;
  here = here.substr(0, here.find_last_of('\\'));
  const char* stageVariable = getenv("QO_STAGE_DIR");
  std::string stage = stageVariable ? stageVariable : here + "\\..\\stage";
  std::string empty = here + "\\qoEmptyWindow.exe";
  std::string settings = here + "\\..\\src\\app\\qomvaRunSettings.exe";
  for (const std::string& needed : {stage + "\\qomva.exe", empty, settings}) {
    if (!exists(needed, false)) {
      printf("start-up: %s is missing (make build first)\n", needed.c_str());
      return 1;
    }
  }

  Environment environment;
  if (!environment.make(stage)) return 1;
  std::string editor = environment.install + "\\qomva.exe";
  // As `make run` starts: the first settings file, then the first start,
  // which sets up the user environment.
  if (!runToEnd(settings)) return 1;
  double firstRun = 0, warmUp = 0;
  if (!timeStart(editor, "9.77 - [", true, firstRun) || !timeStart(empty, "qoEmptyWindow", false, warmUp))
    return 1;

  std::vector<double> editorTimes, emptyTimes;
  printf("start-up to the main window's first paint, warm start (%d runs each)\n", kRuns);
  // "shown": when the editor's main window was first seen visible.
  printf("%4s %12s %12s %12s\n", "run", "empty s", "editor s", "shown s");
  for (int run = 1; run <= kRuns; ++run) {
    double emptyTook = 0, editorTook = 0, editorShown = 0;
    if (!timeStart(empty, "qoEmptyWindow", false, emptyTook) ||
        !timeStart(editor, "9.77 - [", false, editorTook, &editorShown))
      return 1;
    emptyTimes.push_back(emptyTook);
    editorTimes.push_back(editorTook);
    printf("%4d %12.3f %12.3f %12.3f\n", run, emptyTook, editorTook, editorShown);
  }
  double emptyMedian = median(emptyTimes), editorMedian = median(editorTimes);
  printf("median: empty program %.3f s, editor %.3f s\n", emptyMedian, editorMedian);
  printf("the editor adds %.3f s to an empty program's start (goal: under 1 s)\n", editorMedian - emptyMedian);
  printf("first start with the user environment's set-up (not measured above): %.3f s\n", firstRun);
  return 0;
}
