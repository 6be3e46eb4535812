// The application object's start-up against a copy of the staged install
// tree and a throwaway home folder, with no MIDI devices and one wave
// device pair played by the device answerer: a fresh home starts, reads its
// settings and writes its first sound environment, and each file start-up
// needs, taken away in turn, is reported by its own box. After start-up
// the main window's menus, opened from its menu bar, draw every item with
// the menu style the object installed.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "qoaStartAsEntry.h"
#include "../audio/waveFakeDevice.h"

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../midi/midiFakeOut.h"
#include "qoErrorNumber.h"
#include "qoFileAccess.h"
#include "qoMenuDrawList.h"
#include "qoMessageBox.h"
#include "qoWinDialog.h"
#include "qoaMain.h"
#include "qoaPath.h"
#include "qoaSettings.h"
#include "qoaTestFiles.h"
#include "qomvaScreenPicture.h"
#include "qowMain.h"
#include "qocMainSw.h"
#include "qocMuiMain.h"
#include "qocScore.h"
#include "midiPortInList.h"
#include "midiPortOutList.h"
#include "qoChoiceList.h"
#include "suFx.h"
#include "suFxCatalog.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace {


std::vector<std::string> g_initDialogs;
int answerInitDialog(qoWinDialog* dialog) {
  g_initDialogs.push_back(str(dialog->className));
  return IDCANCEL;
}

const char* const kNoMidiNotice = "使用可能なＭＩＤＩ音源が見つかりません。";

class qoaMainInitTest : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stageDir = getenv("QO_STAGE_DIR");
    if (!stageDir) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    stage = stageDir;
    shownBoxes().clear();
    previousBox = qoMessageBoxInstall(recordBox);
    errors = qoErrorNumber::open(28, 13, "qomva", "9", "77", "230922", "");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    top = std::string(temp) + "qoaMainInit-" + std::to_string(GetCurrentProcessId());
    install = top + "\\inst";
    home = top + "\\home";
    qoFileAccess files;
    files.deleteFolder(top.c_str());
    ASSERT_TRUE(files.createFolderPath(install.c_str()));
    ASSERT_TRUE(files.copyFolder(install.c_str(), stage.c_str()));
    ASSERT_TRUE(files.createFolderPath(home.c_str()));
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = install.c_str();
    qoaPath::instance()->homeFolder = home.c_str();
    ASSERT_TRUE(qoFileAccess::createGlobal());
    ASSERT_TRUE(qoaSettings::createGlobal());
    ASSERT_TRUE(qocMainSw::createGlobal());
    ASSERT_TRUE(qocScore::createGlobal());
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMuiMain::createGlobal());
    fakeWave.reset(new waveFakeDevice(1, 1));
    dialogBefore = qoWinDialogAnswerInstall(answerInitDialog);
    g_initDialogs.clear();
  }
  void TearDown() override {
    if (stage.empty()) return;
    qoWinDialogAnswerInstall(dialogBefore);
    fakeWave.reset();
    qocMuiMain::destroyGlobal();
    qoaMain::destroyGlobal();
    qocScore::destroyGlobal();
    qocMainSw::destroyGlobal();
    qoaPath::destroyGlobal();
    qoaSettings::destroyGlobal();
    qoFileAccess::destroyGlobal();
    qoFileAccess().deleteFolder(top.c_str());
    qoErrorNumber::close();
    qoMessageBoxInstall(previousBox);
  }

  int noticeCount() {
    int n = 0;
    for (const std::string& box : shownBoxes())
      if (box.find(kNoMidiNotice) != std::string::npos) ++n;
    return n;
  }
  std::string config() { return home + "\\config"; }

  qoMessageBoxFn previousBox = nullptr;
  std::unique_ptr<waveFakeDevice> fakeWave;  // one wave device each way
  qoWinDialogAnswerFn dialogBefore = nullptr;
  qoErrorNumber* errors = nullptr;
  std::string stage, top, install, home;
};

TEST_F(qoaMainInitTest, FreshHomeStartsAndLogsTheVersion) {
  qoaMain* app = qoaMain::instance();
  ASSERT_TRUE(qoaStartAsEntry(app));
  EXPECT_EQ(app->initReport, 0);
  // Without MIDI outputs the only box is the no-MIDI notice.
  EXPECT_EQ(shownBoxes().size(), 1u);
  EXPECT_EQ(noticeCount(), 1);
  EXPECT_EQ(errors->boxCount, 0);
  // The log starts with the time stamp and the version line.
  std::string log = readFileBytes(home + "\\qomva.log");
  std::string version = "Software Version : Tarnwick Melvora Pro 9.77.230922";
  size_t line = log.find(version);
  ASSERT_NE(line, std::string::npos) << log;
  EXPECT_EQ(log[0], '"');
  EXPECT_EQ(log.find('\n'), log.find('\r') + 1);
  EXPECT_EQ(log.find('\r'), line + version.size());
  // The first start built the environment and everything was loaded: no
  // picture the start-up reads is missing but the rack's slot pictures
  // and LED pair, which nothing makes yet (tried at every start).
  EXPECT_TRUE(isFile(home + "\\setting\\setup.txt"));
  const std::string slotPictures = install + "\\system\\image\\slot-";
  for (size_t at = log.find("not found "); at != std::string::npos; at = log.find("not found ", at + 1)) {
    std::string line = log.substr(at, log.find('\r', at) - at);
    EXPECT_EQ(line.find("not found " + slotPictures), 0u) << line;
  }
  EXPECT_GT(app->menuStyle.iconSheet.width(), 0);
  EXPECT_GT(app->logo.width(), 0);
  EXPECT_GT(app->palette.categories.count(), 0);
  EXPECT_NE(app->bitmapStore.bitmaps[0], nullptr);
  ASSERT_EQ(qocMainSw::instance()->bitmaps.count(), 11);
  EXPECT_GT(qocMainSw::instance()->bitmaps.get(0)->width(), 0);
  EXPECT_GT(qocMainSw::instance()->bitmaps.get(10)->width(), 0);
  // The sound side: the factory definitions copied by the first start, the
  // mapper port without devices, the audio devices the answerer plays.
  ASSERT_NE(suRack::instance(), nullptr);
  EXPECT_NE(suRack::instance()->definitions.findByName("MS-GS"), nullptr);
  ASSERT_NE(midiPortOutList::instance(), nullptr);
  EXPECT_EQ(midiPortOutList::instance()->allPorts.count(), 1);
  EXPECT_EQ(str(midiPortOutList::instance()->portAt(0)->name), "MIDI MAPPER");
  EXPECT_EQ(midiPortInList::instance()->ports.count(), 0);
  EXPECT_NE(log.find("MIDI-OUT：検出 ...OK"), std::string::npos);
  // The first sound environment, after each audio dialog once.
  EXPECT_EQ(g_initDialogs, (std::vector<std::string>{"muiWinSelOutInfo", "muiWinSelInInfo"}));
  std::string env = readFileBytes(config() + "\\0035.zkw-def");
  EXPECT_EQ(env.substr(0, 14), std::string("QOMV-0900-ZKW\0", 14));
  EXPECT_NE(env.find("MS-GS"), std::string::npos);
  EXPECT_EQ(str(qoaSettings::instance()->midiMapperModule), "no device");
}

// The started program's sound side holds real send effects (the catalogue's
// chorus, delay and reverb on aux 1 to 3); a copy of one joins the rack's
// workstation through the application's host, and the effect presets are
// listed below the sound folder, and nowhere without one.
TEST_F(qoaMainInitTest, TheRackStartsWithRealSendEffectsThatCopyAndListPresets) {
  ASSERT_TRUE(qoaStartAsEntry(qoaMain::instance()));
  ASSERT_NE(suRack::instance(), nullptr);
  suWs& ws = suRack::instance()->workstation;
  ASSERT_EQ(ws.fxCatalog.count(), 14);
  const char* names[] = {nullptr, "Chorus", "Delay", "Reverb"};
  for (int i = 1; i <= 3; ++i) {
    ASSERT_NE(ws.auxEffect(i), nullptr) << i;
    EXPECT_EQ(str(ws.auxEffect(i)->descriptor.longName), names[i]);
    EXPECT_EQ(ws.auxEffect(i)->workstation, &ws);
    EXPECT_EQ(ws.auxEffect(i)->power, 0);
  }
  suFx* delay = ws.auxEffect(2);
  delay->descriptor.name = "Room";
  std::unique_ptr<suFx> copy(cloneEffect(delay));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->workstation, &ws);
  EXPECT_EQ(copy->blockFrames, delay->blockFrames);
  EXPECT_EQ(str(copy->descriptor.name), "Room");

  // This start has no sound folder: no preset folder, nothing listed,
  // nothing looked for at the drive's root.
  qoChoiceList list;
  EXPECT_EQ(str(ws.fxCatalog.presetFolder(&delay->descriptor)), "");
  EXPECT_FALSE(ws.fxCatalog.fillPresetList(list, &delay->descriptor));
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(GetFileAttributesA("\\default\\Delay"), INVALID_FILE_ATTRIBUTES);

  ASSERT_TRUE(qoaPath::instance()->setSoundFolder(qoStr((home + "\\VQS Common").c_str())));
  const std::string folder = str(ws.fxCatalog.presetFolder(&delay->descriptor));
  EXPECT_EQ(folder, home + "\\VQS Common\\prs\\fx\\default\\Delay");
  ASSERT_TRUE(qoFileAccess::instance()->createFolderPath(folder.c_str()));
  ASSERT_TRUE(writeFileBytes(folder + "\\Slap.prs", "x"));
  ASSERT_TRUE(ws.fxCatalog.fillPresetList(list, &delay->descriptor));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(str(list.labelAt(1)), "Slap");
  EXPECT_EQ(str(list.valueAt(1)), folder + "\\Slap.prs");
}

// The settings file is read at start-up and written back at shut-down; the
// stored "no device" asks nothing, and an existing sound environment is
// kept as it is.
TEST_F(qoaMainInitTest, SettingsAreReadAtStartAndWrittenAtShutDown) {
  qoaMain* app = qoaMain::instance();
  ASSERT_TRUE(qoaStartAsEntry(app));
  qoaSettings::instance()->backupLimit = 30;
  // The rack holds "MS-GS" since the first start.
  ASSERT_GE(suRack::instance()->moduleCount(), 1);
  EXPECT_TRUE(app->shutDown());
  ASSERT_TRUE(isFile(config() + "\\0033.qomvacfg"));
  std::string env = readFileBytes(config() + "\\0035.zkw-def");

  // The next start: defaults first, then what the file holds.
  ASSERT_TRUE(qoaSettings::createGlobal());
  ASSERT_TRUE(qocMuiMain::createGlobal());
  ASSERT_TRUE(qoaMain::createGlobal());
  shownBoxes().clear();
  g_initDialogs.clear();
  app = qoaMain::instance();
  ASSERT_TRUE(qoaStartAsEntry(app));
  EXPECT_EQ(qoaSettings::instance()->backupLimit, 30);
  EXPECT_EQ(str(qoaSettings::instance()->midiMapperModule), "no device");
  EXPECT_EQ(noticeCount(), 0);
  EXPECT_TRUE(g_initDialogs.empty());
  EXPECT_EQ(readFileBytes(config() + "\\0035.zkw-def"), env);
  // The settings file keeps the devices only; the modules come back with
  // the sound environment, which the first document reads.
  ASSERT_TRUE(qocScore::instance()->newDocument());
  ASSERT_GE(suRack::instance()->moduleCount(), 1);
  EXPECT_EQ(suRack::instance()->moduleSlotAt(0)->moduleDefinition().info.name, "MS-GS");
}

// A damaged settings file gives the defaults and start-up goes on.
TEST_F(qoaMainInitTest, ADamagedSettingsFileStartsWithDefaults) {
  ASSERT_TRUE(qoFileAccess::instance()->createFolderPath(config().c_str()));
  ASSERT_TRUE(writeFileBytes(config() + "\\0033.qomvacfg", std::string("QOMV-0900-CONF\0 x", 17)));
  qoaSettings::instance()->backupLimit = 50;
  EXPECT_TRUE(qoaStartAsEntry(qoaMain::instance()));
  EXPECT_EQ(qoaSettings::instance()->backupLimit, 10);
}

// With a MIDI output the notice is not shown; the chooser is not there yet,
// so the reference stays empty.
TEST_F(qoaMainInitTest, WithAMidiOutputNoNoticeIsShown) {
  midiFakeOut device(1);
  device.names[0] = "Synth 0";
  EXPECT_TRUE(qoaStartAsEntry(qoaMain::instance()));
  EXPECT_EQ(noticeCount(), 0);
  EXPECT_EQ(midiPortOutList::instance()->allPorts.count(), 2);
  EXPECT_EQ(midiPortOutList::instance()->indexOf("Synth 0"), 1);
  EXPECT_EQ(str(qoaSettings::instance()->midiMapperModule), "");
  // The fake device goes with this test: its port closes first.
  midiPortOutList::instance()->closeAll();
}

// Without the factory definition of "MS-GS" the first environment cannot be
// made: S-13, false, and nothing is written at shut-down.
TEST_F(qoaMainInitTest, NoModuleDefinitionsAtFirstStartIsStartupError13) {
  std::string path = install + "\\system\\module\\MS-GS.mdef";
  ASSERT_TRUE(DeleteFileA(path.c_str()));
  qoaMain* app = qoaMain::instance();
  EXPECT_FALSE(qoaStartAsEntry(app));
  EXPECT_EQ(app->initReport, 'S');
  EXPECT_EQ(str(errors->lastCode), "S-13");
  EXPECT_FALSE(isFile(config() + "\\0035.zkw-def"));
  EXPECT_TRUE(app->shutDown());
  EXPECT_FALSE(isFile(config() + "\\0033.qomvacfg"));
}

// Each missing file ends start-up after exactly one S box with its number.
TEST_F(qoaMainInitTest, EachMissingStartUpFileIsReported) {
  const struct {
    const char* file;
    const char* code;
  } cases[] = {
      {"system\\main-sw\\setup.bmp", "S-3"},     {"system\\main-sw\\vqs-inst.bmp", "S-3"},
      // The store loads "icon-menu.bmp" too, so a missing sheet is its S-5.
      {"system\\image\\sw.bmp", "S-5"},          {"system\\image\\icon-menu.bmp", "S-5"},
      {"system\\menu-pull\\check.bmp", "S-7"},   {"system\\menu-pull\\icon-1000.bmp", "S-8"},
      {"system\\menu-pull\\menu-1000.bmp", "S-9"}, {"system\\image\\logo.bmp", "S-10"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(qoaMain::createGlobal());
    ASSERT_TRUE(qocMuiMain::createGlobal());
    qoaMain* app = qoaMain::instance();
    std::string path = install + "\\" + c.file;
    std::string kept = path + ".kept";
    ASSERT_TRUE(MoveFileA(path.c_str(), kept.c_str())) << c.file;
    int before = errors->boxCount;
    shownBoxes().clear();
    EXPECT_FALSE(qoaStartAsEntry(app)) << c.file;
    EXPECT_EQ(errors->boxCount - before, 1) << c.file;
    EXPECT_EQ(shownBoxes().size(), 1u) << c.file;
    EXPECT_EQ(str(errors->lastCode), c.code) << c.file;
    EXPECT_EQ(app->initReport, 'S') << c.file;
    ASSERT_TRUE(MoveFileA(kept.c_str(), path.c_str())) << c.file;
  }
  // With everything back the next start goes through.
  ASSERT_TRUE(qoaMain::createGlobal());
  EXPECT_TRUE(qoaStartAsEntry(qoaMain::instance()));
}

// A first start whose environment cannot be built stops with the install
// error the environment showed; the pictures are not even tried.
TEST_F(qoaMainInitTest, FailedFirstStartReportsAnInstallError) {
  // A file where a user folder must go.
  ASSERT_TRUE(writeFileBytes(home + "\\setting", "in the way"));
  qoaMain* app = qoaMain::instance();
  EXPECT_FALSE(qoaStartAsEntry(app));
  EXPECT_EQ(app->initReport, 'I');
  EXPECT_EQ(str(errors->lastCode).substr(0, 2), "I-");
  EXPECT_EQ(qocMainSw::instance()->bitmaps.count(), 0);
  std::string log = readFileBytes(home + "\\qomva.log");
  EXPECT_NE(log.find("E:qoaMain:170"), std::string::npos) << log;
}

// ---- The main window's menus as they are drawn on the display

// One opened popup: its window's pixels and, for every item, its rectangle
// in the popup's client area, whether it is a separator and its icon.
struct OpenedMenu {
  HWND owner = nullptr;
  HMENU menu = nullptr;
  bool shot = false;
  Picture picture;
  struct Row {
    RECT rect;
    bool separator;
    int icon;  // of an owner-drawn item; 0 for others
  };
  std::vector<Row> rows;
};
OpenedMenu g_opened;

// The popup's rows and pixels, read on the menu's own loop while it is
// open; then the menu is closed.
// The open popup menu of this process: test programs beside it on the same
// display open menus of their own.
BOOL CALLBACK findOwnPopupMenu(HWND window, LPARAM found) {
  char name[16] = {0};
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  if (!GetClassNameA(window, name, sizeof name) || lstrcmpA(name, "#32768") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void CALLBACK photographOpenMenu(HWND, UINT, UINT_PTR id, DWORD) {
  HWND popup = nullptr;
  EnumWindows(findOwnPopupMenu, reinterpret_cast<LPARAM>(&popup));
  if (!popup || !IsWindowVisible(popup)) return;
  KillTimer(g_opened.owner, id);
  UpdateWindow(popup);
  // Wine hands a window's pixels to the display a little after they are
  // drawn: a row drawn last can still be blank on the screen. Read the popup
  // until two readings 60 ms apart agree.
  g_opened.picture = capture(popup);
  for (int tries = 0; tries < 30; ++tries) {
    Sleep(60);
    Picture again = capture(popup);
    bool steady = again.pixels == g_opened.picture.pixels;
    g_opened.picture = std::move(again);
    if (steady) break;
  }
  for (int i = 0; i < GetMenuItemCount(g_opened.menu); ++i) {
    OpenedMenu::Row row = {};
    GetMenuItemRect(nullptr, g_opened.menu, i, &row.rect);
    MapWindowPoints(nullptr, popup, reinterpret_cast<POINT*>(&row.rect), 2);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_DATA;
    GetMenuItemInfoA(g_opened.menu, i, TRUE, &info);
    row.separator = (info.fType & MFT_SEPARATOR) != 0;
    if ((info.fType & MFT_OWNERDRAW) && info.dwItemData)
      row.icon = reinterpret_cast<const qoMenuDrawItem*>(info.dwItemData)->value;
    g_opened.rows.push_back(row);
  }
  g_opened.shot = true;
  EndMenu();
}

// Pixels of the box that differ clearly from its most common colour.
int inkAgainstGround(const Picture& picture, int left, int top, int right, int bottom,
                     int* inkRight = nullptr) {
  std::map<COLORREF, int> counts;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ++counts[picture.at(x, y)];
  COLORREF ground = 0;
  int most = -1;
  for (const auto& entry : counts)
    if (entry.second > most) most = entry.second, ground = entry.first;
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      COLORREF c = picture.at(x, y);
      int d = abs(GetRValue(c) - GetRValue(ground)) + abs(GetGValue(c) - GetGValue(ground)) +
              abs(GetBValue(c) - GetBValue(ground));
      if (d < 60) continue;
      ++ink;
      if (inkRight && x > *inkRight) *inkRight = x;
    }
  return ink;
}

// After start-up every menu of the main window, opened from its menu bar
// with the keyboard as a user opens it, shows each item's text: ink in the
// text area of every row, the icons of the items that have one, rows high
// enough for an icon and no text cut off at the right.
TEST_F(qoaMainInitTest, EveryMenuOfTheMainWindowDrawsEachItem) {
  qoaMain* app = qoaMain::instance();
  ASSERT_TRUE(qoaStartAsEntry(app));
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  HMENU bar = GetMenu(window.hwnd);
  ASSERT_NE(bar, nullptr);
  const char keys[] = {'f', 'e', 't', 'm', 'a', 's', 'h'};
  ASSERT_EQ(GetMenuItemCount(bar), (int)sizeof keys);
  for (int m = 0; m < (int)sizeof keys; ++m) {
    g_opened = OpenedMenu();
    g_opened.owner = window.hwnd;
    g_opened.menu = GetSubMenu(bar, m);
    // The display's pointer is wherever an earlier test left it: parked in
    // the far corner it highlights no row of the popup and opens no submenu.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    ASSERT_NE(SetTimer(window.hwnd, 77, 50, photographOpenMenu), 0u);
    PostMessageA(window.hwnd, WM_SYSCOMMAND, SC_KEYMENU, keys[m]);
    DWORD start = GetTickCount();
    while (!g_opened.shot && GetTickCount() - start < 5000) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      Sleep(10);
    }
    KillTimer(window.hwnd, 77);
    ASSERT_TRUE(g_opened.shot) << "menu " << m << " did not open";
    const Picture& picture = g_opened.picture;
    ASSERT_GT(picture.width, 0);
    int drawnRows = 0;
    for (size_t i = 0; i < g_opened.rows.size(); ++i) {
      const OpenedMenu::Row& row = g_opened.rows[i];
      if (row.separator) continue;
      const RECT& r = row.rect;
      ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= picture.width &&
                  r.bottom <= picture.height)
          << "menu " << m << " row " << i;
      int inkRight = -1;
      EXPECT_GT(inkAgainstGround(picture, r.left + 20, r.top, r.right, r.bottom, &inkRight), 15)
          << "menu " << m << " row " << i << ": no text";
      if (row.icon == 0) continue;
      ++drawnRows;
      EXPECT_GE(r.bottom - r.top, 18) << "menu " << m << " row " << i;
      EXPECT_LE(r.bottom - r.top, 32) << "menu " << m << " row " << i;
      EXPECT_GT(inkAgainstGround(picture, r.left + 1, r.top + 1, r.left + 17, r.bottom), 10)
          << "menu " << m << " row " << i << ": no icon";
      EXPECT_LT(inkRight, r.right - 2) << "menu " << m << " row " << i << ": text cut off";
    }
    // Every menu holds items with icons.
    EXPECT_GT(drawnRows, 0) << "menu " << m;
  }
  window.destroyWindow();
  // The style goes with the application object: no item is drawn with it.
  qocMuiMain::destroyGlobal();
  qoaMain::destroyGlobal();
  qoMenuDrawItem record(5000);
  record.text = "新規";
  MEASUREITEMSTRUCT measure = {};
  measure.CtlType = ODT_MENU;
  measure.itemData = (ULONG_PTR)&record;
  EXPECT_FALSE(window.qoWin::onMeasureItem(nullptr, &measure));
}

}  // namespace
