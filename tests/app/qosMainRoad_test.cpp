// The main road twice in one process, through the program entry's own
// start-up and destruction and the real main window: start, enter notes,
// save, play, export a MIDI file, print a page to a bitmap, New, open the
// saved file, play, export, print, close. The heap is watched (this
// executable's operators new and delete count live blocks and poison freed
// ones) and so are the GDI objects (the program's own count: Wine's
// GetGuiResources answers 0): a second round leaves no more behind than
// the first, and no freed block is written to.
#include <windows.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include <memory>

#include "../audio/waveFakeDevice.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../base/core/qoHeapWatch.h"
#include "../print/ui/qowPrintInput.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoFileAccessApi.h"
#include "qoGdiCount.h"
#include "qoMessageBox.h"
#include "qoWinDeleteQueue.h"
#include "qoWinDialog.h"
#include "qoDrawPrinter.h"
#include "qoaMain.h"
#include "qoaNameTables.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaTestFiles.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItemFactory.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocSigUnitList.h"
#include "qocTempoList.h"
#include "qosMain.h"
#include "qosTestEntry.h"
#include "qosTestFolders.h"
#include "qowMain.h"
#include "qowPrint.h"
#include "qowSaveSmf.h"
#include "suRack.h"

namespace mainroad {

// What the scripted user met on the way in the current round, in order.
struct Script {
  std::vector<std::string> events;
  std::string savePath;  // the score's file
  std::string smfPath;   // the exported MIDI file
};
Script g_road;


// The default printer, A4 portrait.
int roadPrinter(PRINTDLGA* dialog) {
  if (!(dialog->Flags & PD_RETURNDEFAULT)) return 0;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
  DEVMODEA* mode = static_cast<DEVMODEA*>(GlobalLock(block));
  mode->dmSize = sizeof(DEVMODEA);
  mode->dmPaperSize = DMPAPER_A4;
  mode->dmOrientation = DMORIENT_PORTRAIT;
  GlobalUnlock(block);
  dialog->hDevMode = block;
  dialog->hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES));
  return 1;
}

// The MIDI file's settings are taken as shown; the print dialog writes
// the previewed page as a bitmap and is closed.
int roadDialog(qoWinDialog* dialog) {
  if (qowPrint* print = dynamic_cast<qowPrint*>(dialog)) {
    g_road.events.push_back("print");
    printinput::press(*print, qowPrint::kExportBitmapId);
    return IDCANCEL;
  }
  char caption[128] = {0};
  GetWindowTextA(dialog->hwnd, caption, sizeof caption);
  g_road.events.push_back(std::string("dialog:") + caption);
  PostMessageA(dialog->hwnd, WM_COMMAND, IDOK, 0);
  return 0;
}

int roadBox(HWND__*, const char* text, const char*, unsigned style) {
  g_road.events.push_back(std::string("box:") + text);
  if (std::string(text).find("変更を保存") != std::string::npos) return IDNO;
  return (style & 0xF) == MB_OK ? IDOK : IDYES;
}
int WINAPI roadApiBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  return roadBox(owner, text, caption, style);
}

BOOL roadFileDialog(const char* kind, OPENFILENAMEA* ofn) {
  std::string filter = ofn->lpstrFilter ? ofn->lpstrFilter : "";
  bool midi = filter.find("SMF") != std::string::npos;
  const std::string& path = midi ? g_road.smfPath : g_road.savePath;
  g_road.events.push_back(std::string(kind) + (midi ? ":smf" : ":score"));
  lstrcpynA(ofn->lpstrFile, path.c_str(), (int)ofn->nMaxFile);
  ofn->nFilterIndex = 1;
  return TRUE;
}
BOOL WINAPI roadOpen(OPENFILENAMEA* ofn) { return roadFileDialog("open", ofn); }
BOOL WINAPI roadSave(OPENFILENAMEA* ofn) { return roadFileDialog("save", ofn); }
UINT WINAPI roadExec(LPCSTR, UINT) { return 33; }
BOOL WINAPI roadShell(SHELLEXECUTEINFOA*) { return TRUE; }

// The program entry, its start and its destruction run by the test; what
// the entry leaves to the end of the process is let go here, so that a
// second start in the same process begins as the first did.
class RoadEntry : public qosTestEntry {
public:
  // Whether the sound parameter table stood at the checkpoints around its
  // creation (after 729) and its deletion (between 1095 and 1160).
  static constexpr int kTableCheckpoints[4] = {729, 745, 1095, 1160};
  bool soundTableAt[4] = {false, false, false, false};
  // Whether the workstation had its editors' cursors once the sound side
  // took its engine (846).
  bool cursorsAt846 = false;
  void checkpoint(int number) override {
    qosMain::checkpoint(number);
    for (int i = 0; i < 4; ++i)
      if (kTableCheckpoints[i] == number) soundTableAt[i] = soundParams != nullptr;
    if (number == 846) {
      suRack* rack = suRack::instance();
      cursorsAt846 = rack && rack->workstation.arrowCursor && rack->workstation.sizeCursor;
    }
  }
};

struct Counts {
  long long blocks;
  long gdi;
};

Counts countsNow() { return {qoHeapWatch::liveBlocks(), qoGdiCount::live()}; }

class qosMainRoadTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    g_road = Script();
    g_road.events.reserve(64);
    previousBox = qoMessageBoxInstall(roadBox);
    errors = qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    ASSERT_TRUE(folders.make(stageDir, "qosMainRoad"));
    g_road.savePath = folders.home + "\\road.qom";
    g_road.smfPath = folders.home + "\\road.mid";
    api = qoFileAccessSystemApi();
    api.getOpenFileName = roadOpen;
    api.getSaveFileName = roadSave;
    api.messageBox = roadApiBox;
    api.winExec = roadExec;
    api.shellExecuteEx = roadShell;
    previousApi = qoFileAccess::installApi(&api);
    fakeWave.reset(new waveFakeDevice(1, 1));
    dialogBefore = qoWinDialogAnswerInstall(roadDialog);
    printerBefore = qoPrintDialogInstall(roadPrinter);
    started = true;
  }
  void TearDown() override {
    if (!started) return;
    qoPrintDialogInstall(printerBefore);
    qoWinDialogAnswerInstall(dialogBefore);
    fakeWave.reset();
    qoFileAccess::installApi(previousApi);
    qoFileAccess().deleteFolder(folders.top.c_str());
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }

  // What the program entry's first phase makes before the services.
  void startBase() {
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = folders.install.c_str();
    qoaPath::instance()->homeFolder = folders.home.c_str();
    ASSERT_TRUE(qocMuiMain::createGlobal());
    qoWinDeleteQueue::create();
  }
  void endBase() { qoaPath::destroyGlobal(); }

  bool command(int number) {
    qowMain* window = qowMain::instance();
    return window && window->onCommand(MAKEWPARAM(number, 0), 0);
  }

  // The pointer moved over the score screen until it stands on the staff
  // of a part below the conductor's.
  bool pointAtStaff() {
    qowMain* window = qowMain::instance();
    qocEditMgr* edit = qocEditMgr::instance();
    if (!window || !edit || !window->screen.hwnd) return false;
    RECT client;
    GetClientRect(window->screen.hwnd, &client);
    for (int y = 4; y < client.bottom; y += 3) {
      for (int x = client.right / 3; x < client.right; x += 40) {
        SendMessageA(window->screen.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        if (edit->cursor.inStaff && edit->cursor.partIndex >= 1 && edit->cursor.barIndex >= 0) return true;
      }
    }
    return false;
  }

  int notesEntered() {
    qocScore* score = qocScore::instance();
    int count = 0;
    for (int p = 1; score && p < score->parts.count(); ++p) {
      qocPart* part = score->parts.get(p);
      for (int b = 0; b < score->bars.count(); ++b)
        if (qocPartBar* bar = part->bar(b)) count += bar->items.count();
    }
    return count;
  }

  // Play from the first bar (no device here: the performance goes to its
  // end steps at once), then stop and wait until playback is idle.
  void playAndStop() {
    EXPECT_TRUE(command(5012));
    qoaMain* app = qoaMain::instance();
    ASSERT_NE(nullptr, app);
    app->stopPlayback();
    app->waitPlaybackIdle();
  }

  void exportAndPrint() {
    DeleteFileA(g_road.smfPath.c_str());
    // The export leaves nothing waiting for an audio block: none renders
    // here. (The levels it sets take effect at once, never as timed
    // events.)
    suRack* rack = suRack::instance();
    ASSERT_NE(nullptr, rack);
    const int waiting = rack->workstation.messageCount();
    const int eventsWaiting = rack->workstation.events.count();
    EXPECT_TRUE(command(5007));
    EXPECT_TRUE(isFile(g_road.smfPath));
    EXPECT_LE(rack->workstation.messageCount(), waiting);
    EXPECT_LE(rack->workstation.events.count(), eventsWaiting);
    const std::string bitmap = folders.home + "\\qomva.bmp";
    DeleteFileA(bitmap.c_str());
    size_t before = g_road.events.size();
    EXPECT_TRUE(command(5016));
    EXPECT_NE(g_road.events.end(), std::find(g_road.events.begin() + before, g_road.events.end(), "print"));
    EXPECT_TRUE(isFile(bitmap));
  }

  // One round: start, enter, save, play, export, print, New, open, play,
  // export, print, close.
  void round(int number) {
    SCOPED_TRACE(number);
    // Each round keeps its own record, so that the record's blocks are as
    // many after either round.
    g_road.events.clear();
    ASSERT_NO_FATAL_FAILURE(startBase());
    RoadEntry entry;
    ASSERT_EQ(-1, entry.start()) << (g_road.events.empty() ? "" : g_road.events.back());
    EXPECT_FALSE(entry.soundTableAt[0]);
    EXPECT_TRUE(entry.soundTableAt[1]);
    EXPECT_TRUE(entry.cursorsAt846);
    ASSERT_NE(nullptr, qowMain::instance());
    // The page bitmap is handed to the registered viewer (recorded).
    qoaSettings::instance()->bitmapViewer = "auto";
    ASSERT_TRUE(pointAtStaff());
    int before = notesEntered();
    EXPECT_TRUE(command(8008));
    EXPECT_TRUE(command(8015));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(command(8026));
    int entered = notesEntered() - before;
    EXPECT_EQ(3, entered);
    DeleteFileA(g_road.savePath.c_str());
    EXPECT_TRUE(command(5005));
    EXPECT_TRUE(isFile(g_road.savePath));
    ASSERT_NO_FATAL_FAILURE(playAndStop());
    ASSERT_NO_FATAL_FAILURE(exportAndPrint());

    EXPECT_TRUE(command(5000));
    EXPECT_EQ(before, notesEntered());
    EXPECT_TRUE(command(5002));
    EXPECT_EQ(before + entered, notesEntered());
    ASSERT_NO_FATAL_FAILURE(playAndStop());
    ASSERT_NO_FATAL_FAILURE(exportAndPrint());

    EXPECT_TRUE(command(5019));
    EXPECT_TRUE(qoaMain::instance()->quitFlag);
    EXPECT_EQ(0, entry.close());
    EXPECT_TRUE(entry.soundTableAt[2]);
    EXPECT_FALSE(entry.soundTableAt[3]);
    // The entry's destruction lets go of the shared drawing data.
    EXPECT_EQ(nullptr, qocDrawData::instance());
    entry.endOfProcess();
    endBase();
  }

  bool started = false;
  qosTestFolders folders;
  qoFileAccessApi api;
  const qoFileAccessApi* previousApi = nullptr;
  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<waveFakeDevice> fakeWave;  // one wave device each way
  qoWinDialogAnswerFn dialogBefore = nullptr;
  qoPrintDialogFn printerBefore = nullptr;
  qoErrorNumber* errors = nullptr;
};

TEST_F(qosMainRoadTest, TheSecondRoundLeavesNoMoreThanTheFirst) {
  const Counts start = countsNow();
  const long long touched = qoHeapWatch::checkFreed();
  ASSERT_NO_FATAL_FAILURE(round(1));
  const Counts first = countsNow();
  ASSERT_NO_FATAL_FAILURE(round(2));
  const Counts second = countsNow();
  std::string events;
  for (const std::string& e : g_road.events) events += e + "\n";
  SCOPED_TRACE(events);
  EXPECT_LE(second.blocks, first.blocks) << "start " << start.blocks;
  EXPECT_LE(second.gdi, first.gdi) << "start " << start.gdi;
  // What the program makes for a round it also lets go of.
  EXPECT_EQ(start.gdi, second.gdi);
  EXPECT_EQ(touched, qoHeapWatch::checkFreed());
}

// The watch itself: a block counts while it lives, and a write into it
// after its delete is found.
TEST(qoHeapWatchTest, CountsLiveBlocksAndFindsWritesIntoFreedOnes) {
  const long long live = qoHeapWatch::liveBlocks();
  const long long touched = qoHeapWatch::checkFreed();
  volatile char* block = new char[40];
  EXPECT_EQ(live + 1, qoHeapWatch::liveBlocks());
  delete[] block;
  EXPECT_EQ(live, qoHeapWatch::liveBlocks());
  // Freed, the block holds the pattern: a pointer read from it is no
  // address of this process.
  EXPECT_EQ((char)qoHeapWatch::kPoison, block[7]);
  block[7] = 1;  // a write into freed memory, as a fault would make it
  EXPECT_EQ(touched + 1, qoHeapWatch::checkFreed());
}

}  // namespace mainroad
