#pragma once
// Driving the staged program from outside as a user does, for the tests
// that start it: its windows found by title and class, commands and mouse
// messages sent to them (each handled before the next goes), the file
// dialogs answered with a path and every other box answered and recorded;
// and a saved score read back with our own reader.

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "qoaSettings.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qofDocReader.h"
#include "qomvaScreenPicture.h"
#include "qomvaStagedProgram.h"
#include "suModuleFolder.h"
#include "suRack.h"

// Commands of the main window.
const int kNewCommand = 5000, kOpenCommand = 5002, kSaveCommand = 5004, kSaveAsCommand = 5005;
const int kSmfExportCommand = 5007, kPrintCommand = 5016;
const int kUndoCommand = 5200, kRedoCommand = 5201, kSelectCommand = 5202, kCopyCommand = 5204;
const int kNoteCommand = 8008, kRestCommand = 8010, kQuarterCommand = 8015, kEnterCommand = 8026;

inline std::string roadText(HWND window) {
  char text[4096] = {0};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

inline std::string roadClass(HWND window) {
  char name[64] = {0};
  GetClassNameA(window, name, sizeof name);
  return name;
}

inline BOOL CALLBACK roadStatics(HWND child, LPARAM parameter) {
  if (lstrcmpiA(roadClass(child).c_str(), "Static") == 0)
    reinterpret_cast<std::string*>(parameter)->append(roadText(child));
  return TRUE;
}

inline BOOL CALLBACK roadScreenChild(HWND child, LPARAM parameter) {
  if (roadClass(child) == "qowScreen") *reinterpret_cast<HWND*>(parameter) = child;
  return TRUE;
}

inline BOOL CALLBACK roadFirstEdit(HWND child, LPARAM parameter) {
  HWND* found = reinterpret_cast<HWND*>(parameter);
  if (!*found && lstrcmpiA(roadClass(child).c_str(), "Edit") == 0 && IsWindowVisible(child)) *found = child;
  return TRUE;
}

// The common dialog's file-name box, else its first edit field.
inline HWND roadNameField(HWND dialog) {
  for (int id : {0x480, 0x47c}) {
    if (HWND field = GetDlgItem(dialog, id)) return field;
  }
  HWND found = nullptr;
  EnumChildWindows(dialog, roadFirstEdit, reinterpret_cast<LPARAM>(&found));
  return found;
}

inline FILETIME roadWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return FILETIME{0, 0};
  return data.ftLastWriteTime;
}

// The program under the driver: its windows as last seen, the boxes it
// showed, and the file dialog it is to answer next with the path.
struct Road {
  DWORD process = 0;
  HANDLE handle = nullptr;
  HWND main = nullptr;
  HWND screen = nullptr;
  std::string title;
  std::string path;
  std::string fileDialog;             // the file dialog's title to answer; empty: none
  std::vector<std::string> dialogs;   // the file dialogs answered, in order
  std::vector<std::string> boxes;     // texts of the other boxes
  int openBoxes = 0;                  // boxes seen in the last poll
  // A dialog the test itself handles: given each dialog window of the
  // program with its title, true when it took it (it is then not answered
  // as a box).
  std::function<bool(HWND, const std::string&)> ownDialog;
};

inline BOOL CALLBACK roadVisit(HWND window, LPARAM parameter) {
  Road& road = *reinterpret_cast<Road*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != road.process || !IsWindowVisible(window)) return TRUE;
  std::string title = roadText(window);
  if (title.find("9.77 - [") != std::string::npos) {
    road.main = window;
    road.title = title;
    EnumChildWindows(window, roadScreenChild, reinterpret_cast<LPARAM>(&road.screen));
    return TRUE;
  }
  if (roadClass(window) != "#32770") return TRUE;
  ++road.openBoxes;
  if (!road.fileDialog.empty() && title == road.fileDialog) {
    road.dialogs.push_back(title);
    road.fileDialog.clear();
    if (HWND field = roadNameField(window)) SendMessageA(field, WM_SETTEXT, 0, (LPARAM)road.path.c_str());
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(window, IDOK));
    return TRUE;
  }
  if (title == "名前を付けて保存" || title == "開く") return TRUE;  // closing after OK
  if (road.ownDialog && road.ownDialog(window, title)) return TRUE;
  std::string text;
  EnumChildWindows(window, roadStatics, reinterpret_cast<LPARAM>(&text));
  // A box answered stays a moment while it closes, its text read empty.
  if (!text.empty() && (road.boxes.empty() || road.boxes.back() != text)) road.boxes.push_back(text);
  // A save question is answered No; any other box with its OK button, or
  // No, or Cancel, whichever it has.
  int answer = IDCANCEL;
  if (text.find("変更を保存") != std::string::npos || (!GetDlgItem(window, IDOK) && GetDlgItem(window, IDNO)))
    answer = IDNO;
  else if (GetDlgItem(window, IDOK))
    answer = IDOK;
  PostMessageA(window, WM_COMMAND, answer, 0);
  return TRUE;
}

inline void roadPoll(Road& road) {
  road.main = nullptr;
  road.screen = nullptr;
  road.openBoxes = 0;
  EnumWindows(roadVisit, reinterpret_cast<LPARAM>(&road));
}

// Polls until the condition holds (true) or the program ends or the time
// runs out (false).
inline bool roadWait(Road& road, DWORD limitMs, const std::function<bool()>& done) {
  for (DWORD waited = 0; waited < limitMs; waited += 100) {
    roadPoll(road);
    if (done()) return true;
    if (WaitForSingleObject(road.handle, 100) != WAIT_TIMEOUT) return false;
  }
  return false;
}

// Handled by the program before the call returns.
inline void roadCommand(Road& road, int command) {
  SendMessageTimeoutA(road.main, WM_COMMAND, command, 0, SMTO_NORMAL, 10000, nullptr);
}

inline void roadMouse(Road& road, UINT message, WPARAM keys, int x, int y) {
  // The display's pointer follows the sent one: a move the window system
  // makes up (on a capture, or when the pointer lies over a window that
  // changes) then carries the same point instead of dragging a selection
  // or a press to wherever the pointer was left.
  POINT at = {x, y};
  ClientToScreen(road.screen, &at);
  SetCursorPos(at.x, at.y);
  SendMessageTimeoutA(road.screen, message, keys, MAKELPARAM(x, y), SMTO_NORMAL, 10000, nullptr);
}

inline void roadClick(Road& road, int x, int y) {
  roadMouse(road, WM_MOUSEMOVE, 0, x, y);
  roadMouse(road, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  roadMouse(road, WM_LBUTTONUP, 0, x, y);
}

// The first staff of the new score drawn on the score screen, with no box
// open: its lines and bar-line columns; false when they are not seen with
// at least minBarLines bar lines within a minute.
struct RoadStaff {
  std::vector<StaffLine> lines;
  std::vector<int> barLines;
};

inline bool roadWaitForNewScore(Road& road, size_t minBarLines, RoadStaff& staff) {
  // The display's pointer, wherever an earlier test left it, is parked in
  // the screen's corner: over the score it would draw the input item's
  // preview into the staff being looked for.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  return roadWait(road, 60000, [&] {
    if (!road.screen || road.openBoxes > 0 || road.title.find("[新規]") == std::string::npos) return false;
    Picture shown = capture(road.screen);
    staff.lines = distinctLines(staffLines(shown));
    if (staff.lines.size() < 5) return false;
    staff.barLines = barLineColumns(shown, staff.lines[0].y, staff.lines[4].y, staff.lines[0].left,
                                    staff.lines[0].right);
    return staff.barLines.size() >= minBarLines;
  });
}

// Ends the program with WM_CLOSE (answering a save question No) and gives
// its exit code; a program that does not end in 30 s is ended with 99 and
// fails the test.
inline DWORD roadClose(Road& road, PROCESS_INFORMATION& process) {
  if (road.main) PostMessageA(road.main, WM_CLOSE, 0, 0);
  if (!roadWait(road, 30000, [] { return false; }) && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 99);
    ADD_FAILURE() << "the program did not end";
  }
  return finishStagedProgram(process);
}

// One item of a part bar as the file holds it.
struct Entered {
  int bar, kind, position, row, length;
  bool operator==(const Entered& other) const {
    return bar == other.bar && kind == other.kind && position == other.position &&
           row == other.row && length == other.length;
  }
};

inline std::ostream& operator<<(std::ostream& out, const Entered& item) {
  return out << "{bar " << item.bar << " kind " << item.kind << " at " << item.position << " row "
             << item.row << " length " << item.length << "}";
}

// What our own reader makes of a saved score: part count, bar count, each
// part's starting clef (its clef code) and the notes and rests of each
// part, bar by bar.
struct ReadBack {
  int result = -1;
  int parts = 0;
  int bars = 0;
  std::vector<int> clefs;                   // by part
  std::vector<std::vector<Entered>> notes;  // by part
};

// A saved score read with our own reader, the sound rack's modules found
// among the installed program's module definitions as the program finds
// them; `look` sees the score as read. The reader's answer.
inline int readSavedScore(const std::string& path, const std::string& install,
                          const std::function<void(qocScore&)>& look) {
  qoaSettings::createGlobal();
  qocItemFactory::createGlobal();
  suRack::createGlobal();
  suModuleFolder modules;
  modules.setBaseFolder((install + "\\system").c_str());
  suModuleFolder::install(&modules);
  suRack::instance()->reloadDefinitions();
  int result = -1;
  {
    qocScore score;
    qofDocReader reader;
    result = reader.readScore(nullptr, path.c_str(), &score);
    look(score);
  }
  suRack::destroyGlobal();
  suModuleFolder::uninstall(&modules);
  qocItemFactory::destroyGlobal();
  qoaSettings::destroyGlobal();
  return result;
}

inline ReadBack readBack(const std::string& path, const std::string& install) {
  ReadBack back;
  back.result = readSavedScore(path, install, [&](qocScore& score) {
    back.parts = score.parts.count();
    back.bars = score.bars.count();
    for (int p = 0; p < score.parts.count(); ++p) {
      qocPart* part = score.parts.get(p);
      std::vector<Entered> items;
      for (int b = 0; b < part->barCount(); ++b) {
        qocPartBar* bar = part->bar(b);
        for (int i = 0; i < bar->items.count(); ++i) {
          qocItem* item = bar->items.get(i);
          if (!item->isNoteOrRest()) continue;
          items.push_back({b, item->typeCode, item->startPos, item->startRow, item->param(1)});
        }
      }
      back.clefs.push_back(part->clefCode);
      back.notes.push_back(items);
    }
  });
  return back;
}
