/*
 * Tests qoWinTab, a thin object around the system's tab control, and the starting values of
 * qoTextPlace. createChild makes the control and stores its handle, but does not bind the window
 * to the object, so the tests add, read and select tabs by sending messages to that handle. The
 * fixture registers the tab class once for the suite and gives each test a fresh parent window,
 * without which no child can be created.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoStr.h"
#include "qoWinTab.h"

namespace {

HINSTANCE moduleWinTab() { return GetModuleHandleA(nullptr); }

class qoWinTabTest : public ::testing::Test {
protected:
  // Runs once before the first test of the suite. Without it the class SysTabControl32 might not
  // be registered and createChild would fail.
  static void SetUpTestSuite() {
    // The program initialises the common controls once at start.
    INITCOMMONCONTROLSEX init = {sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
    InitCommonControlsEx(&init);
  }
  void SetUp() override {
    // STATIC is a system class, so nothing has to be registered for the parent. It lacks
    // WS_VISIBLE and stays off the screen.
    parent = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr,
                             nullptr, moduleWinTab(), nullptr);
    ASSERT_NE(nullptr, parent);
  }
  void TearDown() override {
    // TearDown also runs when SetUp failed, so the parent can be null here. Destroying it takes
    // along any child that a test left behind.
    if (parent) DestroyWindow(parent);
  }

  static void addTab(HWND tab, int index, const char* text) {
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    // The structure wants a writable pointer, but inserting only reads the text.
    item.pszText = const_cast<char*>(text);
    // The control answers the index of the new tab, or -1 when it could not insert it.
    EXPECT_EQ(index, (int)SendMessageA(tab, TCM_INSERTITEMA, index, (LPARAM)&item));
  }

  static std::string tabText(HWND tab, int index) {
    char buffer[64] = {0};
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessageA(tab, TCM_GETITEMA, index, (LPARAM)&item);
    // The control may point pszText at its own text instead of filling the buffer, so the result
    // is read through the item.
    return item.pszText;
  }

  HWND parent = nullptr;
};

}  // namespace

TEST(qoWinTabDefaults, ClassAndStyle) {
  qoWinTab tab;
  EXPECT_TRUE(tab.className == "SysTabControl32");
  // The value is WS_CHILD (0x40000000), WS_VISIBLE (0x10000000) and WS_CLIPSIBLINGS (0x04000000)
  // together.
  EXPECT_EQ(0x54000000u, tab.style);
  EXPECT_EQ(200, tab.storedSize.width);
  EXPECT_EQ(200, tab.storedSize.height);
  EXPECT_EQ(nullptr, tab.hwnd);
}

TEST(qoWinTabDefaults, TextPlaceStartsEmpty) {
  qoTextPlace place;
  EXPECT_EQ(0, place.text.length());
  EXPECT_EQ(0, place.number);
  EXPECT_EQ(0, place.position.x);
  EXPECT_EQ(0, place.position.y);
  EXPECT_EQ(0, place.size.width);
  EXPECT_EQ(0, place.size.height);
}

TEST_F(qoWinTabTest, CreateChildMakesAnUnboundTabControl) {
  qoWinTab tab;
  tab.setGeometry(5, 6, 300, 120);
  ASSERT_TRUE(tab.createChild(moduleWinTab(), parent, 42));
  ASSERT_NE(nullptr, tab.hwnd);
  char cls[32] = {0};
  GetClassNameA(tab.hwnd, cls, sizeof cls);
  EXPECT_STREQ("SysTabControl32", cls);
  EXPECT_EQ(parent, GetParent(tab.hwnd));
  EXPECT_EQ(parent, tab.parent);
  EXPECT_EQ(moduleWinTab(), tab.instance);
  EXPECT_EQ(42, GetDlgCtrlID(tab.hwnd));
  EXPECT_EQ(0, tab.commandId);  // not stored
  // Not bound: the object's operations never run for this window.
  EXPECT_EQ(0, GetWindowLongPtrA(tab.hwnd, GWLP_USERDATA));
  EXPECT_NE((LONG_PTR)&qoWin::windowProc, GetWindowLongPtrA(tab.hwnd, GWLP_WNDPROC));
  RECT r;
  GetWindowRect(tab.hwnd, &r);
  // GetWindowRect answers screen coordinates, while the geometry was given relative to the parent.
  // The count of 2 converts both corners of the rectangle.
  MapWindowPoints(nullptr, parent, (POINT*)&r, 2);
  EXPECT_EQ(5, r.left);
  EXPECT_EQ(6, r.top);
  EXPECT_EQ(300, r.right - r.left);
  EXPECT_EQ(120, r.bottom - r.top);
  DestroyWindow(tab.hwnd);
}

TEST_F(qoWinTabTest, OwnerAddsAndSelectsTabsThroughTheHandle) {
  qoWinTab tab;
  ASSERT_TRUE(tab.createChild(moduleWinTab(), parent, 1));
  addTab(tab.hwnd, 0, "表示");
  addTab(tab.hwnd, 1, "印刷");
  // Inserting at index 1 pushes the tab already there to index 2.
  addTab(tab.hwnd, 1, "音源");  // inserted before the second
  EXPECT_EQ(3, (int)SendMessageA(tab.hwnd, TCM_GETITEMCOUNT, 0, 0));
  EXPECT_EQ(std::string(qoStr("表示").text()), tabText(tab.hwnd, 0));
  EXPECT_EQ(std::string(qoStr("音源").text()), tabText(tab.hwnd, 1));
  EXPECT_EQ(std::string(qoStr("印刷").text()), tabText(tab.hwnd, 2));

  // The control selects the first tab inserted by itself.
  EXPECT_EQ(0, (int)SendMessageA(tab.hwnd, TCM_GETCURSEL, 0, 0));
  EXPECT_EQ(0, (int)SendMessageA(tab.hwnd, TCM_SETCURSEL, 2, 0));  // answers the previous
  EXPECT_EQ(2, (int)SendMessageA(tab.hwnd, TCM_GETCURSEL, 0, 0));
  SendMessageA(tab.hwnd, TCM_DELETEITEM, 0, 0);
  EXPECT_EQ(2, (int)SendMessageA(tab.hwnd, TCM_GETITEMCOUNT, 0, 0));
  DestroyWindow(tab.hwnd);
}

TEST_F(qoWinTabTest, TheStyleFieldDoesNotChangeTheControl) {
  qoWinTab tab;
  // createChild uses a fixed style and ignores this field, so the two TCS styles set here must be
  // missing from the control.
  tab.style = WS_CHILD | WS_VISIBLE | TCS_BUTTONS | TCS_MULTILINE;
  ASSERT_TRUE(tab.createChild(moduleWinTab(), parent, 2));
  LONG made = GetWindowLongA(tab.hwnd, GWL_STYLE);
  EXPECT_EQ((LONG)0x54000000, made & 0x54000000);
  EXPECT_FALSE(made & TCS_BUTTONS);
  EXPECT_FALSE(made & TCS_MULTILINE);
  DestroyWindow(tab.hwnd);
}

TEST_F(qoWinTabTest, CreateChildErrors) {
  qoTraceCapture log;
  qoWinTab tab;
  ASSERT_TRUE(tab.createChild(moduleWinTab(), parent, 3));
  HWND first = tab.hwnd;
  // An object holds one window at a time: a second call is refused and the first control keeps its
  // handle and its id of 3.
  EXPECT_FALSE(tab.createChild(moduleWinTab(), parent, 4));
  EXPECT_EQ(first, tab.hwnd);
  EXPECT_TRUE(IsWindow(first));
  EXPECT_EQ(3, GetDlgCtrlID(first));
  DestroyWindow(first);

  // A child window needs a parent.
  qoWinTab orphan;
  EXPECT_FALSE(orphan.createChild(moduleWinTab(), nullptr, 5));
  EXPECT_EQ(nullptr, orphan.hwnd);
  // The list is compared as a whole, so the two failing calls must trace exactly these entries in
  // this order, and the successful call nothing.
  std::vector<std::string> expected = {"E:qoWinTab:22", "E:qoWinTab:39"};
  EXPECT_EQ(expected, log.messages());
}
