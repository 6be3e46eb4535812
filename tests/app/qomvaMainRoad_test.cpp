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

#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoaTestFiles.h"
#include "qomvaProgramDriver.h"
#include "qomvaScreenPicture.h"
#include "qomvaStagedProgram.h"

namespace {

const int kScoreInfoCommand = 5802, kPreferencesCommand = 5805;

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
  RoadStaff staff;
  bool drawn = roadWaitForNewScore(road, 4, staff);
  const std::vector<StaffLine>& lines = staff.lines;
  const std::vector<int>& barLines = staff.barLines;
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
  // The preferences opened and cancelled; the score information given a
  // title and a composer, which the saved file must carry.
  int prefsSeen = 0, infoSeen = 0;
  road.ownDialog = [&](HWND dialog, const std::string& title) {
    if (title == "Tarnwick Melvora の設定") {
      if (prefsSeen++ == 0) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      return true;
    }
    if (title == "楽譜情報") {
      if (infoSeen++ == 0) {
        SetDlgItemTextA(dialog, 101, "RoadTitle");
        SetDlgItemTextA(dialog, 105, "RoadComposer");
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
      }
      return true;
    }
    return false;
  };
  PostMessageA(road.main, WM_COMMAND, kPreferencesCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return prefsSeen > 0 && road.openBoxes == 0; }))
      << "the preferences did not open and close";
  PostMessageA(road.main, WM_COMMAND, kScoreInfoCommand, 0);
  EXPECT_TRUE(roadWait(road, 20000, [&] { return infoSeen > 0 && road.openBoxes == 0; }))
      << "the score information did not open and close";
  road.ownDialog = nullptr;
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
  EXPECT_EQ(roadClose(road, process), 0u);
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
  // The score information typed in, in the file and in the reopened one.
  for (const char* typed : {"RoadTitle", "RoadComposer"}) {
    EXPECT_NE(firstBytes.find(typed), std::string::npos) << typed;
    EXPECT_NE(secondBytes.find(typed), std::string::npos) << typed;
  }
  ASSERT_EQ(firstBytes.substr(0, 10), "QOMV-SCORE");
  ASSERT_EQ(secondBytes.size(), firstBytes.size());
  EXPECT_TRUE(withoutSaveTime(secondBytes) == withoutSaveTime(firstBytes));
}

}  // namespace
