// Deferred deletion: window objects that end with their windows are deleted
// by the main loop's flush, never inside their own message handling.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "qoWinDeleteQueue.h"
#include "qoWinTestUtil.h"

namespace {

// Notes its own deletion; may queue another window from its destructor.
class MortalWin : public qoWin {
public:
  explicit MortalWin(std::vector<MortalWin*>* deleted) : deleted(deleted) { style = WS_POPUP; }
  ~MortalWin() override {
    // Only the address is noted; the tests compare it later and never read through it, since the
    // object is gone by then.
    deleted->push_back(this);
    if (queueOnDeath) qoWin::queueDelete(queueOnDeath);
  }
  std::vector<MortalWin*>* deleted;
  qoWin* queueOnDeath = nullptr;
};

class WinDeleteQueue : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qoWinDeleteQueue::create());
    ASSERT_NE(nullptr, qoWinDeleteQueue::instance());
    // A first flush at 10000 ms starts the 5000 ms period.
    ASSERT_TRUE(qoWin::flushDeleteQueue());
    EXPECT_EQ(10000u, qoWinDeleteQueue::instance()->lastFlush);
  }
  void TearDown() override { qoWinDeleteQueue::destroy(); }
  FakeClock clock{10000};
  std::vector<MortalWin*> deleted;
};

TEST_F(WinDeleteQueue, AWindowThatAsksIsDeletedOnlyByAFlushAfterItsWindowIsGone) {
  MortalWin* w = new MortalWin(&deleted);
  w->deleteOnDestroy = true;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  HWND real = w->hwnd;
  // The period is already over before the window is destroyed, 20000 - 10000 = 10000 ms against
  // 5000, so an object still alive afterwards shows that deletion waits for a flush.
  clock.set(20000);
  DestroyWindow(real);
  // Queued at WM_DESTROY, not deleted there.
  EXPECT_TRUE(deleted.empty());
  EXPECT_FALSE(IsWindow(real));
  EXPECT_EQ(1, qoWinDeleteQueue::instance()->count());
  // Reading through w is allowed only up to the flush; after that the pointer serves as a bare
  // address.
  EXPECT_EQ(-1, w->state);
  EXPECT_TRUE(qoWin::flushDeleteQueue());  // 10000 ms after the last: deletes
  EXPECT_EQ(std::vector<MortalWin*>({w}), deleted);
  EXPECT_EQ(0, qoWinDeleteQueue::instance()->count());
}

TEST_F(WinDeleteQueue, NothingIsDeletedBefore5000Ms) {
  MortalWin* w = new MortalWin(&deleted);
  w->deleteOnDestroy = true;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  DestroyWindow(w->hwnd);
  clock.set(14999);
  // The answer is true although nothing is deleted, so it does not tell whether the period had
  // passed.
  EXPECT_TRUE(qoWin::flushDeleteQueue());
  EXPECT_TRUE(deleted.empty());
  // A flush that comes too early must not move the time, or a loop flushing more often than every
  // 5000 ms would never delete anything.
  EXPECT_EQ(10000u, qoWinDeleteQueue::instance()->lastFlush);
  clock.set(15000);
  EXPECT_TRUE(qoWin::flushDeleteQueue());
  EXPECT_EQ(1u, deleted.size());
  EXPECT_EQ(15000u, qoWinDeleteQueue::instance()->lastFlush);
  // The next period starts at this flush.
  MortalWin* second = new MortalWin(&deleted);
  EXPECT_TRUE(qoWin::queueDelete(second));
  // 19999 - 15000 = 4999; measured from the first flush at 10000 it would already be 9999 and
  // delete.
  clock.set(19999);
  qoWin::flushDeleteQueue();
  EXPECT_EQ(1u, deleted.size());
  clock.set(20000);
  qoWin::flushDeleteQueue();
  EXPECT_EQ(2u, deleted.size());
}

TEST_F(WinDeleteQueue, TheClockMayWrap) {
  // Elapsed time is an unsigned 32-bit difference: 0x100 - 0xFFFFF000 wraps to 0x1100 = 4352.
  // Comparing the clock with lastFlush directly would see time running backwards here.
  qoWinDeleteQueue::instance()->lastFlush = 0xFFFFF000u;
  MortalWin* w = new MortalWin(&deleted);
  qoWin::queueDelete(w);
  clock.set(0x00000100u);  // 0x1100 ms later: below 5000
  qoWin::flushDeleteQueue();
  EXPECT_TRUE(deleted.empty());
  clock.set(0x00000400u);  // 0x1400 = 5120 ms later
  qoWin::flushDeleteQueue();
  EXPECT_EQ(1u, deleted.size());
}

TEST_F(WinDeleteQueue, AWindowWithoutTheFlagIsNotQueued) {
  WinHolder<RecWin> w;
  ASSERT_TRUE(w->createTopLevel(testInstance(), SW_HIDE));
  DestroyWindow(w->hwnd);
  EXPECT_EQ(0, qoWinDeleteQueue::instance()->count());
}

TEST_F(WinDeleteQueue, QueueingTwiceKeepsOneEntry) {
  MortalWin* w = new MortalWin(&deleted);
  EXPECT_TRUE(qoWin::queueDelete(w));
  // A repeat also answers true, so true means the window is in the queue, not that an entry was
  // added.
  EXPECT_TRUE(qoWin::queueDelete(w));
  EXPECT_EQ(1, qoWinDeleteQueue::instance()->count());
  EXPECT_FALSE(qoWin::queueDelete(nullptr));
  clock.set(15000);
  qoWin::flushDeleteQueue();
  EXPECT_EQ(1u, deleted.size());  // deleted once
}

TEST_F(WinDeleteQueue, AWindowQueuedByADestructorGoesInTheSameFlush) {
  MortalWin* first = new MortalWin(&deleted);
  MortalWin* second = new MortalWin(&deleted);
  // second gets into the queue only through first's destructor, so its deletion proves that the
  // flush also takes entries added while it runs.
  first->queueOnDeath = second;
  qoWin::queueDelete(first);
  clock.set(15000);
  qoWin::flushDeleteQueue();
  EXPECT_EQ(std::vector<MortalWin*>({first, second}), deleted);
  EXPECT_EQ(0, qoWinDeleteQueue::instance()->count());
}

TEST_F(WinDeleteQueue, ADestructorQueueingAWindowAlreadyQueuedAddsNothing) {
  MortalWin* first = new MortalWin(&deleted);
  MortalWin* second = new MortalWin(&deleted);
  // By then first is a dangling pointer: the queue may compare its address but not read through
  // it, and the old entry must still be found or first would be deleted twice.
  second->queueOnDeath = first;  // first is deleted before second's turn
  qoWin::queueDelete(first);
  qoWin::queueDelete(second);
  clock.set(15000);
  qoWin::flushDeleteQueue();
  EXPECT_EQ(std::vector<MortalWin*>({first, second}), deleted);
}

TEST(WinDeleteQueueLife, WithoutAQueueNothingIsQueuedOrFlushed) {
  qoWinDeleteQueue::destroy();
  EXPECT_EQ(nullptr, qoWinDeleteQueue::instance());
  RecWin w;
  EXPECT_FALSE(qoWin::queueDelete(&w));
  EXPECT_FALSE(qoWin::flushDeleteQueue());
  EXPECT_TRUE(qoWinDeleteQueue::destroy());  // twice is harmless
}

TEST(WinDeleteQueueLife, CreateKeepsTheExistingQueueAndDestroyLeavesQueuedWindows) {
  ASSERT_TRUE(qoWinDeleteQueue::create());
  qoWinDeleteQueue* queue = qoWinDeleteQueue::instance();
  // A second create answers true but must not replace the queue, or entries already in it would be
  // lost.
  ASSERT_TRUE(qoWinDeleteQueue::create());
  EXPECT_EQ(queue, qoWinDeleteQueue::instance());
  EXPECT_EQ(0u, queue->lastFlush);
  std::vector<MortalWin*> deleted;
  MortalWin* w = new MortalWin(&deleted);
  qoWin::queueDelete(w);
  qoWinDeleteQueue::destroy();
  EXPECT_TRUE(deleted.empty());  // still queued at the end: not deleted
  EXPECT_EQ(nullptr, qoWinDeleteQueue::instance());
  // Ownership stays with the test here; the destructor still appends to the vector, which is
  // declared earlier and so is alive.
  delete w;
}

}  // namespace
