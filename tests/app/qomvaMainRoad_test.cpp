// The main road of the staged program, walked as a new user walks it on a
// real main window: notes entered with the note-entry commands at the
// pointer and with clicks on the score screen, undone and redone, a bar's
// notes selected, copied and pasted into another bar, the score saved as a
// file, a new score started and the file opened and saved again. The file
// is then read back with our own reader and compared with what was
// entered. The pointer never moves: the mouse messages are sent to the
// score screen, the commands to the main window, and each is handled
// before the next goes (sent, not posted); only the commands that open a
// dialog are posted, and the dialogs are answered as they appear.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoaSettings.h"
#include "qoaTestFiles.h"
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

namespace {

// Commands of the main window.
const int kNewCommand = 5000, kOpenCommand = 5002, kSaveCommand = 5004, kSaveAsCommand = 5005;
const int kUndoCommand = 5200, kRedoCommand = 5201, kSelectCommand = 5202, kCopyCommand = 5204;
const int kNoteCommand = 8008, kRestCommand = 8010, kQuarterCommand = 8015, kEnterCommand = 8026;

std::string roadText(HWND window) {
  char text[4096] = {0};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

std::string roadClass(HWND window) {
  char name[64] = {0};
  GetClassNameA(window, name, sizeof name);
  return name;
}

BOOL CALLBACK roadStatics(HWND child, LPARAM parameter) {
  if (lstrcmpiA(roadClass(child).c_str(), "Static") == 0)
    reinterpret_cast<std::string*>(parameter)->append(roadText(child));
  return TRUE;
}

BOOL CALLBACK roadScreenChild(HWND child, LPARAM parameter) {
  if (roadClass(child) == "qowScreen") *reinterpret_cast<HWND*>(parameter) = child;
  return TRUE;
}

BOOL CALLBACK roadFirstEdit(HWND child, LPARAM parameter) {
  HWND* found = reinterpret_cast<HWND*>(parameter);
  if (!*found && lstrcmpiA(roadClass(child).c_str(), "Edit") == 0 && IsWindowVisible(child)) *found = child;
  return TRUE;
}

// The common dialog's file-name box, else its first edit field.
HWND roadNameField(HWND dialog) {
  for (int id : {0x480, 0x47c}) {
    if (HWND field = GetDlgItem(dialog, id)) return field;
  }
  HWND found = nullptr;
  EnumChildWindows(dialog, roadFirstEdit, reinterpret_cast<LPARAM>(&found));
  return found;
}

FILETIME roadWriteTime(const std::string& path) {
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
};

BOOL CALLBACK roadVisit(HWND window, LPARAM parameter) {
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
  std::string text;
  EnumChildWindows(window, roadStatics, reinterpret_cast<LPARAM>(&text));
  // A box answered stays a moment while it closes, its text read empty.
  if (!text.empty() && (road.boxes.empty() || road.boxes.back() != text)) road.boxes.push_back(text);
  bool question = text.find("変更を保存") != std::string::npos;
  PostMessageA(window, WM_COMMAND, question ? IDNO : IDOK, 0);
  return TRUE;
}

void roadPoll(Road& road) {
  road.main = nullptr;
  road.screen = nullptr;
  road.openBoxes = 0;
  EnumWindows(roadVisit, reinterpret_cast<LPARAM>(&road));
}

// Polls until the condition holds (true) or the program ends or the time
// runs out (false).
bool roadWait(Road& road, DWORD limitMs, const std::function<bool()>& done) {
  for (DWORD waited = 0; waited < limitMs; waited += 100) {
    roadPoll(road);
    if (done()) return true;
    if (WaitForSingleObject(road.handle, 100) != WAIT_TIMEOUT) return false;
  }
  return false;
}

// Handled by the program before the call returns.
void roadCommand(Road& road, int command) {
  SendMessageTimeoutA(road.main, WM_COMMAND, command, 0, SMTO_NORMAL, 10000, nullptr);
}

void roadMouse(Road& road, UINT message, WPARAM keys, int x, int y) {
  // The display's pointer follows the sent one: a move the window system
  // makes up (on a capture, or when the pointer lies over a window that
  // changes) then carries the same point instead of dragging a selection
  // or a press to wherever the pointer was left.
  POINT at = {x, y};
  ClientToScreen(road.screen, &at);
  SetCursorPos(at.x, at.y);
  SendMessageTimeoutA(road.screen, message, keys, MAKELPARAM(x, y), SMTO_NORMAL, 10000, nullptr);
}

void roadClick(Road& road, int x, int y) {
  roadMouse(road, WM_MOUSEMOVE, 0, x, y);
  roadMouse(road, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
  roadMouse(road, WM_LBUTTONUP, 0, x, y);
}

// One item of a part bar as the file holds it.
struct Entered {
  int bar, kind, position, row, length;
  bool operator==(const Entered& other) const {
    return bar == other.bar && kind == other.kind && position == other.position &&
           row == other.row && length == other.length;
  }
};

std::ostream& operator<<(std::ostream& out, const Entered& item) {
  return out << "{bar " << item.bar << " kind " << item.kind << " at " << item.position << " row "
             << item.row << " length " << item.length << "}";
}

// What our own reader makes of a saved score: part count, bar count and
// the notes and rests of each part, bar by bar.
struct ReadBack {
  int result = -1;
  int parts = 0;
  int bars = 0;
  std::vector<std::vector<Entered>> notes;  // by part
};

// The sound rack's modules are found among the installed program's module
// definitions, as the program finds them.
ReadBack readBack(const std::string& path, const std::string& install) {
  ReadBack back;
  qoaSettings::createGlobal();
  qocItemFactory::createGlobal();
  suRack::createGlobal();
  suModuleFolder modules;
  modules.setBaseFolder((install + "\\system").c_str());
  suModuleFolder::install(&modules);
  suRack::instance()->reloadDefinitions();
  {
    qocScore score;
    qofDocReader reader;
    back.result = reader.readScore(nullptr, path.c_str(), &score);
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
      back.notes.push_back(items);
    }
  }
  suRack::destroyGlobal();
  suModuleFolder::uninstall(&modules);
  qocItemFactory::destroyGlobal();
  qoaSettings::destroyGlobal();
  return back;
}

// A binary score file without its checksum (bytes 18-21) and its save-time
// stamp (bytes 28-41): each save stamps the time of saving, and the
// checksum covers it, so two saves of one score differ only there.
std::string withoutSaveTime(std::string bytes) {
  if (bytes.size() < 42) return bytes;
  bytes.replace(18, 4, 4, '#');
  bytes.replace(28, 14, 14, '#');
  return bytes;
}

class qomvaMainRoadTest : public qomvaStagedProgramTest {
protected:
  qomvaMainRoadTest() : qomvaStagedProgramTest("qomvaMainRoad") {}
  void SetUp() override {
    qomvaStagedProgramTest::SetUp();
    if (!readyToRun()) return;
    ASSERT_TRUE(qoFileAccess().createFolderPath((install + "\\scores").c_str()));
    ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  }
};

TEST_F(qomvaMainRoadTest, NotesEnteredUndoneCopiedSavedAndReopened) {
  Road road;
  road.path = install + "\\scores\\road.qom";
  PROCESS_INFORMATION process;
  ASSERT_TRUE(startStagedProgram(program, "", process));
  road.process = process.dwProcessId;
  road.handle = process.hProcess;

  // The new score with its first staff and bar lines drawn, and no box
  // left open from the start.
  Picture shown;
  std::vector<StaffLine> lines;
  std::vector<int> barLines;
  bool drawn = roadWait(road, 60000, [&] {
    if (!road.screen || road.openBoxes > 0 || road.title.find("[新規]") == std::string::npos) return false;
    shown = capture(road.screen);
    lines = distinctLines(staffLines(shown));
    if (lines.size() < 5) return false;
    barLines = barLineColumns(shown, lines[0].y, lines[4].y, lines[0].left, lines[0].right);
    return barLines.size() >= 4;
  });
  int emptyX = 0, emptyY = 0;  // where bar B's undone note stood
  EXPECT_TRUE(drawn) << "title " << road.title << ", " << lines.size() << " lines, " << barLines.size()
                     << " bar lines";
  if (drawn) {
    const int middle = lines[2].y;
    const int top = lines[0].y, bottom = lines[4].y;
    // The last three bars whose lines are seen: A, B and C in order.
    size_t last = barLines.size() - 1;
    int aLeft = barLines[last - 3], aRight = barLines[last - 2];
    int bLeft = barLines[last - 2], bRight = barLines[last - 1];
    int cLeft = barLines[last - 1];

    // Three quarter notes typed into bar A at the pointer: the note, its
    // length, then Enter three times.
    roadMouse(road, WM_MOUSEMOVE, 0, aLeft + 6, middle);
    roadCommand(road, kNoteCommand);
    roadCommand(road, kQuarterCommand);
    for (int i = 0; i < 3; ++i) roadCommand(road, kEnterCommand);
    // Two clicks into bar B; undo takes both away and redo brings the
    // first back.
    int bWidth = bRight - bLeft;
    roadClick(road, bLeft + bWidth / 5, middle);
    emptyX = bLeft + bWidth * 3 / 5;
    emptyY = middle;
    roadClick(road, emptyX, emptyY);
    roadCommand(road, kUndoCommand);
    roadCommand(road, kUndoCommand);
    roadCommand(road, kRedoCommand);
    // Bar A's notes selected with a drag round the bar, copied, and placed
    // in bar C with a click.
    int gap = lines[1].y - lines[0].y;
    roadCommand(road, kSelectCommand);
    // The drag starts at the empty end of the bar, below the staff, so the
    // press picks no note.
    roadMouse(road, WM_MOUSEMOVE, 0, aRight - 3, bottom + 3 * gap);
    roadMouse(road, WM_LBUTTONDOWN, MK_LBUTTON, aRight - 3, bottom + 3 * gap);
    roadMouse(road, WM_MOUSEMOVE, MK_LBUTTON, aLeft + 3, top - 3 * gap);
    roadMouse(road, WM_LBUTTONUP, 0, aLeft + 3, top - 3 * gap);
    roadCommand(road, kCopyCommand);
    // The copied block is placed round its middle note: the pointer goes a
    // quarter into bar C, so the block's first note lands near its start.
    roadClick(road, cLeft + (aRight - aLeft) / 4, middle);
    EXPECT_TRUE(roadWait(road, 5000, [&] { return road.title.find(" *") != std::string::npos; }))
        << road.title;
  }

  // A rest made the input item: what the open makes it is seen later.
  roadCommand(road, kRestCommand);
  // Saved as a file through the dialog: the title names it.
  road.fileDialog = "名前を付けて保存";
  PostMessageA(road.main, WM_COMMAND, kSaveAsCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return road.title.find("[road]") != std::string::npos; }))
      << road.title;
  std::string firstBytes = readFileBytes(road.path);
  // A new score, then the file opened again.
  PostMessageA(road.main, WM_COMMAND, kNewCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return road.title.find("[新規]") != std::string::npos; }))
      << road.title;
  road.fileDialog = "開く";
  PostMessageA(road.main, WM_COMMAND, kOpenCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return road.title.find("[road]") != std::string::npos; }))
      << road.title;
  // Saved again under its name: the file is replaced whole, so a new
  // write time means the new file is complete.
  FILETIME before = roadWriteTime(road.path);
  PostMessageA(road.main, WM_COMMAND, kSaveCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] {
    FILETIME now = roadWriteTime(road.path);
    return CompareFileTime(&now, &before) != 0;
  }));
  std::string secondBytes = readFileBytes(road.path);
  std::string firstPath = install + "\\scores\\first.qom";
  std::string secondPath = install + "\\scores\\second.qom";
  ASSERT_TRUE(writeFileBytes(firstPath, firstBytes));
  ASSERT_TRUE(writeFileBytes(secondPath, secondBytes));

  // The reopened score takes notes at once: a click on the empty end of
  // bar B places the note the open made the input item (a rest was the
  // input item before the save), and a save keeps it in a third file.
  std::string thirdPath = install + "\\scores\\third.qom";
  if (drawn) {
    roadClick(road, emptyX, emptyY);
    EXPECT_TRUE(roadWait(road, 5000, [&] { return road.title.find("[road] *") != std::string::npos; }))
        << "nothing placed at the click after the open: " << road.title;
    before = roadWriteTime(road.path);
    PostMessageA(road.main, WM_COMMAND, kSaveCommand, 0);
    EXPECT_TRUE(roadWait(road, 20000, [&] {
      FILETIME now = roadWriteTime(road.path);
      return CompareFileTime(&now, &before) != 0;
    }));
    ASSERT_TRUE(writeFileBytes(thirdPath, readFileBytes(road.path)));
  }
  if (road.main) PostMessageA(road.main, WM_CLOSE, 0, 0);
  if (!roadWait(road, 30000, [] { return false; }) && WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process.hProcess, 99);
    ADD_FAILURE() << "the program did not end";
  }
  EXPECT_EQ(finishStagedProgram(process), 0u);
  EXPECT_EQ(road.dialogs, (std::vector<std::string>{"名前を付けて保存", "開く"}));
  // A first start without MIDI devices says so; no other box (no save
  // question, no file error).
  for (const std::string& box : road.boxes) EXPECT_NE(box.find("MIDI MAPPER"), std::string::npos) << box;

  // What was entered, in the first file: the default score's conductor
  // part and four staves; on the first staff three quarter notes in bar A,
  // the first click's note in bar B and bar A's notes again in bar C, at
  // the same distances from the first.
  ReadBack first = readBack(firstPath, install);
  ASSERT_EQ(first.result, 0);
  EXPECT_EQ(first.parts, 5);
  ASSERT_GE(first.notes.size(), 2u);
  const std::vector<Entered>& notes = first.notes[1];
  ASSERT_EQ(notes.size(), 7u) << ::testing::PrintToString(notes);
  SCOPED_TRACE(::testing::PrintToString(notes));
  int barA = notes[0].bar;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(notes[i].bar, barA);
    EXPECT_EQ(notes[i].length, 4);
    EXPECT_EQ(notes[i].row, notes[0].row);
  }
  EXPECT_LT(notes[0].position, notes[1].position);
  EXPECT_EQ(notes[2].position - notes[1].position, notes[1].position - notes[0].position);
  EXPECT_EQ(notes[3].bar, barA + 1);
  EXPECT_GT(notes[3].position, notes[0].position);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(notes[4 + i].bar, barA + 2);
    EXPECT_EQ(notes[4 + i].kind, notes[i].kind);
    EXPECT_EQ(notes[4 + i].row, notes[i].row);
    EXPECT_EQ(notes[4 + i].length, notes[i].length);
    EXPECT_EQ(notes[4 + i].position - notes[4].position, notes[i].position - notes[0].position);
  }
  for (size_t p = 2; p < first.notes.size(); ++p) EXPECT_TRUE(first.notes[p].empty()) << p;

  // The reopened score, saved again, holds the same parts, bars and items
  // and the same bytes but for the save time.
  ReadBack second = readBack(secondPath, install);
  ASSERT_EQ(second.result, 0);
  EXPECT_EQ(second.parts, first.parts);
  EXPECT_EQ(second.bars, first.bars);
  EXPECT_EQ(second.notes, first.notes);
  // The note clicked after the open, and nothing else new.
  if (drawn) {
    ReadBack third = readBack(thirdPath, install);
    ASSERT_EQ(third.result, 0);
    ASSERT_GE(third.notes.size(), 2u);
    std::vector<Entered> added;
    for (const Entered& item : third.notes[1]) {
      bool old = false;
      for (const Entered& known : notes) old = old || item == known;
      if (!old) added.push_back(item);
    }
    ASSERT_EQ(added.size(), 1u) << ::testing::PrintToString(third.notes[1]);
    EXPECT_EQ(third.notes[1].size(), notes.size() + 1);
    EXPECT_EQ(added[0].bar, barA + 1);
    EXPECT_EQ(added[0].kind, notes[0].kind) << "not a note";
  }
  ASSERT_EQ(firstBytes.substr(0, 10), "QOMV-SCORE");
  ASSERT_EQ(secondBytes.size(), firstBytes.size());
  EXPECT_TRUE(withoutSaveTime(secondBytes) == withoutSaveTime(firstBytes));
}

}  // namespace
