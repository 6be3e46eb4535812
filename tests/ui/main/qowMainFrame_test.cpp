#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "qoClock.h"
#include "qoErrorNumber.h"
#include "qoBitmap.h"
#include "qocGuiSkin.h"
#include "qocInterfaceColours.h"
#include "qocMainSw.h"
#include "qocScore.h"
#include "qocSplitFrame.h"
#include "qowMain.h"
#include "suRack.h"

namespace {

HINSTANCE module() { return GetModuleHandleA(nullptr); }

std::string statusText(const qowMain& window, int part) {
  char text[256] = {0};
  SendMessageA(window.status.hwnd(), SB_GETTEXTA, part, (LPARAM)text);
  return text;
}

// A frame whose panes' windows all draw their panels: the panes take the
// windows' heights.
class FacedMain : public qowMain {
public:
  bool paneHasFace(int) override { return true; }
};

// The keyboard's octave and end pictures, 60 pixels high, so that the
// keyboard pane's model has a height to lay out.
struct KeyboardFaces {
  KeyboardFaces() {
    octave.create(113, 60);
    left.create(20, 60);
    right.create(20, 60);
    colours.keyBitmaps[0] = &octave;
    colours.keyBitmaps[2] = &left;
    colours.keyBitmaps[3] = &right;
  }
  void give(qowMain& window) { window.keyboard.model.skin = &colours; }
  qoBitmap octave, left, right;
  qocInterfaceColours colours;
};

// Records what the frame hands on instead of opening files and dialogs.
class FrameRecordingMain : public qowMain {
public:
  bool confirmSaveChanges() override {
    ++questions;
    return answer;
  }
  bool openScore(qoStr path, int folderKind, bool ask) override {
    scores.push_back(path.text());
    kinds.push_back(folderKind);
    asked = ask;
    return true;
  }
  bool showAudioTrack() override {
    ++audioShown;
    return true;
  }
  bool openAudioTracks(const qoStrList& waves) override {
    for (int i = 0; i < waves.count(); ++i) this->waves.push_back(waves.get(i).text());
    return true;
  }
  int memoryLoad() override { return 42; }
  bool showMemoryStatus() override {
    ++memoryCalls;
    // A callee pumping messages lets another tick in.
    if (nested) updateStatusLine();
    return qowMain::showMemoryStatus();
  }
  bool answer = true;
  bool asked = false;
  bool nested = false;
  int questions = 0, audioShown = 0, memoryCalls = 0;
  std::vector<std::string> scores, waves;
  std::vector<int> kinds;
};

uint32_t g_fakeNow = 0;
uint32_t fakeClock() { return g_fakeNow; }

TEST(qowMainFrame, InitNamesTheClassAndLaysOutTheSixPanes) {
  qowMain window;
  ASSERT_TRUE(window.init());
  EXPECT_EQ(window.className, "qo01qomva");
  EXPECT_EQ(window.style, 0x02CF0000u);
  EXPECT_EQ(window.exStyle, (uint32_t)WS_EX_ACCEPTFILES);
  const struct {
    int id;
    const char* name;
    int size;
    bool shown;
  } expected[] = {{0, "ｽｺｱｴﾃﾞｨﾀ", 0, true}, {2, "ﾒﾆｭｰ", 30, true},   {6, "楽器設定ﾘｽﾄ", 82, false},
                  {5, "ｷｰﾎﾞｰﾄﾞ", 82, false}, {3, "ｽﾛｯﾄ", 32, false}, {7, "ﾒｲﾝﾊﾟﾈﾙ", 44, true}};
  ASSERT_EQ(window.panes.frames.count(), 6);
  for (int i = 0; i < 6; ++i) {
    qocSplitFrame* pane = window.panes.frames.get(i);
    EXPECT_EQ(pane->id, expected[i].id) << i;
    EXPECT_EQ(pane->name, expected[i].name) << i;
    EXPECT_EQ(pane->size, expected[i].size) << i;
    EXPECT_EQ(pane->shown, expected[i].shown) << i;
  }
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  char name[64] = {0};
  GetClassNameA(window.hwnd, name, sizeof name);
  EXPECT_STREQ(name, "qo01qomva");
  EXPECT_TRUE(GetWindowLongA(window.hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  window.destroyWindow();
}

TEST(qowMainFrame, NegativeTopIsCentredAlwaysNegativeLeftOnlyWhenNotMaximised) {
  const struct {
    int left, top;
    unsigned char maximized;
    bool centred;
  } cases[] = {{-1, -1, 1, true}, {-1, -1, 0, true}, {10, -5, 1, true},  {10, -5, 0, true},
               {-3, 20, 1, false}, {-3, 20, 0, true}, {10, 20, 1, false}, {10, 20, 0, false}};
  for (const auto& c : cases) {
    qofWindowPlacement stored;
    stored.left = c.left;
    stored.top = c.top;
    stored.maximized = c.maximized;
    EXPECT_EQ(qowMain::needsCentring(stored), c.centred) << c.left << "," << c.top << "," << (int)c.maximized;
  }
}

// Switches 2, 3, 4 and 8 show the slot bar, instrument list, keyboard and
// menu palette, each at its window's preferred height; off, only the score
// pane and the main panel stand above the status line.
TEST(qowMainFrame, PanesFollowTheMainSwitchesAtTheirWindowsHeights) {
  ASSERT_TRUE(qocMainSw::createGlobal());
  // An active rack gives the slot bar its row.
  ASSERT_TRUE(suRack::createGlobal());
  suRack::instance()->active = true;
  FacedMain window;
  KeyboardFaces faces;
  faces.give(window);
  ASSERT_TRUE(window.init());
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  // The frame made the score screen as its child 11.
  ASSERT_NE(window.screen.hwnd, nullptr);
  EXPECT_EQ(GetDlgCtrlID(window.screen.hwnd), 11);
  window.ready = true;
  ASSERT_TRUE(window.setSize(600, 500));
  RECT statusRect;
  GetWindowRect(window.status.hwnd(), &statusRect);
  int statusHeight = statusRect.bottom - statusRect.top;
  ASSERT_GT(statusHeight, 0);
  int width = window.clientSize.width;
  const struct {
    int switchId;
    int paneId;
    qoWin* pane;
    int height;
  } links[] = {{2, 3, &window.slotBar, window.slotBar.preferredHeight(width)},
               {3, 6, &window.instSettings, window.instSettings.preferredHeight()},
               {4, 5, &window.keyboard, window.keyboard.preferredHeight(width)},
               {8, 2, &window.palette, window.palette.preferredHeight()}};

  for (const auto& link : links) qocMainSw::instance()->setOn(link.switchId, false);
  ASSERT_TRUE(window.syncPanesFromSwitches());
  ASSERT_TRUE(window.layout());
  int client = window.clientSize.height;
  for (int i = 0; i < window.panes.frames.count(); ++i) {
    qocSplitFrame* pane = window.panes.frames.get(i);
    EXPECT_EQ(pane->shown, pane->id == 0 || pane->id == 7) << pane->id;
  }
  qocSplitFrame* master = window.panes.findById(7);
  EXPECT_EQ(master->extent.height, 44);
  EXPECT_EQ(master->position.y + 44, client - statusHeight);
  EXPECT_EQ(window.panes.findById(0)->extent.height, client - statusHeight - 44);
  // The master panel's window stands on its pane; the switched-off panes'
  // windows are hidden.
  RECT masterRect;
  GetWindowRect(window.master.hwnd, &masterRect);
  EXPECT_EQ(masterRect.bottom - masterRect.top, 44);
  EXPECT_TRUE(IsWindowVisible(window.master.hwnd));
  for (const auto& link : links) EXPECT_FALSE(IsWindowVisible(link.pane->hwnd)) << link.switchId;

  for (const auto& link : links) {
    for (const auto& other : links) qocMainSw::instance()->setOn(other.switchId, other.switchId == link.switchId);
    window.syncPanesFromSwitches();
    window.layout();
    qocSplitFrame* pane = window.panes.findById(link.paneId);
    EXPECT_TRUE(pane->shown) << link.switchId;
    EXPECT_EQ(pane->extent.height, link.height) << link.switchId;
    EXPECT_EQ(pane->position.y + link.height, master->position.y) << link.switchId;
    EXPECT_EQ(window.panes.findById(0)->extent.height, client - statusHeight - 44 - link.height) << link.switchId;
    EXPECT_TRUE(IsWindowVisible(link.pane->hwnd)) << link.switchId;
    RECT rect;
    GetWindowRect(link.pane->hwnd, &rect);
    EXPECT_EQ(rect.bottom - rect.top, link.height) << link.switchId;
  }
  window.destroyWindow();
  // Without a switch model every switched pane is off.
  qocMainSw::destroyGlobal();
  window.syncPanesFromSwitches();
  for (const auto& link : links) EXPECT_FALSE(window.panes.findById(link.paneId)->shown) << link.paneId;
  suRack::destroyGlobal();
}

// Before a document is attached the palette, keyboard and instrument list
// want no room; while a sound environment loads the instrument list stays
// out even when ready.
TEST(qowMainFrame, PanesTakeNoHeightBeforeReadyAndTheListNoneWhileLoading) {
  ASSERT_TRUE(qocMainSw::createGlobal());
  for (int id : {2, 3, 4, 8}) qocMainSw::instance()->setOn(id, true);
  const struct {
    bool ready, loading;
    int palette, list;
    bool keys;  // the keyboard's height for the window's width
  } cases[] = {{false, false, 0, 0, false},
               {true, false, qowUserMenuPalette::kHeight, -1, true},
               {true, true, qowUserMenuPalette::kHeight, 0, true},
               {false, true, 0, 0, false}};
  KeyboardFaces faces;
  for (const auto& c : cases) {
    FacedMain window;
    faces.give(window);
    ASSERT_TRUE(window.init());
    ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
    window.ready = c.ready;
    window.loading = c.loading;
    window.syncPanesFromSwitches();
    ASSERT_TRUE(window.layout());
    EXPECT_EQ(window.panes.findById(2)->extent.height, c.palette) << c.ready << c.loading;
    // -1: the list's own height (its visible rows, the header and the bar).
    const int list = c.list < 0 ? window.instSettings.panelHeight() : c.list;
    EXPECT_EQ(window.panes.findById(6)->extent.height, list) << c.ready << c.loading;
    const int keys = c.keys ? window.keyboard.preferredHeight(window.clientSize.width) : 0;
    EXPECT_EQ(window.panes.findById(5)->extent.height, keys) << c.ready << c.loading;
    if (c.keys) { EXPECT_GT(keys, 0); }
    // The slot bar's height does not wait for a document.
    EXPECT_EQ(window.panes.findById(3)->extent.height, window.slotBar.preferredHeight(0)) << c.ready << c.loading;
    window.destroyWindow();
  }
  qocMainSw::destroyGlobal();
}

// The toolbox (switch 7) and the sound-source list (switch 11) stand at the
// right edge of the score pane, which keeps the rest of the width; neither
// shows before a document, the list not while loading.
TEST(qowMainFrame, SidePanelsFollowSwitchesSevenAndEleven) {
  ASSERT_TRUE(qocMainSw::createGlobal());
  const struct {
    bool toolbox, list, ready, loading;
    bool toolboxShown, listShown;
  } cases[] = {
      {false, false, true, false, false, false}, {true, false, true, false, true, false},
      {false, true, true, false, false, true},   {true, false, false, false, false, false},
      {false, true, false, false, false, false}, {false, true, true, true, false, false},
      {true, false, true, true, true, false},
  };
  for (const auto& c : cases) {
    qowMain window;
    ASSERT_TRUE(window.init());
    ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window.setSize(700, 500));
    qocMainSw::instance()->setOn(7, c.toolbox);
    qocMainSw::instance()->setOn(11, c.list);
    window.ready = c.ready;
    window.loading = c.loading;
    ASSERT_TRUE(window.layout());
    int client = window.clientSize.width;
    qocSplitFrame* view = window.panes.findById(0);
    int used = 0;
    EXPECT_EQ(IsWindowVisible(window.toolbox.hwnd) != 0, c.toolboxShown) << c.toolbox << c.list << c.ready << c.loading;
    EXPECT_EQ(IsWindowVisible(window.soundList.hwnd) != 0, c.listShown) << c.toolbox << c.list << c.ready << c.loading;
    if (c.toolboxShown) {
      used = window.toolbox.preferredWidth(view->extent.height);
      RECT rect;
      GetWindowRect(window.toolbox.hwnd, &rect);
      MapWindowPoints(nullptr, window.hwnd, (POINT*)&rect, 2);
      EXPECT_EQ(rect.right, client);
      EXPECT_EQ(rect.bottom - rect.top, view->extent.height);
    }
    if (c.listShown) {
      used = suGuiwInstPanel::kWidth;
      RECT rect;
      GetWindowRect(window.soundList.hwnd, &rect);
      MapWindowPoints(nullptr, window.hwnd, (POINT*)&rect, 2);
      EXPECT_EQ(rect.left, client - suGuiwInstPanel::kWidth);
      EXPECT_EQ(rect.right, client);
      EXPECT_EQ(rect.top, 0);
      EXPECT_EQ(rect.bottom, view->extent.height);
    }
    EXPECT_EQ(view->extent.width, client - used) << c.toolbox << c.list << c.ready << c.loading;
    window.destroyWindow();
  }
  qocMainSw::destroyGlobal();
}

TEST(qowMainFrame, CreationHandsTheSkinToTheSoundListAndTheInstrumentList) {
  ASSERT_TRUE(qocGuiSkin::createGlobal());
  {
    qowMain window;
    ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
    EXPECT_EQ(window.soundList.skin, qocGuiSkin::instance());
    // The list draws with the skin's style: its rows' look and its header.
    EXPECT_EQ(window.instSettings.listColours, &qocGuiSkin::instance()->darkStyle);
    EXPECT_EQ(window.instSettings.panelStyle, &qocGuiSkin::instance()->darkStyle);
    window.destroyWindow();
  }
  qocGuiSkin::destroyGlobal();
}

TEST(qowMainFrame, StatusLineHasNinePartsAtTheirEdges) {
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  int edges[16] = {0};
  ASSERT_EQ(SendMessageA(window.status.hwnd(), SB_GETPARTS, 16, (LPARAM)edges), 9);
  const int expected[8] = {250, 330, 530, 590, 730, 830, 910, 950};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(edges[i], expected[i]) << i;
  EXPECT_EQ(edges[8], -1);
  window.showHint("ヒント");
  EXPECT_EQ(statusText(window, 0), "ヒント");
  window.destroyWindow();
}

TEST(qowMainFrame, TickShowsTheAudioAndMidiMarks) {
  ASSERT_TRUE(suRack::createGlobal());
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  window.stopTimer();
  const struct {
    bool in, out, midiOut, midiIn;
    const char* audio;
    const char* midi;
  } cases[] = {{false, false, false, false, "AUDIO：OFF", ""}, {true, true, true, true, "AUDIO：I/O", "!O!I"},
               {true, false, false, true, "AUDIO：IN", "!I"},   {false, true, true, false, "AUDIO：OUT", "!O"}};
  suRack* rack = suRack::instance();
  for (const auto& c : cases) {
    rack->audioInRunning = c.in;
    rack->audioOutRunning = c.out;
    rack->midiOutActivity = c.midiOut;
    rack->midiInActivity = c.midiIn;
    ASSERT_TRUE(window.updateStatusLine());
    EXPECT_EQ(statusText(window, 6), c.audio);
    EXPECT_EQ(statusText(window, 7), c.midi);
  }
  window.destroyWindow();
  suRack::destroyGlobal();
}

// The first call only starts the clock; later ones write at most once a
// second.
TEST(qowMainFrame, MemoryLoadUpdatesAtMostOnceASecond) {
  FrameRecordingMain window;
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  window.stopTimer();
  qoClockFn before = qoClockInstall(&fakeClock);
  const struct {
    uint32_t now;
    const char* text;
  } steps[] = {{5000, ""}, {5999, ""}, {6000, "ﾒﾓﾘ使用量 42 %"}, {6500, "ﾒﾓﾘ使用量 42 %"}};
  for (const auto& step : steps) {
    g_fakeNow = step.now;
    window.showMemoryStatus();
    EXPECT_EQ(statusText(window, 5), step.text) << step.now;
  }
  EXPECT_EQ(window.lastMemoryMs, 6000u);
  SendMessageA(window.status.hwnd(), SB_SETTEXTA, 5, (LPARAM) "");
  g_fakeNow = 6999;
  window.showMemoryStatus();
  EXPECT_EQ(statusText(window, 5), "");
  g_fakeNow = 7000;
  window.showMemoryStatus();
  EXPECT_EQ(statusText(window, 5), "ﾒﾓﾘ使用量 42 %");
  qoClockInstall(before);
  window.destroyWindow();
}

TEST(qowMainFrame, ATickDuringATickReturnsAtOnce) {
  FrameRecordingMain window;
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  window.stopTimer();
  window.nested = true;
  window.requestMasterRedraw();
  ASSERT_TRUE(window.updateStatusLine());
  EXPECT_EQ(window.memoryCalls, 1);
  EXPECT_FALSE(window.masterRedrawPending.load());
  // The guard is down again afterwards.
  window.nested = false;
  window.updateStatusLine();
  EXPECT_EQ(window.memoryCalls, 2);
  window.destroyWindow();
}

TEST(qowMainFrame, DroppedWavesGoToTheAudioTrackEditorOthersOpenTheLastScore) {
  const struct {
    std::vector<std::string> dropped;
    std::vector<std::string> waves;
    std::vector<std::string> scores;
  } cases[] = {
      {{"a.mid", "b.WAV", "c.qsc"}, {"b.WAV"}, {}},
      {{"x.wav", "y.wav"}, {"y.wav", "x.wav"}, {}},
      {{"one.qsc", "two.qsc"}, {}, {"two.qsc"}},
      {{"dir.wav\\song"}, {}, {"dir.wav\\song"}},
      {{}, {}, {}},
  };
  for (const auto& c : cases) {
    FrameRecordingMain window;
    qoStrList paths;
    for (const std::string& path : c.dropped) paths.append(path.c_str());
    ASSERT_TRUE(window.onDropFiles(paths));
    EXPECT_EQ(window.waves, c.waves);
    EXPECT_EQ(window.audioShown, c.waves.empty() ? 0 : 1);
    EXPECT_EQ(window.scores, c.scores);
    if (!c.scores.empty()) {
      EXPECT_EQ(window.kinds[0], 13);
      EXPECT_TRUE(window.asked);
    }
  }
}

TEST(qowMainFrame, CloseAsksFirstThenWindsDownAndTheWindowGoes) {
  qoErrorNumber::open(28, 13, "test", "9", "77", "", "");
  FrameRecordingMain window;
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  window.ready = true;
  window.answer = false;
  SendMessageA(window.hwnd, WM_CLOSE, 0, 0);
  EXPECT_NE(window.hwnd, nullptr);
  EXPECT_TRUE(window.ready);
  EXPECT_EQ(window.questions, 1);

  window.answer = true;
  HWND handle = window.hwnd;
  SendMessageA(handle, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_FALSE(window.ready);
  EXPECT_EQ(window.windowProgress, 10);
  qoErrorNumber* errors = qoErrorNumber::instance();
  EXPECT_EQ(errors->checkpointNumbers[0], 10);
  EXPECT_EQ(errors->checkpointGroups[0], "qowMain");
  qoErrorNumber::close();
}

// Counts the end-of-sizing handling.
class SizeCountingMain : public qowMain {
public:
  bool onExitSizeMove() override {
    ++exits;
    return qowMain::onExitSizeMove();
  }
  int exits = 0;
};

// Over the frame's own client area (the gaps between panes) the pointer is
// the north-south sizing cursor; the class has no background brush.
TEST(qowMainFrame, TheClassCarriesTheNorthSouthSizingCursor) {
  qowMain window;
  ASSERT_TRUE(window.init());
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  EXPECT_EQ((HCURSOR)GetClassLongPtrA(window.hwnd, GCLP_HCURSOR), LoadCursorA(nullptr, (LPCSTR)IDC_SIZENS));
  EXPECT_EQ(GetClassLongPtrA(window.hwnd, GCLP_HBRBACKGROUND), 0);
  EXPECT_EQ(GetClassLongPtrA(window.hwnd, GCL_STYLE) & (CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW),
            (LONG_PTR)(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  window.destroyWindow();
}

// Given a new size, the status bar docks to the new bottom, the main panel
// stands right above it and the score pane takes the rest; only a plain
// restore runs the end-of-sizing handling.
TEST(qowMainFrame, SizingReDocksTheStatusBarAndLaysOutThePanes) {
  SizeCountingMain window;
  ASSERT_TRUE(window.init());
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  // The frame made the score screen as its child 11.
  ASSERT_NE(window.screen.hwnd, nullptr);
  EXPECT_EQ(GetDlgCtrlID(window.screen.hwnd), 11);
  const struct {
    int width, height;
  } sizes[] = {{640, 480}, {900, 700}, {500, 300}};
  for (const auto& size : sizes) {
    SetWindowPos(window.hwnd, nullptr, 0, 0, size.width, size.height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    RECT client, bar;
    GetClientRect(window.hwnd, &client);
    EXPECT_EQ(window.clientSize.width, client.right) << size.width;
    GetWindowRect(window.status.hwnd(), &bar);
    MapWindowPoints(HWND_DESKTOP, window.hwnd, (POINT*)&bar, 2);
    EXPECT_EQ(bar.bottom, client.bottom) << size.width;
    EXPECT_EQ(bar.right - bar.left, client.right) << size.width;
    qocSplitFrame* master = window.panes.findById(7);
    EXPECT_EQ(master->position.y + master->extent.height, bar.top) << size.width;
    RECT screenRect;
    GetWindowRect(window.screen.hwnd, &screenRect);
    EXPECT_EQ(screenRect.bottom - screenRect.top, master->position.y - window.panes.findById(2)->extent.height)
        << size.width;
  }
  window.exits = 0;
  SendMessageA(window.hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 400));
  EXPECT_EQ(window.exits, 1);
  SendMessageA(window.hwnd, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(600, 400));
  SendMessageA(window.hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(window.exits, 1);
  window.destroyWindow();
}

// The focus messages set and clear the frame's flag (no window manager:
// the messages are sent, not the focus moved).
TEST(qowMainFrame, TheFocusFlagFollowsTheFocusMessages) {
  qowMain window;
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  EXPECT_FALSE(window.focused);
  SendMessageA(window.hwnd, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(window.focused);
  SendMessageA(window.hwnd, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(window.focused);
  window.destroyWindow();
}

// A switch turned on reaches the panes and the layout through refreshAll
// (command 4001) alone.
TEST(qowMainFrame, RefreshAllTakesTheSwitchesIntoThePanes) {
  ASSERT_TRUE(qocMainSw::createGlobal());
  FacedMain window;
  KeyboardFaces faces;
  faces.give(window);
  ASSERT_TRUE(window.init());
  window.ready = true;  // a document is attached: the keyboard pane takes height
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  // The frame made the score screen as its child 11.
  ASSERT_NE(window.screen.hwnd, nullptr);
  EXPECT_EQ(GetDlgCtrlID(window.screen.hwnd), 11);
  ASSERT_TRUE(window.setSize(600, 500));
  for (int id : {2, 3, 4, 8}) qocMainSw::instance()->setOn(id, false);
  ASSERT_TRUE(window.refreshAll());
  int scoreHeight = window.panes.findById(0)->extent.height;
  qocMainSw::instance()->setOn(4, true);
  ASSERT_TRUE(window.onCommand(4001, 0));
  EXPECT_TRUE(window.panes.findById(5)->shown);
  const int keys = window.keyboard.preferredHeight(window.clientSize.width);
  EXPECT_EQ(keys, window.keyboard.model.top + 60);
  EXPECT_EQ(window.panes.findById(0)->extent.height, scoreHeight - keys);
  RECT screenRect;
  GetWindowRect(window.screen.hwnd, &screenRect);
  EXPECT_EQ(screenRect.bottom - screenRect.top, scoreHeight - keys);
  qocMainSw::instance()->setOn(4, false);
  ASSERT_TRUE(window.refreshAll());
  EXPECT_FALSE(window.panes.findById(5)->shown);
  EXPECT_EQ(window.panes.findById(0)->extent.height, scoreHeight);
  window.destroyWindow();
  qocMainSw::destroyGlobal();
}

// Panes whose windows have nothing to show take no room: with every
// switched pane on and a document attached, the user-menu palette, the
// instrument list, the keyboard and the master panel (the switch strip)
// stand between the score screen and the status line, and the empty slot
// bar's window stays hidden.
TEST(qowMainFrame, PanesWithoutAFaceLeaveNoBandAboveTheStatusLine) {
  ASSERT_TRUE(qocMainSw::createGlobal());
  for (int id : {2, 3, 4, 8}) qocMainSw::instance()->setOn(id, true);
  qowMain window;
  KeyboardFaces faces;
  faces.give(window);
  ASSERT_TRUE(window.init());
  window.ready = true;
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  ASSERT_TRUE(window.setSize(600, 500));
  ASSERT_TRUE(window.refreshAll());
  auto placed = [&window](HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, window.hwnd, (POINT*)&rect, 2);
    return rect;
  };
  RECT bar = placed(window.status.hwnd()), screen = placed(window.screen.hwnd);
  RECT keys = placed(window.keyboard.hwnd), master = placed(window.master.hwnd);
  RECT list = placed(window.instSettings.hwnd);
  RECT palette = placed(window.palette.hwnd);
  EXPECT_EQ(screen.top, 0);
  EXPECT_EQ(screen.bottom, palette.top);
  EXPECT_EQ(palette.bottom - palette.top, 116);
  EXPECT_TRUE(IsWindowVisible(window.palette.hwnd));
  EXPECT_EQ(palette.bottom, list.top);
  EXPECT_EQ(list.bottom - list.top, window.instSettings.panelHeight());
  EXPECT_EQ(list.bottom, keys.top);
  EXPECT_TRUE(IsWindowVisible(window.instSettings.hwnd));
  EXPECT_EQ(keys.bottom - keys.top, window.keyboard.preferredHeight(window.clientSize.width));
  EXPECT_EQ(keys.bottom, master.top);
  EXPECT_EQ(master.bottom - master.top, qowMaster::kHeight);
  EXPECT_EQ(master.bottom, bar.top);
  EXPECT_FALSE(IsWindowVisible(window.slotBar.hwnd));
  EXPECT_TRUE(IsWindowVisible(window.keyboard.hwnd));
  EXPECT_TRUE(IsWindowVisible(window.master.hwnd));
  for (int id : {2, 3, 5, 6, 7}) EXPECT_TRUE(window.panes.findById(id)->shown) << id;
  window.destroyWindow();
  qocMainSw::destroyGlobal();
}

// The instrument list grows upward from the bottom: in a window too low
// for the sixteen rows it keeps, it gives up rows until its top stands at
// least 20 pixels below the window's top, and the score keeps that count.
// In a window tall enough the count stays as it was.
TEST(qowMainFrame, TheInstrumentListGivesUpRowsThatWouldReachAboveTheWindow) {
  ASSERT_TRUE(qocScore::createGlobal());
  ASSERT_TRUE(qocMainSw::createGlobal());
  for (int id : {2, 3, 4, 8}) qocMainSw::instance()->setOn(id, true);
  const struct {
    int height, rows;  // rows: -1 fewer than 16
  } cases[] = {{450, -1}, {900, 16}};
  for (const auto& c : cases) {
    qowMain window;
    KeyboardFaces faces;
    faces.give(window);
    ASSERT_TRUE(window.init());
    window.ready = true;
    ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
    ASSERT_TRUE(window.setSize(600, c.height));
    qocScore::instance()->setShownSoundSettingCount(16);
    ASSERT_TRUE(window.refreshAll());
    RECT rect;
    GetWindowRect(window.instSettings.hwnd, &rect);
    POINT top = {rect.left, rect.top};
    ScreenToClient(window.hwnd, &top);
    const int rows = window.instSettings.visibleRowCount();
    EXPECT_EQ(rect.bottom - rect.top, rows * 28 + 44) << c.height;
    EXPECT_EQ(qocScore::instance()->shownSoundSettingCount(), rows) << c.height;
    if (c.rows < 0) {
      EXPECT_LT(rows, 16) << c.height;
      EXPECT_GE(rows, 1) << c.height;
      EXPECT_GE(top.y, 20) << c.height;
      // One row more would have reached above the line.
      EXPECT_LT(top.y - 28, 20) << c.height;
    } else {
      EXPECT_EQ(rows, c.rows);
      EXPECT_GE(top.y, 20);
    }
    window.destroyWindow();
  }
  qocMainSw::destroyGlobal();
  qocScore::destroyGlobal();
}

// Dragging the list's top edge two rows up through its real window: the
// list asks the main window to lay its panes out again (command 4001), its
// bottom stays docked, it gains two rows and the score keeps five; letting
// go far below leaves one row.
TEST(qowMainFrame, DraggingTheListsTopEdgeChangesItsRowsThroughTheMainWindow) {
  ASSERT_TRUE(qocScore::createGlobal());
  ASSERT_TRUE(qocMainSw::createGlobal());
  for (int id : {2, 3, 4, 8}) qocMainSw::instance()->setOn(id, true);
  qowMain window;
  KeyboardFaces faces;
  faces.give(window);
  ASSERT_TRUE(window.init());
  window.ready = true;
  ASSERT_TRUE(window.createTopLevel(module(), SW_SHOWNOACTIVATE));
  ASSERT_TRUE(window.setSize(600, 900));
  qocScore::instance()->setShownSoundSettingCount(3);
  ASSERT_TRUE(window.refreshAll());
  HWND list = window.instSettings.hwnd;
  auto screenRect = [list] {
    RECT rect;
    GetWindowRect(list, &rect);
    return rect;
  };
  auto pump = [] {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  };
  // The pointer at a screen row, in the list's coordinates of the moment.
  auto send = [&](UINT message, WPARAM keys, int screenY) {
    int y = screenY - screenRect().top;
    SendMessageA(list, message, keys, MAKELPARAM(100, (WORD)(short)y));
    pump();
  };
  const RECT before = screenRect();
  ASSERT_EQ(before.bottom - before.top, 3 * 28 + 44);
  const int grip = before.top + 2;
  send(WM_MOUSEMOVE, 0, grip);
  send(WM_LBUTTONDOWN, MK_LBUTTON, grip);
  EXPECT_TRUE(window.instSettings.resizing);
  send(WM_MOUSEMOVE, MK_LBUTTON, grip - 28);
  send(WM_MOUSEMOVE, MK_LBUTTON, grip - 56);
  send(WM_LBUTTONUP, 0, grip - 56);
  EXPECT_FALSE(window.instSettings.resizing);
  RECT after = screenRect();
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(after.bottom - after.top, 5 * 28 + 44);
  EXPECT_EQ(qocScore::instance()->shownSoundSettingCount(), 5);

  const int grip2 = after.top + 2;
  send(WM_LBUTTONDOWN, MK_LBUTTON, grip2);
  send(WM_MOUSEMOVE, MK_LBUTTON, grip2 + 400);
  send(WM_LBUTTONUP, 0, grip2 + 400);
  after = screenRect();
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(after.bottom - after.top, 28 + 44);
  EXPECT_EQ(qocScore::instance()->shownSoundSettingCount(), 1);
  window.destroyWindow();
  qocMainSw::destroyGlobal();
  qocScore::destroyGlobal();
}

}  // namespace
