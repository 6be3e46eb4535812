/*
 * Tests drive a real list window with messages and read back its recorded hook calls, its public
 * state and the pixels of its offscreen bitmap. ListProbe fixes the row height and the column
 * widths, so expected positions can be worked out by hand. The fixture opens only the owner
 * window; a test first sets rows, styles and switches on the list, then calls create(), which
 * makes the window and empties the call record. Sent messages take effect before the next line
 * runs, while posted ones wait for pumpList(). Calculations and tree drawing are tested on lists
 * without a window.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoPtrList.h"
#include "qocBitmapStore.h"
#include "qocInterfaceBitmapSource.h"
#include "qowList.h"

namespace {

// Results longer than 255 characters are cut off, since vsnprintf stops at the buffer size and
// still terminates the string.
std::string fmtList(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// Empties the thread's message queue and returns as soon as nothing is waiting. Posted
// notifications reach their window procedure only through such a loop.
void pumpList() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The owner window: keeps the notifications the list sends or posts.
class ListOwner : public qoWin {
public:
  ListOwner() {
    className = "qowListTestOwner";
    style = WS_POPUP | WS_VISIBLE;
    storedPosition.set(0, 0);
    storedSize.set(400, 300);
  }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    // The text reads control id, notification code, value: sendNotify(2, 5) from the list with id
    // 77 becomes "77 2 5".
    notes.push_back(fmtList("%d %d %d", (int)LOWORD(wParam), (int)HIWORD(wParam), (int)lParam));
    return true;
  }
  std::vector<std::string> notes;
};

// Two columns (id 10 "A" 100 wide, id 20 "B" 50 wide, right-aligned) over
// rows of 20 pixels; every hook the list calls is written down.
class ListProbe : public qowList {
public:
  int rows = 6;
  // Must be set before create() to get a list without columns, as the columns are added through
  // addColumns().
  bool withColumns = true;
  // When true, onRowPress answers 1, which keeps the press from the cell and header hooks.
  bool rowPressAnswer = false;
  bool editOnPress = false;
  std::vector<std::string> calls;
  std::map<std::string, std::string> texts;  // "id/row" -> cell text

  bool addColumns() override {
    calls.push_back("addColumns");
    if (!withColumns) return true;
    // The last argument is the alignment that drawCell gets back: 1 for this column, 2 for the
    // right-aligned one.
    addColumn(10, "A", 100, 1);
    addColumn(20, "B", 50, 2);
    return true;
  }
  int rowHeight() override { return 20; }
  int rowCount() override { return rows; }
  qoStr cellText(int id, int row) override {
    // A cell without an entry gets an empty text, because operator[] inserts one. The pointer
    // refers to the string kept in the map, not to a temporary.
    return texts[fmtList("%d/%d", id, row)].c_str();
  }
  bool setCellText(int id, int row, qoStr text) override {
    calls.push_back(fmtList("setCellText %d %d %s", id, row, text.text()));
    return true;
  }
  bool drawCell(qoDraw*, int w, int h, int id, int row, int align) override {
    // Kept apart from calls, so that repainting doesn't disturb the exact comparisons of the hook
    // record.
    drawn.push_back(fmtList("%d %d %d %d %d", w, h, id, row, align));
    return true;
  }
  bool onCellPress(int id, int row, int w, int h, int x, int y, int button, int keys,
                   bool changed) override {
    calls.push_back(fmtList("cellPress %d %d %d %d %d %d %d %d %d", id, row, w, h, x, y, button,
                            keys, changed ? 1 : 0));
    // beginCellEdit() takes its cell from pressedColumnId and pressedRow, so the list has to set
    // both before it calls this hook.
    if (editOnPress) beginCellEdit();
    return true;
  }
  bool onCellRelease(int id, int row, int w, int h, int x, int y, int button, int) override {
    calls.push_back(fmtList("cellRelease %d %d %d %d %d %d %d", id, row, w, h, x, y, button));
    return true;
  }
  bool onCellDoubleClick(int id, int row, int w, int h, int x, int y, int button, int) override {
    calls.push_back(fmtList("cellDouble %d %d %d %d %d %d %d", id, row, w, h, x, y, button));
    return true;
  }
  int onRowPress(int row, int button, int) override {
    calls.push_back(fmtList("rowPress %d %d", row, button));
    return rowPressAnswer ? 1 : 0;
  }
  int onRowRelease(int row, int button, int) override {
    calls.push_back(fmtList("rowRelease %d %d", row, button));
    return 0;
  }
  bool onHeaderPress(int id, int w, int h, int x, int y, int button, int, bool changed) override {
    calls.push_back(
        fmtList("headerPress %d %d %d %d %d %d %d", id, w, h, x, y, button, changed ? 1 : 0));
    return false;
  }
  bool onChildCommand(int child, int row) override {
    calls.push_back(fmtList("childCommand %d %d", child, row));
    return true;
  }
  bool onChildNotify(int child, int code, LPARAM) override {
    calls.push_back(fmtList("childNotify %d %d", child, code));
    return true;
  }
  bool onRowMoved(int drop, int row) override {
    calls.push_back(fmtList("rowMoved %d %d", drop, row));
    return true;
  }
  std::vector<std::string> drawn;

  // Compares only the start of each record, so a bare hook name matches whatever arguments follow
  // it.
  bool has(const std::string& prefix) const {
    for (const std::string& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
  }
};

// A list of 300 x 200 client pixels in a shown owner.
class qowListTest : public ::testing::Test {
protected:
  // Leaves the list without a window, because row count, styles and column switch have to be in
  // place before create().
  void SetUp() override {
    HINSTANCE module = GetModuleHandleA(nullptr);
    ASSERT_TRUE(owner.createTopLevel(module, SW_SHOWNA));
    // Without scroll bars or an extended edge the client area keeps the full stored size, on which
    // the expected coordinates rest.
    list.style &= ~(DWORD)(WS_HSCROLL | WS_VSCROLL);
    list.exStyle = 0;
    list.storedPosition.set(0, 0);
    list.storedSize.set(300, 200);
  }
  void TearDown() override {
    // The child goes first, while its parent still exists; the final pump removes messages left
    // over, so they don't reach the next test.
    if (list.hwnd) DestroyWindow(list.hwnd);
    if (owner.hwnd) DestroyWindow(owner.hwnd);
    pumpList();
  }
  void create() {
    ASSERT_TRUE(list.createChild(GetModuleHandleA(nullptr), owner.hwnd, 77));
    pumpList();
    // Drops what creation itself recorded, such as addColumns, so a test compares only the calls
    // it causes.
    list.calls.clear();
  }
  void mouse(UINT msg, int x, int y, WPARAM keys = 0) {
    // Sent rather than posted: the list has handled the message when this returns. The coordinates
    // are client pixels of the list.
    SendMessageA(list.hwnd, msg, keys, MAKELPARAM(x, y));
  }
  void click(int x, int y) {
    mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    mouse(WM_LBUTTONUP, x, y);
  }
  // Rows start below the 18-pixel header.
  static int rowY(int row, int within = 5) { return 18 + row * 20 + within; }

  ListOwner owner;
  ListProbe list;
};

TEST_F(qowListTest, AHeaderPressSelectsNoRowAndReachesOnlyTheHeaderHook) {
  create();
  // Starts with a row selected, so that -1 after the header press shows a real deselection; that
  // is also why the hook gets 1 for changed.
  list.selectRow(2);
  list.calls.clear();
  mouse(WM_LBUTTONDOWN, 130, 5, MK_LBUTTON);
  EXPECT_EQ(list.selectedRow(), -1);
  // x 130 lies 30 pixels into column B, less the 4-pixel margin.
  EXPECT_EQ(list.calls, (std::vector<std::string>{"rowPress -1 1",
                                                  "headerPress 20 42 20 26 5 1 1"}));
  mouse(WM_LBUTTONUP, 130, 5);
  list.calls.clear();

  // A press on a row selects it and reaches the cell hook with the
  // position inside the cell.
  mouse(WM_LBUTTONDOWN, 30, rowY(1, 7), MK_LBUTTON | MK_SHIFT);
  EXPECT_EQ(list.selectedRow(), 1);
  // x is 30 - 4 = 26 and the width 100 - 2 * 4 = 92, while y is 45 - 18 - 20 = 7 with no margin
  // taken off. The keys value comes from the held Shift key; the press without it below passes 0.
  EXPECT_EQ(list.calls, (std::vector<std::string>{"rowPress 1 1",
                                                  "cellPress 10 1 92 20 26 7 1 33554432 1"}));
  EXPECT_EQ(list.pressedColumnId, 10);
  EXPECT_EQ(list.pressedRow, 1);
  mouse(WM_LBUTTONUP, 30, rowY(1, 7));
  list.calls.clear();

  // Again on the same row: the selection did not change.
  mouse(WM_RBUTTONDOWN, 110, rowY(1), MK_RBUTTON);
  // Column B starts at 100, so x is 110 - 100 - 4 = 6. The right button is reported as 2.
  EXPECT_EQ(list.calls,
            (std::vector<std::string>{"rowPress 1 2", "cellPress 20 1 42 20 6 5 2 0 0"}));
}

TEST_F(qowListTest, ARowThatTheRowHookTakesReachesNoCellHook) {
  list.rowPressAnswer = true;
  create();
  mouse(WM_LBUTTONDOWN, 30, rowY(3), MK_LBUTTON);
  // The row is selected and remembered as pressed even though the hook took the press; only the
  // later hooks are skipped.
  EXPECT_EQ(list.selectedRow(), 3);
  EXPECT_EQ(list.pressedRow, 3);
  EXPECT_FALSE(list.has("cellPress"));
  EXPECT_FALSE(list.has("headerPress"));
}

TEST_F(qowListTest, ReleaseAndDoubleClickReachTheCellUnderThePointer) {
  create();
  mouse(WM_LBUTTONDOWN, 30, rowY(2), MK_LBUTTON);
  list.calls.clear();
  // Released two rows below the press: the row hook still gets the pressed row 2, while the cell
  // hook gets row 4 under the pointer, with x 120 - 100 = 20.
  mouse(WM_LBUTTONUP, 120, rowY(4, 9));
  // The whole cell this time: no margins taken off.
  EXPECT_EQ(list.calls,
            (std::vector<std::string>{"rowRelease 2 1", "cellRelease 20 4 50 20 20 9 1"}));
  list.calls.clear();
  // A double click selects the row by itself and calls neither row hook.
  mouse(WM_LBUTTONDBLCLK, 10, rowY(5, 3), MK_LBUTTON);
  EXPECT_EQ(list.selectedRow(), 5);
  EXPECT_EQ(list.calls, (std::vector<std::string>{"cellDouble 10 5 100 20 10 3 1"}));
}

TEST_F(qowListTest, WithoutColumnsEveryMouseMessageIsIgnored) {
  list.withColumns = false;
  create();
  list.selectRow(2);
  list.calls.clear();
  // With tracking on, the move below must still leave dropPosition at -1, its value for no drop.
  list.beginTracking();
  mouse(WM_LBUTTONDOWN, 30, rowY(1), MK_LBUTTON);
  mouse(WM_MOUSEMOVE, 30, rowY(4), MK_LBUTTON);
  mouse(WM_LBUTTONUP, 30, rowY(4));
  mouse(WM_LBUTTONDBLCLK, 30, rowY(3), MK_LBUTTON);
  mouse(WM_RBUTTONDOWN, 30, 5, MK_RBUTTON);
  EXPECT_TRUE(list.calls.empty());
  EXPECT_EQ(list.selectedRow(), 2);
  EXPECT_EQ(list.dropPosition, -1);
}

TEST_F(qowListTest, TheDropPositionSnapsToTheNearestGap) {
  list.rows = 4;
  create();
  // Dragging row 1 captures the mouse, so moves keep arriving when the pointer leaves the list.
  ASSERT_TRUE(list.beginRowDrag(1));
  EXPECT_EQ(GetCapture(), list.hwnd);
  // The drop is (y - 18 + 10) / 20, held between 0 and the row count. At y 47 that is 39 / 20 = 1,
  // at 48 it is 40 / 20 = 2, and 190 is held at 4, the gap below the last row.
  struct Case {
    int y;
    int drop;
  };
  // Rows start at 18 and are 20 high; half a row decides.
  const Case cases[] = {{2, 0},   {18, 0},  {27, 0},  {28, 1},  {47, 1},
                        {48, 2},  {87, 3},  {88, 4},  {97, 4},  {190, 4}};
  for (const Case& c : cases) {
    mouse(WM_MOUSEMOVE, 40, c.y, MK_LBUTTON);
    EXPECT_EQ(list.dropPosition, c.drop) << c.y;
    // The red marker stands in the gap, one pixel above the row's top.
    int marker = 18 + c.drop * 20 - 1;
    EXPECT_EQ(list.offscreen.getPixel(200, marker), RGB(255, 0, 0)) << c.y;
  }
  mouse(WM_MOUSEMOVE, 40, 50, MK_LBUTTON);
  mouse(WM_LBUTTONUP, 40, 50);
  // Gap first, then the dragged row. Gap 2 lies directly under row 1, so the hook is called even
  // for a drop that leaves the row in its place.
  EXPECT_TRUE(list.has("rowMoved 2 1"));
  // The release ends the whole drag state: no dragged row, no capture, and the marker painted
  // over.
  EXPECT_EQ(list.draggedRow, -1);
  EXPECT_NE(GetCapture(), list.hwnd);
  EXPECT_NE(list.offscreen.getPixel(200, 18 + 2 * 20 - 1), RGB(255, 0, 0));
}

TEST_F(qowListTest, EnterStoresTheEditedCell) {
  list.texts["20/2"] = "old";
  list.editOnPress = true;
  bool inEdit = false;
  // The list sets this flag through the pointer when editing starts, so the owner can tell that a
  // cell is being edited.
  list.ownerEditFlag = &inEdit;
  create();
  mouse(WM_LBUTTONDOWN, 120, rowY(2), MK_LBUTTON);
  // The editor opened by the press has to survive the release of the same click.
  mouse(WM_LBUTTONUP, 120, rowY(2));
  HWND editor = list.cellEditor.hwnd;
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(inEdit);
  EXPECT_EQ(GetDlgCtrlID(editor), 1000);
  char shown[32] = {0};
  GetWindowTextA(editor, shown, sizeof shown);
  EXPECT_STREQ(shown, "old");
  // Over the cell: column B from x 100, row 2 from y 58, 50 x 20.
  RECT r;
  GetWindowRect(editor, &r);
  // Treats the rectangle as two points and converts both from screen to list coordinates.
  MapWindowPoints(nullptr, list.hwnd, (POINT*)&r, 2);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 58);
  EXPECT_EQ(r.right - r.left, 50);
  EXPECT_EQ(r.bottom - r.top, 20);

  SetWindowTextA(editor, "new");
  list.calls.clear();
  // Goes straight to the editor, which handles Enter itself: the text is handed to setCellText and
  // the editor is closed.
  SendMessageA(editor, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(list.has("setCellText 20 2 new"));
  // Both are checked because a cleared handle alone wouldn't prove that the window was destroyed.
  EXPECT_EQ(list.cellEditor.hwnd, nullptr);
  EXPECT_FALSE(IsWindow(editor));
}

TEST_F(qowListTest, ScrollingTheWheelOrTheHeaderDiscardsTheEditedText) {
  // 40 rows of 20 pixels are 800 pixels, far more than the client height, so there is something to
  // scroll vertically.
  list.rows = 40;
  list.style |= WS_HSCROLL | WS_VSCROLL;
  list.horizontalExtent = true;
  create();
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  // The wheel delta sits in the high word of wParam; -120 is one notch towards the user.
  const Case cases[] = {
      {"wheel", WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0},
      {"vertical bar", WM_VSCROLL, SB_LINEDOWN, 0},
      {"horizontal bar", WM_HSCROLL, SB_LINEDOWN, 0},
      {"header press", WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 4)},
  };
  for (const Case& c : cases) {
    // Names the cell to edit directly, in place of a click on it.
    list.pressedColumnId = 10;
    list.pressedRow = 1;
    ASSERT_TRUE(list.beginCellEdit()) << c.what;
    HWND editor = list.cellEditor.hwnd;
    SetWindowTextA(editor, "typed");
    list.calls.clear();
    SendMessageA(list.hwnd, c.msg, c.wParam, c.lParam);
    // Ends the header press of the last case; the scrolling cases simply get a release without a
    // press.
    SendMessageA(list.hwnd, WM_LBUTTONUP, 0, MAKELPARAM(20, 4));
    EXPECT_EQ(list.cellEditor.hwnd, nullptr) << c.what;
    EXPECT_FALSE(IsWindow(editor)) << c.what;
    EXPECT_FALSE(list.has("setCellText")) << c.what;
    // Each case starts from the unscrolled position again, with row 1 in view.
    list.setScrollPos(0, 0);
  }
}

TEST_F(qowListTest, TheEditorsCommandsGoToTheChildHooks) {
  create();
  list.selectRow(3);
  list.pressedColumnId = 10;
  list.pressedRow = 3;
  ASSERT_TRUE(list.beginCellEdit());
  list.calls.clear();
  HWND editor = list.cellEditor.hwnd;
  // Notification code 0 counts as a command and arrives with row 3; another code, here EN_CHANGE
  // (768), goes to the notify hook with the code instead.
  SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(1000, 0), (LPARAM)editor);
  SendMessageA(list.hwnd, WM_COMMAND, MAKEWPARAM(1000, EN_CHANGE), (LPARAM)editor);
  EXPECT_EQ(list.calls,
            (std::vector<std::string>{"childCommand 1000 3", "childNotify 1000 768"}));
}

TEST_F(qowListTest, ShiftWithinBoundsKeepsTheDistances) {
  struct Case {
    std::vector<int> values;
    int low, high, delta;
    std::vector<int> shifted;
  };
  // One common delta is cut down until the largest value fits under high and the smallest over
  // low. For 2, 5, 9 up to 10, a delta of 3 becomes 10 - 9 = 1; down to 0, -4 becomes -2. The
  // values needn't be sorted and keep their order, and a value starting outside the bounds is
  // brought in, as 4 is to -3.
  const Case cases[] = {
      {{2, 5, 9}, 0, 10, 3, {3, 6, 10}},
      {{2, 5, 9}, 0, 10, -4, {0, 3, 7}},
      {{2, 5, 9}, 0, 10, 1, {3, 6, 10}},
      {{2, 5, 9}, 0, 10, 0, {2, 5, 9}},
      {{9, 2, 5}, 0, 10, 100, {10, 3, 6}},
      {{4}, -3, 3, -20, {-3}},
      {{}, 0, 10, 5, {}},
  };
  qowList list;
  for (const Case& c : cases) {
    qoPtrList<int> values;
    for (int v : c.values) values.append(v);
    EXPECT_TRUE(list.shiftWithinBounds(values, c.low, c.high, c.delta));
    std::vector<int> got;
    for (int i = 0; i < values.count(); ++i) got.push_back(values.get(i));
    EXPECT_EQ(got, c.shifted) << c.delta;
  }
  qoPtrList<int> many;
  for (int i = 0; i < 33; ++i) many.append(i);
  // A list of 33 values is refused and left untouched, rather than shifted in part.
  EXPECT_FALSE(list.shiftWithinBounds(many, 0, 100, 5));
  EXPECT_EQ(many.get(0), 0);
  EXPECT_EQ(many.get(32), 32);
}

TEST(qowList, ValueFromPositionAnswersTheMinimumForANarrowWidth) {
  struct Case {
    int w, p, lo, hi, value;
  };
  // The usable travel is w - 8, starting at 4: lo + (p - 4) * (hi - lo) / (w - 8), held between lo
  // and hi. For width 58 and position 29 that is -10 + 25 * 20 / 50 = 0. Width 9 leaves one pixel
  // of travel; from 8 down there is none, so the minimum is answered without dividing.
  const Case cases[] = {
      {108, 4, 0, 100, 0},    {108, 104, 0, 100, 100}, {108, 54, 0, 100, 50},
      {108, 0, 0, 100, 0},    {108, 300, 0, 100, 100}, {58, 29, -10, 10, 0},
      {9, 5, 3, 7, 7},        {8, 50, 3, 7, 3},        {0, 50, 3, 7, 3},
      {-20, 50, 3, 7, 3},
  };
  qowList list;
  for (const Case& c : cases) {
    EXPECT_EQ(list.valueFromPosition(c.w, c.p, c.lo, c.hi), c.value) << c.w << " " << c.p;
    EXPECT_EQ(list.valueFromPositionAlt(c.w, c.p, c.lo, c.hi), c.value) << c.w << " " << c.p;
  }
}

// The application's store as the layers below see it.
class StyleSource : public qocInterfaceBitmapSource {
public:
  qoBitmap* interfaceBitmap(int) override { return nullptr; }
  // Points at the member below, so the source has to outlive whoever still uses the answer.
  const qocBitmapStore* listStyle() override { return &store; }
  qocBitmapStore store;
};

TEST_F(qowListTest, RowsAreDrawnInTheApplicationsListStyle) {
  StyleSource source;
  source.store.colours[0] = RGB(1, 2, 3);
  source.store.colours[4] = RGB(40, 50, 60);
  qocInterfaceBitmapSource* before = qocInterfaceBitmapSource::install(&source);
  list.rows = 3;
  create();
  // Put back before any check, as source is local to this test. The list keeps the style it picked
  // up during creation and goes on drawing with it.
  qocInterfaceBitmapSource::install(before);
  EXPECT_EQ(list.listStyle.colours[0], RGB(1, 2, 3));
  EXPECT_TRUE(list.listStyle.shared);
  list.drawn.clear();
  // Selecting repaints at once, so drawn is filled without pumping messages.
  list.selectRow(1);
  // Every visible row of each column and of the filler, in the cell's own
  // coordinates.
  EXPECT_EQ(list.drawn, (std::vector<std::string>{"100 20 10 0 1", "100 20 10 1 1",
                                                  "100 20 10 2 1", "50 20 20 0 2",
                                                  "50 20 20 1 2", "50 20 20 2 2",
                                                  "150 20 -1 0 1", "150 20 -1 1 1",
                                                  "150 20 -1 2 1"}));
  // The selected row has colours[4] as its ground; other rows and the empty area under the last
  // row have colours[0].
  EXPECT_EQ(list.offscreen.getPixel(5, rowY(1)), RGB(40, 50, 60));
  EXPECT_EQ(list.offscreen.getPixel(5, rowY(0)), RGB(1, 2, 3));
  EXPECT_EQ(list.offscreen.getPixel(5, rowY(5)), RGB(1, 2, 3));
  // The header in the button face colour.
  EXPECT_EQ(list.offscreen.getPixel(250, 9), GetSysColor(COLOR_BTNFACE));
}

TEST_F(qowListTest, TheExtentCoversTheRowsAndOnRequestTheColumns) {
  list.rows = 30;
  list.style |= WS_HSCROLL | WS_VSCROLL;
  create();
  EXPECT_GT(list.textHeight, 0);
  // 30 rows of 20 pixels plus 4 and one text height; the header isn't counted.
  EXPECT_EQ(list.vScroll.nMax, 30 * 20 + 4 + list.textHeight);
  EXPECT_EQ(list.hScroll.nMax, 0);
  EXPECT_EQ(list.preferredWidth(), 150 + GetSystemMetrics(SM_CXVSCROLL) + 10);
  list.horizontalExtent = true;
  list.vScroll.nPos = 100;
  // Recalculating with false keeps the scroll position, while rebuild() goes back to the top and
  // sets up the columns anew without doubling them.
  ASSERT_TRUE(list.recalcContent(false));
  EXPECT_EQ(list.hScroll.nMax, list.preferredWidth());
  EXPECT_EQ(list.vScroll.nPos, 100);
  ASSERT_TRUE(list.rebuild());
  EXPECT_EQ(list.vScroll.nPos, 0);
  EXPECT_EQ(list.columns.count(), 2);
  EXPECT_EQ(list.columns.get(1)->left, 100);
}

TEST_F(qowListTest, ShowSelectedRowScrollsItToTheTop) {
  list.rows = 30;
  list.style |= WS_VSCROLL;
  create();
  list.selectRow(20);
  ASSERT_TRUE(list.showSelectedRow());
  // Row 20 starts 20 * 20 = 400 pixels into the content. Row 22 then lies 40 pixels below the top,
  // already in view.
  EXPECT_EQ(list.vScroll.nPos, 400);
  // A row already in view stays where it is.
  list.selectRow(22);
  ASSERT_TRUE(list.showSelectedRow());
  EXPECT_EQ(list.vScroll.nPos, 400);
  // Only whole rows count: (200 - 18) / 20 gives 9.
  EXPECT_EQ(list.visibleRowCount(), (list.clientSize.height - 18) / 20);
}

TEST_F(qowListTest, NotificationsReachTheParent) {
  create();
  ASSERT_TRUE(list.sendNotify(2, 5));
  ASSERT_EQ(owner.notes.size(), 1u);
  EXPECT_EQ(owner.notes[0], "77 2 5");
  ASSERT_TRUE(list.postNotify(7, 3));
  // The posted note is still in the queue here and arrives with the pump below; the sent one was
  // there on return.
  EXPECT_EQ(owner.notes.size(), 1u);
  pumpList();
  ASSERT_EQ(owner.notes.size(), 2u);
  EXPECT_EQ(owner.notes[1], "77 7 3");
  qowList loose;
  // Without a window there is nobody to post to, which is answered with false.
  EXPECT_FALSE(loose.postNotify(1, 1));
}

TEST(qowList, TreeConnectorsDrawTheirLinesInTheirColumns) {
  qowList list;
  // colours[1] is the ink of the connector lines.
  list.listStyle.colours[1] = RGB(9, 9, 9);
  const COLORREF ink = RGB(9, 9, 9);
  const COLORREF paper = RGB(255, 255, 255);
  qoBitmap cell(100, 20);
  cell.fillBox(0, 0, 100, 20, paper, 0);
  qoPtrList<int> levels;
  levels.append(5);
  // Each level takes a column 16 pixels wide with its vertical line at 8, and the expander column
  // follows them even when there is no expander: (2 + 1) * 16 = 48.
  levels.append(3);
  // No expander: the branch runs on through the missing expander column.
  EXPECT_EQ(list.drawTreeConnectors(&cell, 0, 20, levels, false, 0), 48);
  // The 5 gives a line through the full height without a branch; the 3 in the next column runs on
  // down and branches to the right.
  EXPECT_EQ(cell.getPixel(8, 0), ink);
  EXPECT_EQ(cell.getPixel(8, 19), ink);
  EXPECT_EQ(cell.getPixel(9, 10), paper);
  EXPECT_EQ(cell.getPixel(24, 19), ink);
  EXPECT_EQ(cell.getPixel(47, 10), ink);
  EXPECT_EQ(cell.getPixel(48, 10), paper);

  cell.fillBox(0, 0, 100, 20, paper, 0);
  levels.clear();
  levels.append(4);
  EXPECT_EQ(list.drawTreeConnectors(&cell, 0, 20, levels, true, 1), 32);
  // The 4 ends at mid-height, with nothing below y 10, and branches right to the expander.
  EXPECT_EQ(cell.getPixel(8, 10), ink);
  EXPECT_EQ(cell.getPixel(8, 11), paper);
  EXPECT_EQ(cell.getPixel(15, 10), ink);
  // The expander's own lines: in from the left, down when open.
  EXPECT_EQ(cell.getPixel(24, 10), ink);
  EXPECT_EQ(cell.getPixel(25, 10), paper);
  EXPECT_EQ(cell.getPixel(24, 19), ink);

  cell.fillBox(0, 0, 100, 20, paper, 0);
  // Answers the same end position as drawing would, 10 + 2 * 16 = 42, but leaves the cell
  // unpainted.
  EXPECT_EQ(list.drawTreeIndent(&cell, 10, 20, levels, true, 1), 42);
  EXPECT_EQ(cell.getPixel(18, 10), paper);

  levels.append(5);
  // Two levels fill 0 to 31, so the expander is hit from 32 up to and including 47.
  EXPECT_EQ(list.hitExpander(levels, 31), 0);
  EXPECT_EQ(list.hitExpander(levels, 32), 1);
  EXPECT_EQ(list.hitExpander(levels, 47), 1);
  EXPECT_EQ(list.hitExpander(levels, 48), 0);
}

TEST(qowList, ColumnsAreLaidOutLeftToRight) {
  ListProbe list;
  // Called directly, as laying out columns needs no window.
  list.addColumns();
  // A column includes its left edge and excludes its right one: A covers 0 to 99, B 100 to 149.
  // Outside them the answer is -1.
  EXPECT_EQ(list.columnAtX(-1), -1);
  EXPECT_EQ(list.columnAtX(0), 0);
  EXPECT_EQ(list.columnAtX(99), 0);
  EXPECT_EQ(list.columnAtX(100), 1);
  EXPECT_EQ(list.columnAtX(150), -1);
  EXPECT_EQ(list.columnId(1), 20);
  EXPECT_EQ(list.columnId(2), -1);
  RECT r = {};
  // Takes the column's id, not its index as columnId() does; an unknown id such as 99 answers
  // false.
  EXPECT_TRUE(list.cellRect(r, 20, 3));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 18 + 60);
  EXPECT_FALSE(list.cellRect(r, 99, 0));
  list.clearColumns();
  EXPECT_EQ(list.columns.count(), 0);
}

}  // namespace
