/*
 * Checks a drop-down list control against real Win32 windows, comparing what the object reports
 * with what the window itself answers. An item is one text whose fields are split by newline or
 * tab. The window shows only the first field, while the object's own list keeps the full text at
 * the same index. The fixture builds a parent window and then the combo box inside it, because
 * creating the child needs the parent's handle. Tests without the fixture cover the object before
 * it has a window, failed creation, and deletion while the window lives on.
 */
#include "qoWinCombo.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "qoStr.h"
#include "qoStrList.h"
#include "qoWinTestUtil.h"

namespace {

// Asks the window rather than the object's list, so a test can tell the two apart. CB_GETLBTEXT
// takes no buffer size, so the item must fit in 255 bytes plus the terminator. A bad index leaves
// the zeroed buffer, giving "".
std::string shownAt(HWND combo, int index) {
  char text[256] = {};
  SendMessageA(combo, CB_GETLBTEXT, (WPARAM)index, (LPARAM)text);
  return text;
}

// A combo box in a plain top-level window.
class qoWinComboTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    combo.win->storedPosition.set(5, 5);
    ASSERT_TRUE(combo->createChild(testInstance(), parent->hwnd, 40));
  }
  // Declared first: the combo object is deleted after its window went with
  // the parent's.
  WinHolder<qoWinCombo> combo;
  WinHolder<RecWin> parent;
};

}  // namespace

TEST(qoWinComboDefaults, SizeAndTitle) {
  qoWinCombo combo;
  EXPECT_EQ(combo.storedSize.width, 200);
  // For a drop-down combo box the height given at creation also covers the opened list, not just
  // the closed field.
  EXPECT_EQ(combo.storedSize.height, 300);
  EXPECT_STREQ(combo.title.text(), "");
  EXPECT_EQ(combo.items.count(), 0);
}

TEST(qoWinComboDefaults, ItemOperationsFailWithoutAWindow) {
  qoWinCombo combo;
  EXPECT_FALSE(combo.addItem("a"));
  EXPECT_EQ(combo.items.count(), 0);
  EXPECT_EQ(combo.selectedIndex(), -1);
  EXPECT_FALSE(combo.select(0));
  EXPECT_FALSE(combo.selectByText("a"));
  EXPECT_STREQ(combo.selectedField(0).text(), "");
  EXPECT_STREQ(combo.text().text(), "");
  // Clearing is the exception here: with no window and no items it still answers true.
  EXPECT_TRUE(combo.clearItems());
}

TEST(qoWinComboDefaults, SetItemsWithoutAWindowLogsError156) {
  TraceFile trace;
  qoWinCombo combo;
  qoStrList texts;
  texts.append("a");
  texts.append("b");
  EXPECT_FALSE(combo.setItems(texts));
  // Two texts were passed but one line is expected, so the failure is logged once and not per
  // item.
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"E:qoWinCombo:156"}));
}

TEST_F(qoWinComboTest, CreatesADropDownListComboBox) {
  HWND hwnd = combo->hwnd;
  char className[32] = {};
  GetClassNameA(hwnd, className, sizeof className);
  EXPECT_STREQ(className, "ComboBox");
  LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
  // The combo box kind is a value in the low two bits, not a flag: CBS_SIMPLE is 1, CBS_DROPDOWN 2
  // and CBS_DROPDOWNLIST 3. A plain bit test would also accept the other two.
  EXPECT_EQ(style & 3, CBS_DROPDOWNLIST);
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_TRUE(style & WS_TABSTOP);
  EXPECT_TRUE(style & CBS_AUTOHSCROLL);
  // WS_VSCROLL and WS_EX_CLIENTEDGE are not checked: the combo box takes
  // both out of its own styles (they go to its list and its own frame).
  EXPECT_EQ(GetDlgCtrlID(hwnd), 40);
  EXPECT_EQ(GetParent(hwnd), parent->hwnd);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), (LONG_PTR)combo.win);
  EXPECT_EQ(combo->parent, parent->hwnd);
  EXPECT_EQ(combo->instance, testInstance());
}

TEST_F(qoWinComboTest, SecondCreateLogsError72) {
  TraceFile trace;
  HWND first = combo->hwnd;
  EXPECT_FALSE(combo->createChild(testInstance(), parent->hwnd, 41));
  // The refused call must leave the existing window bound to the object.
  EXPECT_EQ(combo->hwnd, first);
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"E:qoWinCombo:72"}));
}

TEST(qoWinComboCreate, FailedCreationLogsError91) {
  TraceFile trace;
  qoWinCombo combo;
  // A child window needs a parent.
  EXPECT_FALSE(combo.createChild(testInstance(), nullptr, 1));
  EXPECT_EQ(combo.hwnd, nullptr);
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"E:qoWinCombo:91"}));
}

TEST_F(qoWinComboTest, FirstItemBecomesSelected) {
  EXPECT_EQ(combo->selectedIndex(), -1);
  EXPECT_TRUE(combo->addItem("one"));
  EXPECT_EQ(combo->selectedIndex(), 0);
  EXPECT_TRUE(combo->addItem("two"));
  EXPECT_EQ(combo->selectedIndex(), 0);
  EXPECT_STREQ(combo->text().text(), "one");
}

TEST_F(qoWinComboTest, ShowsTheLabelAndKeepsTheFields) {
  combo->addItem("Piano\n1");
  // The escape is a tab followed by "extra", so the fields are "オルガン", "17" and "extra".
  combo->addItem("オルガン\n17\textra");
  combo->addItem("Plain");
  EXPECT_EQ(SendMessageA(combo->hwnd, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(shownAt(combo->hwnd, 0), "Piano");
  EXPECT_EQ(shownAt(combo->hwnd, 1), "オルガン");
  EXPECT_EQ(shownAt(combo->hwnd, 2), "Plain");
  EXPECT_STREQ(combo->items.get(1).text(), "オルガン\n17\textra");

  EXPECT_STREQ(combo->selectedField(0).text(), "Piano");
  EXPECT_STREQ(combo->selectedField(1).text(), "1");
  // "Piano\n1" has fields 0 and 1 only; asking past the end gives an empty text.
  EXPECT_STREQ(combo->selectedField(2).text(), "");

  EXPECT_TRUE(combo->select(1));
  EXPECT_STREQ(combo->text().text(), "オルガン");
  EXPECT_STREQ(combo->selectedField(0).text(), "オルガン");
  EXPECT_STREQ(combo->selectedField(1).text(), "17");
  EXPECT_STREQ(combo->selectedField(2).text(), "extra");
  EXPECT_EQ(combo->selectedField(1).toInt(), 17);
}

TEST_F(qoWinComboTest, NothingSelectedGivesEmptyTexts) {
  combo->addItem("a\nkey");
  // CB_SETCURSEL returns CB_ERR for -1 even though it clears the selection, so that result alone
  // cannot mean failure for this index.
  EXPECT_TRUE(combo->select(-1));
  EXPECT_EQ(combo->selectedIndex(), -1);
  EXPECT_STREQ(combo->text().text(), "");
  EXPECT_STREQ(combo->selectedField(0).text(), "");
  EXPECT_STREQ(combo->selectedField(1).text(), "");
}

TEST_F(qoWinComboTest, SelectAnswersWhetherTheIndexWasTaken) {
  combo->addItem("a");
  combo->addItem("b");
  EXPECT_TRUE(combo->select(1));
  EXPECT_EQ(combo->selectedIndex(), 1);
  EXPECT_FALSE(combo->select(2));
  EXPECT_TRUE(combo->select(0));
  EXPECT_EQ(combo->selectedIndex(), 0);
}

TEST_F(qoWinComboTest, SelectByTextMatchesTheFullText) {
  combo->addItem("Low\n10");
  combo->addItem("High\n20");
  // Items 1 and 2 both show "High"; only the second field tells them apart.
  combo->addItem("High\n30");
  EXPECT_TRUE(combo->selectByText("High\n30"));
  EXPECT_EQ(combo->selectedIndex(), 2);
  EXPECT_TRUE(combo->selectByText("High\n20"));
  EXPECT_EQ(combo->selectedIndex(), 1);
  // The shown label alone is not the item's text: item 0 and false.
  EXPECT_FALSE(combo->selectByText("High"));
  EXPECT_EQ(combo->selectedIndex(), 0);
  // Moves off item 0 first, so that the fall back to 0 below is a visible change.
  combo->select(2);
  EXPECT_FALSE(combo->selectByText("none"));
  EXPECT_EQ(combo->selectedIndex(), 0);
}

TEST_F(qoWinComboTest, SetItemsAddsInOrderAndClearItemsEmpties) {
  qoStrList texts;
  texts.append("x\n1");
  texts.append("y\n2");
  EXPECT_TRUE(combo->setItems(texts));
  EXPECT_EQ(combo->items.count(), 2);
  EXPECT_EQ(shownAt(combo->hwnd, 1), "y");
  EXPECT_EQ(combo->selectedIndex(), 0);
  EXPECT_TRUE(combo->clearItems());
  EXPECT_EQ(combo->items.count(), 0);
  // The window's list and the object's list are matched by index, so both have to be emptied
  // together.
  EXPECT_EQ(SendMessageA(combo->hwnd, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(combo->selectedIndex(), -1);
  // After clearing, the next first item is selected again.
  combo->addItem("z");
  EXPECT_EQ(combo->selectedIndex(), 0);
}

TEST_F(qoWinComboTest, LongShownTextIsReadWhole) {
  // Longer than the 256-byte buffer of shownAt, so this goes through text(), which must not cut it
  // off.
  std::string longText(400, 'w');
  combo->addItem(longText.c_str());
  EXPECT_EQ(std::string(combo->text().text()), longText);
}

TEST_F(qoWinComboTest, KeyDownIsSentToTheComboBoxItself) {
  // Catch what reaches the combo box: wrap its procedure for the test.
  static std::vector<std::pair<WPARAM, LPARAM>> seen;
  // Static because a lambda can only become a WNDPROC if it captures nothing. Statics survive a
  // repeated run, hence the clear below.
  static WNDPROC original;
  seen.clear();
  original = (WNDPROC)SetWindowLongPtrA(
      combo->hwnd, GWLP_WNDPROC, (LONG_PTR)+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == WM_APP + 1) seen.push_back({w, l});
        return CallWindowProcA(original, h, m, w, l);
      });
  EXPECT_TRUE(combo->onKeyDown(VK_RETURN));
  // No messages are pumped before the wrapper comes off, so a posted message would be missed:
  // onKeyDown has to send it. Restoring comes before the ASSERT, which could leave the test early.
  SetWindowLongPtrA(combo->hwnd, GWLP_WNDPROC, (LONG_PTR)original);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, (WPARAM)VK_RETURN);
  EXPECT_EQ(seen[0].second, 0);
}

TEST_F(qoWinComboTest, AttachedComboGetsItsProcedureBackWhenDestroyed) {
  // Read before attach() replaces it, as the reference for both the saved and the restored
  // procedure.
  WNDPROC own = (WNDPROC)GetWindowLongPtrA(combo->hwnd, GWLP_WNDPROC);
  ASSERT_TRUE(combo->attach());
  EXPECT_EQ(GetWindowLongPtrA(combo->hwnd, GWLP_WNDPROC), (LONG_PTR)&qoWinCombo::subclassProc);
  EXPECT_EQ(combo->previousProc, own);
  // Messages still reach the combo box.
  combo->addItem("still works");
  EXPECT_STREQ(combo->text().text(), "still works");
  // WM_DESTROY as the window sees it: unbound and unwrapped.
  HWND hwnd = combo->hwnd;
  // Sending WM_DESTROY by hand does not destroy the window, so its handle can still be queried
  // afterwards.
  EXPECT_EQ(SendMessageA(hwnd, WM_DESTROY, 0, 0), 0);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), 0);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), (LONG_PTR)own);
  EXPECT_EQ(combo->previousProc, nullptr);
}

TEST(qoWinComboLifetime, DeletedObjectLeavesItsWindowUnbound) {
  WinHolder<RecWin> parent;
  ASSERT_TRUE(parent->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
  qoWinCombo* combo = new qoWinCombo();
  ASSERT_TRUE(combo->createChild(testInstance(), parent->hwnd, 3));
  WNDPROC own = (WNDPROC)GetWindowLongPtrA(combo->hwnd, GWLP_WNDPROC);
  combo->attach();
  HWND hwnd = combo->hwnd;
  delete combo;
  // The user data held the object's address; left in place, it would point to freed memory while
  // the window still receives messages.
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_USERDATA), 0);
  EXPECT_EQ(GetWindowLongPtrA(hwnd, GWLP_WNDPROC), (LONG_PTR)own);
  // The window still works and goes with its parent without the object.
  EXPECT_NE(SendMessageA(hwnd, CB_ADDSTRING, 0, (LPARAM)"x"), CB_ERR);
}
