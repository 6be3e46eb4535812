#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../../score/model/qocScoreTestEnv.h"
#include "qoCell.h"
#include "qoWinCellList.h"
#include "qocItemParamHost.h"
#include "qocItemParamList.h"
#include "qocItemSig.h"
#include "qocSigTree.h"
#include "qocMainSw.h"
#include "qocMainSwHost.h"
#include "qocScoreView.h"
#include "qocShortcutKeys.h"
#include "qocSplitFrame.h"
#include "qocTemperColouringHost.h"
#include "qofDocReader.h"
#include "qofDocWriter.h"
#include "qofStartupLayout.h"
#include "qoaPath.h"
#include "qowMain.h"
#include "qowSig.h"

namespace {

TEST(qowMain, RegisteringItMakesItTheScoreView) {
  qowMain* before = qowMain::setInstance(nullptr);
  EXPECT_EQ(qocScoreView::instance(), nullptr);
  EXPECT_EQ(qocScoreView::owner(), nullptr);
  {
    qowMain window;
    qowMain::setInstance(&window);
    EXPECT_EQ(qocScoreView::instance(), &window);
    EXPECT_EQ(qocScoreView::owner(), &window);
    // Not shown: nothing to redraw, and that is no failure.
    EXPECT_TRUE(qocScoreView::instance()->redrawScore());
  }
  // A window going away takes itself out of both registrations.
  EXPECT_EQ(qowMain::instance(), nullptr);
  EXPECT_EQ(qocScoreView::instance(), nullptr);
  qowMain::setInstance(before);
}

TEST(qowMain, RegisteringItInstallsTheItemParameterDialogs) {
  qowMain* before = qowMain::setInstance(nullptr);
  EXPECT_EQ(qocItemParamHost::instance(), nullptr);
  {
    qowMain window;
    qowMain::setInstance(&window);
    EXPECT_EQ(qocItemParamHost::instance(), &window.paramHost);
    // Registering none takes the host out as well.
    qowMain::setInstance(nullptr);
    EXPECT_EQ(qocItemParamHost::instance(), nullptr);
    qowMain::setInstance(&window);
  }
  EXPECT_EQ(qocItemParamHost::instance(), nullptr);
  qowMain::setInstance(before);
}

TEST(qowMain, RegisteringItTakesTheMainSwitchRequests) {
  qowMain* before = qowMain::setInstance(nullptr);
  EXPECT_EQ(qocMainSwHost::instance(), nullptr);
  ASSERT_TRUE(qocMainSw::createGlobal());
  {
    qowMain window;
    qowMain::setInstance(&window);
    ASSERT_EQ(qocMainSwHost::instance(), &window);
    EXPECT_TRUE(qocMainSwHost::instance()->applySwitch(6, 1));
    EXPECT_TRUE(qocMainSw::instance()->isOn(6));
    EXPECT_TRUE(qocMainSwHost::instance()->applySwitch(6, 0));
    EXPECT_FALSE(qocMainSw::instance()->isOn(6));
  }
  EXPECT_EQ(qocMainSwHost::instance(), nullptr);
  qocMainSw::destroyGlobal();
  qowMain::setInstance(before);
}

TEST(qowMain, RegisteringItHandsTheTemperamentColouringToTheScoreFiles) {
  qowMain* before = qowMain::setInstance(nullptr);
  EXPECT_EQ(qocTemperColouringHost::instance(), nullptr);
  {
    qowMain window;
    qowMain::setInstance(&window);
    qocTemperColouringHost* host = qocTemperColouringHost::instance();
    ASSERT_EQ(host, &window);
    // Saving: the writer takes the window's settings.
    window.temperColouring.on = 0;
    window.temperColouring.colours[3] = 8;
    qofDocWriter writer;
    EXPECT_TRUE(host->giveColouring(&writer));
    EXPECT_EQ(writer.colouring.on, 0);
    EXPECT_EQ(writer.colouring.colours[3], 8);
    // Reading: the window takes the reader's.
    qofDocReader reader;
    reader.colouring.marks[5] = 1;
    EXPECT_TRUE(host->takeColouring(&reader));
    EXPECT_EQ(window.temperColouring.on, 1);
    EXPECT_EQ(window.temperColouring.marks[5], 1);
    EXPECT_EQ(window.temperColouring.colours[3], 0);
  }
  EXPECT_EQ(qocTemperColouringHost::instance(), nullptr);
  qowMain::setInstance(before);
}

// The person at the time-signature dialog: splits the eighths at the half
// bar, then OK.
int mainSigAnswer(qoWinDialog* dialog) {
  qowSigScreen& screen = static_cast<qowSig*>(dialog)->screen;
  LPARAM at = MAKELPARAM(10 + (screen.virtualWidth - 20) / 2, 50);
  SendMessageA(screen.hwnd, WM_MOUSEMOVE, 0, at);
  SendMessageA(screen.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  return IDOK;
}

TEST(qowMain, DetailSettingsOfTheParameterListEditTheSignatureThroughItsDialog) {
  qowMain* before = qowMain::setInstance(nullptr);
  qocItemSig item;  // 4/4
  qoWinCellList owner;
  qocItemParamList list;
  list.ownerWindow = &owner;
  list.setItem(&item);
  qoWinDialogAnswerFn beforeAnswer = qoWinDialogAnswerInstall(&mainSigAnswer);
  // Without the main window the dialog does not open.
  EXPECT_FALSE(list.editSignatureDetail(&item));
  EXPECT_EQ(item.subdivision->children.count(), 0);
  {
    qowMain window;
    qowMain::setInstance(&window);
    // The "詳細設定" button of the time-signature row.
    EXPECT_TRUE(list.onCellCommand(1, qoCell::kClicked));
    ASSERT_EQ(item.subdivision->children.count(), 2);
    EXPECT_EQ(item.subdivision->children.get(0)->count, 4);
    EXPECT_EQ(item.subdivision->children.get(0)->unit, 8);
    EXPECT_EQ(item.numerator, 4);
  }
  qoWinDialogAnswerInstall(beforeAnswer);
  qowMain::setInstance(before);
}

TEST(qowMain, RegistersItsPanesWithTheScoreViewFirst) {
  qowMain window;
  const struct {
    int id;
    const char* name;
    int size;
  } expected[] = {
      {0, "", 0}, {2, "ﾒﾆｭｰ", 30}, {6, "楽器設定ﾘｽﾄ", 82}, {5, "ｷｰﾎﾞｰﾄﾞ", 82}, {3, "ｽﾛｯﾄ", 32}, {7, "ﾒｲﾝﾊﾟﾈﾙ", 44},
  };
  ASSERT_EQ(window.panes.frames.count(), 6);
  for (int i = 0; i < 6; ++i) {
    qocSplitFrame* pane = window.panes.frames.get(i);
    EXPECT_EQ(pane->id, expected[i].id) << i;
    EXPECT_EQ(pane->name, expected[i].name) << i;
    EXPECT_EQ(pane->size, expected[i].size) << i;
    EXPECT_FALSE(pane->sizable) << i;
    EXPECT_EQ(pane->iconHeight, 0) << i;
    EXPECT_FALSE(pane->shown) << i;
  }
}

// The user presses Ctrl+Z, then Tab, in the main window: the shortcut table
// posts the undo command back to it and names it in the message line; Tab
// is left to the window's own handling.
TEST(qowMain, KeyPressesReachTheShortcutTable) {
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ASSERT_TRUE(qocShortcutKeys::createGlobal());
  ASSERT_TRUE(qocShortcutKeys::instance()->build(window.hwnd));
  qowMain* before = qowMain::setInstance(&window);

  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
  SendMessageA(window.hwnd, WM_KEYDOWN, 'Z', 0);
  SendMessageA(window.hwnd, WM_KEYUP, 'Z', 0);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  SendMessageA(window.hwnd, WM_KEYDOWN, VK_TAB, 0);

  std::vector<WPARAM> commands;
  MSG msg;
  while (PeekMessageA(&msg, window.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) commands.push_back(msg.wParam);
  EXPECT_EQ(commands, std::vector<WPARAM>{5200});
  EXPECT_EQ(window.messageLine, "元に戻す");

  qowMain::setInstance(before);
  qocShortcutKeys::destroyGlobal();
  window.destroyWindow();
}

// The score screen sits on the first pane, above the shown panels.
// A frame whose panes' windows all draw their panels.
class FacedPanesMain : public qowMain {
public:
  bool paneHasFace(int) override { return true; }
};

TEST(qowMain, TheScoreScreenTakesTheFirstPane) {
  FacedPanesMain window;
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  // Made here as the window's build will make it: a child window.
  // The frame made the score screen as its child 11.
  ASSERT_NE(window.screen.hwnd, nullptr);
  EXPECT_EQ(GetDlgCtrlID(window.screen.hwnd), 11);
  window.panes.findById(7)->shown = true;
  window.panes.findById(2)->shown = true;
  // The palette takes its height only once a document is attached.
  window.ready = true;
  ASSERT_TRUE(window.setSize(400, 300));
  ASSERT_TRUE(window.layout());
  RECT client;
  GetClientRect(window.hwnd, &client);
  RECT screen;
  GetWindowRect(window.screen.hwnd, &screen);
  MapWindowPoints(HWND_DESKTOP, window.hwnd, (POINT*)&screen, 2);
  EXPECT_EQ(screen.left, 0);
  EXPECT_EQ(screen.top, 0);
  EXPECT_EQ(screen.right, client.right);
  // The status line stands below the panes.
  RECT status;
  GetWindowRect(window.status.hwnd(), &status);
  EXPECT_EQ(screen.bottom, client.bottom - (status.bottom - status.top) - 44 - qowUserMenuPalette::kHeight);
  window.destroyWindow();
}

}  // namespace

namespace {

// A configuration folder of its own for "startup.dat", with what a new
// score needs (the score test environment's services and default sound
// environment).
class qowMainStartupTest : public qocScoreTestEnv {
protected:
  void SetUp() override {
    qocScoreTestEnv::SetUp();
    config = qoaPath::instance()->configFolder().text();
  }
  void TearDown() override {
    DeleteFileA((config + "\\startup.dat").c_str());
    qocScoreTestEnv::TearDown();
  }
  std::string config;
};

// A first start opens maximized, restored size 800 x 600, placed by the
// system; a window closed in a normal state opens there next time.
TEST_F(qowMainStartupTest, TheWindowOpensWhereItWasClosed) {
  {
    qowMain window;
    ASSERT_TRUE(window.loadStartupState());
    EXPECT_TRUE(window.startMaximised);
    EXPECT_EQ(window.placement.width, 800);
    EXPECT_EQ(window.placement.height, 600);
    EXPECT_EQ(window.placement.left, -1);
    ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    SetWindowPos(window.hwnd, nullptr, 30, 40, 500, 350, SWP_NOZORDER | SWP_NOACTIVATE);
    window.destroyWindow();  // the placement is taken while the window goes
    EXPECT_TRUE(window.saveStartupState());
  }
  qowMain again;
  ASSERT_TRUE(again.loadStartupState());
  EXPECT_FALSE(again.startMaximised);
  EXPECT_EQ(again.placement.left, 30);
  EXPECT_EQ(again.placement.top, 40);
  EXPECT_EQ(again.placement.width, 500);
  EXPECT_EQ(again.placement.height, 350);
  ASSERT_TRUE(again.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  RECT rect;
  GetWindowRect(again.hwnd, &rect);
  EXPECT_EQ(rect.left, 30);
  EXPECT_EQ(rect.right - rect.left, 500);
  again.destroyWindow();
}

// Closed while maximized: the flag with the size and place from before;
// closed while minimized: the placement it had.
TEST_F(qowMainStartupTest, MaximizedAndMinimizedKeepTheRestoredPlacement) {
  struct Case {
    const char* name;
    int show;
    unsigned char maximized;
  } cases[] = {{"maximized", SW_MAXIMIZE, 1}, {"minimized", SW_MINIMIZE, 0}};
  for (const Case& c : cases) {
    qowMain window;
    ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    SetWindowPos(window.hwnd, nullptr, 50, 60, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE);
    window.refreshPlacement();
    ShowWindow(window.hwnd, c.show);
    window.destroyWindow();
    EXPECT_EQ(window.placement.maximized, c.maximized) << c.name;
    EXPECT_EQ(window.placement.left, 50) << c.name;
    EXPECT_EQ(window.placement.width, 420) << c.name;
    EXPECT_EQ(window.placement.height, 320) << c.name;
  }
}

}  // namespace

namespace {

std::vector<unsigned char> readBytes(const std::string& path) {
  std::vector<unsigned char> bytes;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return bytes;
  int c;
  while ((c = fgetc(file)) != EOF) bytes.push_back((unsigned char)c);
  fclose(file);
  return bytes;
}

void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* file = fopen(path.c_str(), "wb");
  if (!file) return;
  if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), file);
  fclose(file);
}

// Given a window opened with a score and moved, when it is closed the
// wind-down writes "startup.dat", and the next initialisation reads it.
TEST_F(qowMainStartupTest, TheWindDownWritesWhatTheNextInitialisationReads) {
  {
    qowMain window;
    ASSERT_TRUE(window.init());
    ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window.openScore("", 13, false));
    EXPECT_TRUE(window.ready);
    SetWindowPos(window.hwnd, nullptr, 30, 40, 500, 350, SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageA(window.hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window.hwnd));
    EXPECT_FALSE(window.ready);
  }
  qowMain again;
  ASSERT_TRUE(again.init());
  EXPECT_FALSE(again.startMaximised);
  EXPECT_EQ(again.placement.left, 30);
  EXPECT_EQ(again.placement.top, 40);
  EXPECT_EQ(again.placement.width, 500);
  EXPECT_EQ(again.placement.height, 350);
  EXPECT_EQ(again.storedPosition.x, 30);
  EXPECT_EQ(again.storedSize.height, 350);
}

// Opening a second score winds the first one's views down, which writes
// the placement too.
TEST_F(qowMainStartupTest, OpeningAnotherScoreWritesThePlacement) {
  qowMain window;
  ASSERT_TRUE(window.init());
  ASSERT_TRUE(window.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE));
  ASSERT_TRUE(window.openScore("", 13, false));
  EXPECT_TRUE(readBytes(config + "\\startup.dat").empty());  // nothing to wind down yet
  SetWindowPos(window.hwnd, nullptr, 70, 80, 420, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_TRUE(window.openScore("", 13, false));
  EXPECT_TRUE(window.ready);
  window.destroyWindow();
  qowMain again;
  ASSERT_TRUE(again.init());
  EXPECT_EQ(again.placement.left, 70);
  EXPECT_EQ(again.placement.width, 420);
}

// Whatever is wrong with the file, the window opens maximised, 800 x 600
// restored, placed by the system.
TEST_F(qowMainStartupTest, AnUnreadableFileGivesTheDefaultPlacement) {
  std::string path = config + "\\startup.dat";
  qofWindowPlacement stored;
  stored.left = 12;
  stored.top = 34;
  stored.width = 640;
  stored.height = 480;
  stored.maximized = 0;
  qofStartupWriter writer;
  ASSERT_EQ(writer.write(path.c_str(), stored), 0);
  const std::vector<unsigned char> good = readBytes(path);
  // Magic (18 bytes with its NUL), version 9 0, checksum, length, and the
  // payload: leading byte, version byte, four 16-bit fields, the flag.
  ASSERT_EQ(good.size(), 18u + 2 + 4 + 4 + 11);
  {
    qowMain window;
    ASSERT_TRUE(window.init());
    ASSERT_EQ(window.placement.left, 12);  // the unchanged file reads
    ASSERT_FALSE(window.startMaximised);
  }
  struct Case {
    const char* name;
    bool present;
    std::vector<unsigned char> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"missing", false, {}});
  cases.push_back({"empty", true, {}});
  std::vector<unsigned char> foreign = good;
  foreign[0] = 'X';
  cases.push_back({"foreign", true, foreign});
  std::vector<unsigned char> newer = good;
  newer[18] = 10;
  cases.push_back({"newer", true, newer});
  std::vector<unsigned char> damaged = good;
  damaged[28 + 2] ^= 0x40;  // the left, under an unchanged checksum
  cases.push_back({"damaged", true, damaged});
  std::vector<unsigned char> cut(good.begin(), good.end() - 4);
  cases.push_back({"cut short", true, cut});
  std::vector<unsigned char> noPayload(good.begin(), good.begin() + 28);
  noPayload[24] = 0;
  cases.push_back({"no payload", true, noPayload});
  for (const Case& c : cases) {
    DeleteFileA(path.c_str());
    if (c.present) writeBytes(path, c.bytes);
    qowMain window;
    ASSERT_TRUE(window.init()) << c.name;
    EXPECT_EQ(window.placement.left, -1) << c.name;
    EXPECT_EQ(window.placement.top, -1) << c.name;
    EXPECT_EQ(window.placement.width, 800) << c.name;
    EXPECT_EQ(window.placement.height, 600) << c.name;
    EXPECT_EQ(window.placement.maximized, 1) << c.name;
    EXPECT_TRUE(window.startMaximised) << c.name;
    EXPECT_EQ(window.storedSize.width, 800) << c.name;
    EXPECT_EQ(window.storedSize.height, 600) << c.name;
  }
}

}  // namespace
