#include "qoFullScreen.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "qoMenu.h"
#include "qoStr.h"

namespace {

const LONG_PTR kNormalStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Windows keeps WS_CLIPSIBLINGS on every top-level window whatever is set.
const LONG_PTR kIgnored = WS_CLIPSIBLINGS;

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult rectIs(const RECT& r, const RECT& wanted) {
  if (sameRect(r, wanted)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ") != ("
         << wanted.left << ", " << wanted.top << ", " << wanted.right << ", " << wanted.bottom
         << ")";
}

// A frame window at (40, 30), 400 x 300, with a one-item menu bar. It starts
// hidden and the cases are few and long: under Wine without a window manager
// every hiding of a shown frame waits about 2 s for a state that never comes.
class FullScreenWindow : public ::testing::Test {
protected:
  FullScreenWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "qoFullScreenTestFrame";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, wc.lpszClassName, "frame", (DWORD)kNormalStyle, 40, 30, 400, 300,
                           nullptr, nullptr, wc.hInstance, nullptr);
    menu.create();
    menu.appendItem(1, "File");
    menu.attachTo(hwnd);
  }
  ~FullScreenWindow() override { DestroyWindow(hwnd); }

  RECT windowRect() {
    RECT r = {};
    GetWindowRect(hwnd, &r);
    return r;
  }
  LONG_PTR style() { return GetWindowLongPtrA(hwnd, GWL_STYLE) & ~kIgnored; }
  static RECT screen() {
    return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }

  HWND hwnd;
  qoMenu menu;
  qoFullScreen full;
};

TEST(qoFullScreenState, StartsInNormalMode) {
  qoFullScreen full;
  EXPECT_EQ(full.mode(), 1);
  EXPECT_EQ(full.normalStyle(), 0x2CF0000u);
  EXPECT_TRUE(rectIs(full.normalRect(), RECT{0, 0, 0, 0}));
  EXPECT_FALSE(full.wasMaximized());
}

TEST_F(FullScreenWindow, LeaveBeforeEnterChangesNothing) {
  ASSERT_NE(hwnd, nullptr);
  RECT before = windowRect();
  LONG_PTR styleBefore = style();
  EXPECT_TRUE(full.leave(hwnd, nullptr));
  EXPECT_EQ(full.mode(), 1);
  EXPECT_TRUE(rectIs(windowRect(), before));
  EXPECT_EQ(style(), styleBefore);
  EXPECT_EQ(GetMenu(hwnd), menu.hmenu());
}

TEST_F(FullScreenWindow, EnterCoversTheScreenAndLeaveRestoresTheFrame) {
  const RECT frame{40, 30, 440, 330};
  ASSERT_TRUE(rectIs(windowRect(), frame));
  EXPECT_TRUE(full.enter(hwnd));
  EXPECT_EQ(full.mode(), 2);
  EXPECT_EQ(style(), (LONG_PTR)(WS_POPUP | WS_VISIBLE));
  EXPECT_EQ(GetMenu(hwnd), nullptr);
  EXPECT_TRUE(rectIs(windowRect(), screen()));
  EXPECT_TRUE(rectIs(full.normalRect(), frame));
  EXPECT_FALSE(full.wasMaximized());

  // A second enter keeps the first saved frame.
  EXPECT_TRUE(full.enter(hwnd));
  EXPECT_EQ(full.mode(), 2);
  EXPECT_TRUE(rectIs(full.normalRect(), frame));

  EXPECT_TRUE(full.leave(hwnd, &menu));
  EXPECT_EQ(full.mode(), 1);
  EXPECT_EQ(style(), kNormalStyle | WS_VISIBLE);
  EXPECT_EQ(GetMenu(hwnd), menu.hmenu());
  EXPECT_TRUE(rectIs(windowRect(), frame));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_FALSE(IsZoomed(hwnd));

  // A second leave changes nothing.
  MoveWindow(hwnd, 5, 6, 200, 100, FALSE);
  EXPECT_TRUE(full.leave(hwnd, nullptr));
  EXPECT_TRUE(rectIs(windowRect(), RECT{5, 6, 205, 106}));
  EXPECT_EQ(GetMenu(hwnd), menu.hmenu());
}

TEST_F(FullScreenWindow, LeaveGivesTheNormalStyleAndNoMenuUnlessGiven) {
  // The former style is not recorded: the normal one comes back.
  SetWindowLongPtrA(hwnd, GWL_STYLE, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);
  full.enter(hwnd);
  full.leave(hwnd, nullptr);
  EXPECT_EQ(style(), kNormalStyle | WS_VISIBLE);
  EXPECT_EQ(GetMenu(hwnd), nullptr);
}

TEST_F(FullScreenWindow, MaximizedWindowComesBackMaximized) {
  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  ASSERT_TRUE(IsZoomed(hwnd));
  EXPECT_TRUE(full.enter(hwnd));
  EXPECT_TRUE(full.wasMaximized());
  EXPECT_FALSE(IsZoomed(hwnd));
  // The frame saved is the restored one, not the maximized one.
  EXPECT_TRUE(rectIs(full.normalRect(), RECT{40, 30, 440, 330}));
  EXPECT_TRUE(rectIs(windowRect(), screen()));
  EXPECT_TRUE(full.leave(hwnd, &menu));
  EXPECT_TRUE(IsZoomed(hwnd));
  EXPECT_EQ(full.mode(), 1);
}

}  // namespace
