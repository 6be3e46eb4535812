// The start-up window on a thread of its own, as the program entry runs
// it: it appears without taking the focus, sized by its logo and centred,
// stays while the close flag is false and is gone, with exit code 0,
// within one 500 ms round of the flag being set. Pictures are made here in
// a throwaway program folder; without them the window is 0 pixels high and
// still comes and goes.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>

#include "qoBitmap.h"
#include "qoDrawView.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"
#include "qowStart.h"

namespace startwin {

struct StartRun {
  std::atomic<bool> closeFlag{false};
};

DWORD WINAPI startThread(void* parameter) {
  StartRun* run = static_cast<StartRun*>(parameter);
  return qowStart::runUntil(run->closeFlag, GetModuleHandleA(nullptr));
}

// Shown: created, sized and placed (the class exists from the creation's
// first message on).
HWND waitForWindow() {
  for (int i = 0; i < 100; ++i) {
    HWND found = FindWindowA("qowStart", nullptr);
    if (found && IsWindowVisible(found)) return found;
    Sleep(20);
  }
  return nullptr;
}

class qowStartTest : public testing::Test {
protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    root = std::string(temp) + "qowStartTest_" + std::to_string(GetCurrentProcessId());
    images = root + "\\system\\image";
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\system").c_str(), nullptr);
    CreateDirectoryA(images.c_str(), nullptr);
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = root.c_str();
    ASSERT_TRUE(qoaProductInfo::createGlobal());
  }
  void TearDown() override {
    qoaProductInfo::destroyGlobal();
    qoaPath::destroyGlobal();
    DeleteFileA((images + "\\logo-qomva.bmp").c_str());
    DeleteFileA((images + "\\logo.bmp").c_str());
    RemoveDirectoryA(images.c_str());
    RemoveDirectoryA((root + "\\system").c_str());
    RemoveDirectoryA(root.c_str());
  }
  // A logo of one colour with a blue first column, and a green mark on a
  // keyed ground.
  void writePictures(int logoHeight) {
    qoBitmap logo(150, logoHeight);
    logo.clear(RGB(200, 40, 40));
    logo.fillBox(0, 0, 1, logoHeight, RGB(0, 0, 255), 0);
    ASSERT_TRUE(logo.saveFile((images + "\\logo-qomva.bmp").c_str()));
    // Keyed: the corner's colour (magenta) is left out.
    qoBitmap mark(20, 12);
    mark.clear(RGB(255, 0, 255));
    mark.fillBox(2, 2, 18, 8, RGB(0, 160, 0), 0);
    ASSERT_TRUE(mark.saveFile((images + "\\logo.bmp").c_str()));
  }

  std::string root;
  std::string images;
};

TEST_F(qowStartTest, TheThreadShowsTheWindowUntilTheFlagAndEndsWithZero) {
  struct Case {
    bool pictures;
    int height;
  };
  for (const Case c : {Case{true, 64}, Case{false, 0}}) {
    if (c.pictures) {
      ASSERT_NO_FATAL_FAILURE(writePictures(c.height));
    } else {
      DeleteFileA((images + "\\logo-qomva.bmp").c_str());
      DeleteFileA((images + "\\logo.bmp").c_str());
    }
    HWND before = GetForegroundWindow();
    StartRun run;
    HANDLE thread = CreateThread(nullptr, 0, startThread, &run, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    HWND window = waitForWindow();
    ASSERT_NE(window, nullptr) << c.pictures;
    RECT placed;
    GetWindowRect(window, &placed);
    RECT desktop;
    GetClientRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(placed.right - placed.left, qowStart::kWidth) << c.pictures;
    EXPECT_EQ(placed.bottom - placed.top, c.height) << c.pictures;
    EXPECT_EQ(placed.left, (desktop.right - qowStart::kWidth) / 2) << c.pictures;
    EXPECT_EQ(placed.top, (desktop.bottom - c.height) / 2) << c.pictures;
    char title[128] = {0};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_EQ(std::string(title), qoaProductInfo::instance()->productName().text());
    EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_POPUP);
    // Shown without taking the focus from what had it.
    EXPECT_NE(GetForegroundWindow(), window);
    EXPECT_EQ(GetForegroundWindow(), before);

    // The flag stays false: the thread keeps its window.
    EXPECT_EQ(WaitForSingleObject(thread, 700), (DWORD)WAIT_TIMEOUT);
    EXPECT_TRUE(IsWindow(window));
    const DWORD setAt = GetTickCount();
    run.closeFlag.store(true);
    ASSERT_EQ(WaitForSingleObject(thread, 3000), (DWORD)WAIT_OBJECT_0);
    EXPECT_LE(GetTickCount() - setAt, 1000u);
    DWORD code = 99;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(thread);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FindWindowA("qowStart", nullptr), nullptr);
  }
}

// White ground, the logo 10 from the left and centred, the mark above the
// version text at the bottom right, a black frame.
TEST_F(qowStartTest, ItDrawsTheLogoTheMarkAndAFrame) {
  ASSERT_NO_FATAL_FAILURE(writePictures(64));
  qowStart start;
  ASSERT_TRUE(start.createTopLevel(GetModuleHandleA(nullptr), SW_HIDE));
  qoBitmap canvas(qowStart::kWidth, 80);
  qoDrawView view;
  ASSERT_TRUE(view.attach(&canvas));
  EXPECT_TRUE(start.onDraw(view));
  start.destroyWindow();
  EXPECT_EQ(canvas.getPixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(canvas.getPixel(qowStart::kWidth - 1, 79), RGB(0, 0, 0));
  EXPECT_EQ(canvas.getPixel(5, 40), RGB(255, 255, 255));
  // (80 - 64) / 2 = 8: the logo's blue first column at x 10 from y 8.
  EXPECT_EQ(canvas.getPixel(10, 8), RGB(0, 0, 255));
  EXPECT_EQ(canvas.getPixel(10, 7), RGB(255, 255, 255));
  EXPECT_EQ(canvas.getPixel(11, 40), RGB(200, 40, 40));
  // The mark right-aligned 10 inside: its right column at x 217, above the
  // text; green there, and no magenta anywhere in that column.
  int green = 0;
  int magenta = 0;
  for (int y = 0; y < 80; ++y) {
    green += canvas.getPixel(qowStart::kWidth - 11, y) == RGB(0, 160, 0);
    magenta += canvas.getPixel(qowStart::kWidth - 11 - 19, y) == RGB(255, 0, 255);
  }
  EXPECT_EQ(green, 8);
  EXPECT_EQ(magenta, 0);
}

}  // namespace startwin
