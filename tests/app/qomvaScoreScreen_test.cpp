// The staged program run as a new user runs it, looked at on the display:
// once the main window shows the new score, the score screen's pixels are
// read from the screen, its staves found, and a click on a staff's middle
// line must place a note there (new ink under the pointer, the title
// marked modified); the status line then follows the pointer over the staff
// and off it. The close then answers "No" to the save question. The
// staged program runs as the program's other runs do (qomvaStagedProgram.h).
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qomvaScreenPicture.h"
#include "qomvaStagedProgram.h"

namespace {

std::string screenRunText(HWND window) {
  char text[4096] = {0};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

std::string screenRunClass(HWND window) {
  char name[64] = {0};
  GetClassNameA(window, name, sizeof name);
  return name;
}

struct ScreenRun {
  DWORD process = 0;
  HWND main = nullptr;
  HWND screen = nullptr;
  std::string title;
  bool closing = false;
  std::vector<std::string> boxes;
};

BOOL CALLBACK screenRunStatics(HWND child, LPARAM parameter) {
  if (lstrcmpiA(screenRunClass(child).c_str(), "Static") == 0)
    reinterpret_cast<std::string*>(parameter)->append(screenRunText(child));
  return TRUE;
}

BOOL CALLBACK screenRunChild(HWND child, LPARAM parameter) {
  if (screenRunClass(child) == "qowScreen") *reinterpret_cast<HWND*>(parameter) = child;
  return TRUE;
}

BOOL CALLBACK screenRunVisit(HWND window, LPARAM parameter) {
  ScreenRun& run = *reinterpret_cast<ScreenRun*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != run.process || !IsWindowVisible(window)) return TRUE;
  std::string title = screenRunText(window);
  if (title.find("9.77 - [") != std::string::npos) {
    run.main = window;
    run.title = title;
    EnumChildWindows(window, screenRunChild, reinterpret_cast<LPARAM>(&run.screen));
    return TRUE;
  }
  if (screenRunClass(window) != "#32770") return TRUE;
  std::string text;
  EnumChildWindows(window, screenRunStatics, reinterpret_cast<LPARAM>(&text));
  if (!text.empty() && (run.boxes.empty() || run.boxes.back() != text)) run.boxes.push_back(text);
  // The save question at the close is answered No; any notice OK.
  bool question = text.find("変更を保存") != std::string::npos;
  PostMessageA(window, WM_COMMAND, question ? IDNO : IDOK, 0);
  return TRUE;
}

// One part of the main window's status line, read through a buffer in the
// program's own memory (the text pointer of SB_GETTEXT is the receiver's).
std::string statusPart(HANDLE process, HWND main, int part) {
  HWND status = GetDlgItem(main, 12);
  if (!status) return "(no status line)";
  const SIZE_T size = 512;
  void* remote = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  if (!remote) return "(no buffer)";
  char text[size] = {0};
  DWORD_PTR answer = 0;
  SendMessageTimeoutA(status, SB_GETTEXTLENGTHA, part, 0, SMTO_ABORTIFHUNG, 2000, &answer);
  if (LOWORD(answer) < size &&
      SendMessageTimeoutA(status, SB_GETTEXTA, part, (LPARAM)remote, SMTO_ABORTIFHUNG, 2000,
                          &answer))
    ReadProcessMemory(process, remote, text, size - 1, nullptr);
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return text;
}

void screenRunPoll(ScreenRun& run) {
  run.main = nullptr;
  run.screen = nullptr;
  EnumWindows(screenRunVisit, reinterpret_cast<LPARAM>(&run));
}

// The staged copy, with the document root made as the program's first
// start finds it.
class qomvaScoreScreenTest : public qomvaStagedProgramTest {
protected:
  qomvaScoreScreenTest() : qomvaStagedProgramTest("qomvaScoreScreen") {}
  void SetUp() override {
    qomvaStagedProgramTest::SetUp();
    if (!readyToRun()) return;
    ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  }
};

TEST_F(qomvaScoreScreenTest, TheNewScoreShowsItsStavesAndAClickPlacesANote) {
  PROCESS_INFORMATION process;
  ASSERT_TRUE(startStagedProgram(program, "", process));

  ScreenRun run;
  run.process = process.dwProcessId;
  std::vector<StaffLine> lines;
  Picture shown;
  DWORD waited = 0;
  // Up to the new score with its staves drawn, and drawn in the same place
  // twice running: on a busy machine the window may still be placed and
  // its panes sized after the first drawing, which moves the staves.
  std::vector<StaffLine> before;
  auto samePlaces = [](const std::vector<StaffLine>& a, const std::vector<StaffLine>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].y != b[i].y || a[i].left != b[i].left || a[i].right != b[i].right) return false;
    return true;
  };
  while (WaitForSingleObject(process.hProcess, 150) == WAIT_TIMEOUT && waited < 60000) {
    waited += 150;
    screenRunPoll(run);
    if (!run.screen || run.title.find("[新規]") == std::string::npos) continue;
    shown = capture(run.screen);
    lines = distinctLines(staffLines(shown));
    if (lines.size() >= 10 && samePlaces(lines, before)) break;
    before = lines;
  }
  ASSERT_NE(run.screen, nullptr) << "no score screen; title " << run.title;
  EXPECT_EQ(GetDlgCtrlID(run.screen), 11);
  // Four parts of five lines each (a line or two may lie below the view).
  ASSERT_GE(lines.size(), 10u) << "staves not drawn";
  // The first staff: five lines evenly spaced.
  int gap = lines[1].y - lines[0].y;
  ASSERT_GT(gap, 2);
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(lines[i].y - lines[i - 1].y, gap, 1) << i;
  EXPECT_EQ(run.title.find(" *"), std::string::npos) << run.title;

  // Nothing but the score screen, the user-menu palette (child 26, 116
  // pixels), the instrument-settings list (child 17,
  // its visible rows of 28 pixels below a 20-pixel header and above a
  // 24-pixel group bar), the slot bar (child 21, the rack's one row) and
  // the master panel with the switch strip (child 16, 44 pixels) stands
  // between the menu bar and the status line: no band of empty panels,
  // and the rows above the list show the screen's grey around the page.
  {
    RECT screenRect, barRect, statusRect;
    HWND status = GetDlgItem(run.main, 12);
    ASSERT_NE(status, nullptr);
    HWND bar = GetDlgItem(run.main, 21);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    GetWindowRect(run.screen, &screenRect);
    MapWindowPoints(HWND_DESKTOP, run.main, (POINT*)&screenRect, 2);
    GetWindowRect(bar, &barRect);
    MapWindowPoints(HWND_DESKTOP, run.main, (POINT*)&barRect, 2);
    GetWindowRect(status, &statusRect);
    MapWindowPoints(HWND_DESKTOP, run.main, (POINT*)&statusRect, 2);
    HWND list = GetDlgItem(run.main, 17);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    RECT listRect;
    GetWindowRect(list, &listRect);
    MapWindowPoints(HWND_DESKTOP, run.main, (POINT*)&listRect, 2);
    HWND palette = GetDlgItem(run.main, 26);
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(IsWindowVisible(palette));
    RECT paletteRect;
    GetWindowRect(palette, &paletteRect);
    MapWindowPoints(HWND_DESKTOP, run.main, (POINT*)&paletteRect, 2);
    EXPECT_EQ(screenRect.bottom, paletteRect.top);
    EXPECT_EQ(paletteRect.bottom - paletteRect.top, 116);
    EXPECT_EQ(paletteRect.bottom, listRect.top);
    EXPECT_EQ((listRect.bottom - listRect.top - 44) % 28, 0);
    EXPECT_GE(listRect.bottom - listRect.top, 28 + 44);
    EXPECT_EQ(listRect.bottom, barRect.top);
    EXPECT_EQ(barRect.bottom - barRect.top, 25);
    HWND master = GetDlgItem(run.main, 16);
    ASSERT_NE(master, nullptr);
    RECT masterRect;
    GetWindowRect(master, &masterRect);
    MapWindowPoints(HWND_DESKTOP, run.main, (POINT*)&masterRect, 2);
    EXPECT_EQ(barRect.bottom, masterRect.top);
    EXPECT_EQ(masterRect.bottom - masterRect.top, 44);
    EXPECT_EQ(masterRect.bottom, statusRect.top);
    Picture frame = capture(run.main);
    ASSERT_GT(frame.height, statusRect.top);
    int aboveStatus = screenRect.bottom - 3;
    int grey = 0;
    for (int x = frame.width / 4; x < frame.width * 3 / 4; ++x)
      if (frame.at(x, aboveStatus) == RGB(0xAB, 0xAB, 0xAB)) ++grey;
    EXPECT_GT(grey, frame.width / 2 - 4) << "the rows above the status line are not the score's";
  }

  // A click on the middle line, past the staff's first fifth (the header
  // bar with the clef lies at its start).
  const StaffLine& middle = lines[2];
  int x = middle.left + (middle.right - middle.left) * 3 / 5;
  int y = middle.y;
  int inkBefore = darkPixels(shown, x - 12, y - 12, x + 12, y + 12);
  // Posted as the system posts them; the press tracks its own point. The
  // display's pointer is put on the same point first, so a move the window
  // system makes up on a busy machine (the pointer over the window) cannot
  // carry the press elsewhere; the tests that place the pointer themselves
  // never run beside this one (they share its clipboard lock).
  POINT at = {x, y};
  ClientToScreen(run.screen, &at);
  SetCursorPos(at.x, at.y);
  PostMessageA(run.screen, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  PostMessageA(run.screen, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(run.screen, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  // Moved away so the ghost of the next note does not stand there.
  POINT away = {2, 2};
  ClientToScreen(run.screen, &away);
  SetCursorPos(away.x, away.y);
  PostMessageA(run.screen, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
  int inkAfter = inkBefore;
  waited = 0;
  while (WaitForSingleObject(process.hProcess, 150) == WAIT_TIMEOUT && waited < 20000) {
    waited += 150;
    screenRunPoll(run);
    if (!run.screen || run.title.find(" *") == std::string::npos) continue;
    inkAfter = darkPixels(capture(run.screen), x - 12, y - 12, x + 12, y + 12);
    if (inkAfter > inkBefore + 20) break;
  }
  EXPECT_NE(run.title.find(" *"), std::string::npos) << "not modified: " << run.title;
  EXPECT_GT(inkAfter, inkBefore + 20) << "no note head drawn at the click";

  // The status line follows the pointer: over the staff it names the
  // position in the bar and the staff row, and the part, bar and page;
  // above the parts nothing is editable.
  struct StatusCase {
    int x, y;
    bool editable;
  } moves[] = {{x, y, true}, {x, 2, false}, {x + 3 * gap, lines[0].y, true}};
  std::vector<std::string> positions;
  for (const StatusCase& move : moves) {
    POINT point = {move.x, move.y};
    ClientToScreen(run.screen, &point);
    SetCursorPos(point.x, point.y);
    PostMessageA(run.screen, WM_MOUSEMOVE, 0, MAKELPARAM(move.x, move.y));
    std::string position, place;
    waited = 0;
    while (WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT && waited < 10000) {
      waited += 100;
      screenRunPoll(run);
      if (!run.main) continue;
      position = statusPart(process.hProcess, run.main, 1);
      place = statusPart(process.hProcess, run.main, 2);
      bool shows = position.rfind("位置(", 0) == 0;
      if (shows == move.editable && (shows || position == "編集不可")) break;
    }
    if (move.editable) {
      positions.push_back(position);
      EXPECT_EQ(position.rfind("位置(", 0), 0u) << move.x << "," << move.y << ": " << position;
      EXPECT_EQ(place.rfind("ﾊﾟｰﾄ(1)", 0), 0u) << place;
      EXPECT_NE(place.find(" 小節("), std::string::npos) << place;
      EXPECT_NE(place.find(" ﾍﾟｰｼﾞ(1)"), std::string::npos) << place;
      EXPECT_EQ(place.find("小節(0)"), std::string::npos) << place;
    } else {
      EXPECT_EQ(position, "編集不可") << move.x << "," << move.y;
    }
  }
  // Another place in the staff shows another position.
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_NE(positions[0], positions[1]);

  // Closed without saving.
  if (run.main) PostMessageA(run.main, WM_CLOSE, 0, 0);
  waited = 0;
  while (WaitForSingleObject(process.hProcess, 150) == WAIT_TIMEOUT) {
    screenRunPoll(run);
    waited += 150;
    if (waited > 30000) {
      TerminateProcess(process.hProcess, 99);
      ADD_FAILURE() << "the program did not end";
      break;
    }
  }
  EXPECT_EQ(finishStagedProgram(process), 0u);
  bool asked = false;
  for (const std::string& box : run.boxes)
    if (box.find("新規 への変更を保存しますか？") != std::string::npos) asked = true;
  EXPECT_TRUE(asked);
}

}  // namespace
