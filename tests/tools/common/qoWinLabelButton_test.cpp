/*
 * Creates label and button controls as real child windows and asks the system about the result:
 * window class, text, control id, parent, style and size. Title, geometry and style are fields set
 * before create, which takes the instance, the parent and the id. The last test follows the
 * failing paths, where create answers false, leaves hwnd as it was and adds one line to the
 * captured log.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "qoWinButton.h"
#include "qoWinLabel.h"

namespace {

// A plain top-level parent from the system's own dialog class.
class ParentWindow {
public:
  // STATIC is a class the system registers itself, so no RegisterClass call is needed first.
  // Without WS_VISIBLE the window stays hidden during the tests.
  ParentWindow() {
    hwnd = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  // DestroyWindow also destroys the child windows that are still inside the parent.
  ~ParentWindow() {
    if (hwnd) DestroyWindow(hwnd);
  }
  HWND hwnd;
};

std::string windowText(HWND hwnd) {
  char text[256] = {0};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

std::string classOf(HWND hwnd) {
  char name[64] = {0};
  GetClassNameA(hwnd, name, sizeof name);
  return name;
}

TEST(qoWinLabel, CreatesAVisibleStaticChild) {
  ParentWindow parent;
  ASSERT_NE(parent.hwnd, nullptr);
  qoWinLabel label;
  EXPECT_EQ(label.storedSize.width, 200);
  EXPECT_EQ(label.storedSize.height, 22);
  label.title = "場所：";
  label.setGeometry(10, 20, 150, 18);
  // The label's style is its own: a changed style field does not reach it.
  label.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ASSERT_TRUE(label.create(instance, parent.hwnd, 1201));
  EXPECT_EQ(label.parent, parent.hwnd);
  EXPECT_EQ(label.instance, instance);
  EXPECT_EQ(classOf(label.hwnd), "Static");
  EXPECT_EQ(windowText(label.hwnd), "場所：");
  EXPECT_EQ(GetDlgCtrlID(label.hwnd), 1201);
  EXPECT_EQ(GetParent(label.hwnd), parent.hwnd);
  LONG style = GetWindowLongA(label.hwnd, GWL_STYLE);
  // WS_BORDER is part of the mask so that the bit added to the field above would show up here if
  // create passed it on.
  EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | WS_BORDER), WS_CHILD | WS_VISIBLE);
  // WS_EX_NOPARENTNOTIFY is masked out, so its presence does not matter; no other extended bit may
  // be set.
  EXPECT_EQ(GetWindowLongA(label.hwnd, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);
  RECT r;
  GetWindowRect(label.hwnd, &r);
  EXPECT_EQ(r.right - r.left, 150);
  EXPECT_EQ(r.bottom - r.top, 18);
}

TEST(qoWinButton, CreatesAButtonWithItsStyleField) {
  ParentWindow parent;
  ASSERT_NE(parent.hwnd, nullptr);
  qoWinButton button;
  EXPECT_EQ(button.storedSize.width, 200);
  EXPECT_EQ(button.storedSize.height, 22);
  EXPECT_EQ(button.style, (uint32_t)(WS_CHILD | WS_VISIBLE));
  button.title = "ＯＫ";
  // Added with |= because the field must keep WS_CHILD and WS_VISIBLE for a visible child.
  button.style |= BS_DEFPUSHBUTTON;
  ASSERT_TRUE(button.create(GetModuleHandleA(nullptr), parent.hwnd, 1));
  EXPECT_EQ(classOf(button.hwnd), "Button");
  EXPECT_EQ(windowText(button.hwnd), "ＯＫ");
  EXPECT_EQ(GetDlgCtrlID(button.hwnd), 1);
  EXPECT_TRUE(GetWindowLongA(button.hwnd, GWL_STYLE) & BS_DEFPUSHBUTTON);
  RECT r;
  GetWindowRect(button.hwnd, &r);
  // No geometry was set, so the window gets the stored size of 200 x 22.
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 22);
}

TEST(qoWinLabelButton, CreatedTwiceOrRefusedLogsItsLine) {
  qoTraceCapture log;
  ASSERT_TRUE(log.opened);
  ParentWindow parent;
  ASSERT_NE(parent.hwnd, nullptr);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  qoWinLabel label;
  qoWinButton button;
  ASSERT_TRUE(label.create(instance, parent.hwnd, 1));
  ASSERT_TRUE(button.create(instance, parent.hwnd, 2));
  HWND firstLabel = label.hwnd;
  HWND firstButton = button.hwnd;
  // A second create on a live object must not replace the handle, or the first window would be
  // lost to its owner.
  EXPECT_FALSE(label.create(instance, parent.hwnd, 3));
  EXPECT_FALSE(button.create(instance, parent.hwnd, 4));
  EXPECT_EQ(label.hwnd, firstLabel);
  EXPECT_EQ(button.hwnd, firstButton);
  // A child window without a parent is refused by the system.
  qoWinLabel orphanLabel;
  qoWinButton orphanButton;
  EXPECT_FALSE(orphanLabel.create(instance, nullptr, 5));
  EXPECT_FALSE(orphanButton.create(instance, nullptr, 6));
  EXPECT_EQ(orphanLabel.hwnd, nullptr);
  EXPECT_EQ(orphanButton.hwnd, nullptr);
  // The order is that of the calls: the two repeated creates first, then the two without a parent.
  std::vector<std::string> expected = {"E:qoWinLabel:30", "E:qoWinButton:31", "E:qoWinLabel:47",
                                       "E:qoWinButton:48"};
  EXPECT_EQ(log.messages(), expected);
}

}  // namespace
