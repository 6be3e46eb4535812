/*
 * Checks the life of a base drag. begin records the event, target, item id and start point,
 * setContext swaps the event alone, and end posts a non-zero id as WM_COMMAND to the event's
 * window and leaves the drag idle. The fixture owns both window and event, and its commands()
 * drains the thread's queue so that a test can count what end posted.
 */
#include "qoDragOp.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qoCtrl.h"
#include "qoWin.h"

namespace {

// A window object over a message-only window, so that posted commands can
// be read back from this thread's queue.
class DragOpHost : public ::testing::Test {
protected:
  void SetUp() override {
    win.hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    // A failed assertion here also skips the test body, so no test runs without a window to post
    // to.
    ASSERT_NE(win.hwnd, nullptr);
    event.pointerId = qoCtrlEvent::kMousePointer;
    event.window = &win;
  }
  void TearDown() override {
    DestroyWindow(win.hwnd);
    win.hwnd = nullptr;
  }

  // Every WM_COMMAND waiting for the window, as (wParam, lParam) pairs.
  std::vector<std::pair<WPARAM, LPARAM>> commands() {
    std::vector<std::pair<WPARAM, LPARAM>> found;
    MSG msg;
    // The filter takes WM_COMMAND for this window only, and PM_REMOVE empties the queue, so a
    // second call reports just what was posted since.
    while (PeekMessageA(&msg, win.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      found.push_back({msg.wParam, msg.lParam});
    }
    return found;
  }

  qoWin win;
  qoCtrlEvent event;
};

}  // namespace

TEST(qoDragOp, StartsIdle) {
  qoDragOp drag;
  EXPECT_EQ(drag.context, nullptr);
  EXPECT_EQ(drag.target, nullptr);
  EXPECT_EQ(drag.itemId, 0);
  EXPECT_EQ(drag.startPoint.x, 0);
  EXPECT_EQ(drag.startPoint.y, 0);
}

TEST_F(DragOpHost, BeginTakesTheStartPointFromThePointer) {
  int something = 0;
  event.x = 120;
  event.y = 45;
  qoDragOp drag;
  EXPECT_TRUE(drag.begin(&event, &something, 9));
  EXPECT_EQ(drag.context, &event);
  EXPECT_EQ(drag.target, &something);
  EXPECT_EQ(drag.itemId, 9);
  EXPECT_EQ(drag.startPoint.x, 120);
  EXPECT_EQ(drag.startPoint.y, 45);

  // The start point stays where the drag began while the pointer moves.
  event.x = 5;
  event.y = 6;
  EXPECT_TRUE(drag.move());
  EXPECT_EQ(drag.startPoint.x, 120);
  EXPECT_EQ(drag.startPoint.y, 45);
}

TEST_F(DragOpHost, SetContextChangesOnlyTheContext) {
  int something = 0;
  event.x = 3;
  event.y = 4;
  qoDragOp drag;
  drag.begin(&event, &something, 2);
  // The second event sits at (50, 60), so a setContext that read the start point again would show
  // up against the kept (3, 4).
  qoCtrlEvent other;
  other.x = 50;
  other.y = 60;
  EXPECT_TRUE(drag.setContext(&other));
  EXPECT_EQ(drag.context, &other);
  EXPECT_EQ(drag.target, &something);
  EXPECT_EQ(drag.itemId, 2);
  EXPECT_EQ(drag.startPoint.x, 3);
  EXPECT_EQ(drag.startPoint.y, 4);
}

TEST_F(DragOpHost, EndPostsTheItemIdAndGoesIdle) {
  int something = 0;
  qoDragOp drag;
  drag.begin(&event, &something, 7);
  EXPECT_TRUE(drag.end());
  // A posted command stays in the queue until it is read, which has to happen before TearDown
  // destroys the window.
  auto posted = commands();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].first, (WPARAM)7);
  EXPECT_EQ(posted[0].second, (LPARAM)0);
  EXPECT_EQ(drag.context, nullptr);
  EXPECT_EQ(drag.target, nullptr);
  EXPECT_EQ(drag.itemId, 0);
}

TEST_F(DragOpHost, EndWithoutItemIdPostsNothingAndStillGoesIdle) {
  int something = 0;
  qoDragOp drag;
  drag.begin(&event, &something, 0);
  EXPECT_TRUE(drag.end());
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(drag.context, nullptr);
  EXPECT_EQ(drag.target, nullptr);
}

TEST_F(DragOpHost, EndingAnIdleDragPostsNothing) {
  qoDragOp drag;
  drag.itemId = 4;  // an id without a context has nowhere to go
  EXPECT_TRUE(drag.end());
  EXPECT_TRUE(commands().empty());
  EXPECT_EQ(drag.itemId, 0);
}

TEST_F(DragOpHost, DeletingADragDoesNotEndIt) {
  qoDragOp* drag = new qoDragOp();
  drag->begin(&event, nullptr, 5);
  // delete goes around end, so id 5 must not be posted although the drag still holds a live event
  // and window.
  delete drag;
  EXPECT_TRUE(commands().empty());
}

TEST(qoDragOp, BaseIsForNothing) {
  qoDragOp drag;
  int something = 0;
  // The drag gets a target without an event, and still answers no for that target and for null.
  drag.begin(nullptr, &something, 0);
  EXPECT_FALSE(drag.isFor(&something));
  EXPECT_FALSE(drag.isFor(nullptr));
  EXPECT_TRUE(drag.move());
}
