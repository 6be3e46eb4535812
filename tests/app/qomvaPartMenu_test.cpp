// The staged program run as a user runs it, looked at on the display: a
// right click beside the first staff, in the part-header column, opens the
// system's popup menu of the part operations; the arrow keys walk it to
// "全ミュート" and Enter chooses it: the play switches in the header column
// change their picture and the title shows the score modified. The close
// then answers "No" to the save question. The staged program runs as the
// program's other runs do (qomvaStagedProgram.h).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qomvaScreenPicture.h"
#include "qomvaStagedProgram.h"

namespace {

std::string partMenuRunText(HWND window) {
  char text[4096] = {0};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

std::string partMenuRunClass(HWND window) {
  char name[64] = {0};
  GetClassNameA(window, name, sizeof name);
  return name;
}

struct PartMenuRun {
  DWORD process = 0;
  HWND main = nullptr;
  HWND screen = nullptr;
  std::vector<HWND> popups;  // the process's visible popup menus
  std::string title;
  std::vector<std::string> boxes;
};

BOOL CALLBACK partMenuRunStatics(HWND child, LPARAM parameter) {
  if (lstrcmpiA(partMenuRunClass(child).c_str(), "Static") == 0)
    reinterpret_cast<std::string*>(parameter)->append(partMenuRunText(child));
  return TRUE;
}

BOOL CALLBACK partMenuRunChild(HWND child, LPARAM parameter) {
  if (partMenuRunClass(child) == "qowScreen") *reinterpret_cast<HWND*>(parameter) = child;
  return TRUE;
}

BOOL CALLBACK partMenuRunVisit(HWND window, LPARAM parameter) {
  PartMenuRun& run = *reinterpret_cast<PartMenuRun*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != run.process || !IsWindowVisible(window)) return TRUE;
  if (partMenuRunClass(window) == "#32768") {
    run.popups.push_back(window);
    return TRUE;
  }
  std::string title = partMenuRunText(window);
  if (title.find("9.77 - [") != std::string::npos) {
    run.main = window;
    run.title = title;
    EnumChildWindows(window, partMenuRunChild, reinterpret_cast<LPARAM>(&run.screen));
    return TRUE;
  }
  if (partMenuRunClass(window) != "#32770") return TRUE;
  std::string text;
  EnumChildWindows(window, partMenuRunStatics, reinterpret_cast<LPARAM>(&text));
  if (!text.empty() && (run.boxes.empty() || run.boxes.back() != text)) run.boxes.push_back(text);
  // The save question at the close is answered No; any notice OK.
  bool question = text.find("変更を保存") != std::string::npos;
  PostMessageA(window, WM_COMMAND, question ? IDNO : IDOK, 0);
  return TRUE;
}

void partMenuRunPoll(PartMenuRun& run) {
  run.main = nullptr;
  run.screen = nullptr;
  run.popups.clear();
  EnumWindows(partMenuRunVisit, reinterpret_cast<LPARAM>(&run));
}

// Pixels that differ between two pictures of the same size inside the box.
int changedPixels(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
  if (a.width != b.width || a.height != b.height) return -1;
  int changed = 0;
  for (int y = y0 < 0 ? 0 : y0; y < y1 && y < a.height; ++y)
    for (int x = x0 < 0 ? 0 : x0; x < x1 && x < a.width; ++x) changed += a.at(x, y) != b.at(x, y);
  return changed;
}

// The middle row of the menu's highlighted entry on the display, -1 while
// no entry is highlighted.
int highlightedRow(HWND popup) {
  const Picture menu = capture(popup);
  const COLORREF marks[] = {GetSysColor(COLOR_HIGHLIGHT), GetSysColor(COLOR_MENUHILIGHT)};
  int first = -1, last = -1;
  for (int y = 0; y < menu.height; ++y) {
    int hits = 0;
    for (int x = 0; x < menu.width; ++x) hits += menu.at(x, y) == marks[0] || menu.at(x, y) == marks[1];
    if (hits * 2 < menu.width) continue;
    if (first < 0) first = y;
    last = y;
  }
  return first < 0 ? -1 : (first + last) / 2;
}

class qomvaPartMenuTest : public qomvaStagedProgramTest {
protected:
  qomvaPartMenuTest() : qomvaStagedProgramTest("qomvaPartMenu") {}
  void SetUp() override {
    qomvaStagedProgramTest::SetUp();
    if (!readyToRun()) return;
    ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  }
};

TEST_F(qomvaPartMenuTest, ARightClickOnAPartHeaderOpensThePartMenuAndMuteAllTakesEffect) {
  PROCESS_INFORMATION process;
  ASSERT_TRUE(startStagedProgram(program, "", process));

  PartMenuRun run;
  run.process = process.dwProcessId;
  std::vector<StaffLine> lines, before;
  Picture shown;
  DWORD waited = 0;
  // Up to the new score with its staves drawn in the same place twice
  // running (the panes may still be sized after the first drawing).
  auto samePlaces = [](const std::vector<StaffLine>& a, const std::vector<StaffLine>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].y != b[i].y || a[i].left != b[i].left || a[i].right != b[i].right) return false;
    return true;
  };
  while (WaitForSingleObject(process.hProcess, 150) == WAIT_TIMEOUT && waited < 60000) {
    waited += 150;
    partMenuRunPoll(run);
    if (!run.screen || run.title.find("[新規]") == std::string::npos) continue;
    shown = capture(run.screen);
    lines = distinctLines(staffLines(shown));
    if (lines.size() >= 10 && samePlaces(lines, before)) break;
    before = lines;
  }
  ASSERT_NE(run.screen, nullptr) << "no score screen; title " << run.title;
  ASSERT_GE(lines.size(), 10u) << "staves not drawn";
  EXPECT_EQ(run.title.find(" *"), std::string::npos) << run.title;
  // The header column with the part names and their play switches, and
  // the start of the staves (the header bar's clefs), which stay as they
  // are.
  const int columnRight = lines[0].left + 120;
  ASSERT_GT(lines[0].left, 8);
  const int top = lines[0].y - 20, bottom = lines[lines.size() - 1].y + 40;

  // The start-up notices (a machine without MIDI devices has one) are
  // shown before the menu is used.
  const size_t boxesBefore = run.boxes.size();

  // The right click beside the first staff's middle line, with the
  // display's pointer there: the popup menu tracks at the pointer.
  const int x = 4, y = lines[2].y;
  POINT at = {x, y};
  ClientToScreen(run.screen, &at);
  SetCursorPos(at.x, at.y);
  PostMessageA(run.screen, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  PostMessageA(run.screen, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
  PostMessageA(run.screen, WM_RBUTTONUP, 0, MAKELPARAM(x, y));
  HWND popup = nullptr;
  waited = 0;
  while (WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT && waited < 10000) {
    waited += 100;
    partMenuRunPoll(run);
    if (!run.popups.empty()) {
      popup = run.popups[0];
      break;
    }
  }
  ASSERT_NE(popup, nullptr) << "no popup menu after the right click";
  RECT box;
  GetWindowRect(popup, &box);
  // Ten entries: a menu of some height opened at the pointer.
  EXPECT_GT(box.bottom - box.top, 100);
  EXPECT_NEAR(box.left, at.x, 8);

  // "全ミュート" is the eighth entry that can be chosen (the separator is
  // stepped over); the menu's own loop reads the keys. The display's late
  // pointer events over the new menu can clear its highlight between two
  // keys on a loaded machine, so each key waits for the highlight to move
  // and the entry is counted from the highlighted rows seen: they are the
  // menu's rows from the top down to the lowest one reached.
  std::vector<int> rowsSeen;
  int entry = 0;
  for (int keys = 0; keys < 40 && entry != 8; ++keys) {
    const int from = highlightedRow(popup);
    PostMessageA(run.main, WM_KEYDOWN, VK_DOWN, 1);
    PostMessageA(run.main, WM_KEYUP, VK_DOWN, 0xC0000001);
    int row = from;
    for (int wait = 0; wait < 60 && row == from; ++wait) {
      Sleep(50);
      row = highlightedRow(popup);
    }
    if (row < 0) continue;
    if (std::find(rowsSeen.begin(), rowsSeen.end(), row) == rowsSeen.end()) rowsSeen.push_back(row);
    entry = 1 + (int)std::count_if(rowsSeen.begin(), rowsSeen.end(), [row](int y) { return y < row; });
  }
  ASSERT_EQ(entry, 8) << "the highlight did not reach the eighth entry";
  PostMessageA(run.main, WM_KEYDOWN, VK_RETURN, 1);
  PostMessageA(run.main, WM_KEYUP, VK_RETURN, 0xC0000001);

  int changed = 0;
  waited = 0;
  while (WaitForSingleObject(process.hProcess, 150) == WAIT_TIMEOUT && waited < 20000) {
    waited += 150;
    partMenuRunPoll(run);
    if (!run.screen || !run.popups.empty() || run.title.find(" *") == std::string::npos) continue;
    Picture after = capture(run.screen);
    changed = changedPixels(shown, after, 0, top, columnRight, bottom);
    if (changed > 20) break;
  }
  EXPECT_TRUE(run.popups.empty()) << "the popup menu stayed open";
  EXPECT_NE(run.title.find(" *"), std::string::npos) << "not modified: " << run.title;
  EXPECT_GT(changed, 20) << "the play switches did not change";
  // Muting asks nothing.
  EXPECT_EQ(run.boxes.size(), boxesBefore) << run.boxes.back();

  // Closed without saving.
  if (run.main) PostMessageA(run.main, WM_CLOSE, 0, 0);
  waited = 0;
  while (WaitForSingleObject(process.hProcess, 150) == WAIT_TIMEOUT) {
    partMenuRunPoll(run);
    waited += 150;
    if (waited > 30000) {
      TerminateProcess(process.hProcess, 99);
      ADD_FAILURE() << "the program did not end";
      break;
    }
  }
  EXPECT_EQ(finishStagedProgram(process), 0u);
  bool asked = false;
  for (const std::string& text : run.boxes)
    if (text.find("新規 への変更を保存しますか？") != std::string::npos) asked = true;
  EXPECT_TRUE(asked);
}

}  // namespace
