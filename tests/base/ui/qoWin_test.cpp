// The window base's own behaviour: double-buffered drawing, the redraw
// timer, scrolling, geometry, fonts, texts, cursors and owner-drawn menu
// items.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qoMenu.h"
#include "qoMenuDrawList.h"
#include "qoMenuItemStyle.h"
#include "qoRect.h"
#include "qoWinTestUtil.h"

namespace {

// Runs the window base against real windows and against objects that never get one, comparing its
// fields, its off-screen bitmap, the pixels on screen and the system's own answers. A test with a
// window sets the stored size, style or mode first, creates the window, then drives it by direct
// calls or sent messages. RecWin notes the operations it reaches in calls and counts drawing in
// drawCount, so a test clears or snapshots these just before the step it measures. A qualified
// call such as qoWin::onVScroll goes round the recorder to the base behaviour. WinHolder destroys
// the window before deleting its object; a bare RecWin is used where there is no window or the
// test destroys it itself.
typedef std::vector<std::string> Calls;

// A visible borderless window 60 x 40 at (10, 10) that paints itself in
// drawColour.
class WinPaint : public ::testing::Test {
protected:
  // The geometry must be stored before creation, because createTopLevel takes it from there.
  // RecWin's WS_POPUP style has no frame, so the client area is the full 60 x 40. Pumping delivers
  // what is still queued, so a test starts from a painted window and a settled drawCount.
  void SetUp() override {
    w->storedPosition.set(10, 10);
    w->storedSize.set(60, 40);
    ASSERT_TRUE(w->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    pumpAllMessages();
  }
  // Reads the window's own client area, so it sees what has been copied to the window, while
  // offscreen.getPixel sees what has been rendered. Comparing the two tells a missing render from
  // a missing copy.
  COLORREF screenPixel(int x, int y) {
    HDC dc = GetDC(w->hwnd);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w->hwnd, dc);
    return c;
  }
  WinHolder<RecWin> w;
};

TEST_F(WinPaint, LayoutPaintsTheBitmapAtTheClientSize) {
  EXPECT_EQ(60, w->clientSize.width);
  EXPECT_EQ(40, w->clientSize.height);
  EXPECT_EQ(60, w->offscreen.width());
  EXPECT_EQ(40, w->offscreen.height());
  EXPECT_EQ(RGB(200, 10, 30), w->offscreen.getPixel(0, 0));
  // The last pixel of a 60 x 40 bitmap is (59, 39); together with (0, 0) it shows that the fill
  // reaches both corners.
  EXPECT_EQ(RGB(200, 10, 30), w->offscreen.getPixel(59, 39));
  EXPECT_EQ(RGB(200, 10, 30), screenPixel(30, 20));
}

TEST_F(WinPaint, PaintOnlyCopiesTheBitmap) {
  int draws = w->drawCount;
  // Changed behind the window's back: WM_PAINT must show exactly this.
  w->offscreen.setPixel(5, 6, RGB(1, 250, 3));
  w->offscreen.setPixel(59, 39, RGB(4, 5, 250));
  // UpdateWindow sends WM_PAINT at once, without the queue, but only if part of the window is
  // invalid; hence the InvalidateRect first. FALSE asks for no background erase.
  InvalidateRect(w->hwnd, nullptr, FALSE);
  UpdateWindow(w->hwnd);
  EXPECT_EQ(draws, w->drawCount);
  EXPECT_EQ(RGB(1, 250, 3), screenPixel(5, 6));
  EXPECT_EQ(RGB(4, 5, 250), screenPixel(59, 39));
  // A neighbour of the changed pixel still has the old colour, so the copy brought over the bitmap
  // as it was, not a fresh drawing.
  EXPECT_EQ(RGB(200, 10, 30), screenPixel(6, 6));
}

TEST_F(WinPaint, RedrawRendersBeforeCopying) {
  int draws = w->drawCount;
  w->drawColour = RGB(20, 160, 90);
  // No messages are pumped before the checks, so both the render into the bitmap and the copy to
  // the screen must have happened inside redraw itself.
  EXPECT_TRUE(w->redraw());
  EXPECT_EQ(draws + 1, w->drawCount);
  EXPECT_FALSE(w->dirty);
  EXPECT_EQ(RGB(20, 160, 90), w->offscreen.getPixel(10, 10));
  EXPECT_EQ(RGB(20, 160, 90), screenPixel(10, 10));
}

// The bitmap is read at (30, 30), well outside the 10 x 10 rectangle. A render limited to the
// rectangle would leave the old colour there.
TEST_F(WinPaint, RedrawRectRendersTheWholeBitmapButCopiesTheRectangle) {
  w->drawColour = RGB(90, 90, 200);
  EXPECT_TRUE(w->redrawRect(0, 0, 10, 10));
  EXPECT_EQ(RGB(90, 90, 200), screenPixel(5, 5));
  EXPECT_EQ(RGB(90, 90, 200), w->offscreen.getPixel(30, 30));
}

TEST_F(WinPaint, AHiddenWindowStaysDirty) {
  w->hide();
  int draws = w->drawCount;
  w->dirty = true;
  // render answers true although it draws nothing; dirty stays set, so the drawing is still owed
  // once the window can be seen.
  EXPECT_TRUE(w->render());
  EXPECT_TRUE(w->dirty);
  EXPECT_EQ(draws, w->drawCount);
  // visibleOnly: a hidden window is not even invalidated.
  w->dirty = false;
  // redrawIfVisible answers true in both cases, so dirty is the only sign of what it did:
  // untouched with visibleOnly set, set to true without it.
  w->visibleOnly = true;
  EXPECT_TRUE(w->redrawIfVisible());
  EXPECT_FALSE(w->dirty);
  w->visibleOnly = false;
  EXPECT_TRUE(w->redrawIfVisible());
  EXPECT_TRUE(w->dirty);
}

// The bitmap is not the maximum per axis. Going from 60 x 40 to 80 x 30 only the width is too
// small, yet the bitmap is remade at exactly 80 x 30 and loses height. 50 x 20 then fits into 80 x
// 30, so nothing is remade.
TEST_F(WinPaint, ResizingGrowsTheBitmapToExactlyTheClientArea) {
  w->moveResize(10, 10, 80, 30, true);  // wider, lower
  EXPECT_EQ(80, w->clientSize.width);
  EXPECT_EQ(30, w->clientSize.height);
  EXPECT_EQ(80, w->offscreen.width());
  EXPECT_EQ(30, w->offscreen.height());
  w->moveResize(10, 10, 50, 20, true);  // smaller: kept
  EXPECT_EQ(80, w->offscreen.width());
  EXPECT_EQ(30, w->offscreen.height());
}

TEST_F(WinPaint, AnEmptyClientAreaDrawsNothing) {
  // A marker pixel in a colour that onDraw does not use: it survives only if the bitmap is neither
  // drawn again nor replaced when the height drops to 0.
  w->offscreen.setPixel(0, 0, RGB(7, 7, 7));
  int draws = w->drawCount;
  w->moveResize(10, 10, 60, 0, true);
  EXPECT_EQ(0, w->clientSize.height);
  EXPECT_EQ(draws, w->drawCount);
  EXPECT_EQ(60, w->offscreen.width());
  EXPECT_EQ(40, w->offscreen.height());
  EXPECT_EQ(RGB(7, 7, 7), w->offscreen.getPixel(0, 0));
}

TEST_F(WinPaint, PaintTimeIsARunningAverage) {
  // Installed after SetUp, so the paints during creation used another clock; paintMs is therefore
  // set to 0 before measuring. The destructor puts the previous clock back when the test ends.
  FakeClock clock(1000);
  clock.advanceOnRead(10);  // every paint takes 10 ms
  w->paintMs = 0;
  w->redraw();
  // The clock moves on 10 ms after each reading, so a start and an end reading lie 10 ms apart: (0
  // + 10) / 2 = 5. The next round gives 15 / 2, cut to 7 by integer division.
  EXPECT_EQ(5u, w->paintMs);
  w->redraw();
  EXPECT_EQ(7u, w->paintMs);  // (5 + 10) / 2
}

TEST_F(WinPaint, RedrawModeTwoLeavesDrawingToTheTimer) {
  qoTimerMode periodic;
  periodic.setPeriodic(10);
  ASSERT_TRUE(w->setRedrawMode(periodic));
  EXPECT_NE(0, w->timerId);
  int draws = w->drawCount;
  // In periodic mode a request answers true but neither draws nor marks the window dirty, since
  // the next tick draws anyway.
  EXPECT_TRUE(w->requestRedraw());
  EXPECT_EQ(draws, w->drawCount);
  EXPECT_FALSE(w->dirty);
  // A timer tick redraws.
  w->calls.clear();
  DWORD start = GetTickCount();
  // Ends at the first drawing or after 5 seconds, so a timer that does not fire fails the test
  // instead of hanging it. The unsigned subtraction stays right even if GetTickCount wraps round
  // during the wait.
  while (w->drawCount == draws && GetTickCount() - start < 5000) {
    // With no handles this waits for messages only, at most 50 ms a time, so the loop sleeps
    // between ticks rather than spinning.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    pumpAllMessages();
  }
  EXPECT_GT(w->drawCount, draws);
  // Focus changes come from the window system whenever it likes; only the
  // order of the timer's own calls matters here.
  std::vector<std::string> timerCalls;
  for (const std::string& c : w->calls) {
    // rfind with start position 0 can match only at the beginning, so this is a prefix test;
    // anything after the name, such as arguments, does not matter.
    if (c.rfind("onSetFocus", 0) != 0 && c.rfind("onKillFocus", 0) != 0) timerCalls.push_back(c);
  }
  w->calls = timerCalls;
  // An assertion rather than an expectation, because the next lines index the first two entries.
  ASSERT_GE(w->calls.size(), 2u);
  // The recorder notes a name before it calls the base, so an outer operation stands before the
  // one it leads to: onTimerMessage first, then onTimer.
  EXPECT_EQ("onTimerMessage", w->calls[0]);
  EXPECT_EQ("onTimer", w->calls[1]);

  // Back to mode 1: the timer is gone and requests draw at once.
  qoTimerMode immediate;
  ASSERT_TRUE(w->setRedrawMode(immediate));
  EXPECT_EQ(0, w->timerId);
  // Asks the system as well as the field: KillTimer fails when the window has no timer with id 1.
  EXPECT_FALSE(KillTimer(w->hwnd, 1));
  draws = w->drawCount;
  w->requestRedraw();
  EXPECT_EQ(draws + 1, w->drawCount);
}

// The mode may be chosen before there is a window. The first attempt to start the timer fails and
// is logged, but the mode is kept and createTopLevel starts the timer from it. DestroyWindow
// delivers WM_DESTROY before it returns, so timerId can be checked straight afterwards.
TEST(WinTimer, ModeTwoStartsAtCreationAndStopsAtDestroy) {
  WinHolder<RecWin> w;
  qoTimerMode periodic;
  periodic.setPeriodic(200);
  {
    // The inner scope limits the capture to the setRedrawMode call, so trace lines from creating
    // the window cannot end up in the comparison.
    TraceFile log;
    w->setRedrawMode(periodic);  // no window yet: the timer cannot start
    EXPECT_EQ(std::vector<std::string>({"E:qoWin:397"}), log.lines());
  }
  EXPECT_EQ(0, w->timerId);
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  EXPECT_NE(0, w->timerId);
  HWND real = w->hwnd;
  DestroyWindow(real);
  EXPECT_EQ(0, w->timerId);
}

TEST(WinTimer, StartTimerNeedsAWindow) {
  TraceFile log;
  RecWin w;
  EXPECT_FALSE(w.startTimer(100));
  EXPECT_EQ(0, w.timerId);
  // Stopping is allowed when nothing runs: it answers true and logs nothing, so the single line
  // below comes from startTimer.
  EXPECT_TRUE(w.stopTimer());
  EXPECT_EQ(std::vector<std::string>({"E:qoWin:397"}), log.lines());
}

// Both starts use timer id 1. Setting a timer again with the same window and id replaces it, so
// one stopTimer is enough, and the KillTimer at the end finds nothing left under that id.
TEST(WinTimer, StartTimerReplacesTheOneTimer) {
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  EXPECT_TRUE(w->startTimer(1000));
  EXPECT_EQ(1, w->timerId);
  EXPECT_TRUE(w->startTimer(500));
  EXPECT_EQ(1, w->timerId);
  EXPECT_TRUE(w->stopTimer());
  EXPECT_EQ(0, w->timerId);
  EXPECT_FALSE(KillTimer(w->hwnd, 1));
}

TEST(WinDraw, DefaultOnDrawFillsWithButtonFace) {
  // A plain qoWin, because RecWin overrides onDraw with its own colour. The bitmap is already
  // filled after createTopLevel, although the window is created hidden.
  WinHolder<qoWin> w;
  w->style = WS_POPUP;
  w->storedSize.set(30, 20);
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), w->offscreen.getPixel(15, 10));
}

TEST(WinDraw, WithoutDoubleBufferingNothingIsDrawnOrKept) {
  WinHolder<RecWin> w;
  // Must be switched off before creation, since the bitmap is made along with the window. Without
  // one, redraw has no target: onDraw is not called and dirty stays set.
  w->doubleBuffered = false;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  w->redraw();
  EXPECT_EQ(0, w->drawCount);
  EXPECT_EQ(nullptr, w->offscreen.bitmapHandle());
  EXPECT_TRUE(w->dirty);  // nothing to render into
}

TEST(WinDraw, DestroyFreesBitmapAndFont) {
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  ASSERT_TRUE(w->setFont("ＭＳ ゴシック", 9, 0, 0));
  // The handle is saved because destroying the window sets the field to null; the saved value is
  // what lets the test ask the system whether the font is really gone.
  HFONT font = w->font;
  ASSERT_NE(nullptr, font);
  ASSERT_NE(nullptr, w->offscreen.bitmapHandle());
  DestroyWindow(w->hwnd);
  EXPECT_EQ(nullptr, w->offscreen.bitmapHandle());
  EXPECT_EQ(nullptr, w->font);
  EXPECT_EQ(0, GetObjectType(font));  // deleted
}

// ---- The font on every path ----

// One plain window with a font through each way its life can end: destroyed
// normally (onDestroy frees the font), never created (the font was made
// without a window), and destroyed with WM_DESTROY swallowed by preTranslate
// (no onDestroy runs). The destructor frees what is left, once.
static void windowsWithAFont(std::vector<HFONT>& made) {
  {
    // The holder destroys the window at the end of this scope, so the font goes through onDestroy
    // before the object is deleted.
    WinHolder<RecWin> w;
    EXPECT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
    EXPECT_TRUE(w->setFont("ＭＳ ゴシック", 9, 0, 0));
    made.push_back(w->font);
  }
  {
    RecWin w;
    EXPECT_TRUE(w.setFont("ＭＳ ゴシック", 9, 0, 0));
    made.push_back(w.font);
  }
  {
    RecWin w;
    EXPECT_TRUE(w.createTopLevel(testInstance(), SW_HIDE));
    EXPECT_TRUE(w.setFont("ＭＳ ゴシック", 9, 0, 0));
    made.push_back(w.font);
    // Set only after the window and the font exist: swallowing from the start would keep the
    // creation messages from the window procedure as well.
    w.swallowAll = true;
    DestroyWindow(w.hwnd);
    // Pumped while the object is still alive, so messages left in the queue are not handled after
    // it has gone.
    pumpAllMessages();
  }
}

TEST(WinFont, AWindowsFontIsFreedOnEveryPath) {
  // Once before counting: whatever the system makes on first use stays.
  std::vector<HFONT> fonts;
  windowsWithAFont(fonts);
  DWORD start = gdiObjectCount();
  // Four more rounds after the count was taken: a font leaked once a round would raise the count
  // by four.
  for (int i = 0; i < 4; ++i) windowsWithAFont(fonts);
  if (start != 0) {  // 0: not counted here
    EXPECT_EQ(start, gdiObjectCount());
  }
  for (size_t i = 0; i < fonts.size(); ++i) {
    // Each round adds three handles in the same order, and round 0 is the one before counting.
    // Index 7 therefore reads as font 1 of round 2, the window-less object of the third round.
    EXPECT_EQ(0, GetObjectType(fonts[i])) << "font " << i % 3 << " of round " << i / 3;
  }
}

TEST(WinFont, AFontFreedAtDestroyIsNotDeletedAgain) {
  // Allocated by hand rather than held by WinHolder, so the object can be deleted in the middle of
  // the test, while the other font is alive.
  RecWin* w = new RecWin();
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  ASSERT_TRUE(w->setFont("ＭＳ ゴシック", 9, 0, 0));
  DestroyWindow(w->hwnd);
  EXPECT_EQ(nullptr, w->font);
  // Made after the window's font was freed: where the system hands freed
  // handle values out again it gets that one, and a second delete of the
  // window's font would free it.
  HFONT other = CreateFontA(-12, 0, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  ASSERT_NE(nullptr, other);
  delete w;
  // GetObjectType still has to answer OBJ_FONT after the delete. The test made this font itself,
  // so it also deletes it below.
  EXPECT_EQ(OBJ_FONT, (int)GetObjectType(other));
  DeleteObject(other);
}

TEST(WinDraw, SubclassDrawItemCopiesTheBitmapTopLeft) {
  WinHolder<RecWin> w;
  w->storedSize.set(40, 30);
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  // Larger than the 40 x 30 window on purpose: (39, 29) is the last pixel copied, and (40, 30)
  // must keep the black it was cleared to.
  qoBitmap target(60, 50);
  target.clear(RGB(0, 0, 0));
  DRAWITEMSTRUCT item = {};
  item.hDC = target.device();
  // The qualified call is needed because RecWin's override only records the message. Of the item
  // just the device context is filled in; the rest is zero.
  EXPECT_TRUE(w->qoWin::onSubclassDrawItem(0, &item));
  EXPECT_EQ(RGB(200, 10, 30), target.getPixel(0, 0));
  EXPECT_EQ(RGB(200, 10, 30), target.getPixel(39, 29));
  EXPECT_EQ(RGB(0, 0, 0), target.getPixel(40, 30));
}

// ---- Scrolling ----

// A window-less object with range 1000, page 100 on both axes.
struct Scroller : RecWin {
  // With these values the furthest position is nMax - nPage = 1000 - 100 = 900, the upper limit in
  // the tables below.
  Scroller() {
    hScroll.nMax = 1000;
    hScroll.nPage = 100;
    vScroll.nMax = 1000;
    vScroll.nPage = 100;
  }
};

TEST(WinScroll, StepsMoveTheirAxisAndRedraw) {
  // A line step is 50 and a page step is nPage, here 100; the result is then limited to 0..900.
  // Line down from 880 gives 930 and stops at 900, page up from 50 gives -50 and stops at 0.
  const struct {
    const char* what;
    WORD code;
    int from;
    int to;
  } cases[] = {
      {"line up", SB_LINEUP, 300, 250},
      {"line up stops at 0", SB_LINEUP, 20, 0},
      {"line down", SB_LINEDOWN, 300, 350},
      {"line down stops at max - page", SB_LINEDOWN, 880, 900},
      {"page up", SB_PAGEUP, 300, 200},
      {"page up stops at 0", SB_PAGEUP, 50, 0},
      {"page down", SB_PAGEDOWN, 300, 400},
      {"page down stops at max - page", SB_PAGEDOWN, 850, 900},
      {"top", SB_TOP, 300, 0},
      {"bottom", SB_BOTTOM, 300, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object for each case and axis, so that the recorded calls and the position of the
    // other axis come from this one step.
    Scroller v;
    v.vScroll.nPos = c.from;
    // A value other than 0 on the other axis, so that a step which moved or reset the wrong one
    // would show.
    v.hScroll.nPos = 10;
    EXPECT_TRUE(v.qoWin::onVScroll(MAKEWPARAM(c.code, 0)));
    EXPECT_EQ(c.to, v.vScroll.nPos);
    EXPECT_EQ(10, v.hScroll.nPos);
    EXPECT_EQ(Calls({"requestRedraw"}), v.calls);

    Scroller h;
    h.hScroll.nPos = c.from;
    EXPECT_TRUE(h.qoWin::onHScroll(c.code));
    EXPECT_EQ(c.to, h.hScroll.nPos);
    EXPECT_EQ(0, h.vScroll.nPos);
  }
}

// A redraw is asked for only if the limited position differs from the old one. Line down at 900
// gives 950, is cut back to 900 and counts as no change; codes that move nothing, such as
// SB_ENDSCROLL, end the same way.
TEST(WinScroll, StepsAtTheirEndAndOtherCodesDoNothing) {
  const struct {
    const char* what;
    WORD code;
    int at;
  } cases[] = {
      {"line up at 0", SB_LINEUP, 0},       {"page up at 0", SB_PAGEUP, 0},
      {"top at 0", SB_TOP, 0},              {"line down at end", SB_LINEDOWN, 900},
      {"page down at end", SB_PAGEDOWN, 900}, {"bottom at end", SB_BOTTOM, 900},
      {"end scroll", SB_ENDSCROLL, 300},    {"unknown", 42, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scroller v;
    v.vScroll.nPos = c.at;
    EXPECT_TRUE(v.qoWin::onVScroll(c.code));
    EXPECT_EQ(c.at, v.vScroll.nPos);
    EXPECT_TRUE(v.calls.empty());
  }
}

// Here max - page is 50 - 100 = -50 vertically and exactly 0 horizontally. The lower limit of 0
// has to win over a negative upper one, or the position would become -50.
TEST(WinScroll, PageCoveringTheRangeKeepsEveryPositionAtZero) {
  RecWin w;
  w.vScroll.nMax = 50;
  w.vScroll.nPage = 100;
  w.vScroll.nPos = 30;
  w.hScroll.nMax = 100;
  w.hScroll.nPage = 100;
  w.hScroll.nPos = 5;
  EXPECT_TRUE(w.clampScroll());
  EXPECT_EQ(0, w.vScroll.nPos);
  EXPECT_EQ(0, w.hScroll.nPos);
  // A line step that changes nothing does not redraw.
  EXPECT_TRUE(w.qoWin::onVScroll(SB_LINEDOWN));
  EXPECT_TRUE(w.qoWin::onVScroll(SB_LINEUP));
  EXPECT_EQ(0, w.vScroll.nPos);
  EXPECT_TRUE(w.calls.empty());
}

TEST(WinScroll, SetScrollPosLimitsBothValues) {
  Scroller w;
  EXPECT_TRUE(w.setScrollPos(-10, -10));
  EXPECT_EQ(0, w.hScroll.nPos);
  EXPECT_EQ(0, w.vScroll.nPos);
  // The horizontal value comes first. 950 and 2000 both lie beyond 900 and are cut to it
  // separately.
  EXPECT_TRUE(w.setScrollPos(950, 2000));
  EXPECT_EQ(900, w.hScroll.nPos);
  EXPECT_EQ(900, w.vScroll.nPos);
  EXPECT_TRUE(w.setScrollPos(123, 456));
  EXPECT_EQ(123, w.hScroll.nPos);
  EXPECT_EQ(456, w.vScroll.nPos);
  // While an update is under way the call does nothing.
  w.inScrollUpdate = true;
  // The three setters still answer true while inScrollUpdate is set, so a caller cannot tell from
  // the answer that the values were ignored.
  EXPECT_TRUE(w.setScrollPos(1, 2));
  EXPECT_EQ(123, w.hScroll.nPos);
  EXPECT_TRUE(w.setScrollPage(10, 10));
  EXPECT_EQ(100u, w.hScroll.nPage);
  EXPECT_TRUE(w.setScrollRange(5, 5));
  EXPECT_EQ(1000, w.hScroll.nMax);
}

TEST(WinScroll, SetScrollPageClampsPositions) {
  Scroller w;
  w.hScroll.nPos = 900;
  w.vScroll.nPos = 900;
  // A larger page lowers the furthest position: 1000 - 300 = 700 across and 1000 - 200 = 800 down,
  // so both positions at 900 have to move back. The update flag must be clear again afterwards, or
  // later setters would be ignored.
  EXPECT_TRUE(w.setScrollPage(300, 200));
  EXPECT_EQ(300u, w.hScroll.nPage);
  EXPECT_EQ(700, w.hScroll.nPos);
  EXPECT_EQ(800, w.vScroll.nPos);
  EXPECT_FALSE(w.inScrollUpdate);
}

// A visible window with both scroll bar styles, so that the object's scroll fields can be compared
// with the system's bars.
class WinScrollWindow : public ::testing::Test {
protected:
  void SetUp() override {
    w->style = WS_POPUP | WS_VSCROLL | WS_HSCROLL;
    w->storedSize.set(200, 150);
    ASSERT_TRUE(w->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    RECT client;
    GetClientRect(w->hwnd, &client);
    clientW = client.right;
    clientH = client.bottom;
    // Taken before setScrollRange, because bars appearing through that call shrink the client area
    // and the old size could no longer be read.
    pageW = w->clientSize.width;
    pageH = w->clientSize.height;
    ASSERT_TRUE(w->setScrollRange(1000, 2000));
    // Drops what creation and setting the range recorded, so a test can look at calls from index
    // 0.
    w->calls.clear();
  }
  int barPos(int bar) {
    SCROLLINFO info = {};
    // GetScrollInfo needs cbSize to be set and fails without it; info is zeroed, so a failed call
    // reads as position 0.
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(w->hwnd, bar, &info);
    return info.nPos;
  }
  WinHolder<RecWin> w;
  int clientW = 0;
  int clientH = 0;
  int pageW = 0;  // the client size when the range was set
  int pageH = 0;
};

TEST_F(WinScrollWindow, RangeTakesThePageFromTheClientArea) {
  EXPECT_EQ(1000, w->hScroll.nMax);
  EXPECT_EQ(2000, w->vScroll.nMax);
  // The page is the client size when the range was set; the bars that then
  // appear shrink the client area, and the next layout fits the page again.
  EXPECT_EQ((UINT)pageW, w->hScroll.nPage);
  EXPECT_EQ((UINT)pageH, w->vScroll.nPage);
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  // Reads the range and page back from the system, to show that they reached the real bar and not
  // just the object's fields.
  ASSERT_TRUE(GetScrollInfo(w->hwnd, SB_VERT, &info));
  EXPECT_EQ(2000, info.nMax);
  EXPECT_EQ(w->vScroll.nPage, info.nPage);
}

TEST_F(WinScrollWindow, AWheelStepScrolls40PixelsDown) {
  // The wheel distance is the signed high word, 120 to a step, negative for down. The casts keep
  // -120 as a 16-bit pattern. One step is 40 pixels, so -360 adds 120 to reach 160, and +120 goes
  // back to 120.
  SendMessageA(w->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
  EXPECT_EQ(40, w->vScroll.nPos);
  EXPECT_EQ(40, barPos(SB_VERT));
  SendMessageA(w->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-360), 0);
  EXPECT_EQ(160, w->vScroll.nPos);
  SendMessageA(w->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(120, w->vScroll.nPos);
  EXPECT_EQ(120, barPos(SB_VERT));
  EXPECT_EQ(0, w->hScroll.nPos);
  // Up past the top stops at 0.
  SendMessageA(w->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 1200), 0);
  EXPECT_EQ(0, w->vScroll.nPos);
}

TEST_F(WinScrollWindow, ThumbTrackReadsTheTrackPosition) {
  // Without a drag under way the track position is the bar's position.
  SCROLLINFO info = {};
  info.cbSize = sizeof(info);
  info.fMask = SIF_POS;
  info.nPos = 300;
  // Only the system's bar is moved here; the object's own position is still 0, so the scroll
  // message that follows is a real change and asks for a redraw.
  SetScrollInfo(w->hwnd, SB_VERT, &info, FALSE);
  SendMessageA(w->hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 300), 0);
  EXPECT_EQ(300, w->vScroll.nPos);
  ASSERT_GE(w->calls.size(), 2u);
  EXPECT_EQ(fmt("onVScroll %lu", (unsigned long)MAKEWPARAM(SB_THUMBTRACK, 300)), w->calls[0]);
  EXPECT_EQ("requestRedraw", w->calls[1]);
  // The same position again changes nothing.
  w->calls.clear();
  SendMessageA(w->hwnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 300), 0);
  // The message is recorded, but no requestRedraw follows it, because the position was already
  // 300.
  EXPECT_EQ(Calls({fmt("onVScroll %lu", (unsigned long)MAKEWPARAM(SB_THUMBPOSITION, 300))}),
            w->calls);
}

TEST(WinScrollBars, AWindowWithoutScrollBarsGetsNone) {
  // Smaller than the system's default range of 100: applying the page would
  // show both bars.
  WinHolder<RecWin> w;
  w->storedSize.set(60, 40);
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  w->setScrollRange(500, 500);
  EXPECT_EQ(0, GetWindowLongA(w->hwnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
  // The client size is unchanged, which confirms that no bar appeared: a visible one would have
  // taken part of it.
  EXPECT_EQ(60, w->clientSize.width);
  EXPECT_EQ(40, w->clientSize.height);
}

TEST_F(WinScrollWindow, LayoutFitsThePagesToTheClientArea) {
  w->moveResize(0, 0, 300, 250, true);
  // Compared with clientSize rather than with 300 and 250, because visible bars take their share
  // of the window.
  EXPECT_EQ((UINT)w->clientSize.width, w->hScroll.nPage);
  EXPECT_EQ((UINT)w->clientSize.height, w->vScroll.nPage);
  EXPECT_FALSE(w->inScrollUpdate);
}

// ---- Geometry ----

TEST(WinGeometry, StoredGeometryWithoutAWindow) {
  // Without a window the setters write storedPosition and storedSize, and the getters read them
  // back. setSize leaves the position alone and moveTo leaves the size alone.
  RecWin w;
  EXPECT_TRUE(w.setGeometry(5, 6, 70, 80));
  qoRect r;
  EXPECT_TRUE(w.getGeometry(r));
  EXPECT_TRUE(r.equalsValues(5, 6, 70, 80));
  EXPECT_TRUE(w.setGeometryRect(qoRect(1, 2, 3, 4)));
  EXPECT_EQ(1, w.position().x);
  EXPECT_EQ(2, w.position().y);
  EXPECT_EQ(3, w.size().width);
  EXPECT_EQ(4, w.size().height);
  EXPECT_FALSE(w.containsPoint(1, 2));  // no window
  EXPECT_TRUE(w.moveResize(7, 8, 9, 10, true));
  EXPECT_EQ(7, w.storedPosition.x);
  EXPECT_EQ(10, w.storedSize.height);
  EXPECT_TRUE(w.setSize(30, 40));
  EXPECT_EQ(30, w.size().width);
  EXPECT_TRUE(w.moveTo(11, 12));
  EXPECT_EQ(11, w.position().x);
  EXPECT_EQ(30, w.size().width);
  EXPECT_FALSE(w.isMaximized());
  EXPECT_FALSE(w.activate());
  EXPECT_FALSE(w.isActive());
  EXPECT_EQ(nullptr, w.setFocus());
  // An object without a window counts as disabled, while the other state questions above answer
  // false or null.
  EXPECT_TRUE(w.isDisabled());
}

TEST(WinGeometry, WithAWindowTheWindowRectangleCounts) {
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  EXPECT_TRUE(w->moveResize(15, 25, 110, 70, false));
  qoPoint p = w->position();
  qoSize s = w->size();
  EXPECT_EQ(15, p.x);
  EXPECT_EQ(25, p.y);
  EXPECT_EQ(110, s.width);
  EXPECT_EQ(70, s.height);
  EXPECT_TRUE(w->containsPoint(15, 25));
  // The right and bottom edges do not belong to the window: with x from 15 and a width of 110 the
  // last column is 15 + 110 - 1 = 124, and 125 is outside. The last row is 25 + 70 - 1 = 94.
  EXPECT_TRUE(w->containsPoint(124, 94));
  EXPECT_FALSE(w->containsPoint(125, 25));
  EXPECT_TRUE(w->moveTo(40, 50));
  RECT frame;
  GetWindowRect(w->hwnd, &frame);
  EXPECT_EQ(40, frame.left);
  EXPECT_EQ(50, frame.top);
  EXPECT_EQ(110, frame.right - frame.left);
  EXPECT_TRUE(w->setSize(90, 60));
  GetWindowRect(w->hwnd, &frame);
  EXPECT_EQ(40, frame.left);
  EXPECT_EQ(90, frame.right - frame.left);
  EXPECT_EQ(60, frame.bottom - frame.top);
}

TEST(WinGeometry, CenterAndKeepOnDesktop) {
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  w->moveResize(0, 0, 100, 60, true);
  EXPECT_TRUE(w->centerOnDesktop());
  EXPECT_EQ((desktop.right - 100) / 2, w->position().x);
  EXPECT_EQ((desktop.bottom - 60) / 2, w->position().y);

  // Only the stored position is changed, while the real window still stands in the centre. Ending
  // at (0, 0) shows that keepOnDesktop starts from the stored value and then moves the window.
  w->storedPosition.set(-30, -40);
  EXPECT_TRUE(w->keepOnDesktop());
  EXPECT_EQ(0, w->position().x);
  EXPECT_EQ(0, w->position().y);
  // Horizontally the window ends exactly at the desktop's edge, which is allowed and stays.
  // Vertically it would reach 50 pixels below the bottom, so it is pulled up to bottom - 60.
  w->storedPosition.set(desktop.right - 100, desktop.bottom - 10);  // touches the right edge
  EXPECT_TRUE(w->keepOnDesktop());
  EXPECT_EQ(desktop.right - 100, w->position().x);
  EXPECT_EQ(desktop.bottom - 60, w->position().y);
}

TEST(WinGeometry, MoveAwayFromCursor) {
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  w->moveResize(100, 100, 200, 100, true);
  SetCursorPos(150, 150);
  POINT at;
  // Some sessions do not let a program place the cursor; the expected positions depend on it, so
  // the test is skipped there.
  if (!GetCursorPos(&at) || at.x != 150 || at.y != 150) GTEST_SKIP() << "cursor cannot be placed";
  EXPECT_TRUE(w->moveAwayFromCursor(10));
  // The window spans x 100 to 300 with the cursor at 150 inside it. It moves to the cursor's right
  // by the margin, 150 + 10 = 160, and keeps its y.
  EXPECT_EQ(160, w->position().x);
  EXPECT_EQ(100, w->position().y);
  // Now the cursor is 10 pixels left of the window: still within the margin.
  EXPECT_TRUE(w->moveAwayFromCursor(10));
  // The same sum gives 160 again, yet the answer is true: it says that the cursor was within the
  // margin, not that the window changed place.
  EXPECT_EQ(160, w->position().x);
  // Near the right edge of the desktop it moves to the cursor's left.
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  w->moveResize(desktop.right - 250, 100, 200, 100, true);
  SetCursorPos(desktop.right - 200, 150);
  EXPECT_TRUE(w->moveAwayFromCursor(10));
  // To the right of the cursor the window would start at right - 190 and end 10 pixels past the
  // desktop. So it goes to the left: cursor, less the margin of 10, less the width of 200.
  EXPECT_EQ(desktop.right - 200 - 10 - 200, w->position().x);
  // Far away: nothing to do.
  SetCursorPos(5, 5);
  EXPECT_FALSE(w->moveAwayFromCursor(10));
}

TEST(WinGeometry, FrameSizes) {
  RecWin w;
  qoSize s;
  s.set(100, 50);
  // Changes the size in place: the dialog frame counts on both sides, the caption once and only in
  // the height.
  EXPECT_TRUE(w.addFrameSize(s));
  EXPECT_EQ(100 + 2 * GetSystemMetrics(SM_CXDLGFRAME), s.width);
  EXPECT_EQ(50 + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION), s.height);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), w.captionHeight());
  w.setExStyleBits(WS_EX_TOOLWINDOW, true);
  EXPECT_EQ(GetSystemMetrics(SM_CYSMCAPTION), w.captionHeight());
  EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), w.edgeWidth());
  EXPECT_EQ(GetSystemMetrics(SM_CYEDGE), w.edgeHeight());
  int fw = 0;
  int fh = 0;
  // Uses the sizing frame instead of the dialog frame, and the normal caption height even though
  // the tool window style set above makes captionHeight answer the small one.
  EXPECT_TRUE(w.frameSizeForClient(&fw, &fh, 300, 200));
  EXPECT_EQ(2 * GetSystemMetrics(SM_CXFRAME) + 300, fw);
  EXPECT_EQ(2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + 200, fh);
}

TEST(WinGeometry, StyleBitsChangeOnlyTheFields) {
  RecWin w;
  EXPECT_EQ(1, w.hasStyle(WS_POPUP));
  // Several bits can be set or cleared in one call, and bits outside the mask stay as they are;
  // that is why WS_POPUP is still there until it is cleared by name.
  EXPECT_TRUE(w.setStyleBits(WS_VISIBLE | WS_BORDER, true));
  EXPECT_EQ(1, w.hasStyle(WS_BORDER));
  EXPECT_TRUE(w.setStyleBits(WS_POPUP, false));
  EXPECT_EQ(0, w.hasStyle(WS_POPUP));
  EXPECT_EQ((uint32_t)(WS_VISIBLE | WS_BORDER), w.style);
  EXPECT_EQ(0, w.hasExStyle(WS_EX_ACCEPTFILES));
  w.setExStyleBits(WS_EX_ACCEPTFILES | WS_EX_TOPMOST, true);
  w.setExStyleBits(WS_EX_TOPMOST, false);
  EXPECT_EQ((uint32_t)WS_EX_ACCEPTFILES, w.exStyle);
}

TEST(WinGeometry, DisableAndMaximise) {
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  EXPECT_FALSE(w->isDisabled());
  w->setDisabled(true);
  EXPECT_TRUE(w->isDisabled());
  EXPECT_FALSE(IsWindowEnabled(w->hwnd));
  w->setDisabled(false);
  EXPECT_FALSE(w->isDisabled());
  EXPECT_FALSE(w->isMaximized());
  // IsZoomed and IsIconic read these style bits; setting them directly spares
  // the slow maximise of a window without a window manager.
  LONG plain = GetWindowLongA(w->hwnd, GWL_STYLE);
  SetWindowLongA(w->hwnd, GWL_STYLE, plain | WS_MAXIMIZE);
  EXPECT_TRUE(w->isMaximized());
  // A window that is minimised but would come back maximised carries both bits; isMaximized
  // answers false for it.
  SetWindowLongA(w->hwnd, GWL_STYLE, plain | WS_MAXIMIZE | WS_MINIMIZE);
  EXPECT_FALSE(w->isMaximized());
  // The plain style is put back so that the window is destroyed in the state it was created in.
  SetWindowLongA(w->hwnd, GWL_STYLE, plain);
}

// ---- Defaults and settings ----

TEST(WinDefaults, ConstructedState) {
  // A plain qoWin, because RecWin's constructor already changes the style and the stored geometry.
  qoWin w;
  EXPECT_EQ(0, w.state);
  EXPECT_STREQ("qoWin", w.className.text());
  EXPECT_STREQ("", w.title.text());
  EXPECT_EQ(0xCF0000u, w.style);
  EXPECT_EQ(200, w.storedSize.width);
  EXPECT_EQ(200, w.storedSize.height);
  EXPECT_TRUE(w.doubleBuffered);
  EXPECT_FALSE(w.deleteOnDestroy);
  EXPECT_EQ(1, w.redrawMode.mode);
  EXPECT_EQ(100, w.redrawMode.interval);
  EXPECT_EQ(nullptr, w.hwnd);
  EXPECT_EQ(0, w.hScroll.nMax);
  EXPECT_EQ(0u, w.vScroll.nPage);
  EXPECT_EQ(nullptr, w.menu());
  EXPECT_EQ(nullptr, w.cursorFor(0));
  EXPECT_STREQ("", w.editedText().text());
}

// These are the answers a subclass gets for whatever it does not override. preTranslate matters
// most: true would swallow the message, so the base has to answer false.
TEST(WinDefaults, TrivialOperationsAnswerTheirFixedValues) {
  qoWin w;
  EXPECT_TRUE(w.prepare());
  EXPECT_TRUE(w.refresh());
  EXPECT_TRUE(w.beforeCreate());
  EXPECT_FALSE(w.preTranslate(WM_PAINT, 0, 0));
  EXPECT_FALSE(w.onSysCommand(SC_MAXIMIZE, 0, 0));
  EXPECT_FALSE(w.onMinimize(0, 0));
  EXPECT_TRUE(w.spareHookA());
  EXPECT_TRUE(w.spareHookB());
  EXPECT_TRUE(w.spareHookC(1));
  EXPECT_TRUE(w.spareHookD(1));
  EXPECT_TRUE(w.spareKeyHook(1));
  EXPECT_TRUE(w.selfCheckPassed());
  EXPECT_TRUE(w.onMouseOther(1, 2, 3));
  EXPECT_TRUE(w.fitFrame());
  EXPECT_TRUE(w.updateTitle());
  EXPECT_TRUE(w.recalcContent(true));
  EXPECT_TRUE(w.beginTextEdit(1, 0, 0, 10, 10, "a", "b", 9));
  EXPECT_TRUE(w.beginTextEditFlagged(1, 0, 0, 10, 10, "a", true, "b", 9));
  EXPECT_TRUE(w.endTextEdit());
  EXPECT_TRUE(w.endTextEditFlagged());
  // Without a window layout and the drawing requests do nothing.
  EXPECT_TRUE(w.layout());
  EXPECT_TRUE(w.redraw());
  EXPECT_FALSE(w.dirty);
  EXPECT_TRUE(w.requestRedraw());
  EXPECT_FALSE(w.onPaint());
}

TEST(WinDefaults, SelfCheckWarnsWhenTheCheckFails) {
  struct Failing : qoWin {
    bool selfCheckPassed() override { return false; }
  };
  TraceFile log;
  qoWin good;
  EXPECT_TRUE(good.selfCheck());
  Failing bad;
  EXPECT_TRUE(bad.selfCheck());
  // selfCheck answers true either way, so the log is the only sign of a failed check. The capture
  // covers both objects; a single line means that the good one wrote nothing.
  EXPECT_EQ(std::vector<std::string>({"W:qoWin:1640"}), log.lines());
}

TEST(WinDefaults, SettingsStoreTheirValues) {
  qoWin w;
  EXPECT_TRUE(w.setIcon(0x12345));
  EXPECT_EQ(0x2345, w.iconId);  // a 16-bit resource number
  RecWin target;
  EXPECT_TRUE(w.setCommandTarget(&target));
  EXPECT_EQ(&target, w.commandTarget);
  EXPECT_TRUE(w.markAsMainWindow());
  EXPECT_EQ(&w, qoWin::mainWindow());
  RecWin other;
  other.markAsMainWindow();
  // There is one main window for the whole class, shared by its objects: the last one marked
  // replaces the one before.
  EXPECT_EQ(&other, qoWin::mainWindow());
}

TEST(WinDefaults, AMenuBarBecomesTheWindowsMenu) {
  struct WithMenu : RecWin {
    qoMenu bar;
    qoMenuBase* menu() override { return &bar; }
  };
  WinHolder<WithMenu> w;
  w->style = WS_OVERLAPPEDWINDOW;
  // The bar must exist and be filled before createTopLevel, which gets it through menu() and
  // attaches it. The system destroys an attached menu together with its window, so the object has
  // to know that the handle is no longer its own.
  ASSERT_TRUE(w->bar.create());
  w->bar.appendItem(101, "ファイル");
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  EXPECT_EQ(w->bar.hmenu(), GetMenu(w->hwnd));
  // The window owns the handle now.
  EXPECT_TRUE(w->bar.isAttached());
}

// ---- Texts and fonts ----

TEST(WinText, TitleWithoutAndWithAWindow) {
  WinHolder<RecWin> w;
  EXPECT_TRUE(w->setTitle("楽譜 1"));
  EXPECT_STREQ("楽譜 1", w->text().text());
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  char buffer[64] = "";
  GetWindowTextA(w->hwnd, buffer, sizeof(buffer));
  EXPECT_STREQ("楽譜 1", buffer);
  EXPECT_TRUE(w->setTitle("表示"));
  GetWindowTextA(w->hwnd, buffer, sizeof(buffer));
  EXPECT_STREQ("表示", buffer);
  // Changes the text behind the object's back: text() asks the window and sees the new one, while
  // title keeps what setTitle last stored.
  SetWindowTextA(w->hwnd, "外から");
  EXPECT_STREQ("外から", w->text().text());
  EXPECT_STREQ("表示", w->title.text());
}

TEST(WinText, CurrentTextIsOneSharedString) {
  WinHolder<RecWin> a;
  WinHolder<RecWin> b;
  a->title = "一";
  b->title = "二";
  ASSERT_TRUE(a->createTopLevel(testInstance(), SW_HIDE));
  ASSERT_TRUE(b->createTopLevel(testInstance(), SW_HIDE));
  qoStr& first = a->currentText();
  EXPECT_STREQ("一", first.text());
  qoStr& second = b->currentText();
  // Both windows hand out a reference to the same string, so a reference kept from one call shows
  // the next window's text. A caller that needs the text for longer must copy it.
  EXPECT_EQ(&first, &second);
  EXPECT_STREQ("二", first.text());  // overwritten
  // An empty window text has to clear the shared string, or the text read before would still be in
  // it.
  SetWindowTextA(b->hwnd, "");
  EXPECT_STREQ("", b->currentText().text());
  RecWin none;
  none.title = "title";
  // Unlike text(), which falls back to the stored title, currentText answers an empty string when
  // there is no window.
  EXPECT_STREQ("", none.currentText().text());
}

TEST(WinText, SetFontMakesAShiftJisFontOfThePoints) {
  const struct {
    char bold;
    char italic;
    LONG weight;
    BYTE isItalic;
  } cases[] = {
      {1, 0, FW_MEDIUM, 0},
      {2, 0, 0, 0},  // only exactly 1 is bold
      {0, 1, 0, 1},
      {0, 2, 0, 0},
  };
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (int)c.bold << " " << (int)c.italic);
    // Null in the first round. In later rounds it is the font of the case before, which setFont
    // must delete when it puts the new one in its place.
    HFONT previous = w->font;
    ASSERT_TRUE(w->setFont("ＭＳ Ｐゴシック", 12, c.bold, c.italic));
    ASSERT_NE(nullptr, w->font);
    if (previous) {
      EXPECT_EQ(0, GetObjectType(previous));  // the old one is deleted
    }
    LOGFONTA lf = {};
    ASSERT_EQ((int)sizeof(lf), GetObjectA(w->font, sizeof(lf), &lf));
    // A negative height asks for the character height without the internal leading. At 96 dots per
    // inch 12 points give -(12 * 96 / 72) = -16.
    EXPECT_EQ(-MulDiv(12, dpi, 72), lf.lfHeight);
    EXPECT_EQ(c.weight, lf.lfWeight);
    EXPECT_EQ(c.isItalic, lf.lfItalic);
    EXPECT_EQ(SHIFTJIS_CHARSET, lf.lfCharSet);
    EXPECT_STREQ("ＭＳ Ｐゴシック", lf.lfFaceName);
  }
}

// ---- Cursors ----

TEST(WinCursor, LoadAndUseCursors) {
  // No window is needed: loadCursors fills the list by asking cursorFor for each index, and RecWin
  // answers from cursorTable. The stock cursors are shared by the system and must not be
  // destroyed.
  RecWin w;
  w.cursorTable[0] = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
  w.cursorTable[1] = LoadCursorA(nullptr, (LPCSTR)IDC_CROSS);
  EXPECT_TRUE(w.loadCursors(2));
  EXPECT_EQ(2, w.cursors.count());
  EXPECT_TRUE(w.useCursor(1));
  EXPECT_EQ(w.cursorTable[1], w.cursor);
  // The valid indexes are 0 to count - 1. A refused index leaves the current cursor in place
  // instead of clearing it.
  EXPECT_FALSE(w.useCursor(2));
  EXPECT_FALSE(w.useCursor(-1));
  EXPECT_EQ(w.cursorTable[1], w.cursor);
  EXPECT_TRUE(w.loadCursors(1));  // cleared first
  EXPECT_EQ(1, w.cursors.count());
  EXPECT_FALSE(w.useCursor(1));
}

TEST(WinCursor, MouseMoveTakesTheFocusWhenAsked) {
  // Counts the requests instead of moving the focus, so the result does not depend on which window
  // the system has active.
  struct FocusProbe : RecWin {
    int focusCalls = 0;
    HWND setFocus() override {
      ++focusCalls;
      return nullptr;
    }
  };
  WinHolder<FocusProbe> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  SendMessageA(w->hwnd, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(0, w->focusCalls);
  w->focusFollowsMouse = true;
  SendMessageA(w->hwnd, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(1, w->focusCalls);
  // Set by hand, since the hidden window does not get the focus. The third move must then not ask
  // again, which would repeat the request at every mouse move.
  w->hasFocus = true;
  SendMessageA(w->hwnd, WM_MOUSEMOVE, 0, 0);
  EXPECT_EQ(1, w->focusCalls);
}

// ---- Owner-drawn menu items ----

class WinMenuItems : public ::testing::Test {
protected:
  // Prepares a window, a menu style with a small icon sheet, and a bitmap to draw into. The sheet
  // is counted in rows of 16 cells of 16 x 16 pixels, so value 17 is column 1, row 1; 32 x 32
  // pixels are enough for the cells used here.
  void SetUp() override {
    ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
    style.selectedBackground = RGB(10, 20, 200);
    style.selectedText = RGB(255, 255, 255);
    style.normalBackground = RGB(230, 230, 220);
    style.normalText = RGB(0, 0, 0);
    // Icon sheet: cell 1 red with one key-colour pixel; cell 17 (row 1) green.
    style.iconSheet.create(32, 32);
    style.iconSheet.clear(RGB(0, 0, 0));
    style.iconSheet.setKeyColour(RGB(255, 0, 255));
    style.iconSheet.fillBox(16, 0, 16, 16, RGB(250, 0, 0), 0);
    style.iconSheet.setPixel(16 + 3, 3, RGB(255, 0, 255));
    style.iconSheet.fillBox(16, 16, 16, 16, RGB(0, 250, 0), 0);
    setMenuStyle(&style);
    record.text = "保存";
    target.create(120, 24);
    // A near-black that is neither the text colour nor a background, so untouched pixels can be
    // told from drawn ones.
    target.clear(RGB(1, 1, 1));
  }
  // The installed style is a pointer to a member of this fixture; it has to be taken back before
  // the fixture goes, or later menu drawing would read a dead object.
  void TearDown() override { setMenuStyle(nullptr); }
  DRAWITEMSTRUCT item(UINT state) {
    DRAWITEMSTRUCT d = {};
    d.CtlType = ODT_MENU;
    d.itemState = state;
    d.hDC = target.device();
    // Starts at y = 2 and is smaller than the 120 x 24 target, which leaves a border where drawing
    // outside the item would show.
    d.rcItem = {0, 2, 100, 22};
    // The menu code finds text and icon through this pointer, so record must outlive the returned
    // structure; as a fixture member it does.
    d.itemData = (ULONG_PTR)&record;
    return d;
  }
  WinHolder<RecWin> w;
  qoMenuItemStyle style;
  qoMenuDrawItem record{7};
  qoBitmap target;
};

// The text is measured in the menu font it is drawn in; the row is at least
// high enough for the icon at (1, 1) with a pixel below it.
TEST_F(WinMenuItems, MeasureAddsRoomForTheIconInTheMenuFont) {
  ASSERT_NE(style.font, nullptr);
  for (const char* text : {"保存", "MIDIファイルの作成(SMF format)"}) {
    record.text = text;
    MEASUREITEMSTRUCT m = {};
    m.CtlType = ODT_MENU;
    m.itemData = (ULONG_PTR)&record;
    EXPECT_EQ(0, SendMessageA(w->hwnd, WM_MEASUREITEM, 0, (LPARAM)&m));
    HDC dc = GetDC(w->hwnd);
    // The same font has to be selected for the comparison, because a fresh device context measures
    // in its default font.
    HGDIOBJ old = SelectObject(dc, style.font);
    RECT r = {0, 0, 0, 0};
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(w->hwnd, dc);
    EXPECT_EQ((UINT)(r.right + 16), m.itemWidth) << text;
    // The least height is 18: one pixel above the icon, its 16 rows and one below. A text 13
    // pixels high gives 18, one of 20 gives 20.
    EXPECT_EQ((UINT)std::max<LONG>(r.bottom, 18), m.itemHeight) << text;
  }
}

TEST_F(WinMenuItems, OtherItemsAreLeftToTheDefault) {
  MEASUREITEMSTRUCT m = {};
  m.CtlType = ODT_BUTTON;
  m.itemData = (ULONG_PTR)&record;
  // One condition fails at a time: not a menu item, no record attached, and, further down, no
  // style installed. Each alone is enough for the answer false.
  EXPECT_FALSE(w->qoWin::onMeasureItem(w->hwnd, &m));
  m.CtlType = ODT_MENU;
  m.itemData = 0;
  EXPECT_FALSE(w->qoWin::onMeasureItem(w->hwnd, &m));
  setMenuStyle(nullptr);
  m.itemData = (ULONG_PTR)&record;
  EXPECT_FALSE(w->qoWin::onMeasureItem(w->hwnd, &m));
  DRAWITEMSTRUCT d = item(0);
  EXPECT_FALSE(w->qoWin::onDrawItem(&d));
  EXPECT_EQ(RGB(1, 1, 1), target.getPixel(50, 10));  // untouched
}

TEST_F(WinMenuItems, SelectedItemWithIcon) {
  record.value = 1;
  DRAWITEMSTRUCT d = item(ODS_SELECTED);
  EXPECT_EQ(0, SendMessageA(w->hwnd, WM_DRAWITEM, 0, (LPARAM)&d));
  EXPECT_EQ(RGB(10, 20, 200), target.getPixel(0, 2));    // item background
  // The item covers x 0 to 99 and y 2 to 21, so (99, 21) is its last pixel, and (100, 10) and (50,
  // 1) are just outside.
  EXPECT_EQ(RGB(10, 20, 200), target.getPixel(99, 21));
  EXPECT_EQ(RGB(1, 1, 1), target.getPixel(100, 10));     // outside the item
  EXPECT_EQ(RGB(1, 1, 1), target.getPixel(50, 1));
  // The icon sits at (1, 1) within an item that starts at y = 2, so it covers (1, 3) to (16, 18)
  // of the target. Its key-colour pixel (3, 3) falls on (4, 6).
  EXPECT_EQ(RGB(250, 0, 0), target.getPixel(1, 3));      // icon at (1, 1)
  EXPECT_EQ(RGB(250, 0, 0), target.getPixel(16, 18));
  EXPECT_EQ(RGB(10, 20, 200), target.getPixel(1 + 3, 3 + 3));  // key colour left out
  EXPECT_EQ(RGB(10, 20, 200), target.getPixel(17, 19));  // right of and below the icon
}

TEST_F(WinMenuItems, IconIndexPicksColumnAndRow) {
  record.value = 17;  // column 1, row 1
  DRAWITEMSTRUCT d = item(0);
  EXPECT_TRUE(w->qoWin::onDrawItem(&d));
  // A point inside the icon area: green is cell 17, while red here would mean that the row was
  // ignored and cell 1 taken.
  EXPECT_EQ(RGB(0, 250, 0), target.getPixel(5, 8));
  EXPECT_EQ(RGB(230, 230, 220), target.getPixel(0, 2));
}

TEST_F(WinMenuItems, GrayedAndNormalItemsUseTheNormalBackground) {
  record.value = 0;  // no icon
  DRAWITEMSTRUCT d = item(ODS_GRAYED);
  EXPECT_TRUE(w->qoWin::onDrawItem(&d));
  // This point would lie inside the icon; the plain background there shows that value 0 draws
  // none.
  EXPECT_EQ(RGB(230, 230, 220), target.getPixel(5, 8));
  // Drawing leaves its colours set in the device context, and the test reads them back from there.
  EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), GetTextColor(target.device()));
  d = item(0);
  EXPECT_TRUE(w->qoWin::onDrawItem(&d));
  EXPECT_EQ(RGB(0, 0, 0), GetTextColor(target.device()));
  EXPECT_EQ(RGB(230, 230, 220), GetBkColor(target.device()));
}

TEST_F(WinMenuItems, GrayedIconIsBlendedAtFullStrength) {
  record.value = 1;
  DRAWITEMSTRUCT d = item(ODS_GRAYED);
  EXPECT_TRUE(w->qoWin::onDrawItem(&d));
  // The exact sheet colour, not a mix with the background: a weaker blend would give a value
  // between the two.
  EXPECT_EQ(RGB(250, 0, 0), target.getPixel(1, 3));
  EXPECT_EQ(RGB(230, 230, 220), target.getPixel(4, 6));  // key colour left out
}

TEST_F(WinMenuItems, TheTextIsDrawnRightOfTheIcon) {
  record.value = 0;
  // Solid blocks give plenty of pixels in pure text colour. Pixels smoothed at the edges are not
  // exactly black and are not counted.
  record.text = "■■■■";
  DRAWITEMSTRUCT d = item(0);
  EXPECT_TRUE(w->qoWin::onDrawItem(&d));
  // Some ink from x = 20 on, none left of it.
  int inkRight = 0;
  int inkLeft = 0;
  for (int y = 2; y < 22; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (target.getPixel(x, y) == RGB(0, 0, 0)) (x >= 20 ? inkRight : inkLeft)++;
    }
  }
  EXPECT_GT(inkRight, 0);
  // Cell 0 of the icon sheet is black too, so an icon drawn by mistake for value 0 would also be
  // counted here.
  EXPECT_EQ(0, inkLeft);
}

}  // namespace
