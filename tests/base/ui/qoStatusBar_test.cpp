/*
 * Checks the status bar wrapper against a real Win32 status window. The fixture makes a hidden
 * top-level frame as the parent, its tests call create on a fresh bar, and the results are read
 * back through window messages and style bits as well as through the wrapper's own answers. Two
 * tests use no frame and cover a bar that has no window.
 */
#include "qoStatusBar.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "qoBitmapTestUtil.h"
#include "qoStr.h"

namespace {

// A top-level frame to hold the bar; the bar dies with it.
class StatusBarFrame : public ::testing::Test {
protected:
  // The constructor runs for each test, so within one process the class is already registered from
  // the second test on. RegisterClassA then fails, its result is not looked at, and
  // CreateWindowExA uses the class registered the first time.
  StatusBarFrame() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "qoStatusBarTestFrame";
    RegisterClassA(&wc);
    parent = CreateWindowExA(0, wc.lpszClassName, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 500, 300,
                             nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~StatusBarFrame() override { DestroyWindow(parent); }

  std::string partText(int part) {
    char text[256] = {};
    SendMessageA(bar.hwnd(), SB_GETTEXTA, part, (LPARAM)text);
    return text;
  }
  // The frame lacks WS_VISIBLE, so IsWindowVisible would answer false for the bar in either state;
  // the style bit shows the bar's own state.
  LONG_PTR style() { return GetWindowLongPtrA(bar.hwnd(), GWL_STYLE); }

  HWND parent;
  qoStatusBar bar;
};

TEST(qoStatusBar, ShowAndHideNeedAWindow) {
  qoStatusBar bar;
  EXPECT_EQ(bar.hwnd(), nullptr);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_FALSE(bar.show());
  EXPECT_FALSE(bar.hide());
  EXPECT_FALSE(bar.isVisible());
}

TEST_F(StatusBarFrame, CreateMakesAVisibleBarWithTheParts) {
  ASSERT_NE(parent, nullptr);
  const int edges[] = {100, 250, -1};
  EXPECT_TRUE(bar.create(parent, 77, edges, 3));
  ASSERT_NE(bar.hwnd(), nullptr);
  EXPECT_TRUE(bar.isVisible());
  EXPECT_EQ(GetParent(bar.hwnd()), parent);
  EXPECT_EQ(GetDlgCtrlID(bar.hwnd()), 77);
  const LONG_PTR wanted = WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP | CCS_BOTTOM;
  EXPECT_EQ(style() & wanted, wanted);
  char className[64] = {};
  GetClassNameA(bar.hwnd(), className, sizeof className);
  EXPECT_STREQ(className, STATUSCLASSNAMEA);
  int read[8] = {};
  ASSERT_EQ(SendMessageA(bar.hwnd(), SB_GETPARTS, 8, (LPARAM)read), 3);
  EXPECT_EQ(read[0], 100);
  EXPECT_EQ(read[1], 250);
  EXPECT_EQ(read[2], -1);
}

TEST_F(StatusBarFrame, CreateWithoutEdgesKeepsOnePart) {
  // With null edges the count of 3 has no effect.
  EXPECT_TRUE(bar.create(parent, 1, nullptr, 3));
  EXPECT_EQ(SendMessageA(bar.hwnd(), SB_GETPARTS, 0, 0), 1);
}

TEST_F(StatusBarFrame, SetTextWritesThePart) {
  const int edges[] = {80, 160, -1};
  ASSERT_TRUE(bar.create(parent, 1, edges, 3));
  EXPECT_TRUE(bar.setText("Ready", 0));
  EXPECT_TRUE(bar.setText("小節 12", 2));
  EXPECT_EQ(partText(0), "Ready");
  EXPECT_EQ(partText(1), "");
  // Each kanji is expected as two bytes, written in hex; the space ends the last escape, so 12
  // stays plain text.
  EXPECT_EQ(partText(2), "\x8F\xAC\x90\xDF 12");
  EXPECT_TRUE(bar.setText("", 0));
  EXPECT_EQ(partText(0), "");
}

TEST_F(StatusBarFrame, HideAndShowToggleTheWindow) {
  ASSERT_TRUE(bar.create(parent, 1, nullptr, 0));
  EXPECT_TRUE(bar.hide());
  EXPECT_FALSE(bar.isVisible());
  EXPECT_EQ(style() & WS_VISIBLE, 0);
  // A second hide changes nothing and still answers true, so the answer does not tell whether the
  // state changed.
  EXPECT_TRUE(bar.hide());
  EXPECT_FALSE(bar.isVisible());
  EXPECT_TRUE(bar.show());
  EXPECT_TRUE(bar.isVisible());
  EXPECT_NE(style() & WS_VISIBLE, 0);
  EXPECT_TRUE(bar.show());
  EXPECT_TRUE(bar.isVisible());
}

TEST(qoStatusBar, CreateWithoutParentLogsAndFails) {
  LogCapture log;
  qoStatusBar bar;
  const int edges[] = {-1};
  EXPECT_FALSE(bar.create(nullptr, 1, edges, 1));
  EXPECT_TRUE(log.has("E:qoStatusBar:55"));
  EXPECT_EQ(bar.hwnd(), nullptr);
  EXPECT_FALSE(bar.isVisible());
  EXPECT_FALSE(bar.show());
}

}  // namespace
