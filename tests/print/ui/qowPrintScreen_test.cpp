// The page preview as a real child window under a plain parent: zoom
// steps, the centred page at the smallest zoom, paging through the tool bar
// with the requests it posts to the parent, the message over the page and
// drag scrolling with either button.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "qoToolData.h"
#include "qoToolFrame.h"
#include "qoToolItem.h"
#include "qowPrintScreen.h"

namespace {

const int kPreviewId = 1002;

class qowPrintScreenTest : public ::testing::Test {
protected:
  void SetUp() override {
    previousTools = qoToolData::install(&tools);
    parent = CreateWindowExA(0, "STATIC", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 900, 800, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, parent);
    screen.reset(new qowPrintScreen);
    // The dialog's item: 600 x 560 without a frame of its own.
    screen->exStyle = 0;
    screen->style = WS_CHILD | WS_VISIBLE;
    screen->setGeometry(10, 10, 600, 560);
    ASSERT_TRUE(screen->createChild(GetModuleHandleA(nullptr), parent, kPreviewId));
    ShowWindow(parent, SW_SHOWNOACTIVATE);
    screen->layout();
    drainPosts();
  }
  void TearDown() override {
    if (screen) screen->destroyWindow();
    screen.reset();
    if (parent) DestroyWindow(parent);
    qoToolData::install(previousTools);
  }

  // The page requests the preview posted to its parent since the last call.
  std::vector<WPARAM> drainPosts() {
    std::vector<WPARAM> posted;
    MSG msg;
    while (PeekMessageA(&msg, parent, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      EXPECT_EQ(0, msg.lParam);
      posted.push_back(msg.wParam);
    }
    return posted;
  }

  // A click on a tool bar item, in client pixels.
  void clickItem(int id) {
    qoToolFrame* bar = screen->toolBar;
    ASSERT_NE(nullptr, bar);
    for (int i = 0; i < bar->items.count(); ++i) {
      qoToolItem* item = bar->items.get(i);
      if (item->id != id) continue;
      int x = bar->position.x + item->position.x + item->size.width / 2;
      int y = bar->position.y + item->position.y + item->size.height / 2;
      screen->onButtonDown(x, y, 1, 0);
      screen->onButtonUp(x, y, 1, 0);
      return;
    }
    FAIL() << "no item " << id;
  }

  void givePage(int width, int height) {
    ASSERT_TRUE(screen->pageImage.create(width, height));
    screen->pageImage.clear(RGB(255, 255, 255));
    ASSERT_TRUE(screen->rescale());
  }

  qoToolData tools;
  qoToolData* previousTools = nullptr;
  HWND parent = nullptr;
  std::unique_ptr<qowPrintScreen> screen;
};

TEST_F(qowPrintScreenTest, StartsAtTheSmallestZoomWithoutPages) {
  EXPECT_DOUBLE_EQ(0.08, screen->zoom);
  EXPECT_TRUE(screen->busy);
  EXPECT_EQ(0, screen->message.length());
  EXPECT_EQ(0, screen->currentPage());
  EXPECT_EQ(0, screen->lastPageIndex());
  ASSERT_NE(nullptr, screen->counter);
  EXPECT_STREQ("-", screen->counter->counterText().text());
  // The tool bar sits 4 pixels in from the bottom, 32 high.
  EXPECT_EQ(32, screen->toolBar->size.height);
  EXPECT_EQ(4, screen->toolBar->position.x);
  EXPECT_EQ(screen->clientSize.height - 36, screen->toolBar->position.y);
  EXPECT_EQ(screen->clientSize.width - 8, screen->toolBar->size.width);
  // The bar is the tool service's, under its name.
  ASSERT_EQ(1, tools.frames.count());
  EXPECT_STREQ("プレビューツール", tools.frames.get(0)->name.text());
}

TEST_F(qowPrintScreenTest, ZoomStepsUpToOneAndBackDownToTheMinimum) {
  givePage(200, 300);
  const double up[] = {0.12, 0.18, 0.27, 0.405, 0.6075, 0.91125, 1.0, 1.0};
  for (double expected : up) {
    clickItem(qowPrintScreen::kZoomInId);
    EXPECT_NEAR(expected, screen->zoom, 1e-12);
  }
  EXPECT_EQ(200, screen->zoomedImage.width());
  EXPECT_EQ(300, screen->zoomedImage.height());
  // Two thirds at a time; the step that passes below 0.08 gives 0.08.
  double zoom = 1.0;
  int steps = 0;
  while (zoom > 0.08) {
    clickItem(qowPrintScreen::kZoomOutId);
    zoom = zoom * 2 / 3 < 0.08 ? 0.08 : zoom * 2 / 3;
    EXPECT_NEAR(zoom, screen->zoom, 1e-12);
    ++steps;
  }
  EXPECT_EQ(7, steps);
  clickItem(qowPrintScreen::kZoomOutId);
  EXPECT_DOUBLE_EQ(0.08, screen->zoom);
  // Zooming never asks the dialog for a page.
  EXPECT_TRUE(drainPosts().empty());
}

// A 210 x 297 mm page at 400 dpi is 3307 x 4677 pixels: 264 x 374 at 0.08,
// centred in the area above the tool bar.
TEST_F(qowPrintScreenTest, AnA4PageIsShownCentredAtTheSmallestZoom) {
  givePage(3307, 4677);
  EXPECT_EQ(264, screen->zoomedImage.width());
  EXPECT_EQ(374, screen->zoomedImage.height());
  screen->busy = false;
  screen->redraw();
  int areaHeight = screen->clientSize.height - 32 - 8;
  int x0 = (screen->clientSize.width - 264) / 2;
  int y0 = (areaHeight - 374) / 2;
  qoPoint origin = screen->pageOrigin();
  EXPECT_EQ(x0, origin.x);
  EXPECT_EQ(y0, origin.y);
  // White paper inside, the workspace colour just outside.
  const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE) & 0xFFFFFF;
  EXPECT_EQ(0xFFFFFFu, screen->offscreen.getPixel(x0, y0) & 0xFFFFFF);
  EXPECT_EQ(0xFFFFFFu, screen->offscreen.getPixel(x0 + 263, y0 + 373) & 0xFFFFFF);
  EXPECT_EQ(workspace, screen->offscreen.getPixel(x0 - 1, y0) & 0xFFFFFF);
  EXPECT_EQ(workspace, screen->offscreen.getPixel(x0 + 264, y0 + 373) & 0xFFFFFF);
  EXPECT_EQ(workspace, screen->offscreen.getPixel(x0, y0 + 374) & 0xFFFFFF);
}

TEST_F(qowPrintScreenTest, PagingPostsOnlyRealChanges) {
  const WPARAM request = MAKEWPARAM(kPreviewId, 0);
  // A new count clamps the page and posts nothing.
  EXPECT_TRUE(screen->setPageCount(3));
  EXPECT_FALSE(screen->setPageCount(3));
  EXPECT_STREQ("1/3", screen->counter->counterText().text());
  EXPECT_TRUE(drainPosts().empty());

  struct Step {
    int item;
    int page;
    bool posts;
  };
  const Step steps[] = {
      {qowPrintScreen::kPreviousPageId, 0, false},  // "前へ" on the first page
      {qowPrintScreen::kFirstPageId, 0, false},
      {qowPrintScreen::kNextPageId, 1, true},
      {qowPrintScreen::kLastPageId, 2, true},
      {qowPrintScreen::kNextPageId, 2, false},  // "次へ" on the last page
      {qowPrintScreen::kLastPageId, 2, false},
      {qowPrintScreen::kCounterId, 2, false},  // the counter is no button
      {qowPrintScreen::kPreviousPageId, 1, true},
      {qowPrintScreen::kFirstPageId, 0, true},
  };
  for (const Step& step : steps) {
    clickItem(step.item);
    EXPECT_EQ(step.page, screen->currentPage()) << step.item;
    std::vector<WPARAM> posted = drainPosts();
    if (step.posts) {
      EXPECT_EQ(std::vector<WPARAM>{request}, posted) << step.item;
    } else {
      EXPECT_TRUE(posted.empty()) << step.item;
    }
  }
  EXPECT_EQ(2, screen->lastPageIndex());

  // Fewer pages clamp the current one.
  screen->lastPage();
  drainPosts();
  EXPECT_TRUE(screen->setPageCount(2));
  EXPECT_EQ(1, screen->currentPage());
  EXPECT_STREQ("2/2", screen->counter->counterText().text());
  EXPECT_TRUE(drainPosts().empty());
}

// A double click acts as a button down: on "次へ" it moves one page (and
// asks for it) through the window's own message road.
TEST_F(qowPrintScreenTest, ADoubleClickActsAsAPress) {
  screen->setPageCount(3);
  qoToolFrame* bar = screen->toolBar;
  ASSERT_NE(nullptr, bar);
  qoToolItem* next = nullptr;
  for (int i = 0; i < bar->items.count(); ++i)
    if (bar->items.get(i)->id == qowPrintScreen::kNextPageId) next = bar->items.get(i);
  ASSERT_NE(nullptr, next);
  int x = bar->position.x + next->position.x + next->size.width / 2;
  int y = bar->position.y + next->position.y + next->size.height / 2;
  SendMessageA(screen->hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(screen->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  EXPECT_EQ(1, screen->currentPage());
  EXPECT_EQ(std::vector<WPARAM>{MAKEWPARAM(kPreviewId, 0)}, drainPosts());
  // Off the bar it starts a drag.
  SendMessageA(screen->hwnd, WM_RBUTTONDBLCLK, MK_RBUTTON, MAKELPARAM(100, 100));
  EXPECT_TRUE(screen->dragging);
  SendMessageA(screen->hwnd, WM_RBUTTONUP, 0, MAKELPARAM(100, 100));
  EXPECT_FALSE(screen->dragging);
}

TEST_F(qowPrintScreenTest, WithoutPagesTheCounterShowsADashAndNoButtonMoves) {
  screen->setPageCount(2);
  EXPECT_TRUE(screen->setPageCount(0));
  EXPECT_STREQ("-", screen->counter->counterText().text());
  for (int item : {qowPrintScreen::kFirstPageId, qowPrintScreen::kPreviousPageId,
                   qowPrintScreen::kNextPageId, qowPrintScreen::kLastPageId}) {
    clickItem(item);
    EXPECT_EQ(0, screen->currentPage());
  }
  EXPECT_FALSE(screen->nextPage());
  EXPECT_FALSE(screen->lastPage());
  EXPECT_TRUE(drainPosts().empty());
  EXPECT_EQ(0, screen->lastPageIndex());
}

// A drag with the left or the right button moves the page against the
// pointer; one that starts on the tool bar does not scroll.
TEST_F(qowPrintScreenTest, LeftAndRightDragsScrollTheZoomedPage) {
  givePage(3307, 4677);
  screen->zoom = 1.0;
  ASSERT_TRUE(screen->rescale());
  for (int button : {1, 2}) {
    screen->setScrollPos(100, 200);
    screen->onButtonDown(300, 300, button, 0);
    EXPECT_TRUE(screen->dragging);
    EXPECT_EQ(GetCapture(), screen->hwnd);
    screen->onMouseMove(250, 260, 0);
    EXPECT_EQ(150, (int)screen->hScroll.nPos) << button;
    EXPECT_EQ(240, (int)screen->vScroll.nPos) << button;
    screen->onMouseMove(320, 330, 0);
    EXPECT_EQ(80, (int)screen->hScroll.nPos) << button;
    EXPECT_EQ(170, (int)screen->vScroll.nPos) << button;
    screen->onButtonUp(320, 330, button, 0);
    EXPECT_FALSE(screen->dragging);
    EXPECT_NE(GetCapture(), screen->hwnd);
    // After the release the pointer moves the page no more.
    screen->onMouseMove(0, 0, 0);
    EXPECT_EQ(80, (int)screen->hScroll.nPos);
  }
  // The page origin follows the scroll position (the page is wider than
  // the area, so it starts at the left edge).
  EXPECT_EQ(-80, screen->pageOrigin().x);

  int barY = screen->toolBar->position.y + 2;
  int barX = screen->toolBar->position.x + screen->toolBar->size.width - 3;
  screen->onButtonDown(barX, barY, 1, 0);
  EXPECT_FALSE(screen->dragging);
  screen->onMouseMove(barX - 50, barY - 50, 0);
  EXPECT_EQ(80, (int)screen->hScroll.nPos);
  screen->onButtonUp(barX - 50, barY - 50, 1, 0);
}

// Busy notes are centred in black, errors wrapped in red at the top; both
// hide the page, and the tool bar still works.
TEST_F(qowPrintScreenTest, AMessageHidesThePage) {
  givePage(3307, 4677);
  screen->setPageCount(2);
  auto countInk = [&](COLORREF colour, int top, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < screen->clientSize.width; ++x)
        if ((screen->offscreen.getPixel(x, y) & 0xFFFFFF) == colour) ++n;
    return n;
  };
  int h = screen->clientSize.height;
  screen->busy = false;
  screen->message = "段が入り切りません。以下の対処を行ってください。";
  screen->redraw();
  EXPECT_GT(countInk(RGB(255, 0, 0), 10, h / 2), 0);
  qoPoint origin = screen->pageOrigin();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE) & 0xFFFFFF,
            screen->offscreen.getPixel(origin.x + 5, origin.y + 200) & 0xFFFFFF);

  screen->busy = true;
  screen->message = "印刷イメージを作成しています。";
  screen->redraw();
  EXPECT_EQ(0, countInk(RGB(255, 0, 0), 0, h));
  EXPECT_GT(countInk(RGB(0, 0, 0), h / 2 - 10, h / 2 + 10), 0);

  clickItem(qowPrintScreen::kNextPageId);
  EXPECT_EQ(1, screen->currentPage());
  EXPECT_EQ(1u, drainPosts().size());
}

TEST(qowPrintScreenLifetime, TheToolBarGoesBackToItsRegistry) {
  qoToolData tools;
  qoToolData* before = qoToolData::install(&tools);
  {
    qowPrintScreen screen;
    EXPECT_EQ(1, tools.frames.count());
    EXPECT_EQ(7, screen.toolBar->items.count());
  }
  EXPECT_EQ(0, tools.frames.count());
  qoToolData::install(before);
  // Without a tool service the preview keeps a registry of its own.
  qowPrintScreen alone;
  ASSERT_NE(nullptr, alone.counter);
  EXPECT_TRUE(alone.setPageCount(4));
  EXPECT_EQ(3, alone.lastPageIndex());
}

}  // namespace
