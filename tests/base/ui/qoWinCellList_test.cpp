// A real cell-list window under the display: its rows below a strip, the
// pointer reaching the cell under it, the edit field and the drop list.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "qoCell.h"
#include "qoCellKinds.h"
#include "qoCellList.h"
#include "qoWinCellList.h"
#include "qoWinTestUtil.h"

namespace {


// The return value is the code of the tab that ends up selected, not its index. An unknown code
// falls back to the first tab, so asking for 9 returns 1, and -1 appears only when there are no
// tabs.
TEST(qoWinCellList, SelectsTabsByCode) {
  qoWinCellList window;
  EXPECT_EQ(window.selectedTabCode(), -1);
  EXPECT_EQ(window.selectTabCode(3), -1);  // no tabs
  window.addTab(1);
  window.addTab(4);
  window.addTab(4);
  EXPECT_EQ(window.tabCount(), 3);
  EXPECT_EQ(window.selectTabCode(4), 4);
  EXPECT_EQ(window.selectedTab, 1);  // the first tab with the code
  EXPECT_EQ(window.selectTabCode(9), 1);
  EXPECT_EQ(window.selectedTab, 0);
}

TEST(qoWinCellList, ClampsTheSelection) {
  // An index past the end goes to the last tab and a negative one to the first. With no tabs the
  // result is 0, which then names no tab, so the tab count still has to be checked.
  struct {
    int tabs, selected, clamped;
  } cases[] = {{3, 5, 2}, {3, -2, 0}, {0, 4, 0}, {2, 1, 1}};
  for (const auto& c : cases) {
    qoWinCellList window;
    for (int i = 0; i < c.tabs; ++i) window.addTab(i);
    window.selectedTab = c.selected;
    EXPECT_TRUE(window.clampSelectedTab());
    EXPECT_EQ(window.selectedTab, c.clamped) << c.tabs << " " << c.selected;
  }
}

TEST(qoWinCellList, PostsNothingWithoutAParent) {
  qoWinCellList window;
  EXPECT_FALSE(window.postCommandToParent());
}


// Ids 100 check box, 101 text box, 102 slider 0..100 (track 100), 103
// number box 0..50, 104 choice of three, 105 button.
class WinCellListRows : public qoCellList {
public:
  // The tests rely on these widths and values. The slider is 108 wide for a track of 100, leaving
  // 4 pixels at each side and one pixel per unit. The choice starts at 10, its first entry.
  bool fill() override {
    addCellWithId(new qoCellCheck("check"), 100, 60);
    addCellWithId(new qoCellTextBox(), 101, 100);
    endRow();
    addCellWithId(new qoCellSlider(0, 100), 102, 108);
    addCellWithId(new qoCellNumber(0, 50), 103, 80);
    endRow();
    qoCellChoice* choice = new qoCellChoice();
    choice->addEntry("10", "ten");
    choice->addEntry("20", "twenty");
    choice->addEntry("30", "thirty");
    choice->setValue(10);
    addCellWithId(choice, 104, 100);
    addCellWithId(new qoCellButton("go", 0), 105, 60);
    return true;
  }
  bool onCellCommand(int id, int code) override {
    commands.push_back({id, code});
    // The command is recorded before the rebuild. With the flag set, the cells are replaced while
    // the command of one of them is still being handled.
    if (rebuildOnCommand) rebuild();
    return true;
  }
  std::vector<std::pair<int, int>> commands;
  bool rebuildOnCommand = false;
};

// The list 34 rows down, as below a strip of tabs.
class WinCellListWindow : public qoWinCellList {
public:
  // The rows are a member of this class and do not exist yet while the base constructor runs, so
  // the list is filled and attached here in the body.
  WinCellListWindow() {
    style = WS_POPUP;
    storedPosition.set(40, 40);
    storedSize.set(320, 140);
    rows.rebuild();
    setCellList(&rows);
  }
  // The window has to go before the members do: closing can still commit an open field into rows,
  // and rows is destroyed before the base destructor runs. The check covers a window that was
  // never opened.
  ~WinCellListWindow() override {
    if (hwnd) destroyWindow();
  }
  int listTop() const override { return 34; }
  bool open() { return createTopLevel(testInstance(), SW_SHOWNOACTIVATE); }
  // Offsets are relative to the cell, and cells know their place within the list only, so the
  // strip's 34 rows are added for the window. SendMessageA returns after the handler has finished,
  // so results can be checked at once. The position is worked out before the first message, as a
  // command may rebuild the list. A failed ASSERT leaves this helper only, not the calling test.
  void press(int id, int dx, int dy) {
    qoCell* cell = rows.cellById(id);
    ASSERT_NE(cell, nullptr);
    LPARAM at = MAKELPARAM(cell->x + dx, 34 + cell->y + dy);
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(hwnd, WM_LBUTTONUP, 0, at);
  }
  // Returns a copy of the text, which stays valid when the cell is changed or deleted later.
  std::string text(int id) { return rows.cellById(id)->text().text(); }
  WinCellListRows rows;
};

// The strip shift must be the same for hit testing and for drawing, so the test checks both:
// presses and cellAtPoint first, then pixels of the offscreen image.
TEST(qoWinCellList, RowsLieBelowTheStripAndAreDrawn) {
  WinCellListWindow window;
  ASSERT_TRUE(window.open());
  qoCell* check = window.rows.cellById(100);
  // Pressed at the cell's place without the strip: above the rows.
  SendMessageA(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(check->x + 5, check->y + 5));
  SendMessageA(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(check->x + 5, check->y + 5));
  EXPECT_EQ(check->value(), 0);
  EXPECT_EQ(window.cellAtPoint(check->x + 5, check->y + 5), nullptr);
  EXPECT_EQ(window.cellAtPoint(check->x + 5, 34 + check->y + 5), check);
  window.press(100, 5, 10);
  EXPECT_EQ(check->value(), 1);
  // The right button does nothing.
  SendMessageA(window.hwnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(check->x + 5, 34 + check->y + 10));
  EXPECT_EQ(check->value(), 1);

  window.layout();
  // A pixel near the corner gives the face colour to compare with, so the test does not depend on
  // the system's colour settings.
  COLORREF face = window.offscreen.getPixel(2, 2);
  // The strip's rows show only the face; the text box's white ground is
  // drawn 34 rows down.
  qoCell* box = window.rows.cellById(101);
  for (int x = 0; x < 300; x += 7) EXPECT_EQ(window.offscreen.getPixel(x, 20), face) << x;
  EXPECT_EQ(window.offscreen.getPixel(box->x + 10, 34 + box->y + 10), RGB(255, 255, 255));
  // White here would mean that the rows were drawn without the shift.
  EXPECT_EQ(window.offscreen.getPixel(box->x + 10, box->y + 10), face);
}

// The running count of commands shows that each way of finishing commits exactly once: Enter makes
// it 1, Escape leaves it, the press elsewhere brings it to 3 and the loss of focus to 4.
TEST(qoWinCellList, TheEditFieldCommitsOnEnterPressFocusLossAndClosing) {
  WinCellListWindow window;
  ASSERT_TRUE(window.open());
  qoCell* box = window.rows.cellById(101);
  box->setText("first");

  window.press(101, 10, 10);
  ASSERT_NE(window.editField.hwnd, nullptr);
  EXPECT_EQ(std::string(window.editField.text().text()), "first");
  // Over the cell, below the strip.
  RECT field;
  // GetWindowRect answers in screen coordinates, so the corner is converted to the window's client
  // area before it is compared with the cell.
  GetWindowRect(window.editField.hwnd, &field);
  POINT corner = {field.left, field.top};
  ScreenToClient(window.hwnd, &corner);
  EXPECT_EQ(corner.x, box->x);
  EXPECT_EQ(corner.y, 34 + box->y);
  SetWindowTextA(window.editField.hwnd, "entered");
  SendMessageA(window.editField.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(window.editField.hwnd, nullptr);
  EXPECT_EQ(window.text(101), "entered");
  ASSERT_EQ(window.rows.commands.size(), 1u);
  EXPECT_EQ(window.rows.commands[0], std::make_pair(101, (int)qoCell::kChanged));

  // Escape keeps the old text.
  window.press(101, 10, 10);
  // Windows takes the focus away from a field that is destroyed while it has it, so cancelling
  // must not end up in the commit made on focus loss.
  ASSERT_NE(window.editField.hwnd, nullptr);
  SetWindowTextA(window.editField.hwnd, "dropped");
  SendMessageA(window.editField.hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(window.editField.hwnd, nullptr);
  EXPECT_EQ(window.text(101), "entered");
  EXPECT_EQ(window.rows.commands.size(), 1u);

  // A press elsewhere commits once, then acts.
  window.press(101, 10, 10);
  SetWindowTextA(window.editField.hwnd, "pressed");
  // Two commands come from this one press: the text box changing as its field closes, then the
  // check box changing. That takes the count from 1 to 3.
  window.press(100, 5, 10);
  EXPECT_EQ(window.editField.hwnd, nullptr);
  EXPECT_EQ(window.text(101), "pressed");
  EXPECT_EQ(window.rows.cellById(100)->value(), 1);
  EXPECT_EQ(window.rows.commands.size(), 3u);

  // The field losing the focus commits once.
  window.press(101, 10, 10);
  ASSERT_NE(window.editField.hwnd, nullptr);
  // SetFocus below only tells the field that it lost the focus if the field had it, so this is
  // established first.
  ASSERT_EQ(GetFocus(), window.editField.hwnd);
  SetWindowTextA(window.editField.hwnd, "unfocused");
  SetFocus(window.hwnd);
  pumpAllMessages();
  EXPECT_EQ(window.editField.hwnd, nullptr);
  EXPECT_EQ(window.text(101), "unfocused");
  EXPECT_EQ(window.rows.commands.size(), 4u);

  // The number box takes a typed number right of its handle.
  window.press(103, 40, 10);
  ASSERT_NE(window.editField.hwnd, nullptr);
  // The typed number is held to the box's range of 0 to 50, so 77 becomes 50.
  SetWindowTextA(window.editField.hwnd, "77");
  SendMessageA(window.editField.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(window.rows.cellById(103)->value(), 50);

  // Closing the window commits the open field.
  window.press(101, 10, 10);
  SetWindowTextA(window.editField.hwnd, "closing");
  // The field's text is taken over before the window is gone. The rows outlive the window, so the
  // text can still be read from the cell.
  window.destroyWindow();
  EXPECT_EQ(window.text(101), "closing");
  EXPECT_EQ(window.editField.hwnd, nullptr);
}

// A rebuild while the field is open or a press is held deletes the cell:
// the field's text and the drags then reach nothing.
TEST(qoWinCellList, ARebuildLetsGoOfTheCellsItDeleted) {
  WinCellListWindow window;
  ASSERT_TRUE(window.open());
  window.press(101, 10, 10);
  ASSERT_NE(window.editField.hwnd, nullptr);
  // The rebuilt list has a new text box with the same id 101. The open field belongs to the
  // deleted cell and must not find the new one by its id, so Enter closes the field, the new cell
  // stays empty and no command is sent.
  window.rows.rebuild();
  SetWindowTextA(window.editField.hwnd, "orphan");
  SendMessageA(window.editField.hwnd, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(window.editField.hwnd, nullptr);
  EXPECT_EQ(window.text(101), "");
  EXPECT_TRUE(window.rows.commands.empty());

  window.rows.rebuildOnCommand = true;
  qoCell* slider = window.rows.cellById(102);
  int y = 34 + slider->y + 10;
  // The press changes the slider, the change sends a command, and the command rebuilds the list in
  // the middle of the press. The window must then drop both the held cell and the mouse capture,
  // so the move and the release that follow add no second command.
  SendMessageA(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(slider->x + 30, y));
  EXPECT_EQ(window.rows.commands.size(), 1u);
  EXPECT_NE(GetCapture(), window.hwnd);
  SendMessageA(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(slider->x + 80, y));
  SendMessageA(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(slider->x + 80, y));
  EXPECT_EQ(window.rows.commands.size(), 1u);
}

TEST(qoWinCellList, HeldPressesFollowThePointerUntilLetGo) {
  WinCellListWindow window;
  ASSERT_TRUE(window.open());
  qoCell* slider = window.rows.cellById(102);
  int sy = 34 + slider->y + 10;
  // The track begins 4 pixels inside the cell, so 25 pixels further on is the value 25.
  SendMessageA(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(slider->x + 4 + 25, sy));
  EXPECT_EQ(slider->value(), 25);
  EXPECT_EQ(GetCapture(), window.hwnd);
  // The pointer is now 40 rows lower than the press. Capture keeps the slider following it, and
  // only the horizontal distance counts.
  SendMessageA(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(slider->x + 4 + 75, sy + 40));
  EXPECT_EQ(slider->value(), 75);
  SendMessageA(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(slider->x + 400, sy));
  EXPECT_EQ(slider->value(), 100);
  SendMessageA(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(slider->x + 400, sy));
  EXPECT_NE(GetCapture(), window.hwnd);
  // Capture has ended with the release, so a move over the track's start no longer sets the value
  // to 0.
  SendMessageA(window.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(slider->x + 4, sy));
  EXPECT_EQ(slider->value(), 100);

  qoCell* number = window.rows.cellById(103);
  int ny = 34 + number->y + 10;
  SendMessageA(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(number->x + 5, ny));
  // On the number box's handle one pixel upwards adds one, so 7 pixels give 7. Larger moves stop
  // at the ends of the range, 50 and 0.
  SendMessageA(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(number->x + 5, ny - 7));
  EXPECT_EQ(number->value(), 7);
  SendMessageA(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(number->x + 5, ny - 300));
  EXPECT_EQ(number->value(), 50);
  SendMessageA(window.hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(number->x + 5, ny + 300));
  EXPECT_EQ(number->value(), 0);
  SendMessageA(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(number->x + 5, ny + 300));
  // A drag on the handle does not open the edit field; that takes a press further right, as at
  // offset 40 in the edit field test.
  EXPECT_EQ(window.editField.hwnd, nullptr);

  // The button clicks only when let go over it.
  window.rows.commands.clear();
  // The earlier drags left commands behind, so the list was emptied for the button's own to be
  // counted.
  qoCell* button = window.rows.cellById(105);
  int by = 34 + button->y + 10;
  SendMessageA(window.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(button->x + 5, by));
  SendMessageA(window.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(button->x - 20, by));
  EXPECT_TRUE(window.rows.commands.empty());
  window.press(105, 5, 10);
  ASSERT_EQ(window.rows.commands.size(), 1u);
  EXPECT_EQ(window.rows.commands[0], std::make_pair(105, (int)qoCell::kClicked));
}

TEST(qoWinCellList, AChoiceDropsItsEntriesAndTakesThePickedOne) {
  WinCellListWindow window;
  ASSERT_TRUE(window.open());
  // The cast relies on fill having put a qoCellChoice under id 104.
  qoCellChoice* choice = static_cast<qoCellChoice*>(window.rows.cellById(104));
  window.press(104, 10, 10);
  ASSERT_NE(window.dropList.hwnd, nullptr);
  ASSERT_EQ(window.dropList.choices.count(), 3);
  // The row of the current value is marked on opening; 10 is the first entry, hence row 0.
  EXPECT_EQ(window.dropList.markedRow, 0);
  // Just below the cell.
  RECT dropped;
  GetWindowRect(window.dropList.hwnd, &dropped);
  POINT corner = {dropped.left, dropped.top};
  ScreenToClient(window.hwnd, &corner);
  EXPECT_EQ(corner.x, choice->x);
  EXPECT_EQ(corner.y, 34 + choice->y + choice->height);
  // A press off the list closes it without a pick.
  SendMessageA(window.dropList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -5));
  // Messages are pumped so that anything the list posted while closing is handled before its
  // handle is checked.
  pumpAllMessages();
  EXPECT_EQ(window.dropList.hwnd, nullptr);
  EXPECT_EQ(choice->value(), 10);
  EXPECT_TRUE(window.rows.commands.empty());

  window.press(104, 10, 10);
  ASSERT_NE(window.dropList.hwnd, nullptr);
  // The first pixel is skipped as the border, two full rows follow, and 4 more pixels reach into
  // the third row.
  LPARAM third = MAKELPARAM(10, 1 + 2 * window.dropList.rowHeight + 4);
  SendMessageA(window.dropList.hwnd, WM_MOUSEMOVE, 0, third);
  SendMessageA(window.dropList.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, third);
  pumpAllMessages();
  EXPECT_EQ(window.dropList.hwnd, nullptr);
  EXPECT_EQ(choice->value(), 30);
  EXPECT_EQ(std::string(choice->text().text()), "thirty");
  // One command for both openings: closing the list without a pick sends none.
  ASSERT_EQ(window.rows.commands.size(), 1u);
  EXPECT_EQ(window.rows.commands[0], std::make_pair(104, (int)qoCell::kChanged));
}

}  // namespace
