// The staged program run as a new user runs it, saving and reopening a
// score through its menus: a driver posts the file commands to the main
// window, types the file name into the real save and open dialogs, presses
// OK on any other box and closes the window at the end. The document root
// and the product's record are moved aside and put back as the program's
// other runs do; all live in this executable, so they never overlap.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoaTestFiles.h"
#include "qomvaStagedProgram.h"

namespace {

std::string fileRunText(HWND window) {
  char text[4096] = {0};
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, nullptr);
  return text;
}

std::string fileRunClass(HWND window) {
  char name[64] = {0};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The dialog's file-name box: the usual control ids of the common
// dialog's name field, else its first edit field.
BOOL CALLBACK fileRunFirstEdit(HWND child, LPARAM parameter) {
  HWND* found = reinterpret_cast<HWND*>(parameter);
  if (!*found && lstrcmpiA(fileRunClass(child).c_str(), "Edit") == 0 && IsWindowVisible(child)) *found = child;
  return TRUE;
}

HWND fileRunNameField(HWND dialog) {
  for (int id : {0x480, 0x47c}) {
    if (HWND field = GetDlgItem(dialog, id)) return field;
  }
  HWND found = nullptr;
  EnumChildWindows(dialog, fileRunFirstEdit, reinterpret_cast<LPARAM>(&found));
  return found;
}

BOOL CALLBACK fileRunStatics(HWND child, LPARAM parameter) {
  if (lstrcmpiA(fileRunClass(child).c_str(), "Static") == 0)
    reinterpret_cast<std::string*>(parameter)->append(fileRunText(child));
  return TRUE;
}

FILETIME fileRunWriteTime(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data = {};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return FILETIME{0, 0};
  return data.ftLastWriteTime;
}

// The steps of the script, in order.
enum FileRunStep {
  kWaitNewScore,      // then "名前を付けて保存" (5005)
  kSaveDialog,        // the save dialog takes the path
  kWaitSaved,         // the title names the file; then "新規" (5000)
  kWaitNewAgain,      // then "開く" (5002)
  kOpenDialog,        // the open dialog takes the path
  kWaitOpened,        // the title names the file; then "上書き保存" (5004)
  kWaitSavedAgain,    // the file is replaced; then the window closes
  kClosing,
};

struct FileRun {
  DWORD process = 0;
  std::string path;
  int step = kWaitNewScore;
  HWND main = nullptr;
  std::string mainTitle;
  std::vector<std::string> titles;  // each new main window title
  std::vector<std::string> dialogs;  // file dialog titles in order
  std::vector<std::string> boxes;    // texts of the other boxes
  std::string firstBytes;
  std::string secondBytes;
  FILETIME savedAt = {0, 0};
  DWORD exitCode = 0xFFFFFFFF;
  // Scans in a row that met no box: start-up shows its boxes while the
  // main window is up, and a command posted then would run inside the
  // box's loop, before the first document is open.
  int quietScans = 0;
  bool boxThisScan = false;
};

BOOL CALLBACK fileRunVisit(HWND window, LPARAM parameter) {
  FileRun& run = *reinterpret_cast<FileRun*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != run.process || !IsWindowVisible(window)) return TRUE;
  std::string title = fileRunText(window);
  if (title.find("9.77 - [") != std::string::npos) {
    run.main = window;
    run.mainTitle = title;
    if (run.titles.empty() || run.titles.back() != title) run.titles.push_back(title);
  }
  if (fileRunClass(window) != "#32770") return TRUE;
  bool wanted = (run.step == kSaveDialog && title == "名前を付けて保存") ||
                (run.step == kOpenDialog && title == "開く");
  if (wanted) {
    run.dialogs.push_back(title);
    HWND field = fileRunNameField(window);
    if (field) SendMessageA(field, WM_SETTEXT, 0, (LPARAM)run.path.c_str());
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(window, IDOK));
    ++run.step;
    return TRUE;
  }
  if (title == "名前を付けて保存" || title == "開く") return TRUE;  // closing after OK
  std::string text;
  EnumChildWindows(window, fileRunStatics, reinterpret_cast<LPARAM>(&text));
  // A box answered stays a moment while it closes, its text read empty.
  if (!text.empty() && (run.boxes.empty() || run.boxes.back() != text)) run.boxes.push_back(text);
  run.boxThisScan = true;
  PostMessageA(window, WM_COMMAND, IDOK, 0);
  return TRUE;
}

void fileRunPoll(FileRun& run) {
  run.main = nullptr;
  run.boxThisScan = false;
  EnumWindows(fileRunVisit, reinterpret_cast<LPARAM>(&run));
  run.quietScans = run.boxThisScan || !run.main ? 0 : run.quietScans + 1;
  if (!run.main) return;
  if (run.step == kWaitNewScore && run.quietScans < 2) return;
  bool named = run.mainTitle.find("[song]") != std::string::npos;
  bool unnamed = run.mainTitle.find("[新規]") != std::string::npos;
  switch (run.step) {
    case kWaitNewScore:
      if (unnamed) {
        PostMessageA(run.main, WM_COMMAND, 5005, 0);
        run.step = kSaveDialog;
      }
      break;
    case kWaitSaved:
      if (named) {
        run.firstBytes = readFileBytes(run.path);
        PostMessageA(run.main, WM_COMMAND, 5000, 0);
        run.step = kWaitNewAgain;
      }
      break;
    case kWaitNewAgain:
      if (unnamed) {
        PostMessageA(run.main, WM_COMMAND, 5002, 0);
        run.step = kOpenDialog;
      }
      break;
    case kWaitOpened:
      if (named) {
        run.savedAt = fileRunWriteTime(run.path);
        PostMessageA(run.main, WM_COMMAND, 5004, 0);
        run.step = kWaitSavedAgain;
      }
      break;
    case kWaitSavedAgain: {
      // The file is replaced whole, so a new time means a complete file.
      FILETIME now = fileRunWriteTime(run.path);
      if (CompareFileTime(&now, &run.savedAt) != 0) {
        run.secondBytes = readFileBytes(run.path);
        PostMessageA(run.main, WM_CLOSE, 0, 0);
        run.step = kClosing;
      }
      break;
    }
    default:
      break;
  }
}

FileRun runFileCommands(const std::string& program, const std::string& path) {
  FileRun run;
  run.path = path;
  PROCESS_INFORMATION process;
  if (!startStagedProgram(program, "", process)) return run;
  run.process = process.dwProcessId;
  DWORD waited = 0;
  while (WaitForSingleObject(process.hProcess, 150) == WAIT_TIMEOUT) {
    fileRunPoll(run);
    waited += 150;
    if (waited > 90000) {
      TerminateProcess(process.hProcess, 99);
      ADD_FAILURE() << "the program did not end; step " << run.step << ", title " << run.mainTitle;
      break;
    }
  }
  run.exitCode = finishStagedProgram(process);
  return run;
}

// A binary score file without its checksum (bytes 18-21) and its
// save-time stamp (bytes 28-41): what two saves at different times share.
std::string fileRunWithoutSaveTime(std::string bytes) {
  if (bytes.size() < 42) return bytes;
  bytes.replace(18, 4, 4, '#');
  bytes.replace(28, 14, 14, '#');
  return bytes;
}

class qomvaFileCommandsTest : public qomvaStagedProgramTest {
protected:
  qomvaFileCommandsTest() : qomvaStagedProgramTest("qomvaFileCommands") {}
  void SetUp() override {
    qomvaStagedProgramTest::SetUp();
    if (!readyToRun()) return;
    ASSERT_TRUE(qoFileAccess().createFolderPath((install + "\\scores").c_str()));
    ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  }
};

TEST_F(qomvaFileCommandsTest, ASavedScoreOpensAgainAndSavesTheSameBytes) {
  std::string path = install + "\\scores\\song.qom";
  FileRun run = runFileCommands(program, path);
  EXPECT_EQ(run.step, kClosing);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(run.dialogs, (std::vector<std::string>{"名前を付けて保存", "開く"}));
  // The title named the file after the save and after the open, and said
  // 新規 for the new score between them.
  std::vector<std::string> documents;
  for (const std::string& title : run.titles) {
    size_t open = title.find("- [");
    if (open != std::string::npos) documents.push_back(title.substr(open + 2));
  }
  EXPECT_EQ(documents, (std::vector<std::string>{"[新規]", "[song]", "[新規]", "[song]"}));
  // A first start on a machine without MIDI devices says so; no other box
  // (no save question, no file error).
  for (const std::string& box : run.boxes) EXPECT_NE(box.find("MIDI MAPPER"), std::string::npos) << box;
  ASSERT_EQ(run.firstBytes.substr(0, 10), "QOMV-SCORE");
  ASSERT_EQ(run.secondBytes.size(), run.firstBytes.size());
  EXPECT_TRUE(fileRunWithoutSaveTime(run.secondBytes) == fileRunWithoutSaveTime(run.firstBytes));
}

}  // namespace
