/*
 * Opens real tool windows on the desktop and checks how they are sized, placed, ticked, painted,
 * edited and closed. The fixture creates an owner popup and a tool subclass whose content size and
 * hook answers are plain fields, so a test sets a field and then calls a method or sends a window
 * message. The hooks and the two text fields append to one shared log, and comparing the whole log
 * checks the order of events as well as their content. Opening adds two lines to that log, so
 * tests about later events clear it after open. Expected window sizes are worked out from the
 * system metrics, because frame and caption sizes differ between desktops.
 */
#include "guiWinTool.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "guiRelayTarget.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoTimerMode.h"
#include "qoWinTestUtil.h"

namespace {

typedef std::vector<std::string> Log;

// The owner: a borderless popup.
class OwnerWin : public qoWin {
public:
  OwnerWin() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(200, 100);
  }
};

// A text field that takes the edited text for its own id and records what
// reaches it.
class WinToolFieldCtrl : public qoCtrl {
public:
  // Keeps a plain pointer to the caller's log and does not own it, so the log has to outlive the
  // field.
  WinToolFieldCtrl(Log* log, const char* name) : log(log), name(name), value("") {}

  Log* log;
  std::string name;
  qoStr value;
  // The answer to both key hooks. True stops a key at this field, false lets it go on to the next
  // element.
  bool keyAnswer = false;

  qoStr text() override { return value; }
  int onCommandText(int a, int b, qoStr t) override {
    // A text sent under another id is refused before anything is logged or stored. A field with id
    // 302 therefore keeps its value when a text arrives for id 77.
    if (b != elementId) return 0;
    log->push_back(name + " text " + std::to_string(a) + " " + t.text());
    value = t;
    return 1;
  }
  int onMouseDown(qoCtrlEvent* e) override {
    log->push_back(name + " down " + std::to_string(e->x) + " " + std::to_string(e->y));
    return 1;
  }
  int onMouseUp(qoCtrlEvent* e) override {
    log->push_back(name + " up " + std::to_string(e->x) + " " + std::to_string(e->y));
    return 1;
  }
  int scrollTo(int v) override {
    log->push_back(name + " scroll " + std::to_string(v));
    return 0;
  }
  bool onKeyDown(uint8_t key) override {
    log->push_back(name + " keydown " + std::to_string(key));
    return keyAnswer;
  }
  bool onKeyUp(uint8_t key) override {
    log->push_back(name + " keyup " + std::to_string(key));
    return keyAnswer;
  }
};

// A tool window of a given content size whose presses go to its elements,
// recording its hooks and the timers it starts.
class TestTool : public guiWinTool {
public:
  // A new guiWinTool has a null look, so the tool points it at its own colour set. Members are
  // constructed before this body runs, so the address is valid here, but a copied TestTool would
  // still point at the colours of the source.
  explicit TestTool(Log* log) : log(log) { look = &colours; }

  Log* log;
  qoColorSet colours;
  int wantWidth = 240;
  int wantHeight = 160;
  // When false, preferredSize gives no size, which makes both open and fitFrame fail.
  bool sized = true;
  bool closeAnswer = true;
  bool tickAnswer = true;
  int ticks = 0;
  int drawn = 0;
  std::vector<UINT> timers;

  bool preferredSize(int& width, int& height) override {
    if (!sized) return false;
    width = wantWidth;
    height = wantHeight;
    return true;
  }
  // Passes the press to the element list, which picks the element under the point.
  int controlsPointerDown(qoCtrlEvent* event) override { return controls.onMouseDown(event); }
  bool closeWindow() override {
    // The refusal comes before the base method runs, so a refused close leaves the window
    // untouched.
    if (!closeAnswer) return false;
    return guiWinTool::closeWindow();
  }
  bool onTick() override {
    ++ticks;
    return tickAnswer;
  }
  bool drawContent(qoDraw&) override {
    ++drawn;
    return true;
  }
  bool startTimer(UINT ms) override {
    // The interval is noted before the base starts the timer, so the list holds what was asked
    // for, in order, whether or not the timer could be started.
    timers.push_back(ms);
    return guiWinTool::startTimer(ms);
  }
  bool onBeforeOpen() override {
    // The text shows whether a window exists at this moment. The tests expect the plain form,
    // which proves that the hook runs before creation.
    log->push_back(hwnd ? "beforeOpen with window" : "beforeOpen");
    return true;
  }
  bool onCreated() override {
    log->push_back("created");
    return true;
  }
  bool onDestroying() override {
    log->push_back("destroying");
    return true;
  }
};

RECT windowRect(HWND window) {
  // Starts at zero, so a call that fails gives an empty rectangle instead of stray values.
  RECT r = {0, 0, 0, 0};
  GetWindowRect(window, &r);
  return r;
}

// The frame counts twice because it lies on both sides, while the caption below counts once. With
// a frame of 3, a content width of 240 makes a window 246 wide.
int frameWidth() { return 2 * GetSystemMetrics(SM_CXDLGFRAME); }
int frameHeight() { return 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION); }

// Public: the commit table acts on the fixture from outside.
class guiWinToolTest : public ::testing::Test {
public:
  guiWinToolTest() : tool(&log), name(&log, "name"), other(&log, "other") {}

  void SetUp() override {
    // Shown without activation, so the owner does not take the focus when a test starts.
    ASSERT_TRUE(owner.createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    // This field covers x 10 to 109 and y 10 to 31, the other one the same columns at y 60 to 81.
    // The tests choose their points by that: (15, 15) hits the first, (20, 70) the second and
    // (200, 140) neither, though it still lies inside the 240 by 160 content.
    name.setBounds(10, 10, 100, 22);
    name.value = "名前";
    other.setBounds(10, 60, 100, 22);
    tool.controls.addWithId(&name, 301);
    tool.controls.addWithId(&other, 302);
  }
  void TearDown() override {
    // The tool goes before its owner, since Windows destroys owned windows together with their
    // owner. The IsWindow check covers tests that have closed the window already.
    if (tool.hwnd && IsWindow(tool.hwnd)) DestroyWindow(tool.hwnd);
    if (owner.hwnd && IsWindow(owner.hwnd)) DestroyWindow(owner.hwnd);
    // Empties the message queue so that nothing left over reaches the next test.
    pumpAllMessages();
  }
  void send(UINT msg, WPARAM keys, int x, int y) {
    // The coordinates are client pixels, packed into 16 bits each. SendMessage returns only after
    // the handler has run, so the log can be checked right after it.
    SendMessageA(tool.hwnd, msg, keys, MAKELPARAM(x, y));
  }

  // Declared before the tool and the fields and so destroyed after them, as they all hold its
  // address.
  Log log;
  OwnerWin owner;
  TestTool tool;
  WinToolFieldCtrl name;
  WinToolFieldCtrl other;
};

TEST_F(guiWinToolTest, ConstructedClosedAndNotPlaced) {
  guiWinTool fresh;
  EXPECT_STREQ(fresh.className.text(), "guiWinTool");
  EXPECT_EQ(fresh.style, 0x02080000u);
  EXPECT_EQ(fresh.exStyle, 0u);
  EXPECT_TRUE(fresh.visibleOnly);
  // A stored position of -1, -1 means that no place is known yet, and the first open then centres
  // the window.
  EXPECT_EQ(fresh.storedPosition.x, -1);
  EXPECT_EQ(fresh.storedPosition.y, -1);
  EXPECT_FALSE(fresh.layoutFollowsClient || fresh.noActivate || fresh.avoidCursor ||
               fresh.tickEnabled);
  EXPECT_EQ(fresh.tickMs, 100);
  EXPECT_EQ(fresh.look, nullptr);
  EXPECT_GT(fresh.metrics.kanjiWidth, 0);  // measured for the panel font
  EXPECT_EQ(fresh.mouse.pointerId, -100);
  EXPECT_TRUE(fresh.spareHook(1, 2, 3));
}

TEST_F(guiWinToolTest, TheFirstOpenCentresTheWindowSizedFromItsContent) {
  ASSERT_TRUE(tool.open(owner));
  ASSERT_NE(tool.hwnd, nullptr);
  // The outer size is the content plus the frame, and that outer size is what gets centred. On a
  // desktop 1920 wide, a window 246 wide starts at (1920 - 246) / 2 = 837.
  int w = 240 + frameWidth();
  int h = 160 + frameHeight();
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(tool.storedPosition.x, (desktop.right - w) / 2);
  EXPECT_EQ(tool.storedPosition.y, (desktop.bottom - h) / 2);
  RECT r = windowRect(tool.hwnd);
  EXPECT_EQ(r.left, tool.storedPosition.x);
  EXPECT_EQ(r.top, tool.storedPosition.y);
  EXPECT_EQ(r.right - r.left, w);
  EXPECT_EQ(r.bottom - r.top, h);
  EXPECT_EQ(tool.clientRect.x, 0);
  // The client rectangle holds the content size without the frame.
  EXPECT_EQ(tool.clientRect.width, 240);
  EXPECT_EQ(tool.clientRect.height, 160);
  // The tool is an owned top-level window and not a child, so the link shows up as GW_OWNER and
  // WS_CHILD stays clear.
  EXPECT_EQ(GetWindow(tool.hwnd, GW_OWNER), owner.hwnd);
  EXPECT_EQ(GetWindowLongA(tool.hwnd, GWL_STYLE) & WS_CHILD, 0);
  EXPECT_TRUE(IsWindowVisible(tool.hwnd));
  EXPECT_EQ(log, (Log{"beforeOpen", "created"}));
}

TEST_F(guiWinToolTest, AWindowClosedSomewhereReopensThere) {
  ASSERT_TRUE(tool.open(owner));
  tool.moveTo(300, 200);
  SendMessageA(tool.hwnd, WM_CLOSE, 0, 0);
  pumpAllMessages();
  // Given the window was closed at (300, 200), the object remembers it.
  EXPECT_EQ(tool.hwnd, nullptr);
  EXPECT_EQ(tool.storedPosition.x, 300);
  EXPECT_EQ(tool.storedPosition.y, 200);

  // When it opens again, with a new content size, it is there again.
  tool.wantWidth = 200;
  // Only the place is remembered. The size is asked for again on each open, which is why the new
  // width of 200 takes effect.
  ASSERT_TRUE(tool.open(owner));
  RECT r = windowRect(tool.hwnd);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 200);
  EXPECT_EQ(r.right - r.left, 200 + frameWidth());
  EXPECT_EQ(tool.storedPosition.x, 300);
  EXPECT_EQ(tool.storedPosition.y, 200);
  EXPECT_EQ(tool.clientRect.width, 200);

  // Destroyed without a close request, the place is remembered as well.
  tool.moveTo(120, 90);
  tool.destroyWindow();
  EXPECT_EQ(tool.storedPosition.x, 120);
  EXPECT_EQ(tool.storedPosition.y, 90);
  ASSERT_TRUE(tool.open(owner));
  r = windowRect(tool.hwnd);
  EXPECT_EQ(r.left, 120);
  EXPECT_EQ(r.top, 90);
}

TEST_F(guiWinToolTest, AReopenedWindowIsKeptOnTheDesktop) {
  RECT desktop = windowRect(GetDesktopWindow());
  // Only 50 pixels would fit at this place. The window is pulled left until its right edge meets
  // the desktop's: at 1920 wide, a window of 246 moves from 1870 to 1674. The top already fits and
  // stays at 40.
  tool.storedPosition.set(desktop.right - 50, 40);
  ASSERT_TRUE(tool.open(owner));
  RECT r = windowRect(tool.hwnd);
  EXPECT_EQ(r.right, desktop.right);
  EXPECT_EQ(r.top, 40);
}

TEST_F(guiWinToolTest, AClassWithoutAContentSizeCannotOpen) {
  tool.sized = false;
  EXPECT_FALSE(tool.open(owner));
  EXPECT_EQ(tool.hwnd, nullptr);
  // The empty log shows that the size is asked for first and that a refusal ends the open before
  // any hook runs.
  EXPECT_TRUE(log.empty());
  guiWinTool base;
  EXPECT_FALSE(base.open(owner));
  EXPECT_EQ(base.hwnd, nullptr);
}

TEST_F(guiWinToolTest, OpeningAnOpenWindowOnlyBringsItForward) {
  tool.noActivate = true;
  ASSERT_TRUE(tool.open(owner));
  HWND first = tool.hwnd;
  tool.moveTo(50, 60);
  log.clear();
  EXPECT_TRUE(tool.open(owner));
  // The same handle, still at 50, shows that the second open neither created a window nor moved
  // the existing one.
  EXPECT_EQ(tool.hwnd, first);
  EXPECT_TRUE(log.empty());  // nothing created again
  EXPECT_EQ(windowRect(tool.hwnd).left, 50);
  tool.noActivate = false;
  EXPECT_TRUE(tool.open(owner));  // the answer of activate
  EXPECT_EQ(tool.hwnd, first);
}

TEST_F(guiWinToolTest, AClassThatRefusesToCloseStaysOpen) {
  ASSERT_TRUE(tool.open(owner));
  tool.closeAnswer = false;
  SendMessageA(tool.hwnd, WM_CLOSE, 0, 0);
  pumpAllMessages();
  EXPECT_NE(tool.hwnd, nullptr);
  EXPECT_TRUE(IsWindow(tool.hwnd));
  // A direct call asks closeWindow just as WM_CLOSE does. When the answer is true, the window is
  // gone by the time the call returns, since hwnd is null below with no message pump in between.
  EXPECT_FALSE(tool.onClose());
  EXPECT_TRUE(IsWindow(tool.hwnd));
  tool.closeAnswer = true;
  EXPECT_TRUE(tool.onClose());
  EXPECT_EQ(tool.hwnd, nullptr);
  EXPECT_EQ(log.back(), "destroying");
}

TEST_F(guiWinToolTest, TheTickIntervalChangesOnlyWhileClosed) {
  EXPECT_TRUE(tool.setTickInterval(40));
  EXPECT_TRUE(tool.tickEnabled);
  EXPECT_EQ(tool.tickMs, 40);
  // Zero and negative values switch the tick off but keep the last interval, so 40 survives both
  // rounds.
  for (int off : {0, -5}) {
    EXPECT_TRUE(tool.setTickInterval(off));
    EXPECT_FALSE(tool.tickEnabled);
    EXPECT_EQ(tool.tickMs, 40);
  }
  EXPECT_TRUE(tool.setTickInterval(50));
  ASSERT_TRUE(tool.open(owner));
  // While the window is open both a new interval and switching off are refused, and the flag and
  // the 50 set earlier stay as they were.
  EXPECT_FALSE(tool.setTickInterval(20));
  EXPECT_FALSE(tool.setTickInterval(0));
  EXPECT_TRUE(tool.tickEnabled);
  EXPECT_EQ(tool.tickMs, 50);
}

TEST_F(guiWinToolTest, TheOwnTickRunsOnTheWindowTimer) {
  tool.setTickInterval(50);
  ASSERT_TRUE(tool.open(owner));
  EXPECT_EQ(tool.timers, (std::vector<UINT>{50}));
  EXPECT_NE(tool.timerId, 0);
  // The timer message is sent by hand, so the count does not depend on real time. The test pumps
  // no messages here, so the running 50 ms timer has no chance to add a tick of its own.
  SendMessageA(tool.hwnd, WM_TIMER, 1, 0);
  SendMessageA(tool.hwnd, WM_TIMER, 1, 0);
  EXPECT_EQ(tool.ticks, 2);
  tool.destroyWindow();
  EXPECT_EQ(tool.timerId, 0);
  // Without the own tick no timer starts.
  TestTool quiet(&log);
  ASSERT_TRUE(quiet.open(owner));
  EXPECT_TRUE(quiet.timers.empty());
  // TearDown knows only the fixture's tool, so a second window has to be destroyed inside the
  // test.
  quiet.destroyWindow();
}

TEST_F(guiWinToolTest, InRedrawMode2TheTimerRunsAtTheRedrawInterval) {
  tool.setTickInterval(50);
  qoTimerMode periodic;
  periodic.setPeriodic(30);
  qoTraceCapture trace;
  EXPECT_TRUE(tool.setRedrawMode(periodic));
  EXPECT_TRUE(tool.timers.empty());  // no window yet
  EXPECT_TRUE(trace.messages().empty());
  // The redraw mode was stored while closed and takes effect now. Its 30 wins over the tick
  // interval of 50, and only one timer is started.
  ASSERT_TRUE(tool.open(owner));
  EXPECT_EQ(tool.timers, (std::vector<UINT>{30}));

  // A tick that answers false suppresses the redraw of mode 2.
  int drawn = tool.drawn;
  tool.tickAnswer = false;
  SendMessageA(tool.hwnd, WM_TIMER, 1, 0);
  // The tick itself still runs in mode 2. Its answer decides only whether a redraw follows.
  EXPECT_EQ(tool.ticks, 1);
  EXPECT_EQ(tool.drawn, drawn);
  tool.tickAnswer = true;
  SendMessageA(tool.hwnd, WM_TIMER, 1, 0);
  EXPECT_EQ(tool.ticks, 2);
  EXPECT_GT(tool.drawn, drawn);

  // Back to mode 1 the own tick takes over.
  qoTimerMode immediate;
  EXPECT_TRUE(tool.setRedrawMode(immediate));
  // Changing the mode of an open window restarts the timer at once. The list grows by one entry
  // for each start: 30 from the open, 50 for the own tick, then 30 again below.
  EXPECT_EQ(tool.timers, (std::vector<UINT>{30, 50}));
  EXPECT_NE(tool.timerId, 0);
  tool.setRedrawMode(periodic);
  EXPECT_EQ(tool.timers, (std::vector<UINT>{30, 50, 30}));
}

TEST_F(guiWinToolTest, TheHooksRunAroundCreationAndDestruction) {
  ASSERT_TRUE(tool.open(owner));
  tool.destroyWindow();
  EXPECT_EQ(log, (Log{"beforeOpen", "created", "destroying"}));
  // Called directly after the window is gone, the hook logs the plain text again, which confirms
  // that hwnd was reset.
  EXPECT_TRUE(tool.beforeOpen());
  EXPECT_EQ(log.back(), "beforeOpen");
}

TEST_F(guiWinToolTest, PaintsTheLookBackground) {
  ASSERT_TRUE(tool.open(owner));
  // The mask drops the top byte, so only the red, green and blue parts are compared.
  COLORREF background = tool.colours.colour(1) & 0xFFFFFF;
  EXPECT_EQ(tool.offscreen.getPixel(5, 5) & 0xFFFFFF, background);
  // This is the last pixel of the 240 by 160 content. Together with the one near the top left it
  // shows that the fill reaches the far corner, and drawContent paints nothing over it.
  EXPECT_EQ(tool.offscreen.getPixel(239, 159) & 0xFFFFFF, background);
  EXPECT_GT(tool.drawn, 0);
}

TEST_F(guiWinToolTest, FittingTheFrameFollowsTheContentSize) {
  ASSERT_TRUE(tool.open(owner));
  tool.wantWidth = 180;
  tool.wantHeight = 90;
  EXPECT_TRUE(tool.fitFrame());
  RECT r = windowRect(tool.hwnd);
  EXPECT_EQ(r.right - r.left, 180 + frameWidth());
  EXPECT_EQ(r.bottom - r.top, 90 + frameHeight());
  EXPECT_EQ(tool.clientRect.width, 180);
  EXPECT_EQ(tool.clientRect.height, 90);
  tool.sized = false;
  // Without a content size the call answers false and leaves the window at the size from the fit
  // before.
  EXPECT_FALSE(tool.fitFrame());
  EXPECT_EQ(windowRect(tool.hwnd).right - windowRect(tool.hwnd).left, 180 + frameWidth());
}

TEST_F(guiWinToolTest, TheFrameUsesTheSmallCaptionForToolWindows) {
  qoSize size;
  size.set(100, 50);
  // Adds the frame to the given size in place and needs no open window, only the extended style.
  // The size is therefore set back to 100 by 50 before the second call, or the frame would be
  // added twice.
  EXPECT_TRUE(tool.addFrame(size));
  EXPECT_EQ(size.width, 100 + frameWidth());
  EXPECT_EQ(size.height, 50 + frameHeight());
  tool.exStyle = WS_EX_TOOLWINDOW;
  size.set(100, 50);
  tool.addFrame(size);
  EXPECT_EQ(size.height,
            50 + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSMCAPTION));
}

TEST_F(guiWinToolTest, LayoutFollowsTheClientOnlyWhenAsked) {
  ASSERT_TRUE(tool.open(owner));
  // Sets the outer size, so the client area changes while clientRect keeps the content size until
  // layoutFollowsClient is set.
  tool.setSize(300, 250);
  EXPECT_EQ(tool.clientRect.width, 240);  // stays the content size
  tool.layoutFollowsClient = true;
  tool.setSize(320, 260);
  RECT client;
  GetClientRect(tool.hwnd, &client);
  EXPECT_EQ(tool.clientRect.width, client.right);
  EXPECT_EQ(tool.clientRect.height, client.bottom);
}

TEST_F(guiWinToolTest, PressesAndReleasesReachTheElements) {
  ASSERT_TRUE(tool.open(owner));
  send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 70);
  send(WM_LBUTTONUP, 0, 21, 71);
  // The elements get window coordinates, not offsets from their own corner. Otherwise the press at
  // (20, 70) on a field at (10, 60) would read 10 10.
  EXPECT_EQ(log, (Log{"beforeOpen", "created", "other down 20 70", "other up 21 71"}));
}

TEST_F(guiWinToolTest, KeysGoToTheElementsInOrder) {
  ASSERT_TRUE(tool.open(owner));
  log.clear();
  name.keyAnswer = true;
  SendMessageA(tool.hwnd, WM_KEYDOWN, 'A', 0);
  SendMessageA(tool.hwnd, WM_KEYUP, 'A', 0);
  // 65 is the code of 'A'. The first field took the key, so the second one has no line here.
  EXPECT_EQ(log, (Log{"name keydown 65", "name keyup 65"}));
  log.clear();
  name.keyAnswer = false;
  EXPECT_TRUE(tool.onKeyDown('B'));  // not taken: still true
  EXPECT_EQ(log, (Log{"name keydown 66", "other keydown 66"}));
}

// Each way of ending an edit commits the text exactly once.
struct WinToolCommitCase {
  const char* how;
  // A lambda without captures converts to this plain function pointer, so each case reaches the
  // window only through the fixture passed in.
  void (*act)(guiWinToolTest* t);
};

class guiWinToolCommit : public guiWinToolTest,
                         public ::testing::WithParamInterface<WinToolCommitCase> {};

TEST_P(guiWinToolCommit, CommitsOnceAndCloses) {
  ASSERT_TRUE(tool.open(owner));
  log.clear();
  ASSERT_TRUE(tool.editElement(0, &name));
  HWND edit = tool.editor.hwnd;
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetParent(edit), tool.hwnd);
  // The tool holds the mouse capture during an edit, so presses outside the small edit window
  // still come to it and can end the edit.
  EXPECT_EQ(GetCapture(), tool.hwnd);
  // Changes only the edit window. The field keeps its old value until the commit hands it the new
  // text.
  SetWindowTextA(edit, "ツール");
  GetParam().act(this);
  pumpAllMessages();
  ASSERT_FALSE(log.empty());
  // The commit has to be the first entry, ahead of anything the ending input may cause itself. The
  // count below rules out a second commit, for instance when the edit window loses the focus while
  // it is destroyed.
  EXPECT_EQ(log[0], "name text 0 ツール");
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("name text 0 ツール")), 1);
  EXPECT_EQ(tool.editor.hwnd, nullptr);
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_NE(GetCapture(), tool.hwnd);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, guiWinToolCommit,
    ::testing::Values(
        WinToolCommitCase{"Enter",
                   [](guiWinToolTest* t) {
                     SendMessageA(t->tool.editor.hwnd, WM_KEYDOWN, VK_RETURN, 0);
                   }},
        WinToolCommitCase{"PressOutside",
                   [](guiWinToolTest* t) {
                     t->send(WM_LBUTTONDOWN, MK_LBUTTON, 200, 140);
                     t->send(WM_LBUTTONUP, 0, 200, 140);
                   }},
        WinToolCommitCase{"WheelStep",
                   [](guiWinToolTest* t) {
                     // One wheel notch towards the user is -120. The casts keep its low 16 bits,
                     // 0xFF88, for the high word of wParam, where the message carries the
                     // distance.
                     SendMessageA(t->tool.hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120),
                                  0);
                   }}),
    [](const ::testing::TestParamInfo<WinToolCommitCase>& info) { return info.param.how; });

TEST_F(guiWinToolTest, TheEditOperationsPlaceTheEditorOverTheElement) {
  ASSERT_TRUE(tool.open(owner));
  struct Case {
    const char* what;
    bool (*open)(guiWinTool& t, qoCtrl* e);
    // The command id the editor should carry: the element's own 302 when the call names none,
    // otherwise the id passed in, 77 or 78.
    int id;
    const char* text;
  } cases[] = {
      {"editElement", [](guiWinTool& t, qoCtrl* e) { return t.editElement(9, e); }, 302, "own"},
      {"editElementWithText",
       [](guiWinTool& t, qoCtrl* e) { return t.editElementWithText(9, e, "given"); }, 302,
       "given"},
      {"beginElementEdit", [](guiWinTool& t, qoCtrl* e) { return t.beginElementEdit(9, 77, e); },
       77, "own"},
      {"beginElementEditWithText",
       [](guiWinTool& t, qoCtrl* e) { return t.beginElementEditWithText(9, 78, e, "given"); },
       78, "given"},
  };
  for (const Case& c : cases) {
    other.value = "own";  // a case that commits to the element changes it
    ASSERT_TRUE(c.open(tool, &other)) << c.what;
    RECT r = windowRect(tool.editor.hwnd);
    // Converts from screen to the tool's client pixels. A RECT has the layout of two points, hence
    // the cast and the count of 2.
    MapWindowPoints(nullptr, tool.hwnd, (POINT*)&r, 2);
    EXPECT_EQ(r.left, 10) << c.what;
    EXPECT_EQ(r.top, 60) << c.what;
    EXPECT_EQ(r.right - r.left, 100) << c.what;
    EXPECT_EQ(r.bottom - r.top, 22) << c.what;
    EXPECT_EQ(tool.editor.commandId, c.id) << c.what;
    char text[32] = "";
    GetWindowTextA(tool.editor.hwnd, text, sizeof(text));
    EXPECT_STREQ(text, c.text) << c.what;
    // Ends the edit so that the next case starts without an editor. Where the id is 302 this also
    // commits the text to the field.
    tool.endTextEdit();
  }
  EXPECT_FALSE(tool.editElement(0, nullptr));
}

TEST_F(guiWinToolTest, AClickInsideTheEditorOrADoubleClickKeepsTheEdit) {
  ASSERT_TRUE(tool.open(owner));
  log.clear();
  ASSERT_TRUE(tool.editElement(0, &name));
  // The point lies inside the first field and so inside the editor placed over it. The press
  // leaves no line in the log and the edit goes on.
  send(WM_LBUTTONDOWN, MK_LBUTTON, 15, 15);
  send(WM_LBUTTONUP, 0, 15, 15);
  send(WM_LBUTTONDBLCLK, MK_LBUTTON, 20, 70);
  send(WM_LBUTTONUP, 0, 20, 70);
  EXPECT_NE(tool.editor.hwnd, nullptr);
  // The double click elsewhere reached the element under it.
  EXPECT_EQ(log, (Log{"other down 20 70", "other up 20 70"}));
}

TEST_F(guiWinToolTest, ClosingWithAnOpenEditLetsTheWindowEditAgainLater) {
  ASSERT_TRUE(tool.open(owner));
  ASSERT_TRUE(tool.editElement(0, &name));
  SendMessageA(tool.hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(tool.editor.hwnd, nullptr);
  ASSERT_TRUE(tool.open(owner));
  // Drops whatever closing and reopening logged, so the check below sees only the commit of the
  // second edit.
  log.clear();
  ASSERT_TRUE(tool.editElement(0, &name));
  SetWindowTextA(tool.editor.hwnd, "again");
  tool.endTextEdit();
  EXPECT_EQ(log, (Log{"name text 0 again"}));
}

// Records what the relays hand on.
class RecTarget : public guiRelayTarget {
public:
  Log calls;
  bool relayText(int a, int id, qoStr text) override {
    calls.push_back("text " + std::to_string(a) + " " + std::to_string(id) + " " + text.text());
    return true;
  }
  bool relayRect(int a, int id, const qoRect& r) override {
    calls.push_back("rect " + std::to_string(a) + " " + std::to_string(id) + " " +
                    std::to_string(r.x) + "," + std::to_string(r.y) + "," +
                    std::to_string(r.width) + "," + std::to_string(r.height));
    // Differs from the answer of relayText, so the test can tell that the relay passes on the
    // target's own answer.
    return false;
  }
};

TEST_F(guiWinToolTest, RelaysHandTextsAndRectanglesToTheTarget) {
  RecTarget target;
  // Only 4 and 55 reach the target, the 99 does not. The element relays below take the id, and for
  // rectangles the bounds, from the element itself.
  EXPECT_TRUE(tool.relayText(4, &target, 55, 99, "abc"));
  EXPECT_TRUE(tool.relayElementText(5, &target, &other, "名"));
  EXPECT_FALSE(tool.relayElementRect(6, &target, &other));  // the target's answer
  EXPECT_EQ(target.calls, (Log{"text 4 55 abc", "text 5 302 名", "rect 6 302 10,60,100,22"}));
  EXPECT_FALSE(tool.relayText(1, nullptr, 1, 0, "x"));
  EXPECT_FALSE(tool.relayElementRect(1, &target, nullptr));
}

TEST_F(guiWinToolTest, AvoidingTheCursorMovesTheNewWindowBesideIt) {
  int w = 240 + frameWidth();
  // The window would cover x from 300 to beyond 540, so the cursor at (320, 320) would lie inside
  // it. It opens at 320 + 50 = 370 instead, and its top stays at 300.
  tool.storedPosition.set(300, 300);
  tool.avoidCursor = true;
  // A session without an interactive desktop can refuse to move the cursor, and the call can
  // succeed without reaching the exact point. The test is skipped in both cases, since its numbers
  // depend on 320.
  if (!SetCursorPos(320, 320)) GTEST_SKIP() << "the cursor cannot be placed";
  POINT at;
  GetCursorPos(&at);
  if (at.x != 320 || at.y != 320) GTEST_SKIP() << "the cursor did not move";
  ASSERT_TRUE(tool.open(owner));
  RECT r = windowRect(tool.hwnd);
  EXPECT_EQ(r.left, 320 + 50);
  EXPECT_EQ(r.top, 300);
  EXPECT_EQ(r.right - r.left, w);
}

}  // namespace
