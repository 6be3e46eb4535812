/*
 * Drives a list window with synthetic mouse, keyboard and scroll messages and checks what it
 * selects, draws, edits and reports. A test fixture creates a visible parent window with a list
 * subclass inside it; the subclass overrides the list's hooks and writes the calls down as
 * strings, which the tests compare with expected sequences. Messages are sent, so their effect can
 * be read at once, while posted ones arrive only when the queue is pumped. Options such as styles
 * must be set before the list window is created, and creation clears the recorded calls. Tests of
 * plain arithmetic or of drawing into a bitmap use a list without a window.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "muiWinList.h"
#include "qoBitmap.h"
#include "qoPtrList.h"

namespace muiWinListTest {

// The text is cut at 255 characters, because vsnprintf keeps one byte of the buffer for the
// terminator. Strings must be passed as char pointers: a std::string cannot go through the
// variable arguments to %s.
std::string fmt(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Runs until the thread's queue is empty and then returns instead of waiting. Messages posted
// while others are dispatched are handled in the same call.
void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The parent window: keeps the notifications the list sends or posts.
class Owner : public qoWin {
public:
  Owner() {
    className = "muiWinListTestOwner";
    style = WS_POPUP | WS_VISIBLE;
    storedPosition.set(0, 0);
    storedSize.set(400, 300);
  }
  // Writes down control id, code and value. A notification with code 5 and value 3 from the list,
  // whose id is 77, becomes "77 5 3".
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    notes.push_back(fmt("%d %d %d", (int)LOWORD(wParam), (int)HIWORD(wParam), (int)lParam));
    return true;
  }
  std::vector<std::string> notes;
};

// Two columns (id 10 "A" 100 wide left-aligned, id 20 "B" 50 wide
// right-aligned) over rows of 20 pixels; every hook the list calls is
// written down.
class Probe : public muiWinList {
public:
  int rows = 6;
  // The answer onRowPress gives: 0 lets the press go on to the cell hook, 1 ends it at the row,
  // though the row is still selected.
  int rowPressAnswer = 0;
  bool editOnPress = false;
  bool dragOnPress = false;
  std::vector<std::string> calls;
  std::map<std::string, std::string> texts;  // "id/row" -> cell text

  // The guard keeps a repeated call from adding both columns a second time. One test calls this
  // directly to get columns without a window.
  bool afterReset() override {
    if (columns.count() == 0) {
      addColumn(10, "A", 100, 1);
      addColumn(20, "B", 50, 2);
    }
    return true;
  }
  int rowCount() override { return rows; }
  // A key that was not set is added by the map with an empty string, so a test fills in only the
  // cells it cares about; the others are drawn as empty cells, that is, as a dash.
  qoStr& cellText(qoStr& out, int id, int row) override {
    out = texts[fmt("%d/%d", id, row)].c_str();
    return out;
  }
  // Only records the call. The map keeps its old text, so a cell still reads as before after an
  // edit has been stored.
  bool setCellText(int id, int row, qoStr text) override {
    calls.push_back(fmt("setCellText %d %d %s", id, row, text.text()));
    return true;
  }
  bool drawCell(qoDraw* cell, int w, int h, int id, int row, int align) override {
    // A negative id belongs to neither column. Without this return its text would be looked up as
    // empty and a dash would be drawn there.
    if (id < 0) return true;
    qoStr text;
    return drawCellTextDefault(cell, 0, 0, w, h, cellText(text, id, row), align);
  }
  bool onCellPress(int id, int row, int w, int h, int x, int y, int button, int keys,
                   bool changed) override {
    calls.push_back(
        fmt("cellPress %d %d %d %d %d %d %d %d %d", id, row, w, h, x, y, button, keys, changed));
    // The press is recorded first, so it stands ahead of whatever starting an edit or a drag
    // records. beginEdit takes no cell: it works on the column and row the list remembers as
    // pressed.
    if (editOnPress) beginEdit();
    if (dragOnPress) beginDrag(row);
    return true;
  }
  bool onCellRelease(int id, int row, int, int, int, int, int button, int) override {
    calls.push_back(fmt("cellRelease %d %d %d", id, row, button));
    return true;
  }
  bool onCellDoubleClick(int id, int row, int w, int h, int x, int y, int button, int) override {
    calls.push_back(fmt("cellDouble %d %d %d %d %d %d %d", id, row, w, h, x, y, button));
    return true;
  }
  int onRowPress(int row, int button, int) override {
    calls.push_back(fmt("rowPress %d %d", row, button));
    return rowPressAnswer;
  }
  int onRowRelease(int row, int button, int) override {
    calls.push_back(fmt("rowRelease %d %d", row, button));
    return 0;
  }
  bool onHeaderPress(int id, int w, int h, int x, int y, int button, int, bool changed) override {
    calls.push_back(fmt("headerPress %d %d %d %d %d %d %d", id, w, h, x, y, button, changed));
    return false;
  }
  bool onMenuCommand(int command, int row) override {
    calls.push_back(fmt("menu %d %d", command, row));
    return true;
  }
  bool onControlCommand(int command, int code, LPARAM) override {
    calls.push_back(fmt("control %d %d", command, code));
    return true;
  }
  // The target comes first and the source second, so moving row 2 to the gap above row 5 is
  // recorded as "moveRow 5 2".
  bool moveRow(int target, int source) override {
    calls.push_back(fmt("moveRow %d %d", target, source));
    return true;
  }
  // Counts by prefix: "moveRow" finds the calls with whatever arguments, "moveRow 5 2" narrows it
  // down, but would also match a call recorded as "moveRow 5 21".
  int count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
  }
};

// A list of 300 x 200 client pixels, without scroll bars or edge, in a
// shown parent window.
class muiWinListWindow : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(owner.createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNA));
    // Cleared before the window exists, since the styles are used at creation. Without bars and
    // edge the client area is the full 300 x 200, which the fixed coordinates rely on. Tests that
    // scroll add the bars again before create().
    list.style &= ~(DWORD)(WS_HSCROLL | WS_VSCROLL);
    list.exStyle = 0;
    list.storedPosition.set(0, 0);
    list.storedSize.set(300, 200);
  }
  void TearDown() override {
    // The list is a child of the owner, so destroying the owner first would take the list's window
    // with it. The final pump empties the queue so that no leftover message reaches the next test.
    if (list.hwnd) DestroyWindow(list.hwnd);
    if (owner.hwnd) DestroyWindow(owner.hwnd);
    pump();
  }
  // Called by each test after it has set its options. The calls made during creation are dropped,
  // so a test sees only what its own actions cause. A failed assertion here returns from this
  // function, not from the calling test.
  void create() {
    ASSERT_TRUE(list.createChild(GetModuleHandleA(nullptr), owner.hwnd, 77));
    pump();
    list.calls.clear();
  }
  // Coordinates are client pixels. SendMessage returns after the list has handled the message, so
  // results can be checked without pumping.
  void mouse(UINT msg, int x, int y, WPARAM keys = 0) {
    SendMessageA(list.hwnd, msg, keys, MAKELPARAM(x, y));
  }
  // Rows start below the 18-pixel header.
  static int rowY(int row, int within = 5) { return 18 + row * 20 + within; }

  Owner owner;
  Probe list;
};

// Cell hooks get the width less a 4-pixel margin on both sides (100 gives 92, 50 gives 42) and x
// counted from that margin. In a row, y counts from the row's top: y 45 is row 1, 7 pixels down. A
// press in the header or below the last row goes to the header hook with y left in window pixels,
// such as 143. The last number is 1 when the press changed the selection.
TEST_F(muiWinListWindow, MousePressesReachTheirHooksAndSetTheSelection) {
  struct Case {
    const char* what;
    int selectedBefore;
    int rowPressAnswer;
    UINT msg;
    int x, y;
    WPARAM keys;
    int selectedAfter;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      // x 130 lies 30 pixels into column B, less the 4-pixel margin.
      {"header press", 2, 0, WM_LBUTTONDOWN, 130, 5, MK_LBUTTON, -1,
       {"rowPress -1 1", "headerPress 20 42 20 26 5 1 1"}},
      {"press below the last row", 2, 0, WM_LBUTTONDOWN, 30, rowY(6), MK_LBUTTON, -1,
       {"rowPress -1 1", "headerPress 10 92 20 26 143 1 1"}},
      {"row press", -1, 0, WM_LBUTTONDOWN, 30, rowY(1, 7), MK_LBUTTON | MK_SHIFT, 1,
       {"rowPress 1 1", "cellPress 10 1 92 20 26 7 1 33554432 1"}},
      {"press on the selected row", 1, 0, WM_RBUTTONDOWN, 110, rowY(1), MK_RBUTTON, 1,
       {"rowPress 1 2", "cellPress 20 1 42 20 6 5 2 0 0"}},
      {"row taken by the row hook", -1, 1, WM_LBUTTONDOWN, 30, rowY(3), MK_LBUTTON, 3,
       {"rowPress 3 1"}},
      {"double click", 0, 0, WM_LBUTTONDBLCLK, 10, rowY(5, 3), MK_LBUTTON, 5,
       {"cellDouble 10 5 92 20 6 3 1"}},
      {"double click in the header", 4, 0, WM_LBUTTONDBLCLK, 10, 3, MK_LBUTTON, 4, {}},
      {"press right of the columns", 2, 0, WM_LBUTTONDOWN, 200, rowY(4), MK_LBUTTON, 4,
       {"rowPress 4 1"}},
  };
  create();
  for (const Case& c : cases) {
    // Sets the starting selection before the calls are cleared, so that only the mouse message
    // under test fills the list compared below.
    list.select(c.selectedBefore);
    list.rowPressAnswer = c.rowPressAnswer;
    list.calls.clear();
    mouse(c.msg, c.x, c.y, c.keys);
    EXPECT_EQ(list.selection(), c.selectedAfter) << c.what;
    EXPECT_EQ(list.calls, c.calls) << c.what;
    // Lets the button go again, so that the next case does not begin with a press still held. What
    // the release records is cleared at the start of that case.
    mouse(c.msg == WM_RBUTTONDOWN ? WM_RBUTTONUP : WM_LBUTTONUP, c.x, c.y);
  }
}

// The row hook is told the row where the press began, 2, and the cell hook the cell where the
// button came up, column 20 in row 4. The two differ when the pointer moves in between.
TEST_F(muiWinListWindow, ReleaseReachesTheRowThenTheCellUnderThePointer) {
  create();
  mouse(WM_LBUTTONDOWN, 30, rowY(2), MK_LBUTTON);
  list.calls.clear();
  mouse(WM_LBUTTONUP, 120, rowY(4, 9));
  EXPECT_EQ(list.calls, (std::vector<std::string>{"rowRelease 2 1", "cellRelease 20 4 1"}));
}

// With six rows, 0 to 5 are valid. A row outside them clears the selection to -1, and select still
// answers true, so its result does not tell whether a row was chosen.
TEST_F(muiWinListWindow, SelectOutsideTheRowsSelectsNone) {
  create();
  struct Case {
    int row, selected;
  };
  const Case cases[] = {{3, 3}, {5, 5}, {6, -1}, {2, 2}, {-1, -1}, {-7, -1}, {100, -1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(list.select(c.row));
    EXPECT_EQ(list.selection(), c.selected) << c.row;
  }
  list.rows = 0;
  EXPECT_TRUE(list.select(0));
  EXPECT_EQ(list.selection(), -1);
}

// The drop row is a gap between rows, not a row: 5 means above row 5. Both moves give it, since y
// 113 is in the lower half of row 4 and y 123 in the upper half of row 5. Moving only updates the
// line; the move hook runs once, on release, which also gives up the capture.
TEST_F(muiWinListWindow, ADragFromRowTwoToRowFiveMovesTheRowAndShowsTheDropLine) {
  list.dragOnPress = true;
  create();
  mouse(WM_LBUTTONDOWN, 30, rowY(2), MK_LBUTTON);
  EXPECT_EQ(list.dragSource, 2);
  EXPECT_TRUE(list.isDragging());
  EXPECT_EQ(GetCapture(), list.hwnd);
  // Half a row decides the gap: y 123 lies in the upper half of row 5.
  mouse(WM_MOUSEMOVE, 30, rowY(4, 15), MK_LBUTTON);
  EXPECT_EQ(list.dropRow, 5);
  mouse(WM_MOUSEMOVE, 30, rowY(5), MK_LBUTTON);
  EXPECT_EQ(list.dropRow, 5);
  // The red line stands one pixel above row 5's top, across the window.
  const int line = 18 + 5 * 20 - 1;
  // The line is two pixels thick, at y 117 and 118, so y 119 must be free of it. Checks near both
  // ends show that it crosses the window and not just the columns, which end at x 150.
  EXPECT_EQ(list.offscreen.getPixel(10, line), RGB(255, 0, 0));
  EXPECT_EQ(list.offscreen.getPixel(290, line + 1), RGB(255, 0, 0));
  EXPECT_NE(list.offscreen.getPixel(10, line + 2), RGB(255, 0, 0));
  EXPECT_EQ(list.count("moveRow"), 0);

  mouse(WM_LBUTTONUP, 30, rowY(5));
  EXPECT_EQ(list.count("moveRow"), 1);
  EXPECT_EQ(list.count("moveRow 5 2"), 1);
  EXPECT_EQ(list.dragSource, -1);
  EXPECT_FALSE(list.isDragging());
  EXPECT_NE(GetCapture(), list.hwnd);
  EXPECT_NE(list.offscreen.getPixel(10, line), RGB(255, 0, 0));
}

// The gap changes at the middle of a row: y 27 is 9 pixels into row 0 and gives 0, y 28 is 10
// pixels in and gives 1. The result is held between 0 and the row count, so 4 is valid with four
// rows and means after the last. No drag is running here; the drop row follows the pointer anyway.
TEST_F(muiWinListWindow, TheDropRowStaysWithinTheRows) {
  list.rows = 4;
  create();
  struct Case {
    int y, drop;
  };
  const Case cases[] = {{2, 0}, {27, 0}, {28, 1}, {47, 1}, {48, 2}, {87, 3}, {88, 4}, {190, 4}};
  for (const Case& c : cases) {
    mouse(WM_MOUSEMOVE, 40, c.y);
    EXPECT_EQ(list.dropRow, c.drop) << c.y;
  }
}

// The press starts the edit through the probe's cell hook. Enter then has to store the text,
// remove the field and return the focus to the list. Losing its focus on the way out must not make
// the field store the text a second time.
TEST_F(muiWinListWindow, EnterInACellEditStoresTheTextOnce) {
  list.texts["20/2"] = "old";
  list.editOnPress = true;
  bool inEdit = false;
  list.editWatcher = &inEdit;
  create();
  mouse(WM_LBUTTONDOWN, 120, rowY(2), MK_LBUTTON);
  mouse(WM_LBUTTONUP, 120, rowY(2));
  HWND editor = list.editField.hwnd;
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(inEdit);
  EXPECT_EQ(GetDlgCtrlID(editor), 1000);
  EXPECT_EQ(GetFocus(), editor);
  char shown[32] = {0};
  GetWindowTextA(editor, shown, sizeof shown);
  EXPECT_STREQ(shown, "old");
  // Over the cell: column B from x 100, row 2 from y 58, 50 x 20.
  RECT r;
  GetWindowRect(editor, &r);
  MapWindowPoints(nullptr, list.hwnd, (POINT*)&r, 2);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 58);
  EXPECT_EQ(r.right - r.left, 50);
  EXPECT_EQ(r.bottom - r.top, 20);

  SetWindowTextA(editor, "new");
  // Clears the calls of the press, so that the counts below cover only what Enter causes.
  list.calls.clear();
  SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
  pump();
  // The field's own notices (its focus loss) may follow; the text is
  // stored once.
  EXPECT_EQ(list.count("setCellText"), 1);
  EXPECT_EQ(list.count("setCellText 20 2 new"), 1);
  EXPECT_EQ(list.editField.hwnd, nullptr);
  EXPECT_FALSE(IsWindow(editor));
  EXPECT_EQ(GetFocus(), list.hwnd);
}

// An open edit field lies over one cell, so scrolling or a header press ends the edit and drops
// the typed text instead of storing it. The wheel case also scrolls by 40 pixels, two rows.
TEST_F(muiWinListWindow, ScrollingDuringAnEditEndsItWithoutStoring) {
  list.rows = 40;
  list.style |= WS_HSCROLL | WS_VSCROLL;
  list.fitWidthToColumns = true;
  create();
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    int scrolledY;
  };
  const Case cases[] = {
      {"wheel step towards the user", WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0, 40},
      {"vertical bar", WM_VSCROLL, SB_LINEDOWN, 0, -1},
      {"horizontal bar", WM_HSCROLL, SB_LINEDOWN, 0, 0},
      {"header press", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 4), 0},
  };
  for (const Case& c : cases) {
    list.setScrollPos(0, 0);
    // beginEdit opens on the remembered press. Setting the column and row by hand stands in for a
    // mouse press on column 10, row 1.
    list.pressedColumnId = 10;
    list.pressedRow = 1;
    ASSERT_TRUE(list.beginEdit()) << c.what;
    HWND editor = list.editField.hwnd;
    SetWindowTextA(editor, "typed");
    list.calls.clear();
    SendMessageA(list.hwnd, c.msg, c.wParam, c.lParam);
    SendMessageA(list.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(20, 4));
    pump();
    EXPECT_EQ(list.editField.hwnd, nullptr) << c.what;
    EXPECT_FALSE(IsWindow(editor)) << c.what;
    EXPECT_EQ(list.count("setCellText"), 0) << c.what;
    // A case with -1 leaves the scroll position unchecked.
    if (c.scrolledY >= 0) {
      EXPECT_EQ(list.vScroll.nPos, c.scrolledY) << c.what;
    }
  }
}

// Keeps every text drawn, with its position.
class TextRecorder : public qoBitmap {
public:
  TextRecorder() : qoBitmap(100, 20) {}
  // Notes x, text and colour, then draws as usual. The height is not recorded, so the cases
  // compare horizontal placement only.
  bool textOut(int x, int y, qoStr text, COLORREF colour) override {
    texts.push_back(fmt("%d %s %06X", x, text.text(), (unsigned)colour));
    (void)y;
    return qoBitmap::textOut(x, y, text, colour);
  }
  std::vector<std::string> texts;
};

// Alignment 1 starts at the 4-pixel margin, 2 ends 4 pixels before the right edge, and 4 centres
// the text. An empty text is replaced by the dash before it is measured, so the dash follows the
// same alignment. The font is set before measuring, because the expected x positions depend on it.
TEST(muiWinList, AnEmptyCellTextIsDrawnAsADash) {
  muiWinList list;
  list.textColour = RGB(1, 2, 3);
  TextRecorder cell;
  cell.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  const int dash = cell.textSize("-").width;
  const int word = cell.textSize("abc").width;
  struct Case {
    const char* text;
    int alignment;
    std::string drawn;
  };
  const Case cases[] = {
      {"", 1, fmt("4 - %06X", (unsigned)RGB(1, 2, 3))},
      {"", 2, fmt("%d - %06X", 100 - 4 - dash, (unsigned)RGB(1, 2, 3))},
      {"", 4, fmt("%d - %06X", (100 - dash) / 2, (unsigned)RGB(1, 2, 3))},
      {"abc", 1, fmt("4 abc %06X", (unsigned)RGB(1, 2, 3))},
      {"abc", 2, fmt("%d abc %06X", 100 - 4 - word, (unsigned)RGB(1, 2, 3))},
  };
  for (const Case& c : cases) {
    cell.texts.clear();
    EXPECT_TRUE(list.drawCellTextDefault(&cell, 0, 0, 100, 20, c.text, c.alignment));
    EXPECT_EQ(cell.texts, std::vector<std::string>{c.drawn}) << c.text << " " << c.alignment;
  }
  cell.releaseFont();
}

// Pixels of a window area that are not the white background.
int inkIn(qoBitmap& b, int x, int y, int w, int h) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (b.getPixel(i, j) != RGB(255, 255, 255)) ++n;
  return n;
}

// Row 0 is looked at for ink because row 1 is selected, and its highlight would count as ink with
// or without a dash.
TEST_F(muiWinListWindow, TheWindowShowsEmptyCellsAsADashAndPaintsTheFillerHeader) {
  list.rows = 3;
  list.texts["10/0"] = "";
  list.texts["10/1"] = "";
  create();
  list.select(1);
  // Row 0's empty cell shows the dash; the rows below the last show nothing.
  EXPECT_GT(inkIn(list.offscreen, 0, rowY(0, 0), 100, 20), 0);
  EXPECT_EQ(inkIn(list.offscreen, 0, rowY(4, 0), 100, 20), 0);
  // A COLORREF holds blue, green and red from the high byte down, so 0xFFC800 is red 0, green 200,
  // blue 255. The sample at x 2 lies inside the text margin, where no letter can cover the
  // background.
  EXPECT_EQ(list.offscreen.getPixel(2, rowY(1)), (COLORREF)0xFFC800);
  EXPECT_EQ(list.offscreen.getPixel(2, rowY(0)), RGB(255, 255, 255));
  // Right of the last column: the button-face band without title or frame.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The columns end at x 150. The samples start just right of that and take the top, a middle and
  // the bottom line of the 18-pixel header.
  for (int x = 152; x < 300; x += 7) {
    EXPECT_EQ(list.offscreen.getPixel(x, 0), face) << x;
    EXPECT_EQ(list.offscreen.getPixel(x, 9), face) << x;
    EXPECT_EQ(list.offscreen.getPixel(x, 17), face) << x;
  }
  EXPECT_EQ(list.offscreen.getPixel(200, rowY(0)), RGB(255, 255, 255));
}

// The track keeps 4 pixels free at both ends, so length 108 leaves 100 for the value range:
// position 54 is 50 pixels in and gives 50. Positions beyond the ends are held at low or high.
// From length 8 downwards nothing is left to divide by, and the low value is the answer.
TEST(muiWinList, TrackValueAnswersTheLowValueForANarrowTrack) {
  struct Case {
    int length, position, low, high, value;
  };
  const Case cases[] = {
      {108, 4, 0, 100, 0},  {108, 104, 0, 100, 100}, {108, 54, 0, 100, 50},
      {108, 0, 0, 100, 0},  {108, 300, 0, 100, 100}, {58, 29, -10, 10, 0},
      {9, 5, 3, 7, 7},      {8, 50, 3, 7, 3},        {8, 4, 3, 7, 3},
      {0, 50, 3, 7, 3},     {-20, 50, 3, 7, 3},
  };
  muiWinList list;
  for (const Case& c : cases) {
    EXPECT_EQ(list.trackValue(c.length, c.position, c.low, c.high), c.value)
        << c.length << " " << c.position;
    EXPECT_EQ(list.trackValue2(c.length, c.position, c.low, c.high), c.value)
        << c.length << " " << c.position;
  }
}

// The whole group moves by one amount, cut down so that no value passes a limit: 2, 5, 9 with
// limit 10 can move up by only 1, even when 3 is asked. The values need not be sorted, and an
// empty list is accepted.
TEST(muiWinList, ShiftValuesKeepsTheirDistancesWithinTheLimits) {
  struct Case {
    std::vector<int> values;
    int low, high, delta;
    std::vector<int> shifted;
  };
  const Case cases[] = {
      {{2, 5, 9}, 0, 10, 1, {3, 6, 10}},   {{2, 5, 9}, 0, 10, 3, {3, 6, 10}},
      {{2, 5, 9}, 0, 10, -4, {0, 3, 7}},   {{9, 2, 5}, 0, 10, 0, {9, 2, 5}},
      {{4}, -3, 3, -20, {-3}},             {{}, 0, 10, 5, {}},
  };
  muiWinList list;
  for (const Case& c : cases) {
    qoPtrList<int> values;
    for (int v : c.values) values.append(v);
    // Changes the list in place; the result is read back from the same object.
    EXPECT_TRUE(list.shiftValues(values, c.low, c.high, c.delta));
    std::vector<int> got;
    for (int i = 0; i < values.count(); ++i) got.push_back(values.get(i));
    EXPECT_EQ(got, c.shifted) << c.delta;
  }
}

// A column owns its left edge but not its right one: x 99 is still the first column, x 100 the
// second, and x 150 none. Unknown positions answer -1 and an unknown id makes cellRect answer
// false.
TEST(muiWinList, ColumnsLieSideBySide) {
  Probe list;
  list.afterReset();
  struct Case {
    int x, index;
  };
  const Case cases[] = {{-1, -1}, {0, 0}, {99, 0}, {100, 1}, {149, 1}, {150, -1}};
  for (const Case& c : cases) EXPECT_EQ(list.columnAt(c.x), c.index) << c.x;
  EXPECT_EQ(list.columns.get(1)->left, 100);
  EXPECT_EQ(list.columns.get(0)->align, 1);
  EXPECT_EQ(list.columnId(1), 20);
  EXPECT_EQ(list.columnId(2), -1);
  EXPECT_EQ(list.columnId(-1), -1);
  RECT r = {};
  EXPECT_TRUE(list.cellRect(r, 20, 3));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 18 + 60);
  EXPECT_EQ(r.right, 150);
  EXPECT_FALSE(list.cellRect(r, 99, 0));
  EXPECT_EQ(list.totalWidth(), 150 + GetSystemMetrics(SM_CXVSCROLL) + 10);
  EXPECT_EQ(list.rowTop(2), 58);
  // Counted from the header's bottom at 18: y 77 is 59 pixels down, in row 2, whose top is 58, and
  // y 78 is the top of row 3.
  EXPECT_EQ(list.snapToRowTop(77), 58);
  EXPECT_EQ(list.snapToRowTop(78), 78);
  // A tree level is 16 pixels wide, so level 2 covers x 32 to 47. The tree box takes the place
  // after the given levels, and with two of them covers the same pixels.
  EXPECT_TRUE(list.hitLevel(2, 32));
  EXPECT_TRUE(list.hitLevel(2, 47));
  EXPECT_FALSE(list.hitLevel(2, 48));
  qoPtrList<int> levels;
  levels.append(3);
  levels.append(5);
  EXPECT_FALSE(list.hitTreeBox(levels, 31));
  EXPECT_TRUE(list.hitTreeBox(levels, 32));
  EXPECT_FALSE(list.hitTreeBox(levels, 48));
  // A new column record is centred until told otherwise.
  qowListColumn fresh;
  EXPECT_EQ(fresh.align, 4);
  list.clearColumns();
  EXPECT_EQ(list.columns.count(), 0);
}

// As the cases show, kind 3 is a full vertical line with a branch, 4 a line from the top to the
// middle with a branch, 5 a vertical line alone, and 0 leaves the level blank. The answer is the x
// where drawing goes on, 16 further for one level.
TEST(muiWinList, TreeLinesDrawOneConnectorColumnPerLevel) {
  muiWinList list;
  list.textColour = RGB(9, 9, 9);
  const COLORREF ink = RGB(9, 9, 9);
  const COLORREF paper = RGB(255, 255, 255);
  qoBitmap cell(100, 20);
  struct Case {
    int kind;
    int x, y;
    bool inked;
  };
  // One level at x 0: its line runs at x 8, the branch from there rightwards.
  const Case cases[] = {
      {3, 8, 0, true},   {3, 8, 19, true},  {3, 15, 10, true}, {3, 16, 10, false},
      {4, 8, 0, true},   {4, 8, 10, true},  {4, 8, 11, false}, {4, 12, 10, true},
      {5, 8, 0, true},   {5, 8, 19, true},  {5, 12, 10, false}, {0, 8, 10, false},
  };
  for (const Case& c : cases) {
    // Wiped before each case, or lines left by the previous kind would be taken for ink of this
    // one.
    cell.fillBox(0, 0, 100, 20, paper, 0);
    qoPtrList<int> levels;
    levels.append(c.kind);
    EXPECT_EQ(list.drawTreeLines(&cell, 0, 20, levels, 0, false), 16) << c.kind;
    EXPECT_EQ(cell.getPixel(c.x, c.y) == ink, c.inked) << c.kind << " " << c.x << "," << c.y;
  }
  // A row with an icon: its own connector after the levels, down from the
  // middle when it is the last; the next x lies after the icon.
  cell.fillBox(0, 0, 100, 20, paper, 0);
  qoPtrList<int> levels;
  levels.append(5);
  EXPECT_EQ(list.drawTreeLines(&cell, 0, 20, levels, 1, true), 32);
  EXPECT_EQ(cell.getPixel(24, 10), ink);
  EXPECT_EQ(cell.getPixel(24, 19), ink);
  EXPECT_EQ(cell.getPixel(24, 9), paper);
  // Moves x on by the width of the levels, 10 + 16 = 26, without the need to draw their lines.
  EXPECT_EQ(list.skipTreeLevels(&cell, 10, 20, levels, 0, false), 26);
  // x moves on by the icon's 16 pixels even though no icon sheet has been set yet, so the text
  // after it keeps its place.
  EXPECT_EQ(list.drawSmallIcon(&cell, 10, 0, 0), 26);
  // Without a sheet no icon is drawn.
  EXPECT_FALSE(list.drawIcon16(&cell, 0, 0, 16, 16, 1));
  qoBitmap sheet(256, 64);
  // One plain colour is enough, because the checks below look at where the icon lands.
  sheet.fillBox(0, 0, 256, 64, RGB(0, 0, 200), 0);
  ASSERT_TRUE(list.setIconSheet(&sheet));
  cell.fillBox(0, 0, 100, 20, paper, 0);
  // The 16-pixel icon is centred in the 40 x 20 area: it starts at x (40 - 16) / 2 = 12 and y (20
  // - 16) / 2 = 2, and x 28 is the first pixel after it.
  EXPECT_TRUE(list.drawIcon16(&cell, 0, 0, 40, 20, 17));
  EXPECT_EQ(cell.getPixel(12, 2), RGB(0, 0, 200));
  EXPECT_EQ(cell.getPixel(11, 2), paper);
  EXPECT_EQ(cell.getPixel(28, 2), paper);
}

// The horizontal extent stays 0 until fitWidthToColumns is set and the extent is updated.
// updateExtent(false) keeps the scroll position, while reset returns to the top.
TEST_F(muiWinListWindow, TheExtentCoversTheRowsAndOnRequestTheColumns) {
  list.rows = 30;
  list.style |= WS_HSCROLL | WS_VSCROLL;
  create();
  EXPECT_GT(list.headerTextHeight, 0);
  EXPECT_EQ(list.vScroll.nMax, 30 * 20 + list.headerTextHeight + 4);
  EXPECT_EQ(list.hScroll.nMax, 0);
  list.fitWidthToColumns = true;
  list.setScrollPos(0, 100);
  ASSERT_TRUE(list.updateExtent(false));
  EXPECT_EQ(list.hScroll.nMax, list.totalWidth());
  EXPECT_EQ(list.vScroll.nPos, 100);
  ASSERT_TRUE(list.reset());
  EXPECT_EQ(list.vScroll.nPos, 0);
  EXPECT_EQ(list.columns.count(), 2);
  // showSelection scrolls a row out of sight to the top; one in sight stays.
  list.select(20);
  ASSERT_TRUE(list.showSelection());
  // Row 20 starts 20 * 20 = 400 pixels into the rows, so scrolling to 400 puts it directly under
  // the header. Row 21 is then in sight and nothing moves.
  EXPECT_EQ(list.vScroll.nPos, 400);
  list.select(21);
  ASSERT_TRUE(list.showSelection());
  EXPECT_EQ(list.vScroll.nPos, 400);
  // A press on the scrolled rows finds the row under the pointer.
  mouse(WM_LBUTTONDOWN, 30, rowY(1), MK_LBUTTON);
  // The press at y 43 is 25 pixels below the header; with the 400 scrolled pixels that makes 425,
  // which lies in row 21.
  EXPECT_EQ(list.selection(), 21);
}

// notifyParentNow has reached the owner when it returns, while notifyParent posts, so the second
// note appears only after the pump. A list without a window has nobody to notify and answers
// false.
TEST_F(muiWinListWindow, NotificationsAndCommandsReachTheirReceivers) {
  create();
  ASSERT_TRUE(list.notifyParentNow(5, 3));
  ASSERT_EQ(owner.notes.size(), 1u);
  EXPECT_EQ(owner.notes[0], "77 5 3");
  ASSERT_TRUE(list.notifyParent(2, -1));
  EXPECT_EQ(owner.notes.size(), 1u);
  pump();
  ASSERT_EQ(owner.notes.size(), 2u);
  EXPECT_EQ(owner.notes[1], "77 2 -1");
  muiWinList loose;
  EXPECT_FALSE(loose.notifyParent(1, 1));

  list.select(4);
  list.calls.clear();
  // A WM_COMMAND without a window handle counts as a menu command and is passed on with the
  // selected row. With a handle it comes from a control, and the notification code is passed
  // instead: EN_CHANGE is 768. The owner's handle serves here only as a handle that is not null.
  SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(600, 0), 0);
  SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(1000, EN_CHANGE), (LPARAM)owner.hwnd);
  EXPECT_EQ(list.calls, (std::vector<std::string>{"menu 600 4", "control 1000 768"}));
}

TEST_F(muiWinListWindow, LosingTheFocusClearsTheSelectionOnlyWhenAsked) {
  create();
  struct Case {
    bool clear;
    int after;
  };
  const Case cases[] = {{false, 2}, {true, -1}};
  for (const Case& c : cases) {
    list.clearOnFocusLoss = c.clear;
    list.select(2);
    // The list must hold the focus first, otherwise moving it to the owner would not send the list
    // a focus loss.
    SetFocus(list.hwnd);
    SetFocus(owner.hwnd);
    EXPECT_EQ(list.selection(), c.after) << c.clear;
  }
}

}  // namespace muiWinListTest
