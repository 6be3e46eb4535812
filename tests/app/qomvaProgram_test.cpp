// The staged program run as a new user runs it, from a copy of the staged
// tree in the throwaway prefix: a driver reads each box the program shows
// and presses OK, and closes the main window once it is up. The document
// root and the product's record are moved aside and put back as the path
// service's tests do; both live in this executable, so they never overlap.
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qoFileAccess.h"
#include "qoByteBuffer.h"
#include "qoaTestFiles.h"
#include "qocGuiSkin.h"
#include "qomvaStagedProgram.h"
#include "suInstInfo.h"
#include "suInstInfoList.h"
#include "suWs.h"
#include "suWsSettingsWriter.h"
#include "../sound/engine/suInstallerTestUtil.h"

namespace {

struct ProgramRun {
  DWORD exitCode = 0xFFFFFFFF;
  std::vector<std::string> boxes;
  bool mainWindowSeen = false;
  std::string mainTitle;
  // Press play (command 5012) when the main window is first seen, close it
  // on a later scan.
  bool playFirst = false;
  // With playFirst: play waits until this log reports the main loop, since
  // a start-up box still to come would run the command inside its own loop
  // on a loaded machine.
  std::string logRoot;
  int mainScans = 0;
  size_t boxesAtPlay = 0;  // boxes seen before play was pressed
  // Scans in a row that met no box: start-up shows its boxes while the
  // main window is up, and a command posted then would run inside the
  // box's loop, before the program is ready.
  int quietScans = 0;
  bool boxThisScan = false;
  // Questions (a text ending "か？") answered Yes in place of OK, which
  // a Yes/No box takes as No.
  bool answerYes = false;
  // When set, the main window is ended with this command in place of
  // WM_CLOSE; what it showed just before is noted.
  int endCommand = 0;
  bool menuBar = false;
  bool scoreScreenShown = false;
};

std::string programWindowText(HWND window) {
  char text[8192] = {0};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

struct ProgramScan {
  DWORD process;
  ProgramRun* run;
};

BOOL CALLBACK collectBoxText(HWND child, LPARAM parameter) {
  char cls[64] = {0};
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") == 0) {
    std::string text = programWindowText(child);
    if (!text.empty()) reinterpret_cast<std::string*>(parameter)->append(text);
  }
  return TRUE;
}

BOOL CALLBACK driveWindow(HWND window, LPARAM parameter) {
  ProgramScan* scan = reinterpret_cast<ProgramScan*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != scan->process || !IsWindowVisible(window)) return TRUE;
  char cls[64] = {0};
  GetClassNameA(window, cls, sizeof cls);
  if (lstrcmpA(cls, "#32770") == 0) {
    std::string text;
    EnumChildWindows(window, collectBoxText, reinterpret_cast<LPARAM>(&text));
    scan->run->boxes.push_back(text);
    scan->run->boxThisScan = true;
    const bool question = text.find("か？") != std::string::npos;
    PostMessageA(window, WM_COMMAND, scan->run->answerYes && question ? IDYES : IDOK, 0);
    return TRUE;
  }
  std::string title = programWindowText(window);
  if (title.find("9.77 - [") != std::string::npos) {
    scan->run->mainWindowSeen = true;
    scan->run->mainTitle = title;
    if (scan->run->quietScans < 2) return TRUE;
    if (scan->run->playFirst && scan->run->mainScans == 0 && !scan->run->logRoot.empty()) {
      std::string log = readFileBytes(findFileBelow(scan->run->logRoot, "qomva.log"));
      if (log.find("メインループ：開始") == std::string::npos) return TRUE;
    }
    if (scan->run->playFirst && scan->run->mainScans++ == 0) {
      scan->run->boxesAtPlay = scan->run->boxes.size();
      PostMessageA(window, WM_COMMAND, 5012, 0);
      return TRUE;
    }
    if (scan->run->endCommand != 0) {
      // Menus are the process's own under Wine: only the bar's handle is
      // seen from here (its seven menus are counted in the window's tests).
      scan->run->menuBar = GetMenu(window) != nullptr;
      HWND screen = FindWindowExA(window, nullptr, "qowScreen", nullptr);
      scan->run->scoreScreenShown = screen && IsWindowVisible(screen);
      PostMessageA(window, WM_COMMAND, scan->run->endCommand, 0);
      return TRUE;
    }
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

// Whether a box of the program is up, without answering it.
BOOL CALLBACK boxesOnly(HWND window, LPARAM parameter) {
  ProgramScan* scan = reinterpret_cast<ProgramScan*>(parameter);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != scan->process || !IsWindowVisible(window)) return TRUE;
  char cls[64] = {0};
  GetClassNameA(window, cls, sizeof cls);
  if (lstrcmpA(cls, "#32770") == 0) scan->run->boxThisScan = true;
  return TRUE;
}

// Runs program with the arguments, answering boxes until it ends (60 s at
// most, then it is ended and the run fails).
ProgramRun runProgram(const std::string& program, const std::string& arguments, bool playFirst = false,
                      const std::string& logRoot = std::string(), bool answerYes = false, int endCommand = 0) {
  ProgramRun run;
  run.endCommand = endCommand;
  run.answerYes = answerYes;
  run.playFirst = playFirst;
  run.logRoot = logRoot;
  PROCESS_INFORMATION process;
  if (!startStagedProgram(program, arguments, process)) return run;
  DWORD waited = 0;
  size_t lastBoxes = 0;
  while (WaitForSingleObject(process.hProcess, 200) == WAIT_TIMEOUT) {
    ProgramScan scan = {process.dwProcessId, &run};
    // A box answered stays visible until it closes; count it once.
    std::vector<std::string> before = run.boxes;
    run.boxThisScan = false;
    EnumWindows(boxesOnly, reinterpret_cast<LPARAM>(&scan));
    run.quietScans = run.boxThisScan || !run.mainWindowSeen ? 0 : run.quietScans + 1;
    EnumWindows(driveWindow, reinterpret_cast<LPARAM>(&scan));
    if (run.boxes.size() > before.size() && before.size() > lastBoxes &&
        run.boxes.back() == before.back())
      run.boxes.pop_back();
    lastBoxes = before.size();
    waited += 200;
    if (waited > 60000) {
      TerminateProcess(process.hProcess, 99);
      ADD_FAILURE() << "the program did not end";
      break;
    }
    Sleep(100);
  }
  run.exitCode = finishStagedProgram(process);
  // A box seen twice while it was closing is one box.
  std::vector<std::string> unique;
  for (const std::string& box : run.boxes)
    if (unique.empty() || unique.back() != box) unique.push_back(box);
  run.boxes = unique;
  return run;
}

bool programBoxHas(const ProgramRun& run, const std::string& text) {
  for (const std::string& box : run.boxes)
    if (box.find(text) != std::string::npos) return true;
  return false;
}

class qomvaProgramTest : public qomvaStagedProgramTest {
protected:
  qomvaProgramTest() : qomvaStagedProgramTest("qomvaProgram") {}
};

TEST_F(qomvaProgramTest, NoDocumentRootShowsTheFirstStartNoticeAndEndsWith5) {
  ProgramRun run = runProgram(program, "");
  EXPECT_EQ(5u, run.exitCode);
  EXPECT_TRUE(programBoxHas(run, "～おしらせ～ (必ずお読みください)")) << run.boxes.size();
  EXPECT_FALSE(run.mainWindowSeen);
  EXPECT_FALSE(isFolder(root));
}

TEST_F(qomvaProgramTest, AMissingStartUpFileStopsWithItsReportAndEndsWith1) {
  struct Case {
    const char* file;
    const char* code;
  } cases[] = {{"tool-icons.bmp", "S-16"}, {"qomva.qbf", "S-18"}};
  ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  for (const Case& c : cases) {
    std::string file = findFileBelow(install, c.file);
    ASSERT_FALSE(file.empty()) << c.file;
    std::string bytes = readFileBytes(file);
    ASSERT_TRUE(DeleteFileA(file.c_str()));
    ProgramRun run = runProgram(program, "");
    EXPECT_EQ(1u, run.exitCode) << c.file;
    EXPECT_TRUE(programBoxHas(run, c.code)) << c.file;
    EXPECT_FALSE(run.mainWindowSeen) << c.file;
    ASSERT_TRUE(writeFileBytes(file, bytes));
  }
}

TEST_F(qomvaProgramTest, AnInstrumentPackageRunsOnlyTheInstaller) {
  ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  ProgramRun run = runProgram(program, "\"C:\\pkg\\strings.vqsinst\"");
  EXPECT_EQ(1u, run.exitCode);
  EXPECT_FALSE(run.mainWindowSeen);
  // A package that is not there cannot be read: 8, shown as the failure.
  EXPECT_TRUE(programBoxHas(run, "楽器のインストールに失敗しました。ERR(8)"));

  // A real package is installed after its question, into the sound
  // folder's System Preset tree, with its own bytes.
  const std::string packages = root + "\\packages";
  ASSERT_TRUE(qoFileAccess().createFolderPath(packages.c_str()));
  const std::vector<unsigned char> harp = instPackage(2, "Harp", "Strings");
  const std::string good = packages + "\\Harp.vqsinst";
  ASSERT_TRUE(writeFileBytes(good, std::string(harp.begin(), harp.end())));
  ProgramRun installed = runProgram(program, "\"" + good + "\"", false, std::string(), true);
  EXPECT_EQ(1u, installed.exitCode);
  EXPECT_FALSE(installed.mainWindowSeen);
  EXPECT_TRUE(programBoxHas(installed, "「 Harp 」のインストールを実行しますか？"));
  EXPECT_TRUE(programBoxHas(installed, "楽器のインストールに成功しました。"));
  const std::string placed = root + "\\VQS Common\\inst\\System Preset\\Strings\\Harp.vqsinst";
  EXPECT_EQ(std::string(harp.begin(), harp.end()), readFileBytes(placed));
  // The installed file itself is already installed: no question.
  ProgramRun again = runProgram(program, "\"" + placed + "\"", false, std::string(), true);
  EXPECT_EQ(1u, again.exitCode);
  EXPECT_TRUE(programBoxHas(again, "このファイルはインストール済み楽器です。"));
  EXPECT_FALSE(programBoxHas(again, "インストールを実行しますか"));

  // A package naming a place outside its folder installs nothing.
  const std::vector<unsigned char> evil = instPackage(2, "Evil", "..\\..\\..\\x");
  const std::string bad = packages + "\\Evil.vqsinst";
  ASSERT_TRUE(writeFileBytes(bad, std::string(evil.begin(), evil.end())));
  ProgramRun refused = runProgram(program, "\"" + bad + "\"", false, std::string(), true);
  EXPECT_EQ(1u, refused.exitCode);
  EXPECT_FALSE(refused.mainWindowSeen);
  EXPECT_TRUE(programBoxHas(refused, "楽器のインストールに失敗しました。ERR(10)"));
  EXPECT_FALSE(programBoxHas(refused, "Evil"));
  EXPECT_EQ(bad, findFileBelow(root, "Evil.vqsinst"));
}

// Starting the program catalogues the sound folder's instrument files:
// the first start writes the index, and a work instrument put in place
// before a later start is in the index that start writes.
TEST_F(qomvaProgramTest, StartingCataloguesTheInstrumentFilesInTheIndex) {
  ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  ProgramRun first = runProgram(program, "");
  EXPECT_EQ(0u, first.exitCode);
  EXPECT_TRUE(first.mainWindowSeen);
  const std::string index = root + "\\VQS Common\\data\\0006.vqsindex";
  EXPECT_EQ(0u, readFileBytes(index).find(std::string("QOSU-IINFS\0", 11)));
  // The factory set is catalogued from the first start on.
  int factory = 0;
  {
    suInstInfoList list;
    EXPECT_EQ(0, list.loadIndex(index.c_str()));
    factory = list.count();
    EXPECT_EQ(17, factory);
  }

  const std::string work = root + "\\VQS Common\\inst\\Work Preset";
  ASSERT_TRUE(qoFileAccess().createFolderPath(work.c_str()));
  const std::vector<unsigned char> harp = instPackage(1, "Harp", "");
  ASSERT_TRUE(writeFileBytes(work + "\\Harp.vqswork", std::string(harp.begin(), harp.end())));
  ProgramRun second = runProgram(program, "");
  EXPECT_EQ(0u, second.exitCode);
  EXPECT_TRUE(second.mainWindowSeen);
  suInstInfoList list;
  ASSERT_EQ(0, list.loadIndex(index.c_str()));
  ASSERT_EQ(factory + 1, list.count());
  int harpAt = -1;
  for (int i = 0; i < list.count(); ++i)
    if (lstrcmpiA((work + "\\Harp.vqswork").c_str(), list.at(i)->path.text()) == 0) harpAt = i;
  ASSERT_GE(harpAt, 0) << "the work instrument is not in the index";
  EXPECT_EQ(1, list.at(harpAt)->storageArea);
}

TEST_F(qomvaProgramTest, MainLoopIsReachedAndClosingTheWindowEndsWith0) {
  ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  ProgramRun run = runProgram(program, "");
  EXPECT_TRUE(run.mainWindowSeen);
  EXPECT_NE(std::string::npos, run.mainTitle.find("Tarnwick Melvora Pro 9.77 - [新規]")) << run.mainTitle;
  EXPECT_EQ(0u, run.exitCode);
  std::string log = readFileBytes(findFileBelow(root, "qomva.log"));
  const char* lines[] = {"システム：起動 ...OK",  "メインウインドウ：起動 ... OK", "メインループ：開始",
                         "メインループ：終了",    "環境設定：保存 ...OK",         "システム：終了 ...",
                         "システム：終了 ...OK"};
  size_t at = 0;
  for (const char* line : lines) {
    size_t found = log.find(line, at);
    EXPECT_NE(std::string::npos, found) << line << "\n" << log;
    if (found != std::string::npos) at = found;
  }
  EXPECT_NE(std::string::npos, log.find("ユーザ環境フォルダを作成しています"));
  // Every picture of the sound-side skin was found.
  for (const char* file : qocGuiSkinPictures::kFiles)
    EXPECT_EQ(std::string::npos, log.find(std::string("mui") + file)) << file;
  // The second start finds its environment and builds nothing.
  ProgramRun again = runProgram(program, "");
  EXPECT_EQ(0u, again.exitCode);
  std::string second = readFileBytes(findFileBelow(root, "qomva.log"));
  EXPECT_NE(std::string::npos, second.find("メインループ：開始"));
  EXPECT_EQ(std::string::npos, second.find("ユーザ環境フォルダを作成しています"));
}

// The program as a new user starts it: the main window with its menu bar
// and the score screen, and the exit command 5019 ends it with 0 after
// the settings were saved.
TEST_F(qomvaProgramTest, TheExitCommandEndsTheShownProgramWith0) {
  ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  ProgramRun run = runProgram(program, "", false, std::string(), false, 5019);
  EXPECT_TRUE(run.mainWindowSeen);
  EXPECT_TRUE(run.menuBar);
  EXPECT_TRUE(run.scoreScreenShown);
  EXPECT_EQ(0u, run.exitCode);
  std::string log = readFileBytes(findFileBelow(root, "qomva.log"));
  EXPECT_NE(std::string::npos, log.find("環境設定：保存 ...OK")) << log;
  EXPECT_NE(std::string::npos, log.find("システム：終了 ...OK")) << log;
}

// The workstation's own settings (output filter, the instrument list's last
// place, the tone editor's switch and view, the audition level) kept in the
// settings file reach the workstation at the next start: its end keeps them
// again as they were, not a new workstation's defaults. The file is edited
// in place: its workstation block (int32 length, the record) is swapped and
// the container's length and checksum put right.
std::string programLe32(uint32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += (char)(uint8_t)(v >> (8 * i));
  return out;
}

std::string programRecord(const suWs& ws) {
  qoByteBuffer b;
  if (!suWsSettingsWriter().writeSettings(b, ws)) return std::string();
  return programLe32((uint32_t)b.size) + std::string((const char*)b.data, b.size);
}

TEST_F(qomvaProgramTest, TheWorkstationSettingsSurviveARestart) {
  ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  ProgramRun first = runProgram(program, "");
  ASSERT_EQ(0u, first.exitCode);
  const std::string config = findFileBelow(root, "0033.qomvacfg");
  ASSERT_FALSE(config.empty());
  std::string bytes = readFileBytes(config);

  suWs defaults;
  const std::string before = programRecord(defaults);
  suWs ws;
  ws.tap.filterStage.bandPassOn = true;
  ws.tap.filterStage.setBandPassCentre(2500.0);
  ws.tap.filterStage.setBandPassGain(-100);
  ws.lastSpace = "Strings";
  ws.lastSubfolder = "Solo";
  ws.editorFlagA = false;
  ws.editorInt = 4;
  ws.setPreviewLevel(0.3);
  const std::string kept = programRecord(ws);
  const size_t at = bytes.find(before);
  ASSERT_NE(std::string::npos, at) << "a first run keeps a new workstation's record";
  bytes.replace(at, before.size(), kept);
  // Magic, NUL, two version bytes, checksum, length, payload.
  const size_t head = bytes.find('\0') + 3;
  const std::string payload = bytes.substr(head + 8);
  uint32_t sum = 0;
  for (unsigned char c : payload) sum = (sum + c) & 0xFFFF;
  bytes.replace(head, 8, programLe32(sum) + programLe32((uint32_t)payload.size()));
  ASSERT_TRUE(writeFileBytes(config, bytes));

  ProgramRun second = runProgram(program, "");
  ASSERT_EQ(0u, second.exitCode);
  const std::string after = readFileBytes(config);
  EXPECT_NE(std::string::npos, after.find(kept));
  EXPECT_EQ(std::string::npos, after.find(before));
}

// Play under Wine, which has no MIDI device: no box opens, the log notes
// that nothing could sound, and closing the window ends the program with 0.
TEST_F(qomvaProgramTest, PlayWithoutADeviceShowsNoBoxAndTheProgramEnds) {
  ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  ProgramRun run = runProgram(program, "", true, root);
  EXPECT_TRUE(run.mainWindowSeen);
  EXPECT_GE(run.mainScans, 2);
  EXPECT_EQ(run.boxes.size(), run.boxesAtPlay);
  EXPECT_EQ(0u, run.exitCode);
  std::string log = readFileBytes(findFileBelow(root, "qomva.log"));
  const size_t loop = log.find("メインループ：開始");
  const size_t noOutput = log.find("W:qoaMain:689");
  EXPECT_NE(std::string::npos, noOutput) << log;
  EXPECT_LT(loop, noOutput);
  EXPECT_NE(std::string::npos, log.find("システム：終了 ...OK", noOutput));
}

// Under Wine without sound hardware the real winmm has no MIDI device: both
// detections end, "MIDI MAPPER" stays closed for want of a reference, no
// input port opens, and the program ends normally.
TEST_F(qomvaProgramTest, MidiDetectionWithoutDevicesLeavesTheMapperClosed) {
  if (midiOutGetNumDevs() != 0 || midiInGetNumDevs() != 0) GTEST_SKIP() << "this system has MIDI devices";
  ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  ProgramRun run = runProgram(program, "");
  EXPECT_EQ(0u, run.exitCode);
  std::string log = readFileBytes(findFileBelow(root, "qomva.log"));
  const char* lines[] = {"MIDI-OUT：検出 ...\r\nMIDI-OUT：検出 ...OK", "MIDI-OUT-MAPPER：起動 ...\r\nMIDI MAPPER - no setup",
                         "MIDI-IN：検出 ...\r\nMIDI-IN：検出 ...OK", "メインループ：開始"};
  size_t at = 0;
  for (const char* line : lines) {
    size_t found = log.find(line, at);
    EXPECT_NE(std::string::npos, found) << line << "\n" << log;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(std::string::npos, log.find("MIDI-IN：起動")) << log;
  EXPECT_EQ(std::string::npos, log.find("MIDI-OUT-MAPPER：起動 ...OK")) << log;
}

TEST_F(qomvaProgramTest, AMissingSkinPictureIsLoggedAndStartUpGoesOn) {
  ASSERT_TRUE(qoFileAccess().createFolderPath(root.c_str()));
  std::string picture = install + "\\system\\mui\\zq-icons.bmp";
  ASSERT_TRUE(DeleteFileA(picture.c_str()));
  ProgramRun run = runProgram(program, "");
  EXPECT_TRUE(run.mainWindowSeen);
  EXPECT_EQ(0u, run.exitCode);
  std::string log = readFileBytes(findFileBelow(root, "qomva.log"));
  EXPECT_NE(std::string::npos, log.find("not found " + picture)) << log;
}

// The program module carries the icons and the score screen's cursors.
TEST(qomvaProgramResources, IconsAndCursorsAreInTheProgram) {
  const char* stage = getenv("QO_STAGE_DIR");
  if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
  std::string program = std::string(stage) + "\\qomva.exe";
  HMODULE module = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << program;
  for (int id : {101, 102})
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(id), RT_GROUP_ICON), nullptr) << id;
  for (int id : {105, 106, 107, 109, 112, 113, 114})
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(id), RT_GROUP_CURSOR), nullptr) << id;
  FreeLibrary(module);
}

}  // namespace
