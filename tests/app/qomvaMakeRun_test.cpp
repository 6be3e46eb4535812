// The editor as `make run` starts it, looked at from outside: tools/
// check-run.sh starts the run target and this test beside it in the same
// prefix and display (QO_RUN_CHECK set). The test waits for the main window
// showing the default score, finds the default score's staves drawn on the
// score screen, then closes the program, answering No to a save question.
// Without QO_RUN_CHECK (as under ctest) it is skipped: it starts nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qomvaScreenPicture.h"

namespace {

std::string runCheckText(HWND window) {
  char text[4096] = {0};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

std::string runCheckClass(HWND window) {
  char name[64] = {0};
  GetClassNameA(window, name, sizeof name);
  return name;
}

BOOL CALLBACK runCheckScreen(HWND child, LPARAM parameter) {
  if (runCheckClass(child) == "qowScreen") *reinterpret_cast<HWND*>(parameter) = child;
  return TRUE;
}

BOOL CALLBACK runCheckStatics(HWND child, LPARAM parameter) {
  if (lstrcmpiA(runCheckClass(child).c_str(), "Static") == 0)
    reinterpret_cast<std::string*>(parameter)->append(runCheckText(child));
  return TRUE;
}

// The editor's windows: its main window (found by title, in any process
// but this one) and the boxes of that process, each answered.
struct RunCheck {
  DWORD process = 0;
  HWND main = nullptr;
  HWND screen = nullptr;
  std::string title;
  std::vector<std::string> boxes;
};

BOOL CALLBACK runCheckVisit(HWND window, LPARAM parameter) {
  RunCheck& run = *reinterpret_cast<RunCheck*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  std::string title = runCheckText(window);
  if (title.find("9.77 - [") != std::string::npos) {
    run.process = owner;
    run.main = window;
    run.title = title;
    EnumChildWindows(window, runCheckScreen, reinterpret_cast<LPARAM>(&run.screen));
    return TRUE;
  }
  if (run.process == 0 || owner != run.process || runCheckClass(window) != "#32770") return TRUE;
  std::string text;
  EnumChildWindows(window, runCheckStatics, reinterpret_cast<LPARAM>(&text));
  if (!text.empty() && (run.boxes.empty() || run.boxes.back() != text)) run.boxes.push_back(text);
  PostMessageA(window, WM_COMMAND, text.find("変更を保存") != std::string::npos ? IDNO : IDOK, 0);
  return TRUE;
}

void runCheckPoll(RunCheck& run) {
  run.main = nullptr;
  run.screen = nullptr;
  EnumWindows(runCheckVisit, reinterpret_cast<LPARAM>(&run));
}

TEST(qomvaMakeRunTest, TheRunTargetShowsTheDefaultScoresStaves) {
  if (!getenv("QO_RUN_CHECK")) GTEST_SKIP() << "only beside `make run` (tools/check-run.sh)";
  RunCheck run;
  std::vector<StaffLine> lines;
  for (DWORD waited = 0; waited < 120000; waited += 200) {
    runCheckPoll(run);
    if (run.screen && run.title.find("[新規]") != std::string::npos) {
      lines = distinctLines(staffLines(capture(run.screen)));
      if (lines.size() >= 10) break;
    }
    Sleep(200);
  }
  ASSERT_NE(run.main, nullptr) << "no main window";
  ASSERT_NE(run.screen, nullptr) << "no score screen; title " << run.title;
  EXPECT_NE(run.title.find("[新規]"), std::string::npos) << run.title;
  // The default score's four staves of five evenly spaced lines (a line or
  // two may lie below the view).
  ASSERT_GE(lines.size(), 10u) << "staves not drawn";
  int gap = lines[1].y - lines[0].y;
  EXPECT_GT(gap, 2);
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(lines[i].y - lines[i - 1].y, gap, 1) << i;

  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, run.process);
  ASSERT_NE(process, nullptr);
  PostMessageA(run.main, WM_CLOSE, 0, 0);
  DWORD waited = 0;
  while (WaitForSingleObject(process, 200) == WAIT_TIMEOUT && waited < 30000) {
    waited += 200;
    runCheckPoll(run);
  }
  EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_OBJECT_0) << "the editor did not end";
  CloseHandle(process);
}

}  // namespace
