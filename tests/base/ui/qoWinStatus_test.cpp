/*
 * Tests the progress window qoWinStatus: its message line, its bar with a percentage or a text,
 * its delayed showing and its close box that can cancel. Some tests create real windows and drive
 * them with sent or posted messages; others make no window and have onDraw paint into a bitmap,
 * whose pixels they examine through Picture. The fake time and the list of received markers are
 * globals that outlive a test, so the tests that use them set or clear them first. Calls such as
 * step, setPosition and setBarText change state and also dispatch one queued message, so the queue
 * has to be drained before markers are counted.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qoBitmapTestUtil.h"
#include "qoClock.h"
#include "qoDrawView.h"
#include "qoStr.h"
#include "qoWinStatus.h"

namespace {

HINSTANCE moduleWinStatus() { return GetModuleHandleA(nullptr); }

// The test's clock: a fixed time that the test moves.
uint32_t g_now = 0;
uint32_t fakeClock() { return g_now; }

// Installs the fake clock for one scope and puts the earlier clock back at its end, even when a
// failed ASSERT leaves the test early. Declare it before the qoWinStatus: locals are destroyed in
// reverse order, so the status is gone before the clock changes back.
class WinStatusFakeClock {
public:
  explicit WinStatusFakeClock(uint32_t start) : previous(qoClockInstall(fakeClock)) { g_now = start; }
  ~WinStatusFakeClock() { qoClockInstall(previous); }

private:
  // What qoClockInstall returned at construction, kept so the destructor can install it again.
  qoClockFn previous;
};

// Removes every pending message, so a test knows what the queue holds.
void drainMessages() {
  MSG msg;
  // The null window handle takes messages for all windows of this thread, paints and timers
  // included.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    // WM_PAINT comes back for as long as its window has an update region, so it must be dispatched
    // and painted, not just removed, for the loop to end.
    DispatchMessageA(&msg);
  }
}

// Numbers from WM_APP up are left to applications, so the system does not post this one by itself.
const UINT kMarker = WM_APP + 50;
// The wParam of each marker in order of arrival, which shows both how many were dispatched and
// which ones.
std::vector<WPARAM> g_markers;

LRESULT CALLBACK markerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMarker) {
    g_markers.push_back(wParam);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A window that counts the marker messages the progress lets through.
HWND makeMarkerWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = markerProc;
  wc.hInstance = moduleWinStatus();
  wc.lpszClassName = "qoWinStatusTestMarker";
  // Several tests call this helper. Once the class exists, registering it again fails, and
  // CreateWindowExA uses the class already registered under that name. The caller destroys the
  // returned window.
  RegisterClassA(&wc);
  return CreateWindowExA(0, "qoWinStatusTestMarker", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         moduleWinStatus(), nullptr);
}

// The owner a progress is opened for: only its instance and handle are read.
class Owner : public qoWin {
public:
  explicit Owner(HWND window = nullptr) {
    instance = moduleWinStatus();
    hwnd = window;
  }
  // This runs before the qoWin destructor, which therefore finds a null handle.
  ~Owner() override { hwnd = nullptr; }  // the handle is not this object's
};

// Only pure green matches, so a blended or darker shade does not count as the filled part.
bool isGreen(const Rgb& c) { return c.r == 0 && c.g == 255 && c.b == 0; }

// What onDraw paints into a client area of the given size.
class Picture {
public:
  // The painting happens here, so changes made to the status afterwards do not reach the picture.
  // No window is needed, because the view draws into the bitmap.
  Picture(qoWinStatus& status, int width, int height) : bitmap(width, height) {
    qoDrawView view;
    view.attach(&bitmap);
    view.setArea(0, 0, width, height);
    status.onDraw(view);
  }
  // One green pixel anywhere in the column is enough, so the tests need not know how high the bar
  // is or where it sits vertically.
  bool columnHasGreen(int x) {
    for (int y = 0; y < bitmap.height(); ++y) {
      if (isGreen(pixelAt(bitmap, x, y))) return true;
    }
    return false;
  }
  bool anyGreen() {
    for (int x = 0; x < bitmap.width(); ++x) {
      if (columnHasGreen(x)) return true;
    }
    return false;
  }
  // The order is row by row from the top, so two pictures of the same size can be compared pixel
  // for pixel.
  std::vector<Rgb> pixels() {
    std::vector<Rgb> all;
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) all.push_back(pixelAt(bitmap, x, y));
    }
    return all;
  }
  qoBitmap bitmap;
};

// Makes the progress window without showing it, so the open operations find
// it existing. Tests that are not about showing use it: under Xvfb with no
// window manager, every visible top-level window takes seconds to hide.
void createHidden(qoWinStatus& status) {
  // A failed ASSERT returns from the function it stands in, which is why this helper has to return
  // void.
  ASSERT_TRUE(status.createTopLevel(moduleWinStatus(), SW_HIDE));
  ASSERT_NE(nullptr, status.hwnd);
}

const int kW = 380;
const int kH = 60;
// The bar leaves 10 pixels free on either side: 380 - 20 = 360, so it covers x from 10 to 369.
const int kBarW = kW - 20;

}  // namespace

TEST(qoWinStatus, PrepareSetsTheWindowAndTheDefaults) {
  // Declared before the status, so that it also catches what the constructor traces.
  qoTraceCapture log;
  qoWinStatus status;
  EXPECT_TRUE(status.className == "qoWinStatus");
  EXPECT_TRUE(status.title == "進行状況");
  EXPECT_EQ((uint32_t)WS_SYSMENU, status.style);
  EXPECT_EQ((uint32_t)(WS_EX_TOPMOST | WS_EX_TOOLWINDOW), status.exStyle);
  EXPECT_EQ(400, status.storedSize.width);
  EXPECT_EQ(80, status.storedSize.height);
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  // The window is centred by its stored size: on a desktop of 1920 by 1080, x is (1920 - 400) / 2
  // = 760 and y is (1080 - 80) / 2 = 500.
  EXPECT_EQ((desktop.right - 400) / 2, status.storedPosition.x);
  EXPECT_EQ((desktop.bottom - 80) / 2, status.storedPosition.y);
  EXPECT_EQ(2, status.redrawMode.mode);
  EXPECT_EQ(100, status.redrawMode.interval);
  EXPECT_TRUE(status.message == "しばらくお待ちください。");
  EXPECT_EQ(0, status.barText.length());
  EXPECT_TRUE(status.cancelText == "処理を中断しています・・・");
  EXPECT_EQ(0, status.range);
  EXPECT_EQ(0, status.current);
  EXPECT_EQ(0u, status.startTime);
  EXPECT_FALSE(status.cancelAllowed);
  EXPECT_TRUE(status.showPending);
  EXPECT_FALSE(status.cancelled);
  EXPECT_FALSE(status.destroyed);
  EXPECT_EQ(nullptr, status.hwnd);
  EXPECT_EQ(nullptr, status.ownerWindow);
  // Nothing tried to start a timer without a window.
  EXPECT_TRUE(log.messages().empty());
}

// open shows the window itself and clears showPending, so no timer tick is needed before it is
// visible.
TEST(qoWinStatus, OpenCreatesATopMostWindowShownAtOnce) {
  Owner owner;
  qoWinStatus status;
  ASSERT_TRUE(status.open(&owner, "保存しています"));
  ASSERT_NE(nullptr, status.hwnd);
  EXPECT_EQ(moduleWinStatus(), status.ownerInstance);
  EXPECT_FALSE(status.showPending);
  EXPECT_FALSE(status.destroyed);
  EXPECT_TRUE(IsWindowVisible(status.hwnd));
  EXPECT_TRUE(GetWindowLongA(status.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  char caption[64] = {0};
  GetWindowTextA(status.hwnd, caption, sizeof caption);
  EXPECT_STREQ(qoStr("進行状況").text(), caption);
  EXPECT_NE(0, status.timerId);
  RECT frame;
  GetWindowRect(status.hwnd, &frame);
  EXPECT_EQ(400, frame.right - frame.left);
  EXPECT_EQ(80, frame.bottom - frame.top);

  // Opening again keeps the one window.
  HWND first = status.hwnd;
  EXPECT_TRUE(status.open(&owner, "次"));
  EXPECT_EQ(first, status.hwnd);
  EXPECT_TRUE(status.message == "次");

  // close clears the handle in the status, so only the saved copy can tell whether the window is
  // really gone.
  EXPECT_TRUE(status.close());
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(nullptr, status.hwnd);
  EXPECT_TRUE(status.destroyed);
  EXPECT_EQ(nullptr, status.ownerWindow);
}

TEST(qoWinStatus, EmptyMessageStoresTheOwnerWithoutAWindow) {
  HWND ownerWindow = makeMarkerWindow();
  Owner owner(ownerWindow);
  qoWinStatus status;
  status.barText = "old";
  // With an empty message, openFor stores the owner and clears the old bar text but makes no
  // window, so showPending stays set.
  EXPECT_TRUE(status.openFor(moduleWinStatus(), ownerWindow, ""));
  EXPECT_EQ(nullptr, status.hwnd);
  EXPECT_EQ(ownerWindow, status.ownerWindow);
  EXPECT_EQ(0, status.barText.length());
  EXPECT_TRUE(status.showPending);
  EXPECT_TRUE(status.attachOwner(&owner));
  EXPECT_EQ(nullptr, status.hwnd);

  // The bar text creates the window, shown at once, without a percentage.
  status.range = 10;
  // Setting a bar text also puts the range back from 10 to 0, which ends the counting of steps.
  EXPECT_TRUE(status.setBarText("読み込み中"));
  ASSERT_NE(nullptr, status.hwnd);
  EXPECT_TRUE(IsWindowVisible(status.hwnd));
  EXPECT_FALSE(status.showPending);
  EXPECT_TRUE(status.barText == "読み込み中");
  EXPECT_EQ(0, status.range);
  status.close();
  DestroyWindow(ownerWindow);
}

// Unlike openFor, openRange makes a window whatever the message is and leaves the bar text alone.
// It starts a new count, so current goes from 7 back to 0.
TEST(qoWinStatus, OpenRangeCreatesTheWindowEvenForAnEmptyMessage) {
  Owner owner;
  qoWinStatus status;
  status.barText = "kept";
  status.current = 7;
  ASSERT_TRUE(status.openRange(&owner, "", 25));
  ASSERT_NE(nullptr, status.hwnd);
  EXPECT_TRUE(IsWindowVisible(status.hwnd));
  EXPECT_EQ(25, status.range);
  EXPECT_EQ(0, status.current);
  EXPECT_TRUE(status.barText == "kept");
  EXPECT_EQ(0, status.message.length());
  status.close();
}

// A refused call must change nothing: the range of 5 is not stored, the default message stays and
// no window appears.
TEST(qoWinStatus, NullOwnerIsRefused) {
  qoWinStatus status;
  EXPECT_FALSE(status.open(nullptr, "x"));
  EXPECT_FALSE(status.attachOwner(nullptr));
  EXPECT_FALSE(status.openRange(nullptr, "x", 5));
  EXPECT_EQ(nullptr, status.hwnd);
  EXPECT_EQ(0, status.range);
  EXPECT_TRUE(status.message == "しばらくお待ちください。");

  // The cast gives the null the type of an owner pointer, so that the constructors taking a qoWin
  // are chosen.
  qoWinStatus fromNull((qoWin*)nullptr);
  EXPECT_EQ(nullptr, fromNull.ownerInstance);
  qoWinStatus openedNull((qoWin*)nullptr, qoStr("x"));
  EXPECT_EQ(nullptr, openedNull.hwnd);
}

TEST(qoWinStatus, Constructors) {
  HWND ownerWindow = makeMarkerWindow();
  Owner owner(ownerWindow);
  {
    qoWinStatus status(&owner);
    EXPECT_EQ(moduleWinStatus(), status.ownerInstance);
    EXPECT_EQ(ownerWindow, status.ownerWindow);
    EXPECT_EQ(nullptr, status.hwnd);
  }
  // Kept outside the block, so the handle can still be checked after the status has been
  // destroyed.
  HWND made = nullptr;
  {
    qoWinStatus status(&owner, "処理中");
    made = status.hwnd;
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(status.message == "処理中");
  }
  {
    qoWinStatus status(moduleWinStatus(), ownerWindow, "");
    EXPECT_EQ(ownerWindow, status.ownerWindow);
    EXPECT_EQ(nullptr, status.hwnd);
  }
  // The destructor closes the window.
  EXPECT_FALSE(IsWindow(made));
  DestroyWindow(ownerWindow);
}

// The first tick only records the start time. A later tick shows the window once more than 1000 ms
// have passed: from 5000, the tick at 6000 is exactly 1000 ms and leaves it hidden, while 6001
// shows it.
TEST(qoWinStatus, HiddenWindowIsShownOnlyAfterItsDelay) {
  struct Case {
    uint32_t firstTick;
    uint32_t laterTicks[3];
    bool visibleAfter[3];
  };
  // In the second case 0x10 is 272 ms after the start and 0x2E8 exactly 1000 ms. This needs an
  // unsigned 32-bit difference; comparing the tick values directly would go wrong across the wrap.
  const Case cases[] = {
      {5000, {5500, 6000, 6001}, {false, false, true}},
      // The clock wraps: 0xFFFFFF00 + 1008 ms is 0x2F0.
      {0xFFFFFF00u, {0x10, 0x2E8, 0x2F0}, {false, false, true}},
  };
  for (const Case& c : cases) {
    WinStatusFakeClock clock(c.firstTick);
    qoWinStatus status;
    // Created other than by the open operations: hidden, showing pending.
    ASSERT_TRUE(status.createTopLevel(moduleWinStatus(), SW_HIDE));
    ASSERT_TRUE(status.showPending);
    // SendMessageA runs the window procedure before it returns, so the tick is handled at the fake
    // time and the result can be checked on the next line.
    SendMessageA(status.hwnd, WM_TIMER, 1, 0);
    EXPECT_EQ(c.firstTick, status.startTime);
    EXPECT_FALSE(IsWindowVisible(status.hwnd));
    for (int i = 0; i < 3; ++i) {
      g_now = c.laterTicks[i];
      SendMessageA(status.hwnd, WM_TIMER, 1, 0);
      EXPECT_EQ(c.visibleAfter[i], (bool)IsWindowVisible(status.hwnd))
          << c.firstTick << " tick " << c.laterTicks[i];
      EXPECT_EQ(!c.visibleAfter[i], status.showPending);
    }
    EXPECT_EQ(c.firstTick, status.startTime);
    status.close();
  }
}

TEST(qoWinStatus, TimerWithoutAWindowDoesNothing) {
  // The clock is not at zero, so a start time stored by mistake would differ from the expected 0.
  WinStatusFakeClock clock(1234);
  qoWinStatus status;
  EXPECT_TRUE(status.onTimer());
  EXPECT_EQ(0u, status.startTime);
}

TEST(qoWinStatus, StepsAdvanceAndStopAtTheRange) {
  Owner owner;
  qoWinStatus status;
  createHidden(status);
  ASSERT_TRUE(status.openRange(&owner, "計算中", 3));
  status.step();
  EXPECT_EQ(1, status.current);
  // Six calls of step in all meet a range of 3, and the count stays at 3.
  for (int i = 0; i < 5; ++i) status.step();
  EXPECT_EQ(3, status.current);
  status.setPosition(1);
  EXPECT_EQ(1, status.current);
  // setPosition stores a value beyond the range as it is; the next step brings it back to the
  // range, from 10 to 3.
  status.setPosition(10);
  EXPECT_EQ(10, status.current);
  status.step();
  EXPECT_EQ(3, status.current);

  status.startTime = 99;
  // A new range starts a new count, so both the position and the start time of 99 go back to 0.
  EXPECT_TRUE(status.setRange(8));
  EXPECT_EQ(8, status.range);
  EXPECT_EQ(0, status.current);
  EXPECT_EQ(0u, status.startTime);
  status.close();
}

TEST(qoWinStatus, EveryStepLetsOnePendingMessageThrough) {
  HWND marker = makeMarkerWindow();
  Owner owner;
  qoWinStatus status;
  createHidden(status);
  ASSERT_TRUE(status.openRange(&owner, "a", 10));
  // Messages left over from opening the window would otherwise take the place of a marker, as each
  // call lets only one through.
  drainMessages();
  g_markers.clear();
  PostMessageA(marker, kMarker, 1, 0);
  PostMessageA(marker, kMarker, 2, 0);
  PostMessageA(marker, kMarker, 3, 0);
  status.step();
  EXPECT_EQ(std::vector<WPARAM>({1}), g_markers);
  status.setPosition(5);
  EXPECT_EQ(std::vector<WPARAM>({1, 2}), g_markers);
  status.setBarText("x");
  EXPECT_EQ(std::vector<WPARAM>({1, 2, 3}), g_markers);
  status.close();
  DestroyWindow(marker);
}

TEST(qoWinStatus, StepRepaintsTheWindowBar) {
  Owner owner;
  qoWinStatus status;
  ASSERT_TRUE(status.openRange(&owner, "描画", 101));
  // Range 101 means 100 steps, so 50 of them fill half the bar: the column at a quarter is green
  // and the one at three quarters is not. No message loop runs here, so the step calls themselves
  // must bring the offscreen picture up to date.
  for (int i = 0; i < 50; ++i) status.step();
  ASSERT_GT(status.clientSize.width, 40);
  int barW = status.clientSize.width - 20;
  auto columnHasGreen = [&](int x) {
    for (int y = 0; y < status.clientSize.height; ++y) {
      if (isGreen(pixelAt(status.offscreen, x, y))) return true;
    }
    return false;
  };
  EXPECT_TRUE(columnHasGreen(10 + barW / 4));
  EXPECT_FALSE(columnHasGreen(10 + barW * 3 / 4));
  for (int i = 0; i < 50; ++i) status.step();
  EXPECT_TRUE(columnHasGreen(10 + barW * 3 / 4));
  status.close();
}

// The filled width follows current / (range - 1). For range 3 at position 1 that is 1 / 2, or 180
// of 360 pixels, so of the checked columns 100, 280 and 368 only the first is green.
TEST(qoWinStatus, BarIsGreenOnlyWithMoreThanTwoSteps) {
  struct Case {
    int range;
    int position;
    bool greenAtQuarter;
    bool greenAtThreeQuarters;
    bool greenAtEnd;  // the bar's last inner column
  };
  const Case cases[] = {
      {0, 0, false, false, false},   {1, 1, false, false, false},
      {2, 1, false, false, false},   {3, 1, true, false, false},
      {101, 50, true, false, false}, {101, 100, true, true, true},
      {11, 500, true, true, true},  // filled part stops at the bar's end
  };
  for (const Case& c : cases) {
    qoWinStatus status;
    status.range = c.range;
    status.current = c.position;
    Picture picture(status, kW, kH);
    EXPECT_EQ(c.greenAtQuarter, picture.columnHasGreen(10 + kBarW / 4)) << c.range;
    EXPECT_EQ(c.greenAtThreeQuarters, picture.columnHasGreen(10 + kBarW * 3 / 4)) << c.range;
    EXPECT_EQ(c.greenAtEnd, picture.columnHasGreen(10 + kBarW - 2)) << c.range;
    // Nothing green outside the bar.
    EXPECT_FALSE(picture.columnHasGreen(5)) << c.range;
    EXPECT_FALSE(picture.columnHasGreen(10 + kBarW + 3)) << c.range;
    // A case without green at the quarter must have none anywhere, which also catches a narrow
    // strip at the bar's left end.
    if (!c.greenAtQuarter) {
      EXPECT_FALSE(picture.anyGreen()) << c.range;
    }
  }
}

TEST(qoWinStatus, BarShowsThePercentageOrItsText) {
  // The text in the bar is compared by drawing the same text as bar text
  // without a range (no green part either way).
  struct Case {
    int range;
    int position;
    const char* shown;
  };
  // With range 2 a single step is the whole way: position 1 gives 1 / (2 - 1) = 100 %, and
  // position 5 would give 500 % but is capped. With range 0 the position plays no part and a
  // waiting text is drawn.
  const Case cases[] = {
      {1, 0, "0 %"},       // range 1: no steps to count
      {2, 1, "100 %"},
      {2, 5, "100 %"},     // at most 100
      {0, 3, "お待ちください・・・"},
  };
  for (const Case& c : cases) {
    qoWinStatus counted;
    counted.range = c.range;
    counted.current = c.position;
    qoWinStatus labelled;
    labelled.barText = c.shown;
    Picture a(counted, kW, kH);
    Picture b(labelled, kW, kH);
    EXPECT_TRUE(a.pixels() == b.pixels()) << c.shown;
  }

  // A bar text replaces the percentage, and an empty message draws the
  // default line.
  qoWinStatus withText;
  withText.range = 2;
  withText.current = 1;
  withText.barText = "100 %";
  qoWinStatus percent;
  percent.range = 2;
  percent.current = 1;
  percent.message = "";
  Picture a(withText, kW, kH);
  Picture b(percent, kW, kH);
  EXPECT_TRUE(a.pixels() == b.pixels());

  // The counter-check: one different text must give different pixels, or the equal pictures above
  // would prove nothing.
  qoWinStatus other;
  other.range = 2;
  other.current = 1;
  other.barText = "99 %";
  Picture c(other, kW, kH);
  EXPECT_FALSE(a.pixels() == c.pixels());
}

TEST(qoWinStatus, CloseBoxCancelsOnlyWhenAllowed) {
  Owner owner;
  qoWinStatus status;
  createHidden(status);
  ASSERT_TRUE(status.openRange(&owner, "変換中", 10));
  HWND window = status.hwnd;

  // Until enableCancel is called, WM_CLOSE leaves the window, the message and the cancel flag as
  // they were.
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(status.isCancelled());
  EXPECT_TRUE(status.message == "変換中");

  // An empty text allows cancelling but keeps the default cancel text.
  EXPECT_TRUE(status.enableCancel(""));
  EXPECT_TRUE(status.cancelText == "処理を中断しています・・・");
  // Now WM_CLOSE sets the flag and shows the cancel text as the message, but does not destroy the
  // window. The running operation has to ask isCancelled and close it.
  SendMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_EQ(window, status.hwnd);
  EXPECT_TRUE(status.isCancelled());
  EXPECT_TRUE(status.message == "処理を中断しています・・・");

  // The work goes on counting until the operation closes the window.
  status.step();
  EXPECT_EQ(1, status.current);
  status.close();
  EXPECT_FALSE(IsWindow(window));
}

TEST(qoWinStatus, EnableCancelWithATextReplacesTheCancelText) {
  Owner owner;
  qoWinStatus status;
  createHidden(status);
  ASSERT_TRUE(status.open(&owner, "a"));
  status.enableCancel("中止します");
  EXPECT_TRUE(status.cancelAllowed);
  SendMessageA(status.hwnd, WM_CLOSE, 0, 0);
  EXPECT_TRUE(status.isCancelled());
  EXPECT_TRUE(status.message == "中止します");
  status.close();
}

TEST(qoWinStatus, WaitMessageAnswersWhetherTheWindowLives) {
  HWND marker = makeMarkerWindow();
  Owner owner;
  qoWinStatus status;
  createHidden(status);
  ASSERT_TRUE(status.open(&owner, "a"));
  drainMessages();
  g_markers.clear();
  PostMessageA(marker, kMarker, 7, 0);
  EXPECT_TRUE(status.waitMessage());
  EXPECT_EQ(std::vector<WPARAM>({7}), g_markers);

  status.close();
  PostMessageA(marker, kMarker, 8, 0);
  // Without a window, waitMessage still dispatches one pending message; only its answer changes to
  // false.
  EXPECT_FALSE(status.waitMessage());
  EXPECT_EQ(std::vector<WPARAM>({7, 8}), g_markers);
  DestroyWindow(marker);
}

TEST(qoWinStatus, CloseWithoutAWindowIsHarmless) {
  qoWinStatus status;
  EXPECT_TRUE(status.close());
  EXPECT_EQ(nullptr, status.previousForeground);
  // The flag tells that a window was destroyed, so closing without one leaves it false.
  EXPECT_FALSE(status.destroyed);
}
