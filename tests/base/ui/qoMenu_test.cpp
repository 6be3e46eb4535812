/*
 * Checks a wrapper around a Windows menu handle, above all who frees the handle. The wrapper keeps
 * its own count and id list beside the handle, so the tests read both these and the real menu and
 * compare them. A menu that stands alone is freed by its wrapper; once attached to a parent menu
 * or a window it belongs to that owner, and the wrapper only forgets it. create has to come before
 * items are added or the menu is attached.
 */
#include "qoMenu.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "qoBitmapTestUtil.h"
#include "qoStr.h"

namespace {

// The zeroed buffer makes a missing item read as an empty string; text over 127 bytes is cut.
std::string itemText(HMENU menu, UINT id) {
  char text[128] = {};
  GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

// For a missing item Windows answers -1, which has all bits set and so fails the comparisons with
// 0 below.
UINT itemState(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND); }

// A plain top-level window that can carry a menu bar; destroyed with the test.
class PlainWindow {
public:
  PlainWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "qoMenuTestWindow";
    // From the second window on the class is already registered and this call fails. The result is
    // not read, as the window is then made from the existing class.
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, wc.lpszClassName, "menu", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200,
                           nullptr, nullptr, wc.hInstance, nullptr);
  }
  ~PlainWindow() {
    // A test that destroys the window itself sets hwnd to null, so that it is not destroyed twice.
    if (hwnd) DestroyWindow(hwnd);
  }
  HWND hwnd;
};

// A menu bar with items 101 "File", 102 "表示" and 103 "Help".
class qoMenuBar : public ::testing::Test {
protected:
  qoMenuBar() {
    menu.create();
    menu.appendItem(101, "File");
    menu.appendItem(102, "表示");
    menu.appendItem(103, "Help");
  }
  qoMenu menu;
};

TEST(qoMenuBase, DestroyWithoutHandleChangesNothing) {
  qoMenu menu;
  EXPECT_TRUE(menu.destroy());
  EXPECT_EQ(menu.hmenu(), nullptr);
  EXPECT_EQ(menu.count(), 0);
  EXPECT_FALSE(menu.isAttached());
}

TEST(qoMenuBase, CreateReplacesAndFreesThePreviousMenu) {
  qoMenu menu;
  EXPECT_TRUE(menu.create());
  HMENU first = menu.hmenu();
  ASSERT_NE(first, nullptr);
  menu.appendItem(1, "a");
  EXPECT_TRUE(menu.create());
  EXPECT_NE(menu.hmenu(), nullptr);
  // The old handle was kept in first, since the wrapper forgets it; Windows confirms that it is no
  // longer a menu.
  EXPECT_FALSE(IsMenu(first));
  EXPECT_EQ(menu.count(), 0);
  EXPECT_EQ(menu.ids().count(), 0);
  EXPECT_EQ(GetMenuItemCount(menu.hmenu()), 0);
}

TEST(qoMenuBase, DestructorFreesAnUnattachedMenu) {
  HMENU handle;
  {
    qoMenu menu;
    menu.create();
    handle = menu.hmenu();
    ASSERT_TRUE(IsMenu(handle));
  }
  EXPECT_FALSE(IsMenu(handle));
}

TEST_F(qoMenuBar, AppendItemAddsStringItemsInOrder) {
  HMENU h = menu.hmenu();
  ASSERT_EQ(GetMenuItemCount(h), 3);
  EXPECT_EQ(menu.count(), 3);
  ASSERT_EQ(menu.ids().count(), 3);
  EXPECT_EQ(menu.ids().get(0), 101);
  EXPECT_EQ(menu.ids().get(2), 103);
  EXPECT_EQ(GetMenuItemID(h, 0), 101u);
  EXPECT_EQ(GetMenuItemID(h, 1), 102u);
  EXPECT_EQ(itemText(h, 101), "File");
  // The text reaches Windows as Shift-JIS bytes.
  EXPECT_EQ(itemText(h, 102), "\x95\x5C\x8E\xA6");
  EXPECT_EQ(itemState(h, 103) & (MF_GRAYED | MF_CHECKED | MF_POPUP), 0u);
}

TEST_F(qoMenuBar, CheckAndGrayWriteTheWholeState) {
  HMENU h = menu.hmenu();
  struct Step {
    const char* what;
    bool gray;  // else check
    char flag;
    UINT expected;
  };
  // The steps run in order on one item, each starting from the state the last one left. Only a
  // flag of 1 sets the state; 0 and 2 both clear it. MFS_GRAYED is MF_GRAYED and MF_DISABLED
  // together, so the mask below includes both.
  const Step steps[] = {
      {"check", false, 1, MF_CHECKED},
      {"gray clears the check", true, 1, MFS_GRAYED},
      {"check enables again", false, 1, MF_CHECKED},
      {"uncheck", false, 0, 0},
      {"gray", true, 1, MFS_GRAYED},
      {"gray with 2 clears", true, 2, 0},
      {"check with 2 clears", false, 2, 0},
  };
  for (const Step& s : steps) {
    EXPECT_TRUE(s.gray ? menu.setGrayed(102, s.flag) : menu.setChecked(102, s.flag));
    EXPECT_EQ(itemState(h, 102) & (MF_GRAYED | MF_DISABLED | MF_CHECKED), s.expected) << s.what;
  }
  EXPECT_EQ(itemState(h, 101) & (MF_GRAYED | MF_CHECKED), 0u);
}

TEST_F(qoMenuBar, DeleteItemsKeepsTheListSoASecondCallDeletesAgain) {
  HMENU h = menu.hmenu();
  // Added behind the wrapper's back, item 200 is not in the id list and so survives deleteItems.
  AppendMenuA(h, MF_STRING, 200, "other");
  EXPECT_TRUE(menu.deleteItems());
  ASSERT_EQ(GetMenuItemCount(h), 1);
  EXPECT_EQ(GetMenuItemID(h, 0), 200u);
  EXPECT_EQ(menu.count(), 3);
  EXPECT_EQ(menu.ids().count(), 3);
  // Put one back by hand: the kept id list removes it again.
  AppendMenuA(h, MF_STRING, 102, "again");
  // 101 and 103 are gone by now; ids that are no longer in the menu do not make the call fail.
  EXPECT_TRUE(menu.deleteItems());
  EXPECT_EQ(GetMenuItemCount(h), 1);
}

TEST_F(qoMenuBar, AppendSubmenuAddsAPopupWithoutAnId) {
  qoMenu sub;
  sub.create();
  sub.appendItem(301, "Open");
  EXPECT_TRUE(menu.appendSubmenu(&sub, "Sub"));
  HMENU h = menu.hmenu();
  ASSERT_EQ(GetMenuItemCount(h), 4);
  EXPECT_EQ(menu.count(), 4);
  // The popup counts as an item but has no id to list, so count is 4 and the id list stays at 3.
  EXPECT_EQ(menu.ids().count(), 3);
  EXPECT_EQ(GetSubMenu(h, 3), sub.hmenu());
  char text[32] = {};
  // Without an id the popup can only be asked for by its position.
  GetMenuStringA(h, 3, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Sub");
}

TEST(qoMenu, SubmenuIsFreedOnceWithItsParent) {
  HMENU subHandle;
  {
    qoMenu menu;
    menu.create();
    {
      qoMenu sub;
      sub.create();
      subHandle = sub.hmenu();
      menu.appendSubmenu(&sub, "Sub");
      EXPECT_TRUE(sub.isAttached());
    }
    // The parent still holds the sub-menu.
    EXPECT_TRUE(IsMenu(subHandle));
    EXPECT_EQ(GetSubMenu(menu.hmenu(), 0), subHandle);
  }
  // Windows destroys sub-menus along with their parent, so freeing the parent is enough.
  EXPECT_FALSE(IsMenu(subHandle));
}

TEST(qoMenu, AppendSubmenuRefusesAMissingSubmenu) {
  qoMenu menu, empty;
  menu.create();
  EXPECT_FALSE(menu.appendSubmenu(nullptr, "x"));
  // A wrapper without a handle is refused like a null pointer, and neither menu is changed.
  EXPECT_FALSE(menu.appendSubmenu(&empty, "x"));
  EXPECT_EQ(menu.count(), 0);
  EXPECT_EQ(GetMenuItemCount(menu.hmenu()), 0);
  EXPECT_FALSE(empty.isAttached());
}

TEST(qoMenu, AttachToWithoutMenuOrWindowLogsAndFails) {
  PlainWindow window;
  ASSERT_NE(window.hwnd, nullptr);
  {
    // Each block has its own capture, so the entry of the first failure cannot answer for the
    // second.
    LogCapture log;
    qoMenu menu;
    EXPECT_FALSE(menu.attachTo(window.hwnd));
    EXPECT_TRUE(log.has("E:qoMenu:43"));
    EXPECT_FALSE(menu.isAttached());
  }
  {
    LogCapture log;
    qoMenu menu;
    menu.create();
    EXPECT_FALSE(menu.attachTo(nullptr));
    EXPECT_TRUE(log.has("E:qoMenu:44"));
    EXPECT_FALSE(log.has("E:qoMenu:43"));
    EXPECT_FALSE(menu.isAttached());
  }
}

TEST(qoMenu, AttachedMenuBelongsToTheWindow) {
  PlainWindow window;
  HMENU handle;
  {
    qoMenu menu;
    menu.create();
    menu.appendItem(1, "One");
    handle = menu.hmenu();
    EXPECT_TRUE(menu.attachTo(window.hwnd));
    EXPECT_TRUE(menu.isAttached());
    EXPECT_EQ(GetMenu(window.hwnd), handle);
    // destroy forgets the handle without freeing it.
    EXPECT_TRUE(menu.destroy());
    EXPECT_EQ(menu.hmenu(), nullptr);
    EXPECT_EQ(menu.count(), 0);
    EXPECT_EQ(menu.ids().count(), 0);
    // The flag outlives destroy, and the handle is still a menu after the wrapper's destructor has
    // run.
    EXPECT_TRUE(menu.isAttached());
    EXPECT_TRUE(IsMenu(handle));
  }
  EXPECT_TRUE(IsMenu(handle));
  EXPECT_EQ(GetMenuItemCount(GetMenu(window.hwnd)), 1);
  // Destroying a window also frees the menu assigned to it, which is what ends the handle's life
  // here.
  DestroyWindow(window.hwnd);
  window.hwnd = nullptr;
  EXPECT_FALSE(IsMenu(handle));
}

}  // namespace
