#include <gtest/gtest.h>
#include <windows.h>

// Window tests need a display: the test run provides one through Xvfb.
TEST(PlatformUi, DesktopHasSize) {
  EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
  EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
}
