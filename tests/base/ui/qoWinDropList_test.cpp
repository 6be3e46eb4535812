// The drop-down list as a real window: where it opens, how it scrolls and
// what it reports, driven by mouse messages sent to it.
#include "qoWinDropList.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoRect.h"
#include "qoWinTestUtil.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kHover = 0xFFDCC8;
const int kId = 7;
// The command identifier 7 is in the low word and 201 in the high word, 13172743 in all.
const unsigned long long kChosen = kId + 201ULL * 65536;  // wParam of a chosen row

RECT windowRect(HWND window) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(window, &r);
  return r;
}

int desktopBottom() { return windowRect(GetDesktopWindow()).bottom; }

// Owns a window object for one test. The window is destroyed while its object still exists, and
// waiting messages are handled before the delete, so that none reaches a freed object. A list that
// has already closed itself has a null handle and is simply deleted.
template <class T>
struct Held {
  T* win = new T();
  ~Held() {
    if (win->hwnd && IsWindow(win->hwnd)) DestroyWindow(win->hwnd);
    pumpAllMessages();
    delete win;
  }
  T* operator->() { return win; }
};

// An anchor window at (100, 200), 300 x 60, which also receives the result,
// and a drop list filled with `rows` entries "Row n" / "vn".
class DropListTest : public ::testing::Test {
protected:
  void SetUp() override {
    anchor->storedPosition.set(100, 200);
    anchor->storedSize.set(300, 60);
    ASSERT_TRUE(anchor->createTopLevel(testInstance(), SW_SHOWNOACTIVATE));
    pumpAllMessages();
  }
  // Clears first, so a test may open the list several times with different counts and get exactly
  // the rows it asked for.
  void fill(int rows) {
    list->choices.clear();
    for (int i = 0; i < rows; ++i) {
      list->choices.add(qoStr(("Row " + std::to_string(i)).c_str()),
                        qoStr(("v" + std::to_string(i)).c_str()), 0);
    }
  }
  // The default width of 10 is narrower than any label, so the list takes its width from its
  // contents; tests that need fixed columns pass 200 or more. The list opens against the rectangle
  // at (10, 20), 24 high, inside the anchor.
  bool openRows(int rows, int marked, int w = 10) {
    fill(rows);
    bool opened = list->open(anchor.win, anchor.win, kId, 10, 20, w, 24, marked);
    pumpAllMessages();
    return opened;
  }
  LRESULT mouse(UINT msg, int x, int y, WPARAM keys = 0) {
    // Negative coordinates have to survive the packing: -5 becomes the word 0xFFFB, which the
    // receiver reads back as a signed value.
    return SendMessageA(list->hwnd, msg, keys, MAKELPARAM((WORD)(short)x, (WORD)(short)y));
  }
  // A chosen row is reported by a posted message, so the queue is emptied before the test looks at
  // the anchor's record.
  void click(int x, int y) {
    mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    pumpAllMessages();
  }
  // The distance goes into the high word as a signed value. One notch is 120, and negative turns
  // toward the user.
  void wheel(int delta) {
    SendMessageA(list->hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)delta), 0);
  }
  int clientWidth() {
    RECT r;
    GetClientRect(list->hwnd, &r);
    return r.right;
  }
  int clientHeight() {
    RECT r;
    GetClientRect(list->hwnd, &r);
    return r.bottom;
  }
  // Picks the commands out of everything the anchor recorded. The compared prefix includes the
  // space, 10 characters, so a longer method name beginning the same way does not match.
  std::vector<std::string> commands() {
    std::vector<std::string> found;
    for (const std::string& call : anchor->calls) {
      if (call.compare(0, 10, "onCommand ") == 0) found.push_back(call);
    }
    return found;
  }

  // Declared before the list so that it is destroyed after it: the list refers to the anchor as
  // its target for as long as it is open.
  Held<RecWin> anchor;
  Held<qoWinDropList> list;
};

TEST(qoWinDropList, Defaults) {
  qoWinDropList list;
  EXPECT_EQ((uint32_t)WS_POPUP, list.style);
  EXPECT_EQ((uint32_t)(WS_EX_TOPMOST | WS_EX_TOOLWINDOW), list.exStyle);
  EXPECT_EQ(0, list.choices.count());
  EXPECT_EQ(16, list.iconWidth);
  EXPECT_EQ(16, list.barWidth);
  EXPECT_EQ(16, list.maxRows);
  EXPECT_EQ(16, list.rowHeight);
  EXPECT_EQ(0, list.scroll.total);
  EXPECT_FALSE(list.needsBar);
  EXPECT_EQ(nullptr, list.markImage);
  // -1 stands for no row, since 0 is the first one.
  EXPECT_EQ(-1, list.markedRow);
  EXPECT_EQ(-1, list.hoverRow);
  EXPECT_EQ(nullptr, list.target);
}

// Nothing to choose from: opening answers false and no window is created. A missing anchor is
// refused in the same way.
TEST_F(DropListTest, EmptyListDoesNotOpen) {
  EXPECT_FALSE(openRows(0, -1));
  EXPECT_EQ(nullptr, list->hwnd);
}

TEST_F(DropListTest, NoAnchorDoesNotOpen) {
  fill(3);
  EXPECT_FALSE(list->open(nullptr, anchor.win, kId, 0, 0, 10, 10, 0));
  EXPECT_EQ(nullptr, list->hwnd);
}

// 16 rows are the most that fit without a bar: 16 x 16 = 256 pixels, exactly one page. The scroll
// total stays 0 then, which means that there is nothing to scroll.
TEST_F(DropListTest, SixteenRowsOpenWithoutBarBelowTheAnchor) {
  ASSERT_TRUE(openRows(16, 3, 250));
  ASSERT_NE(nullptr, list->hwnd);
  EXPECT_TRUE(IsWindowVisible(list->hwnd));
  EXPECT_FALSE(list->needsBar);
  EXPECT_EQ(0, list->scroll.total);
  EXPECT_EQ(0, list->scroll.position);
  EXPECT_EQ(256, list->scroll.page);
  EXPECT_EQ(3, list->markedRow);
  EXPECT_EQ(-1, list->hoverRow);
  EXPECT_EQ(anchor.win, list->target);
  EXPECT_EQ(kId, list->commandId);
  RECT r = windowRect(list->hwnd);
  EXPECT_EQ(100 + 10, r.left);
  EXPECT_EQ(200 + 20 + 24, r.top);  // just below the anchor rectangle
  EXPECT_EQ(250, r.right - r.left);
  EXPECT_EQ(16 * 16, r.bottom - r.top);
}

TEST_F(DropListTest, SeventeenRowsShowSixteenWithBarAndTheMarkedRowInView) {
  ASSERT_TRUE(openRows(17, 16));
  EXPECT_TRUE(list->needsBar);
  EXPECT_EQ(17 * 16, list->scroll.total);
  EXPECT_EQ(256, list->scroll.page);
  // The furthest position is total less page: 272 - 256 = 16.
  EXPECT_EQ(16, list->scroll.position);  // scrolled to the end: row 16 is shown
  RECT r = windowRect(list->hwnd);
  EXPECT_EQ(256, r.bottom - r.top);
  // A narrow anchor: the list is as wide as its labels plus the bar.
  EXPECT_EQ(list->contentWidth() + 16, r.right - r.left);
}

TEST_F(DropListTest, MarkedRowNearTheTopLeavesTheListAtTheStart) {
  // The view reaches 8 rows past the marked one, and the bottom of row 8 is at 144, well inside
  // the page of 256, so no scrolling is needed.
  ASSERT_TRUE(openRows(40, 0));
  EXPECT_EQ(0, list->scroll.position);
}

TEST_F(DropListTest, ReopeningWithFewerRowsDropsTheBar) {
  ASSERT_TRUE(openRows(20, 0));
  EXPECT_TRUE(list->needsBar);
  // A press outside closes the list but keeps the object, which is then opened again. The bar and
  // scroll total of the first opening must not carry over.
  click(-5, -5);
  ASSERT_EQ(nullptr, list->hwnd);
  ASSERT_TRUE(openRows(3, 0));
  EXPECT_FALSE(list->needsBar);
  EXPECT_EQ(0, list->scroll.total);
  EXPECT_EQ(48, windowRect(list->hwnd).bottom - windowRect(list->hwnd).top);
}

TEST_F(DropListTest, ListPassingTheDesktopBottomOpensAboveIt) {
  int bottom = desktopBottom();
  // Rows 5 x 16 = 80 high; the anchor rectangle ends 20 pixels above the
  // desktop's bottom edge.
  anchor->moveResize(100, bottom - 100, 300, 60, true);
  ASSERT_TRUE(openRows(5, 0));
  RECT r = windowRect(list->hwnd);
  // Below the rectangle the list would run from bottom - 56 to bottom + 24. It is moved up
  // instead, to end 10 pixels above the desktop's edge.
  EXPECT_EQ(bottom - 80 - 10, r.top);
  EXPECT_EQ(80, r.bottom - r.top);
}

TEST_F(DropListTest, ListEndingAtTheDesktopBottomAlsoMoves) {
  int bottom = desktopBottom();
  // top + height equals the bottom exactly.
  anchor->moveResize(100, bottom - 80 - 44, 300, 60, true);
  ASSERT_TRUE(openRows(5, 0));
  // The normal place would be bottom - 124 + 20 + 24 = bottom - 80, so the list would end on the
  // edge itself. That already counts as passing it.
  EXPECT_EQ(bottom - 90, windowRect(list->hwnd).top);
  list->destroyWindow();
  // One pixel higher it fits.
  anchor->moveResize(100, bottom - 80 - 45, 300, 60, true);
  ASSERT_TRUE(openRows(5, 0));
  EXPECT_EQ(bottom - 81, windowRect(list->hwnd).top);
}

// One style of anchor window and the distance by which its client area is taken to lie inside its
// outer rectangle.
struct FrameCase {
  const char* name;
  DWORD style;
  DWORD exStyle;
  bool menu;
  int dx, dy;  // offset added for the anchor's frame
};

TEST(qoWinDropListFrame, FramedAnchorsAddTheirFrameAndCaption) {
  const int frameX = GetSystemMetrics(SM_CXDLGFRAME);
  const int frameY = GetSystemMetrics(SM_CYDLGFRAME);
  // A popup adds nothing, even with a caption. The other windows add the dialog frame and a
  // caption, which is the small one for a tool window, and the menu bar when there is one.
  const FrameCase cases[] = {
      {"popup", WS_POPUP, 0, false, 0, 0},
      {"popup with caption", WS_POPUP | WS_CAPTION, 0, false, 0, 0},
      {"overlapped", WS_OVERLAPPEDWINDOW, 0, false, frameX,
       frameY + GetSystemMetrics(SM_CYCAPTION)},
      {"overlapped with menu", WS_OVERLAPPEDWINDOW, 0, true, frameX,
       frameY + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU)},
      {"tool window", WS_OVERLAPPEDWINDOW, WS_EX_TOOLWINDOW, false, frameX,
       frameY + GetSystemMetrics(SM_CYSMCAPTION)},
  };
  for (const FrameCase& c : cases) {
    Held<RecWin> anchor;
    anchor->style = c.style;
    anchor->exStyle = c.exStyle;
    anchor->storedPosition.set(150, 120);
    anchor->storedSize.set(300, 200);
    ASSERT_TRUE(anchor->createTopLevel(testInstance(), SW_SHOWNOACTIVATE)) << c.name;
    if (c.menu) {
      // The window owns its menu once it is set and destroys it along with itself, so the test
      // does not free it.
      HMENU bar = CreateMenu();
      AppendMenuA(bar, MF_STRING, 1, "File");
      SetMenu(anchor->hwnd, bar);
    }
    pumpAllMessages();
    RECT a = windowRect(anchor->hwnd);
    // Declared after the anchor, so each round closes the list before the window it opened from.
    Held<qoWinDropList> list;
    list->choices.add("One", "1", 0);
    ASSERT_TRUE(list->open(anchor.win, anchor.win, kId, 5, 6, 80, 20, 0)) << c.name;
    RECT r = windowRect(list->hwnd);
    // The expected corner is built from the anchor's outer rectangle, read after the menu was set:
    // the requested offset, the height of 20 for the top, and the frame of this case.
    EXPECT_EQ(a.left + 5 + c.dx, r.left) << c.name;
    EXPECT_EQ(a.top + 6 + 20 + c.dy, r.top) << c.name;
  }
}

TEST_F(DropListTest, OpenVariantsMarkTheSelectedEntry) {
  fill(5);
  // These variants take no row to mark. They look for the selected entry, so the flag has to be
  // set before opening.
  list->choices.entries.get(2)->selected = 1;
  ASSERT_TRUE(list->openAt(anchor.win, anchor.win, 3, qoRect(10, 20, 80, 24)));
  EXPECT_EQ(2, list->markedRow);
  EXPECT_EQ(3, list->commandId);
  RECT at = windowRect(list->hwnd);
  // Closed before each further opening, so that every variant creates its own window and the
  // rectangles can be compared.
  list->destroyWindow();

  ASSERT_TRUE(list->openAtPoint(anchor.win, anchor.win, 4, 10, 20, 80, 24));
  EXPECT_EQ(2, list->markedRow);
  EXPECT_EQ(4, list->commandId);
  RECT point = windowRect(list->hwnd);
  EXPECT_EQ(at.left, point.left);
  EXPECT_EQ(at.top, point.top);
  list->destroyWindow();

  // Inside a dialog the rectangle is moved by the dialog frame.
  ASSERT_TRUE(list->openInDialog(anchor.win, anchor.win, 5, 10, 20, 80, 24));
  EXPECT_EQ(2, list->markedRow);
  RECT dialog = windowRect(list->hwnd);
  EXPECT_EQ(at.left + GetSystemMetrics(SM_CXDLGFRAME), dialog.left);
  EXPECT_EQ(at.top + GetSystemMetrics(SM_CYDLGFRAME), dialog.top);
  list->destroyWindow();

  ASSERT_TRUE(list->openInDialogAt(anchor.win, anchor.win, 6, qoRect(10, 20, 80, 24)));
  RECT dialogAt = windowRect(list->hwnd);
  EXPECT_EQ(dialog.left, dialogAt.left);
  EXPECT_EQ(dialog.top, dialogAt.top);
  EXPECT_EQ(6, list->commandId);
}

TEST_F(DropListTest, OpenSelectingValueSelectsAndMarksTheFirstMatch) {
  fill(5);
  list->choices.entries.get(0)->selected = 1;
  // Two entries now share the value "v3". Both end up selected, the former selection on entry 0 is
  // cleared, and the mark goes to the first of the two.
  list->choices.entries.get(4)->value = "v3";
  ASSERT_TRUE(list->openSelectingValue(anchor.win, anchor.win, kId, qoRect(10, 20, 80, 24), "v3"));
  EXPECT_EQ(3, list->markedRow);
  const int expected[] = {0, 0, 0, 1, 1};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(expected[i], list->choices.entries.get(i)->selected) << i;
  list->destroyWindow();

  ASSERT_TRUE(list->openSelectingValue(anchor.win, anchor.win, kId, qoRect(10, 20, 80, 24), "x"));
  // Without a match the list still opens, with no row marked.
  EXPECT_EQ(-1, list->markedRow);
}

TEST_F(DropListTest, HoverRowFollowsTheMouse) {
  ASSERT_TRUE(openRows(5, 0, 200));
  const struct {
    int y, row;
  } cases[] = {{0, 0}, {1, 0}, {16, 0}, {17, 1}, {33, 2}, {79, 4}};
  for (auto& c : cases) {
    mouse(WM_MOUSEMOVE, 30, c.y);
    EXPECT_EQ(c.row, list->hoverRow) << c.y;
  }
  // Outside the client area nothing changes.
  mouse(WM_MOUSEMOVE, 30, 100);
  mouse(WM_MOUSEMOVE, -3, 10);
  mouse(WM_MOUSEMOVE, 30, -1);
  EXPECT_EQ(4, list->hoverRow);
}

TEST_F(DropListTest, ClickOnARowPostsTheRowAndCloses) {
  ASSERT_TRUE(openRows(5, 0, 200));
  HWND window = list->hwnd;
  // The move comes first because it sets the hovered row that the press then reports. y = 38 gives
  // (38 - 1) / 16 = 2.
  mouse(WM_MOUSEMOVE, 30, 1 + 2 * 16 + 5);
  ASSERT_EQ(2, list->hoverRow);
  click(30, 1 + 2 * 16 + 5);
  EXPECT_EQ(nullptr, list->hwnd);
  EXPECT_FALSE(IsWindow(window));
  // One command reaches the target, with the identifier and code in the first number and the row
  // in the second.
  EXPECT_EQ(std::vector<std::string>{fmt("onCommand %llu 2", kChosen)}, commands());
}

TEST_F(DropListTest, ScrolledClickReportsTheRowUnderTheMouse) {
  ASSERT_TRUE(openRows(40, 30, 200));
  int position = list->scroll.position;
  ASSERT_GT(position, 0);
  mouse(WM_MOUSEMOVE, 30, 10);
  // The scroll position is added before dividing. At a position of 368, y = 10 gives 377 / 16 =
  // row 23.
  int row = (10 + position - 1) / 16;
  EXPECT_EQ(row, list->hoverRow);
  click(30, 10);
  EXPECT_EQ(std::vector<std::string>{fmt("onCommand %llu %d", kChosen, row)}, commands());
}

TEST_F(DropListTest, ClickOutsideClosesWithoutResult) {
  // One point beyond each side of the 200 x 80 list. The coordinates are relative to the list, so
  // left and above are negative.
  const int points[][2] = {{-5, 10}, {10, -5}, {400, 10}, {10, 400}};
  for (auto& p : points) {
    ASSERT_TRUE(openRows(5, 0, 200));
    // Leaves a row hovered, which must not be reported when the press then falls outside.
    mouse(WM_MOUSEMOVE, 30, 20);
    click(p[0], p[1]);
    EXPECT_EQ(nullptr, list->hwnd) << p[0] << " " << p[1];
  }
  EXPECT_TRUE(commands().empty());
}

TEST_F(DropListTest, WithoutTargetAClickOnlyCloses) {
  fill(3);
  // The anchor places the list and the target receives the result. They are separate arguments,
  // and the target may be null.
  ASSERT_TRUE(list->open(anchor.win, nullptr, kId, 0, 0, 100, 20, 0));
  mouse(WM_MOUSEMOVE, 30, 5);
  click(30, 5);
  EXPECT_EQ(nullptr, list->hwnd);
  EXPECT_TRUE(commands().empty());
}

TEST_F(DropListTest, BarPressDragsWithoutClosingOrPosting) {
  ASSERT_TRUE(openRows(40, -1, 200));  // total 640, page 256
  int barX = clientWidth() - 5;
  click(barX, 50);
  ASSERT_NE(nullptr, list->hwnd);
  EXPECT_TRUE(list->scroll.dragging);
  EXPECT_TRUE(commands().empty());

  // The track is the client height less 2: 254 pixels.
  ASSERT_EQ(256, clientHeight());
  mouse(WM_MOUSEMOVE, barX, 50 + 127);
  // The drag is relative to the press at 50: 127 of 254 track pixels is half of the total of 640,
  // so the position moves from 0 to 320.
  EXPECT_EQ(320, list->scroll.position);
  mouse(WM_MOUSEMOVE, 20, 5000);  // dragging goes on wherever the mouse is
  // Far below the track the position stops at the end, 640 - 256 = 384.
  EXPECT_EQ(384, list->scroll.position);
  mouse(WM_LBUTTONUP, 20, 5000);
  EXPECT_FALSE(list->scroll.dragging);

  // Moves over the bar no longer scroll nor change the row.
  int hover = list->hoverRow;
  mouse(WM_MOUSEMOVE, barX, 10);
  EXPECT_EQ(384, list->scroll.position);
  EXPECT_EQ(hover, list->hoverRow);
  mouse(WM_MOUSEMOVE, 20, 5);
  // The hovered row takes the new position into account: (5 + 384 - 1) / 16 = 24.
  EXPECT_EQ((5 + 384 - 1) / 16, list->hoverRow);
}

TEST_F(DropListTest, TheBarStartsOnePixelLeftOfItsWidth) {
  ASSERT_TRUE(openRows(40, -1, 200));
  // The client width of 200 less the bar's 16 and the frame line gives 183. A press at 182 closes
  // the list, and one at 183 starts a drag.
  int edge = clientWidth() - 16 - 1;
  click(edge - 1, 20);  // just left of the bar: a row
  EXPECT_EQ(nullptr, list->hwnd);
  ASSERT_TRUE(openRows(40, -1, 200));
  click(edge, 20);
  EXPECT_NE(nullptr, list->hwnd);
  EXPECT_TRUE(list->scroll.dragging);
}

TEST_F(DropListTest, WheelScrollsByRowsWithinRange) {
  ASSERT_TRUE(openRows(40, -1, 200));
  // Each 120 moves one row of 16 pixels, and several at once add up: -360 moves 48, from 16 to 64.
  // Both ends stop the position, at 0 and at 384.
  wheel(-120);  // toward the user: one row down
  EXPECT_EQ(16, list->scroll.position);
  wheel(-360);
  EXPECT_EQ(64, list->scroll.position);
  wheel(240);
  EXPECT_EQ(32, list->scroll.position);
  wheel(1200);
  EXPECT_EQ(0, list->scroll.position);
  wheel(-120 * 100);
  EXPECT_EQ(640 - 256, list->scroll.position);
}

TEST_F(DropListTest, WheelWithoutBarStaysAtTheTop) {
  ASSERT_TRUE(openRows(5, -1, 200));
  wheel(-120);
  EXPECT_EQ(0, list->scroll.position);
}

TEST_F(DropListTest, ButtonUpWithoutDragAnswersTrue) {
  ASSERT_TRUE(openRows(5, -1, 200));
  // Releasing the button is not a choice: with no drag in progress the call counts as handled and
  // the list stays open.
  EXPECT_TRUE(list->onButtonUp(3, 3, 1, 0));
  EXPECT_NE(nullptr, list->hwnd);
}

TEST_F(DropListTest, HoldsTheMouseUntilClosed) {
  ASSERT_TRUE(openRows(5, -1, 200));
  // The capture brings presses outside the list to it, which is how it notices them and closes. It
  // has to be released on closing, or other windows would get no mouse input.
  EXPECT_EQ(list->hwnd, GetCapture());
  click(-5, -5);
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(DropListTest, DrawsFrameRowsHoverAndLabels) {
  ASSERT_TRUE(openRows(5, -1, 200));
  // The tests read the list's own drawing surface instead of the screen, so nothing lying over the
  // window can change the result.
  qoBitmap& surface = list->offscreen;
  ASSERT_EQ(200, surface.width());
  ASSERT_EQ(80, surface.height());
  EXPECT_EQ(kBlack, surface.getPixel(0, 0));
  EXPECT_EQ(kBlack, surface.getPixel(199, 79));
  EXPECT_EQ(kBlack, surface.getPixel(100, 0));
  // x = 190 lies to the right of the short labels, and y = 25 is the middle of row 1: one frame
  // pixel, one row of 16 and 8 more.
  EXPECT_EQ(kWhite, surface.getPixel(190, 1 + 16 + 8));

  // Some ink in the label box of row 0.
  bool ink = false;
  for (int y = 1; y < 17; ++y) {
    // Any pixel that is not white counts, so the test does not depend on the font or the exact
    // shape of the letters.
    for (int x = 20; x < 80; ++x) ink = ink || surface.getPixel(x, y) != kWhite;
  }
  EXPECT_TRUE(ink);

  mouse(WM_MOUSEMOVE, 30, 1 + 16 + 3);
  // No messages are pumped after the move, so the surface must have been redrawn before the mouse
  // message returned.
  EXPECT_EQ(kHover, surface.getPixel(190, 1 + 16 + 8));
  EXPECT_EQ(kHover, surface.getPixel(1, 1 + 16));
  EXPECT_EQ(kWhite, surface.getPixel(190, 1 + 2 * 16 + 8));
  EXPECT_EQ(kBlack, surface.getPixel(0, 1 + 16 + 8));  // the frame stays on top
  EXPECT_FALSE(list->needsBar);
}

TEST_F(DropListTest, MarkedRowShowsTheMarkImage) {
  qoBitmap mark;
  ASSERT_TRUE(mark.create(6, 6));
  mark.fillBox(0, 0, 6, 6, RGB(220, 0, 0), 0);
  // The image is red and the key colour green, so none of it is left out as transparent.
  mark.setKeyColour(RGB(0, 255, 0));
  list->setMarkImage(&mark);
  EXPECT_EQ(&mark, list->markImage);
  ASSERT_TRUE(openRows(5, 1, 200));
  // Centred in the box (4, row top, 16, 16).
  EXPECT_EQ(RGB(220, 0, 0), list->offscreen.getPixel(4 + 8, 1 + 16 + 8));
  EXPECT_EQ(kWhite, list->offscreen.getPixel(4 + 8, 1 + 2 * 16 + 8));
  EXPECT_EQ(kWhite, list->offscreen.getPixel(4 + 8, 1 + 8));
  list->destroyWindow();
  // The list keeps a pointer to the image and does not own it. The local bitmap dies before the
  // list does, so the window is closed and the pointer cleared first.
  list->setMarkImage(nullptr);
}

TEST_F(DropListTest, BarIsDrawnAlongTheRightEdge) {
  ASSERT_TRUE(openRows(17, -1, 200));
  qoBitmap& surface = list->offscreen;
  // Thumb from 0 to 240 on a 254 pixel track, the rest of the track bare.
  int barLeft = 200 - 16 - 1;
  EXPECT_EQ(RGB(235, 235, 235), surface.getPixel(barLeft + 8, 1 + 250));
  EXPECT_NE(RGB(235, 235, 235), surface.getPixel(barLeft + 8, 1 + 100));
  EXPECT_NE(kWhite, surface.getPixel(barLeft + 8, 1 + 100));
  EXPECT_EQ(kBlack, surface.getPixel(199, 100));
}

TEST_F(DropListTest, DeletingAnOpenListClosesItsWindow) {
  fill(3);
  std::unique_ptr<qoWinDropList> open(new qoWinDropList());
  open->choices.add("a", "1", 0);
  ASSERT_TRUE(open->open(anchor.win, anchor.win, kId, 0, 0, 50, 20, 0));
  HWND window = open->hwnd;
  ASSERT_TRUE(IsWindow(window));
  // Deleting the object also destroys its window, so the owner of an open list need not close it
  // first.
  open.reset();
  EXPECT_FALSE(IsWindow(window));
  pumpAllMessages();
}

TEST(qoWinDropListWidth, ContentWidthIsTheWidestLabelPlusTwoMarkColumns) {
  qoWinDropList list;
  // With no entries the two mark columns remain, 2 x 16.
  EXPECT_EQ(32, list.contentWidth());
  list.choices.add("i", "1", 0);
  int narrow = list.contentWidth();
  EXPECT_GT(narrow, 32);
  list.choices.add("WWWWWWWWWW", "2", 0);
  list.choices.add("ii", "3", 0);
  int wide = list.contentWidth();
  EXPECT_GT(wide, narrow + 50);
  list.iconWidth = 20;
  // The icon width counts twice, so 4 more pixels per column give 8 in all.
  EXPECT_EQ(wide + 8, list.contentWidth());
  EXPECT_EQ(wide + 8, list.widthAtLeast(0));
  EXPECT_EQ(1000, list.widthAtLeast(1000));
}

// The fields row, page and startPosition go in. answer is what the call returns, and position is
// where the scroll ends up.
struct VisibleCase {
  int row, page, startPosition;
  bool answer;
  int position;
};

// Works on the scroll values alone, without a window. The row kept in view is the one 8 below the
// given row, so the given row has others around it. The view moves just far enough for that,
// within the range, and a row of -1 changes nothing and answers false.
TEST(qoWinDropListScroll, EnsureRowVisible) {
  // 40 rows of 16 pixels, 16 visible: total 640.
  const VisibleCase cases[] = {
      {-1, 256, 50, false, 50},
      {0, 256, 0, true, 0},       // row 8's bottom (144) is in view
      {30, 256, 0, true, 368},    // (30 + 8) * 16 + 16 - 256
      {39, 256, 0, true, 384},    // clamped to the end
      {0, 256, 300, true, 128},   // (0 + 8) * 16 is above the view
      {10, 256, 100, true, 100},  // 288 .. 304 already in view
      {2, 16, 0, true, 160},      // a row fills the page: placed directly
  };
  for (const VisibleCase& c : cases) {
    qoWinDropList list;
    list.scroll.total = 640;
    list.scroll.page = c.page;
    list.scroll.position = c.startPosition;
    EXPECT_EQ(c.answer, list.ensureRowVisible(c.row)) << c.row;
    EXPECT_EQ(c.position, list.scroll.position) << c.row << " " << c.page;
  }
}

}  // namespace
