// The module pages' pop-up list as a real window: its size, where it opens,
// what the pointer highlights and what a click reports, driven by mouse
// messages sent to it.
#include "midiWinDropList.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../../base/ui/qoWinTestUtil.h"
#include "qoBitmap.h"

namespace {

// Each fixture test fills the list with numbered rows, opens it with the recording window as both
// anchor and target, and sends mouse messages straight to the list's handle. The results are read
// from the list's own state, from pixels of its offscreen bitmap, from the real window rectangle
// and from the commands the anchor recorded. Messages are pumped after every step, so posted
// messages and pending paints are handled before a check looks at them.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
// A COLORREF holds blue in the high byte, so this is red 200, green 220, blue 255: a light blue,
// not a pale orange.
const COLORREF kHover = 0xFFDCC8;
const int kId = 33;

RECT windowRectOf(HWND window) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(window, &r);
  return r;
}

// Owns a heap-allocated window and destroys its handle first if it is still open. The pump before
// the delete lets messages already queued reach an object that still exists.
template <class T>
struct Owned {
  T* win = new T();
  ~Owned() {
    if (win->hwnd && IsWindow(win->hwnd)) DestroyWindow(win->hwnd);
    pumpAllMessages();
    delete win;
  }
  T* operator->() { return win; }
};

// A pop-up anchor at (100, 200), 300 x 60, that also receives the choice.
class MidiDropListTest : public ::testing::Test {
protected:
  void SetUp() override {
    anchor->storedPosition.set(100, 200);
    anchor->storedSize.set(300, 60);
    ASSERT_TRUE(anchor->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    pumpAllMessages();
  }
  void fill(int rows, const char* stem = "Item ") {
    list->items.clear();
    for (int i = 0; i < rows; ++i) {
      std::string text = stem + std::to_string(i);
      list->items.add(qoStr(text.c_str()), qoStr(std::to_string(i).c_str()), 0);
    }
  }
  // The anchor is a frameless pop-up at (100, 200), so the default point (10, 20) is (110, 220) on
  // the screen.
  bool openRows(int rows, int x = 10, int y = 20, const char* stem = "Item ") {
    fill(rows, stem);
    bool opened = list->open(anchor.win, anchor.win, kId, x, y);
    pumpAllMessages();
    return opened;
  }
  void mouse(UINT msg, int x, int y, WPARAM keys = 0) {
    // Coordinates are relative to the list and may be negative. Each is cut to 16 bits, so -5
    // travels as 0xFFFB and reads as -5 again when the receiver sign-extends it.
    SendMessageA(list->hwnd, msg, keys, MAKELPARAM((WORD)(short)x, (WORD)(short)y));
    pumpAllMessages();
  }
  RECT listRect() { return windowRectOf(list->hwnd); }
  // The anchor records other calls too, so only entries with the ten-character prefix "onCommand "
  // are kept. The record is not cleared between openings within a test.
  std::vector<std::string> commands() {
    std::vector<std::string> found;
    for (const std::string& call : anchor->calls) {
      if (call.compare(0, 10, "onCommand ") == 0) found.push_back(call);
    }
    return found;
  }

  // Members are destroyed in reverse order, so the list goes before the anchor it points to as its
  // target. Keep the anchor declared first.
  Owned<RecWin> anchor;
  Owned<midiWinDropList> list;
};

TEST(midiWinDropList, Defaults) {
  midiWinDropList list;
  EXPECT_EQ((uint32_t)WS_POPUP, list.style);
  // 0x88 is WS_EX_TOPMOST (0x08) together with WS_EX_TOOLWINDOW (0x80).
  EXPECT_EQ((uint32_t)0x88, list.exStyle);
  EXPECT_EQ(&list.choices, &list.items);
  EXPECT_EQ(16, list.barWidth);
  EXPECT_EQ(16, list.maxRows);
  EXPECT_EQ(20, list.rowHeight);
  EXPECT_EQ(-1, list.hoverRow);
  EXPECT_EQ(nullptr, list.target);
  EXPECT_EQ(0, list.widestItem());
  EXPECT_EQ(100, list.widthAtLeast(100));
}

TEST_F(MidiDropListTest, EmptyListOpensNothing) {
  EXPECT_FALSE(openRows(0));
  EXPECT_EQ(nullptr, list->hwnd);
  EXPECT_FALSE(list->open(nullptr, anchor.win, kId, 0, 0));
}

TEST_F(MidiDropListTest, OpensAtThePointWithTheFirstRowHighlighted) {
  ASSERT_TRUE(openRows(3));
  ASSERT_NE(nullptr, list->hwnd);
  EXPECT_TRUE(IsWindowVisible(list->hwnd));
  RECT r = listRect();
  EXPECT_EQ(110, r.left);
  EXPECT_EQ(220, r.top);
  EXPECT_EQ(60, r.bottom - r.top);
  EXPECT_EQ(0, list->hoverRow);
  EXPECT_EQ(anchor.win, list->target);
  EXPECT_EQ(list->hwnd, GetCapture());
  // x = 95 lies right of the short text, so the pixel shows the row's background and not ink. Row
  // n is sampled at y = 1 + 20 * n + 10, its middle below the one-pixel frame.
  EXPECT_EQ(kHover, list->offscreen.getPixel(95, 1 + 10));
}

// Rows, bar and size for lists around the most rows shown.
TEST_F(MidiDropListTest, SixteenRowsFitSeventeenScroll) {
  // Texts wide enough that the list is wider than its least width.
  const char* stem = "An instrument name that is long enough ";
  struct Case {
    int rows;
    bool bar;
    int total;
  } cases[] = {{1, false, 0}, {16, false, 0}, {17, true, 17 * 20}, {40, true, 40 * 20}};
  for (const Case& c : cases) {
    ASSERT_TRUE(openRows(c.rows, 10, 20, stem)) << c.rows;
    RECT r = listRect();
    EXPECT_EQ(c.bar, list->needsBar) << c.rows;
    EXPECT_EQ(c.total, list->scroll.total) << c.rows;
    int shown = c.rows < 16 ? c.rows : 16;
    EXPECT_EQ(shown * 20, r.bottom - r.top) << c.rows;
    EXPECT_EQ(shown * 20, list->scroll.page) << c.rows;
    int widest = list->widestItem();
    // Guards the next check: below the least width of 100 the window would no longer measure the
    // text plus 8.
    EXPECT_GT(widest + 8, 100) << c.rows;
    EXPECT_EQ(widest + 8 + (c.bar ? 16 : 0), r.right - r.left) << c.rows;
    // A press outside closes the list, so the next case opens it afresh.
    mouse(WM_LBUTTONDOWN, -5, -5, MK_LBUTTON);
    ASSERT_EQ(nullptr, list->hwnd);
  }
}

TEST_F(MidiDropListTest, ShortTextsStillOpenAHundredWide) {
  ASSERT_TRUE(openRows(2, 10, 20, "a"));
  EXPECT_LT(list->widestItem() + 8, 100);
  RECT r = listRect();
  EXPECT_EQ(100, r.right - r.left);
  EXPECT_EQ(100, list->widthAtLeast(100));
  EXPECT_EQ(list->widestItem(), list->widthAtLeast(1));
}

TEST_F(MidiDropListTest, AtTheDesktopBottomItEndsTenPixelsAboveIt) {
  RECT desktop = windowRectOf(GetDesktopWindow());
  // 5 rows, 100 high, opened 50 above the bottom.
  anchor->moveResize(100, desktop.bottom - 120, 300, 60, true);
  // The list would start 50 above the bottom and end 50 below it; it is moved up by 60 instead of
  // being cut short.
  ASSERT_TRUE(openRows(5, 10, 70));
  RECT r = listRect();
  EXPECT_EQ(desktop.bottom - 10, r.bottom);
  EXPECT_EQ(100, r.bottom - r.top);
}

TEST_F(MidiDropListTest, InADialogThePointMovesByTheFrame) {
  // This first opening only fills the rows; openInDialog needs them, and the press outside closes
  // the list again.
  ASSERT_TRUE(openRows(2));
  mouse(WM_LBUTTONDOWN, -5, -5, MK_LBUTTON);
  ASSERT_TRUE(list->openInDialog(anchor.win, anchor.win, kId, 10, 20));
  RECT r = listRect();
  EXPECT_EQ(110 + GetSystemMetrics(SM_CXDLGFRAME), r.left);
  EXPECT_EQ(220 + GetSystemMetrics(SM_CYDLGFRAME), r.top);
}

TEST_F(MidiDropListTest, PointerPicksTheRowClampedToTheList) {
  ASSERT_TRUE(openRows(5));
  // The rows match (y - 1) / 20, the 1 being the frame: 20 gives 0, 21 gives 1 and 99 gives 4. At
  // y = 0 the result is held at row 0.
  struct Case {
    int y;
    int row;
  } cases[] = {{0, 0}, {1, 0}, {20, 0}, {21, 1}, {61, 3}, {99, 4}};
  for (const Case& c : cases) {
    mouse(WM_MOUSEMOVE, 30, c.y);
    EXPECT_EQ(c.row, list->hoverRow) << c.y;
  }
  // A scrolled list below its last row keeps the last row.
  mouse(WM_LBUTTONDOWN, -5, -5, MK_LBUTTON);
  ASSERT_TRUE(openRows(17));
  // Seventeen rows make 340 pixels against a page of 320. An offset of 40 would put y = 319 at row
  // 17, one past the end, so the highlight has to stop at 16.
  list->scroll.setPosition(40);
  mouse(WM_MOUSEMOVE, 30, 319);
  EXPECT_EQ(16, list->hoverRow);
}

TEST_F(MidiDropListTest, LeavingTheListClearsTheHighlight) {
  ASSERT_TRUE(openRows(5));
  mouse(WM_MOUSEMOVE, 30, 45);
  ASSERT_EQ(2, list->hoverRow);
  EXPECT_EQ(kHover, list->offscreen.getPixel(95, 1 + 40 + 10));
  mouse(WM_MOUSEMOVE, 30, 130);
  EXPECT_EQ(-1, list->hoverRow);
  // The old row must be repainted as well, not just hoverRow reset.
  EXPECT_EQ(kWhite, list->offscreen.getPixel(95, 1 + 40 + 10));
  mouse(WM_MOUSEMOVE, -3, 45);
  EXPECT_EQ(-1, list->hoverRow);
}

TEST_F(MidiDropListTest, AChoicePostsTheIdentifierWith201AndTheRow) {
  ASSERT_TRUE(openRows(5));
  mouse(WM_MOUSEMOVE, 30, 65);
  mouse(WM_LBUTTONDOWN, 30, 65, MK_LBUTTON);
  EXPECT_EQ(nullptr, list->hwnd);
  EXPECT_EQ(nullptr, GetCapture());
  std::vector<std::string> found = commands();
  ASSERT_EQ(1u, found.size());
  // The command's first value carries the identifier in its low word and 201 in its high word, 33
  // + 201 * 65536 = 13172769; the second is the row, (65 - 1) / 20 = 3.
  EXPECT_EQ(fmt("onCommand %d %d", kId + 201 * 65536, 3), found[0]);
}

// The highlight cleared by leaving the list, a click straight on a row
// still reports that row, never -1.
TEST_F(MidiDropListTest, AClickWithoutAMoveReportsTheRowUnderIt) {
  ASSERT_TRUE(openRows(5));
  mouse(WM_MOUSEMOVE, 30, 300);
  ASSERT_EQ(-1, list->hoverRow);
  mouse(WM_LBUTTONDOWN, 30, 85, MK_LBUTTON);
  std::vector<std::string> found = commands();
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(fmt("onCommand %d %d", kId + 201 * 65536, 4), found[0]);
}

TEST_F(MidiDropListTest, AClickOutsideClosesWithoutAChoice) {
  ASSERT_TRUE(openRows(5));
  mouse(WM_LBUTTONDOWN, 30, 150, MK_LBUTTON);
  EXPECT_EQ(nullptr, list->hwnd);
  EXPECT_TRUE(commands().empty());
}

TEST_F(MidiDropListTest, AClickOnTheScrollBarKeepsItOpen) {
  ASSERT_TRUE(openRows(30));
  RECT r = listRect();
  int width = r.right - r.left;
  // Counting the frame's one pixel and the bar's 16, this is the bar's leftmost column. A press
  // there starts a drag rather than choosing the row at that height.
  mouse(WM_LBUTTONDOWN, width - 17, 100, MK_LBUTTON);
  EXPECT_NE(nullptr, list->hwnd);
  EXPECT_TRUE(list->scroll.dragging);
  mouse(WM_MOUSEMOVE, width - 10, 140);
  EXPECT_GT(list->scroll.position, 0);
  mouse(WM_LBUTTONUP, width - 10, 140);
  EXPECT_FALSE(list->scroll.dragging);
  EXPECT_NE(nullptr, list->hwnd);
  EXPECT_TRUE(commands().empty());
}

TEST_F(MidiDropListTest, DrawsWhiteRowsInABlackFrameWithTextAtTheLeft) {
  ASSERT_TRUE(openRows(3));
  qoBitmap& surface = list->offscreen;
  ASSERT_EQ(100, surface.width());
  ASSERT_EQ(60, surface.height());
  EXPECT_EQ(kBlack, surface.getPixel(0, 0));
  EXPECT_EQ(kBlack, surface.getPixel(99, 59));
  // Row 1 is sampled because row 0 is highlighted when the list opens.
  EXPECT_EQ(kWhite, surface.getPixel(95, 1 + 20 + 10));
  // The text starts 4 pixels in: ink from x = 4 on, none left of it.
  bool inkLeft = false, ink = false;
  for (int y = 22; y < 40; ++y) {
    // Column 0 belongs to the black frame and would count as ink, so the scan starts at 1.
    for (int x = 1; x < 4; ++x) inkLeft = inkLeft || surface.getPixel(x, y) != kWhite;
    for (int x = 4; x < 60; ++x) ink = ink || surface.getPixel(x, y) != kWhite;
  }
  EXPECT_FALSE(inkLeft);
  EXPECT_TRUE(ink);
}

}  // namespace
