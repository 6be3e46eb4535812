/*
 * Checks the version window by opening it for real and reading back its size, style and off-screen
 * picture, pixel by pixel. A case puts the notice and the two folder flags into the product
 * information first, then creates the window and pumps messages so that the picture is drawn
 * before it is read. Message boxes go to a recording answerer, so an error report neither blocks
 * the run nor goes unseen. The last case drives the window through the main frame's command
 * instead. The fixture needs the staged program folder named by QO_STAGE_DIR and skips its cases
 * without it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoErrorNumber.h"
#include "qoMessageBox.h"
#include "qoaPath.h"
#include "qoaProductInfo.h"
#include "qowMain.h"
#include "qowVersion.h"

namespace {

HINSTANCE versionModule() { return GetModuleHandleA(nullptr); }

// An unset variable gives an empty string rather than a null pointer, which std::string could not
// be built from. SetUp and TearDown both test for that empty string.
std::string versionStage() {
  const char* stage = getenv("QO_STAGE_DIR");
  return stage ? stage : "";
}

// Dispatches what is queued for any window of this thread and returns once the queue is empty, so
// it does not wait for later messages.
void versionPump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// Global because the box answerer is a plain function without a context pointer. The two vectors
// grow together: the same index is one box's text and its owner.
std::vector<std::string> versionBoxes;
std::vector<HWND> versionBoxOwners;
int versionBox(HWND__* owner, const char* text, const char*, unsigned) {
  versionBoxes.push_back(text);
  versionBoxOwners.push_back(owner);
  return IDOK;
}

// Pixels of the window's off-screen picture in the rectangle that are not
// white.
int versionInk(qowVersion& window, int x, int y, int width, int height) {
  int ink = 0;
  // The mask drops the top byte of the pixel value, so only red, green and blue decide whether it
  // counts as white.
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i)
      if ((window.offscreen.getPixel(i, j) & 0xFFFFFF) != RGB(255, 255, 255)) ++ink;
  return ink;
}

// The top-level windows of this thread with the class name.
int versionWindowCount(const char* className) {
  struct Count {
    const char* name;
    int found;
  } count = {className, 0};
  // The callback captures nothing, as it must to convert to a plain function pointer; the name and
  // the counter travel through the LPARAM. Returning TRUE keeps the enumeration going to the last
  // window.
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM parameter) -> BOOL {
        Count* c = reinterpret_cast<Count*>(parameter);
        char name[64] = {0};
        GetClassNameA(window, name, sizeof name);
        if (lstrcmpA(name, c->name) == 0) ++c->found;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count.found;
}

// The path service over the staged program folder, product information
// with the test's notice and flags, the numbered error report and a box
// answerer.
class qowVersionTest : public testing::Test {
protected:
  void SetUp() override {
    // The skip returns from SetUp at once and the test body does not run, but TearDown still does.
    if (versionStage().empty()) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    ASSERT_TRUE(qoaPath::createGlobal());
    qoaPath::instance()->installFolder = versionStage().c_str();
    qoaPath::instance()->homeFolder = "C:\\users\\home-of-the-test\\Tarnwick Melvora";
    qoaPath::instance()->soundFolder = "C:\\users\\home-of-the-test\\vqs";
    ASSERT_TRUE(qoaProductInfo::createGlobal());
    qoErrorNumber::open(28, 13, "test", "9", "77", "", "");
    versionBoxes.clear();
    versionBoxOwners.clear();
    boxesBefore = qoMessageBoxInstall(&versionBox);
  }
  void TearDown() override {
    // After a skip nothing was created and boxesBefore is still null, so there is nothing to
    // restore or destroy.
    if (versionStage().empty()) return;
    qoMessageBoxInstall(boxesBefore);
    qoErrorNumber::close();
    qoaProductInfo::destroyGlobal();
    qoaPath::destroyGlobal();
  }

  // Call this before the window is created, since its height depends on these values.
  void setInfo(const char* notice, bool userFolders, bool startFolder) {
    qoaProductInfo* info = qoaProductInfo::instance();
    info->setSecondNotice(notice);
    info->showUserPath = userFolders;
    info->showHomePath = startFolder;
  }

  // Creates the window and draws it afresh.
  void open(qowVersion& window) {
    ASSERT_TRUE(window.createTopLevel(versionModule(), SW_SHOWNOACTIVATE));
    window.redraw();
    versionPump();
  }

  qoMessageBoxFn boxesBefore = nullptr;
};

TEST_F(qowVersionTest, ItsHeightFollowsTheNoticeAndTheFlags) {
  struct Case {
    const char* notice;
    bool userFolders, startFolder;
    int client;
  };
  // A notice adds 20 to the base of 130. The user folders add two rows and the start folder one,
  // 20 each, plus a single gap of 10 however many folder rows there are: 130 + 20 + 60 + 10 = 220
  // for the last case.
  const Case cases[] = {
      {"", false, false, 130},
      {"(c) the second notice\n", false, false, 150},
      // Only a line end is no line.
      {"\r\n", false, false, 130},
      {"", true, false, 180},
      {"", false, true, 160},
      {"notice", true, true, 220},
  };
  for (const Case& c : cases) {
    setInfo(c.notice, c.userFolders, c.startFolder);
    qowVersion window;
    open(window);
    char caption[64] = {0};
    GetWindowTextA(window.hwnd, caption, sizeof caption);
    EXPECT_STREQ(caption, qoStr("バージョン情報").text());
    RECT frame, client;
    GetWindowRect(window.hwnd, &frame);
    GetClientRect(window.hwnd, &client);
    // The width is that of the whole frame, while the height is compared inside the borders and
    // caption.
    EXPECT_EQ(frame.right - frame.left, 520) << c.notice;
    EXPECT_EQ(client.bottom, c.client) << c.notice;
    // Captioned, with a system menu, and not resizable.
    LONG style = GetWindowLongA(window.hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    // WS_CAPTION consists of two bits, so a plain non-zero test would also pass with just one of
    // them set.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_FALSE(style & WS_THICKFRAME);
    // Centred on the desktop.
    RECT desktop;
    GetClientRect(GetDesktopWindow(), &desktop);
    // On a desktop 1920 wide the left edge is (1920 - 520) / 2 = 700.
    EXPECT_EQ(frame.left, (desktop.right - (frame.right - frame.left)) / 2);
    EXPECT_EQ(frame.top, (desktop.bottom - (frame.bottom - frame.top)) / 2);
    window.destroyWindow();
  }
}

TEST_F(qowVersionTest, TheLogoStandsTopRightAndTheTextsInTheirRows) {
  qoBitmap logo;
  ASSERT_TRUE(logo.loadFile((versionStage() + "\\system\\image\\logo-qomva.bmp").c_str()));
  struct Case {
    const char* notice;
    bool userFolders, startFolder;
    std::vector<int> rows;  // tops of the 20-pixel rows with text below the version
  };
  // Without a notice the folder rows start at 80. A notice stands at 100 with row 80 left blank,
  // and the folder rows follow from 120.
  const Case cases[] = {
      {"", false, false, {}},
      {"the second notice", false, false, {100}},
      {"the second notice", true, false, {100, 120, 140}},
      {"", false, true, {80}},
      {"", true, true, {80, 100, 120}},
  };
  for (const Case& c : cases) {
    setInfo(c.notice, c.userFolders, c.startFolder);
    qowVersion window;
    open(window);
    ASSERT_TRUE(window.logoLoaded);
    EXPECT_TRUE(versionBoxes.empty());
    int width = window.clientSize.width;
    int height = window.clientSize.height;
    // The logo, its right edge 20 pixels in, at the top.
    int left = width - 20 - logo.width();
    int differing = 0;
    for (int y = 0; y < logo.height(); ++y)
      for (int x = 0; x < logo.width(); ++x)
        if (window.offscreen.getPixel(left + x, y) != logo.getPixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << c.notice;
    EXPECT_EQ(versionInk(window, left + logo.width(), 0, 20, logo.height()), 0);
    // The product name with its grey shadow, and the version.
    EXPECT_GT(versionInk(window, 20, 20, 200, 30), 100);
    // Counts the exact shadow grey, because the ink count above cannot tell the shadow from the
    // name itself.
    int shadow = 0;
    for (int y = 20; y < 50; ++y)
      for (int x = 20; x < 260; ++x)
        if ((window.offscreen.getPixel(x, y) & 0xFFFFFF) == RGB(220, 220, 220)) ++shadow;
    EXPECT_GT(shadow, 20) << c.notice;
    EXPECT_EQ(versionInk(window, 0, 0, 18, height), 0) << "left margin";
    EXPECT_GT(versionInk(window, 30, 60, 150, 20), 30);
    // Every row below the version holds text exactly when it is expected.
    for (int top = 80; top + 20 <= height; top += 20) {
      // Only rows that fit completely are looked at: at a height of 130 these are 80 and 100, as
      // 120 would end at 140.
      bool expected = false;
      for (int row : c.rows) expected = expected || row == top;
      // Measured up to the logo's left edge, so that logo pixels cannot pass for text.
      int ink = versionInk(window, 0, top, left, 20);
      if (expected)
        EXPECT_GT(ink, 30) << c.notice << " row " << top;
      else
        EXPECT_EQ(ink, 0) << c.notice << " row " << top;
    }
    window.destroyWindow();
  }
}

TEST_F(qowVersionTest, AMissingLogoIsInstallError16AndLeavesItsAreaEmpty) {
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  std::string empty = std::string(temp) + "qowVersion_" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(empty.c_str(), nullptr);
  // Replaces the staged folder before the window is created, so the logo is looked for in a folder
  // that has none.
  qoaPath::instance()->installFolder = empty.c_str();
  setInfo("", false, false);
  qowVersion window;
  open(window);
  ASSERT_NE(window.hwnd, nullptr) << "the window stays without its logo";
  EXPECT_FALSE(window.logoLoaded);
  // One box in total, although open() both creates the window and redraws it.
  ASSERT_EQ(versionBoxes.size(), 1u);
  EXPECT_EQ(versionBoxOwners[0], window.hwnd);
  EXPECT_EQ(qoErrorNumber::instance()->lastCode, "I-16");
  int width = window.clientSize.width;
  EXPECT_EQ(versionInk(window, width - 200, 0, 200, 18), 0);
  EXPECT_GT(versionInk(window, 20, 20, 200, 30), 100);
  window.destroyWindow();
  RemoveDirectoryA(empty.c_str());
}

// Counts its drawings.
class CountingVersion : public qowVersion {
public:
  bool onDraw(qoDrawView& view) override {
    ++draws;
    return qowVersion::onDraw(view);
  }
  int draws = 0;
};

TEST_F(qowVersionTest, PointerMovesRedrawAndClosingDestroysTheWindow) {
  CountingVersion window;
  open(window);
  // Taken after open(), which draws by itself, so a higher count later comes from the pointer
  // move.
  int before = window.draws;
  SendMessageA(window.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(40, 40));
  versionPump();
  EXPECT_GT(window.draws, before);
  // Kept aside because closing sets the object's own handle to null.
  HWND handle = window.hwnd;
  SendMessageA(handle, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(handle));
  EXPECT_EQ(window.hwnd, nullptr);
  // The object opens its window again.
  open(window);
  EXPECT_NE(window.hwnd, nullptr);
  EXPECT_TRUE(window.logoLoaded);
  window.destroyWindow();
}

TEST_F(qowVersionTest, TheObjectTakesAWindowStillOpenWithIt) {
  // Declared outside the block so that the handle can still be tested after the window object has
  // been destroyed.
  HWND handle = nullptr;
  {
    qowVersion window;
    open(window);
    handle = window.hwnd;
    ASSERT_TRUE(IsWindow(handle));
  }
  EXPECT_FALSE(IsWindow(handle));
}

// The frame's version command opens the one about window; a second
// command opens no other, and after closing the next opens it again.
TEST_F(qowVersionTest, TheVersionCommandOpensOneAboutWindow) {
  setInfo("", true, false);
  // The frame object gets no window of its own here; its command handler is called directly.
  qowMain frame;
  ASSERT_EQ(versionWindowCount("qowVersion"), 0);
  EXPECT_TRUE(frame.onCommand(MAKEWPARAM(5300, 0), 0));
  HWND first = frame.aboutBox.hwnd;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(IsWindowVisible(first));
  EXPECT_EQ(GetWindow(first, GW_OWNER), nullptr) << "a top-level window";
  EXPECT_TRUE(frame.onCommand(MAKEWPARAM(5300, 0), 0));
  EXPECT_EQ(frame.aboutBox.hwnd, first);
  // Counting by class name also catches a second window that aboutBox does not hold.
  EXPECT_EQ(versionWindowCount("qowVersion"), 1);
  EXPECT_TRUE(versionBoxes.empty());

  SendMessageA(first, WM_CLOSE, 0, 0);
  EXPECT_EQ(versionWindowCount("qowVersion"), 0);
  EXPECT_TRUE(frame.onCommand(MAKEWPARAM(5300, 0), 0));
  // Compared with null and not with the first handle, since Windows may reuse handle values.
  EXPECT_NE(frame.aboutBox.hwnd, nullptr);
  EXPECT_EQ(versionWindowCount("qowVersion"), 1);
  frame.aboutBox.destroyWindow();
}

}  // namespace
