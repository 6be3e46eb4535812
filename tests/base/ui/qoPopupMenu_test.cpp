/*
 * Checks popup menus against real Windows menu handles, reading the items back from Windows as
 * well as from the object's own lists. For most tests that show a menu, ScriptedMenus installs
 * scriptedChoice in place of the tracking call; it records its arguments in g_shown and answers
 * g_choice. The chosen id then has to reach OwnerWindow as a command, which commands() collects
 * after pumping the messages. The last test leaves the real tracking in place and drives it with
 * posted keys. g_shown and g_choice are globals, so a ScriptedMenus object must be alive while a
 * menu is shown.
 */
#include "qoPopupMenu.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoStr.h"
#include "qoWinTestUtil.h"

namespace {

// Reads by position, as ids can repeat or be missing. The buffer starts zeroed, so a failed read
// gives an empty string, and a label is cut after 127 bytes.
std::string itemTextPopupMenu(HMENU menu, UINT position) {
  char text[128] = {};
  GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
  return text;
}

// The item at a position as Windows keeps it.
struct Item {
  UINT type;
  UINT id;
  UINT state;
  // For a drawn item this is the address of its record in the menu's drawList.
  ULONG_PTR data;
  HMENU sub;
};

// Windows requires cbSize to be set and fills only the members named in fMask, so a new member of
// Item needs its flag there too. The TRUE makes the number a position, not a command id.
Item itemAt(HMENU menu, UINT position) {
  MENUITEMINFOA info = {};
  info.cbSize = sizeof(info);
  info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_DATA | MIIM_SUBMENU;
  EXPECT_TRUE(GetMenuItemInfoA(menu, position, TRUE, &info));
  return {info.fType, info.wID, info.fState, info.dwItemData, info.hSubMenu};
}

// Copies the ids in list order, so that one comparison checks both content and order.
std::vector<int> idsOf(const qoMenuBase& menu) {
  std::vector<int> ids;
  for (int i = 0; i < menu.ids().count(); ++i) ids.push_back(menu.ids().get(i));
  return ids;
}

// What the scripted answerer saw, and the command it answers.
struct PopupMenuShown {
  HMENU menu;
  UINT flags;
  int x, y;
  HWND owner;
  // Counted while the menu is being shown, since the menu may change or be destroyed before the
  // test looks.
  int itemCount;
};
std::vector<PopupMenuShown> g_shown;
// The command id to answer; 0 means the menu was dismissed.
int g_choice = 0;

int scriptedChoice(HMENU menu, UINT flags, int x, int y, HWND owner) {
  g_shown.push_back({menu, flags, x, y, owner, GetMenuItemCount(menu)});
  return g_choice;
}

// Installs the scripted answerer for one test.
class ScriptedMenus {
public:
  // Clears what an earlier test recorded, so g_shown holds only the calls made under this object.
  explicit ScriptedMenus(int choice) {
    g_shown.clear();
    g_choice = choice;
    previous_ = qoPopupMenuInstall(&scriptedChoice);
  }
  // Puts the previous answerer back even when a fatal assertion leaves the test early.
  // RealMenuDeliversTheChosenCommand depends on this, as it needs the real tracking.
  ~ScriptedMenus() { qoPopupMenuInstall(previous_); }

private:
  qoPopupMenuFn previous_;
};

// A window that owns the shown menus and records the commands it gets.
class OwnerWindow {
public:
  // SW_SHOWNOACTIVATE shows the window without activating it.
  OwnerWindow() { win->createTopLevel(testInstance(), SW_SHOWNOACTIVATE); }
  // Pumps first, so that a command still waiting in the queue is handled before the calls are
  // read. The recorded calls are not cleared, so a second call would list the earlier commands
  // again.
  std::vector<std::string> commands() {
    pumpAllMessages();
    std::vector<std::string> found;
    // The window records other calls as well; rfind with position 0 matches only at the start of
    // the string, which makes it a prefix test.
    for (const std::string& call : win->calls)
      if (call.rfind("onCommand ", 0) == 0) found.push_back(call);
    return found;
  }
  WinHolder<RecWin> win;
};

}  // namespace

TEST(qoPopupMenu, StartsWithoutAMenu) {
  qoPopupMenu menu;
  EXPECT_EQ(menu.hmenu(), nullptr);
  EXPECT_EQ(menu.count(), 0);
  EXPECT_EQ(menu.ownerDraw, 0);
  EXPECT_EQ(menu.separatorMark, 0);
  EXPECT_EQ(menu.drawList.count(), 0);
  // Destroying is allowed when no menu was ever created.
  EXPECT_TRUE(menu.destroy());
}

TEST(qoPopupMenu, PlainItemsAreStringItemsInOrder) {
  qoPopupMenu menu;
  ASSERT_TRUE(menu.createPopup(false));
  ASSERT_TRUE(IsMenu(menu.hmenu()));
  EXPECT_TRUE(menu.addPlainItem(11, "開く"));
  EXPECT_TRUE(menu.addPlainItem(12, "Save"));
  ASSERT_EQ(GetMenuItemCount(menu.hmenu()), 2);
  EXPECT_EQ(itemTextPopupMenu(menu.hmenu(), 0), "開く");
  EXPECT_EQ(itemTextPopupMenu(menu.hmenu(), 1), "Save");
  Item first = itemAt(menu.hmenu(), 0);
  // Compared as a whole rather than by bit, so no other type flag may be set.
  EXPECT_EQ(first.type, (UINT)MFT_STRING);
  EXPECT_EQ(first.id, 11u);
  EXPECT_EQ(itemAt(menu.hmenu(), 1).id, 12u);
  EXPECT_EQ(menu.count(), 2);
  EXPECT_EQ(idsOf(menu), (std::vector<int>{11, 12}));
}

namespace {

// One add form and the label it must give.
struct AddCase {
  const char* name;
  int form;  // index into addWith
  const char* affix;
  const char* label;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case name instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const AddCase& c) { return out << c.name; }

// Forms 0 and 1 take no affix and ignore it. The prefixed forms join with "+", the suffixed ones
// with a tab, which Windows uses to set the shortcut text in its own column. The 5 is the value
// that goes with a drawn item.
bool addWith(qoPopupMenu& menu, int form, int id, const char* text, const char* affix) {
  switch (form) {
    case 0: return menu.addDrawnItem(id, text, 5);
    case 1: return menu.addPlainItem(id, text);
    case 2: return menu.addDrawnItemPrefixed(id, text, affix, "+", 5);
    case 3: return menu.addItemPrefixed(id, text, affix, "+");
    case 4: return menu.addDrawnItemSuffixed(id, text, affix, "\t", 5);
    default: return menu.addItemSuffixed(id, text, affix, "\t");
  }
}

// Adds nothing of its own; it only ties the AddCase parameter to the tests.
class qoPopupMenuLabels : public ::testing::TestWithParam<AddCase> {};

}  // namespace

// On a menu without ownerDraw every form makes a string item, so the label
// is what Windows shows.
TEST_P(qoPopupMenuLabels, BuildsTheLabelFromTextAffixAndSeparator) {
  const AddCase& c = GetParam();
  qoPopupMenu menu;
  menu.createPopup(false);
  EXPECT_TRUE(addWith(menu, c.form, 30, "Copy", c.affix));
  EXPECT_EQ(itemTextPopupMenu(menu.hmenu(), 0), c.label);
  EXPECT_EQ(itemAt(menu.hmenu(), 0).type, (UINT)MFT_STRING);
  // The drawn forms must not leave a record behind either, since no item would refer to it.
  EXPECT_EQ(menu.drawList.count(), 0);
  EXPECT_EQ(idsOf(menu), (std::vector<int>{30}));
}

// With an empty affix the separator is dropped too, so the label is "Copy" and not "+Copy". The
// lambda at the end names the tests after their cases; GoogleTest accepts only letters, digits and
// underscores there, and each name must be unique.
INSTANTIATE_TEST_SUITE_P(
    Forms, qoPopupMenuLabels,
    ::testing::Values(AddCase{"Drawn", 0, "", "Copy"}, AddCase{"Plain", 1, "", "Copy"},
                      AddCase{"DrawnPrefixed", 2, "Edit", "Edit+Copy"},
                      AddCase{"DrawnPrefixedEmptyAffix", 2, "", "Copy"},
                      AddCase{"Prefixed", 3, "Edit", "Edit+Copy"},
                      AddCase{"PrefixedEmptyAffix", 3, "", "Copy"},
                      AddCase{"DrawnSuffixed", 4, "Ctrl+C", "Copy\tCtrl+C"},
                      AddCase{"DrawnSuffixedEmptyAffix", 4, "", "Copy"},
                      AddCase{"Suffixed", 5, "Ctrl+C", "Copy\tCtrl+C"},
                      AddCase{"SuffixedEmptyAffix", 5, "", "Copy"}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// Mixes drawn and plain items in one owner-draw menu, to show that only the drawn ones get a
// record.
TEST(qoPopupMenu, DrawnItemsOfAnOwnerDrawMenuCarryTheirRecords) {
  qoPopupMenu menu;
  menu.createPopup(true);
  EXPECT_EQ(menu.ownerDraw, 1);
  EXPECT_TRUE(menu.addDrawnItemSuffixed(21, "Cut", "Ctrl+X", "\t", 4));
  EXPECT_TRUE(menu.addPlainItem(22, "Plain"));
  EXPECT_TRUE(menu.addDrawnItemPrefixed(23, "Paste", "", "+", 9));
  ASSERT_EQ(GetMenuItemCount(menu.hmenu()), 3);
  ASSERT_EQ(menu.drawList.count(), 2);

  Item cut = itemAt(menu.hmenu(), 0);
  EXPECT_TRUE(cut.type & MFT_OWNERDRAW);
  EXPECT_EQ(cut.id, 21u);
  qoMenuDrawItem* record = menu.drawList.find(21);
  ASSERT_NE(record, nullptr);
  // The menu item holds the record's address itself, so a record must stay where it is for as long
  // as its item exists.
  EXPECT_EQ(cut.data, (ULONG_PTR)record);
  EXPECT_STREQ(record->text.text(), "Cut\tCtrl+X");
  EXPECT_EQ(record->value, 4);

  Item plain = itemAt(menu.hmenu(), 1);
  // Even in an owner-draw menu a plain item stays an ordinary string that Windows draws.
  EXPECT_EQ(plain.type, (UINT)MFT_STRING);
  EXPECT_EQ(plain.id, 22u);
  EXPECT_EQ(itemTextPopupMenu(menu.hmenu(), 1), "Plain");

  Item paste = itemAt(menu.hmenu(), 2);
  EXPECT_TRUE(paste.type & MFT_OWNERDRAW);
  EXPECT_EQ(paste.id, 23u);
  EXPECT_EQ(paste.data, (ULONG_PTR)menu.drawList.find(23));
  // The empty prefix leaves out the "+" in a record's text as well.
  EXPECT_STREQ(menu.drawList.find(23)->text.text(), "Paste");
  EXPECT_EQ(menu.drawList.find(23)->value, 9);

  EXPECT_EQ(menu.count(), 3);
  EXPECT_EQ(idsOf(menu), (std::vector<int>{21, 22, 23}));
}

TEST(qoPopupMenu, DrawnItemWithARepeatedIdStillGoesLast) {
  qoPopupMenu menu;
  menu.createPopup(true);
  menu.addPlainItem(5, "first");
  menu.addPlainItem(6, "second");
  // Id 5 is already in use at position 0. Code that looked up the new item by its id would change
  // that first item, so the drawn one has to be handled by its position at the end.
  menu.addDrawnItem(5, "again", 1);
  ASSERT_EQ(GetMenuItemCount(menu.hmenu()), 3);
  EXPECT_EQ(itemAt(menu.hmenu(), 0).type, (UINT)MFT_STRING);
  EXPECT_EQ(itemTextPopupMenu(menu.hmenu(), 0), "first");
  Item last = itemAt(menu.hmenu(), 2);
  EXPECT_TRUE(last.type & MFT_OWNERDRAW);
  EXPECT_EQ(last.id, 5u);
  // The plain item with the same id has no record, so the lookup finds the drawn one.
  EXPECT_EQ(last.data, (ULONG_PTR)menu.drawList.find(5));
}

TEST(qoPopupMenu, SeparatorOnlyAfterAnItem) {
  qoPopupMenu menu;
  menu.createPopup(false);
  // Right after creation: nothing to separate.
  EXPECT_FALSE(menu.appendSeparator());
  EXPECT_EQ(GetMenuItemCount(menu.hmenu()), 0);
  menu.addPlainItem(1, "a");
  EXPECT_TRUE(menu.appendSeparator());
  // The mark is the item count at the last separator. While the count still equals it, nothing new
  // stands behind that separator and another one is refused; straight after creation both are 0.
  EXPECT_EQ(menu.separatorMark, 1);
  // Twice in a row: the second one appends nothing.
  EXPECT_FALSE(menu.appendSeparator());
  menu.addPlainItem(2, "b");
  menu.addPlainItem(3, "c");
  EXPECT_TRUE(menu.appendSeparator());
  EXPECT_EQ(menu.separatorMark, 3);
  // Three items and two separators, which sit at positions 1 and 4.
  ASSERT_EQ(GetMenuItemCount(menu.hmenu()), 5);
  EXPECT_TRUE(itemAt(menu.hmenu(), 1).type & MFT_SEPARATOR);
  EXPECT_TRUE(itemAt(menu.hmenu(), 4).type & MFT_SEPARATOR);
  EXPECT_EQ(itemTextPopupMenu(menu.hmenu(), 2), "b");
  // Separators are not items of the count or the id list.
  EXPECT_EQ(menu.count(), 3);
  EXPECT_EQ(idsOf(menu), (std::vector<int>{1, 2, 3}));
}

TEST(qoPopupMenu, ChecksAndGraysItems) {
  qoPopupMenu menu;
  menu.createPopup(true);
  menu.addPlainItem(1, "plain");
  menu.addDrawnItem(2, "drawn", 0);
  // The first argument is the command id, the second switches the state on or off.
  EXPECT_TRUE(menu.setChecked(1, 1));
  EXPECT_TRUE(menu.setGrayed(2, 1));
  EXPECT_TRUE(itemAt(menu.hmenu(), 0).state & MFS_CHECKED);
  // MFS_GRAYED has more than one bit, so the masked state is compared with the whole value; a
  // plain test would pass with just one of them set.
  EXPECT_EQ(itemAt(menu.hmenu(), 1).state & MFS_GRAYED, (UINT)MFS_GRAYED);
  // The drawn item stays owner-drawn with its record.
  EXPECT_EQ(itemAt(menu.hmenu(), 1).data, (ULONG_PTR)menu.drawList.find(2));
  EXPECT_TRUE(menu.setChecked(1, 0));
  EXPECT_FALSE(itemAt(menu.hmenu(), 0).state & MFS_CHECKED);
}

TEST(qoPopupMenu, SubmenuIsAppendedAndOwnedByItsParent) {
  // Allocated on its own because it has to outlive the parent, which ends with the inner block.
  qoPopupMenu* sub = new qoPopupMenu();
  HMENU subHandle;
  {
    qoPopupMenu menu;
    menu.createPopup(false);
    menu.addPlainItem(1, "top");
    sub->createPopup(false);
    sub->addPlainItem(2, "inner");
    // Kept aside so that the handle can still be tested after the parent is gone.
    subHandle = sub->hmenu();
    EXPECT_TRUE(menu.appendSubmenu(sub, "More"));
    EXPECT_TRUE(sub->isAttached());
    // The sub-menu raises the count to 2 but has no command id, so the id list stays at one entry.
    EXPECT_EQ(menu.count(), 2);
    EXPECT_EQ(idsOf(menu), (std::vector<int>{1}));
    ASSERT_EQ(GetMenuItemCount(menu.hmenu()), 2);
    EXPECT_EQ(itemAt(menu.hmenu(), 1).sub, subHandle);
    EXPECT_EQ(itemTextPopupMenu(menu.hmenu(), 1), "More");
    EXPECT_EQ(itemTextPopupMenu(subHandle, 0), "inner");
    // Separators count the sub-menu as an item.
    EXPECT_TRUE(menu.appendSeparator());
  }
  // The parent took the sub-menu's handle with it; the sub-menu object
  // frees only its own records.
  EXPECT_FALSE(IsMenu(subHandle));
  // Runs after the parent's end, so this destructor must not rely on the handle still being there.
  delete sub;
}

TEST(qoPopupMenu, SubmenuWithoutAHandleIsRefused) {
  qoPopupMenu menu;
  menu.createPopup(false);
  // createPopup was never called on it, so it has no handle to append.
  qoPopupMenu empty;
  EXPECT_FALSE(menu.appendSubmenu(&empty, "x"));
  EXPECT_FALSE(menu.appendSubmenu(nullptr, "x"));
  // A refused sub-menu must not be marked as attached, since no parent has taken it over.
  EXPECT_FALSE(empty.isAttached());
  EXPECT_EQ(GetMenuItemCount(menu.hmenu()), 0);
  EXPECT_EQ(menu.count(), 0);
}

TEST(qoPopupMenu, DeleteItemsKeepsTheMenuAndStartsSeparatorsAnew) {
  qoPopupMenu menu;
  menu.createPopup(true);
  menu.addPlainItem(1, "a");
  menu.addDrawnItem(2, "b", 0);
  menu.appendSeparator();
  // Kept to show that the same menu is emptied, not replaced by a new one.
  HMENU handle = menu.hmenu();
  EXPECT_TRUE(menu.deleteItems());
  EXPECT_EQ(menu.hmenu(), handle);
  // The separator is not a listed command and stays.
  ASSERT_EQ(GetMenuItemCount(handle), 1);
  EXPECT_TRUE(itemAt(handle, 0).type & MFT_SEPARATOR);
  // The records go together with the items that pointed at them.
  EXPECT_EQ(menu.drawList.count(), 0);
  // The mark is back at 0, its value after creation, although an old separator is still in the
  // menu.
  EXPECT_EQ(menu.separatorMark, 0);
}

TEST(qoPopupMenu, DestroyFreesTheMenuAndTheRecords) {
  qoPopupMenu menu;
  menu.createPopup(true);
  menu.addDrawnItem(1, "a", 0);
  menu.addPlainItem(2, "b");
  menu.appendSeparator();
  // hmenu() is null after destroy, so the handle must be saved first to ask Windows about it.
  HMENU handle = menu.hmenu();
  EXPECT_TRUE(menu.destroy());
  EXPECT_FALSE(IsMenu(handle));
  EXPECT_EQ(menu.hmenu(), nullptr);
  EXPECT_EQ(menu.count(), 0);
  EXPECT_EQ(menu.ids().count(), 0);
  EXPECT_EQ(menu.drawList.count(), 0);
  EXPECT_EQ(menu.separatorMark, 0);
  // A new popup after destroy starts empty, with the new draw setting.
  EXPECT_TRUE(menu.createPopup(false));
  EXPECT_EQ(menu.ownerDraw, 0);
  // Count and mark are both 0 again, so a separator is refused as in any new menu.
  EXPECT_FALSE(menu.appendSeparator());
}

TEST(qoPopupMenu, CreatePopupReplacesTheMenu) {
  qoPopupMenu menu;
  menu.createPopup(true);
  menu.addDrawnItem(1, "a", 0);
  HMENU first = menu.hmenu();
  // Called without destroy before it, so createPopup itself has to release the old menu and its
  // records.
  menu.createPopup(true);
  EXPECT_FALSE(IsMenu(first));
  EXPECT_TRUE(IsMenu(menu.hmenu()));
  EXPECT_EQ(GetMenuItemCount(menu.hmenu()), 0);
  EXPECT_EQ(menu.drawList.count(), 0);
}

TEST(qoPopupMenu, ShowAtHandsTheMenuOverAndTheChoiceReachesTheOwner) {
  OwnerWindow owner;
  ASSERT_NE(owner.win->hwnd, nullptr);
  qoPopupMenu menu;
  menu.createPopup(false);
  menu.addPlainItem(101, "one");
  menu.addPlainItem(102, "two");
  // Answers the second item's id, so a menu that always reported its first item would fail.
  ScriptedMenus script(102);
  EXPECT_TRUE(menu.showAt(owner.win->hwnd, 300, 200));
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].menu, menu.hmenu());
  // The flags must match exactly; TPM_RETURNCMD is not among them, although the answerer returns
  // the chosen id.
  EXPECT_EQ(g_shown[0].flags, (UINT)TPM_RIGHTBUTTON);
  EXPECT_EQ(g_shown[0].x, 300);
  EXPECT_EQ(g_shown[0].y, 200);
  EXPECT_EQ(g_shown[0].owner, owner.win->hwnd);
  EXPECT_EQ(g_shown[0].itemCount, 2);
  // As from Windows: an ordinary WM_COMMAND with the id, notification 0.
  EXPECT_EQ(owner.commands(), (std::vector<std::string>{"onCommand 102 0"}));
}

TEST(qoPopupMenu, DismissedMenuSendsNoCommand) {
  OwnerWindow owner;
  qoPopupMenu menu;
  menu.createPopup(false);
  menu.addPlainItem(101, "one");
  ScriptedMenus script(0);
  // Dismissing is not a failure: showAt still answers true, and only the command is left out.
  EXPECT_TRUE(menu.showAt(owner.win->hwnd, 10, 10));
  EXPECT_EQ(g_shown.size(), 1u);
  EXPECT_TRUE(owner.commands().empty());
}

TEST(qoPopupMenu, ShowAtCursorOpensAtTheCursor) {
  OwnerWindow owner;
  qoPopupMenu menu;
  menu.createPopup(false);
  menu.addPlainItem(7, "x");
  SetCursorPos(140, 160);
  POINT cursor;
  // Reads the position back because Windows may keep the cursor inside the screen, so 140, 160 is
  // not certain.
  ASSERT_TRUE(GetCursorPos(&cursor));
  ScriptedMenus script(7);
  EXPECT_TRUE(menu.showAtCursor(owner.win->hwnd));
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].x, cursor.x);
  EXPECT_EQ(g_shown[0].y, cursor.y);
  // TPM_LEFTALIGN | TPM_TOPALIGN (both 0): the top-left corner at the point.
  EXPECT_EQ(g_shown[0].flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN | TPM_VCENTERALIGN |
                                TPM_BOTTOMALIGN),
            0u);
  EXPECT_EQ(owner.commands(), (std::vector<std::string>{"onCommand 7 0"}));
}

TEST(qoPopupMenu, InstallAnswersThePreviousAnswerer) {
  qoPopupMenuFn before = qoPopupMenuInstall(&scriptedChoice);
  // One call does two things: its answer proves that scriptedChoice was installed, and it puts the
  // earlier answerer back.
  EXPECT_EQ(qoPopupMenuInstall(before), &scriptedChoice);
}

namespace {

// Closes a menu the keys did not close, so the test cannot hang.
void CALLBACK closeMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

}  // namespace

// The production road: the real TrackPopupMenu, driven by keys waiting in
// the queue (Down to the first item, Enter to choose it).
TEST(qoPopupMenu, RealMenuDeliversTheChosenCommand) {
  OwnerWindow owner;
  qoPopupMenu menu;
  menu.createPopup(false);
  menu.addPlainItem(301, "first");
  menu.addPlainItem(302, "second");
  // The keys must be posted before showAt, which does not return until the menu closes; they wait
  // in the queue for the menu's own message loop.
  PostMessageA(owner.win->hwnd, WM_KEYDOWN, VK_DOWN, 0);
  PostMessageA(owner.win->hwnd, WM_KEYDOWN, VK_RETURN, 0);
  // With no window given, Windows picks the timer id, and the menu's message loop runs the
  // callback. After 10 seconds it ends a menu that is still open.
  UINT_PTR guard = SetTimer(nullptr, 0, 10000, &closeMenu);
  EXPECT_TRUE(menu.showAt(owner.win->hwnd, 50, 50));
  // Stopped at once, so that the timer cannot fire during a later test and close its menu.
  KillTimer(nullptr, guard);
  EXPECT_EQ(owner.commands(), (std::vector<std::string>{"onCommand 301 0"}));
}
