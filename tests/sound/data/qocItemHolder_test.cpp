/*
 * Checks a holder that owns one queued item at a time and keeps that item's time beside it.
 * TimedSource plays the queue: the holder looks at count(), asks takeNext() for an item and reads
 * its time through timeOf(). TimedItem counts its births and deaths in g_live and g_deleted, so a
 * leak or a second delete changes the numbers. The fixture zeroes both counters before a test and
 * expects no live item after it.
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "qocItemHolder.h"

namespace {

int g_live = 0;     // items alive
int g_deleted = 0;  // items deleted

struct TimedItem : qocHeldItem {
  TimedItem(int id_, int time_) : id(id_), time(time_) { ++g_live; }
  ~TimedItem() override {
    --g_live;
    ++g_deleted;
  }
  int id;
  int time;
};

// A queue of timed items; its count can be made to disagree with what it
// holds, as a queue filled from another thread may.
class TimedSource : public qocItemSource {
public:
  void push(int id, int time) { items.emplace_back(new TimedItem(id, time)); }
  int count() const override { return countOverride != kTrueCount ? countOverride : (int)items.size(); }
  // The call is counted even when the queue is empty, so a test can see whether the holder asked
  // at all.
  std::unique_ptr<qocHeldItem> takeNext() override {
    ++takes;
    if (items.empty()) return nullptr;
    std::unique_ptr<qocHeldItem> next = std::move(items.front());
    items.pop_front();
    return next;
  }
  // The cast holds because push() queues nothing but TimedItem objects.
  int32_t timeOf(const qocHeldItem& item) const override { return static_cast<const TimedItem&>(item).time; }

  std::deque<std::unique_ptr<qocHeldItem>> items;
  // Marks "no override". It lies far from the counts the cases use, so a negative count such as -3
  // can still be forced.
  static const int kTrueCount = -1000;
  int countOverride = kTrueCount;
  int takes = 0;
};

// 0 stands for nothing held, so test items need ids other than 0.
int heldId(const qocItemHolder& holder) {
  return holder.object ? static_cast<TimedItem*>(holder.object.get())->id : 0;
}

class qocItemHolderTest : public ::testing::Test {
protected:
  void SetUp() override { g_live = g_deleted = 0; }
  void TearDown() override { EXPECT_EQ(0, g_live); }
};

TEST_F(qocItemHolderTest, NewHolderIsEmpty) {
  qocItemHolder holder;
  EXPECT_EQ(nullptr, holder.object);
  EXPECT_EQ(-1, holder.index);
  EXPECT_EQ(0, holder.value);
}

// Every take starts from a holder that holds item 1 with time 100 (index 3,
// as its owner set it).
TEST_F(qocItemHolderTest, TakeFromEachKindOfSource) {
  struct Case {
    const char* what;
    int queued;         // items 2, 3, ... with times 200, 300, ...
    int countOverride;  // kTrueCount: what it holds
    bool releaseFirst;
    bool answer;
    int heldAfter;      // id, 0 for none
    int valueAfter;
    int deletedAfter;
    int takesAsked;     // takeNext calls
  };
  const int T = TimedSource::kTrueCount;
  const Case cases[] = {
      {"empty source keeps the held object", 0, T, false, false, 1, 100, 0, 0},
      {"negative count is empty", 2, -3, false, false, 1, 100, 0, 0},
      {"release then take holds the next and its time", 2, T, true, true, 2, 200, 1, 1},
      {"take over a held object deletes it once", 2, T, false, true, 2, 200, 1, 1},
      {"count without an object leaves the holder empty", 0, 1, false, false, 0, 100, 1, 1},
      {"released, count without an object", 0, 1, true, false, 0, 100, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once for the whole table, so the deletions of the previous case are cleared here.
    g_deleted = 0;
    {
      TimedSource source;
      source.push(1, 100);
      qocItemHolder holder;
      // Item 1 leaves the queue here, so only the items pushed below remain. The override and the
      // cleared call counter follow later, because this first take needs the true count and must
      // not be counted.
      ASSERT_TRUE(holder.take(source));
      holder.index = 3;
      for (int i = 0; i < c.queued; ++i) source.push(i + 2, (i + 2) * 100);
      source.countOverride = c.countOverride;
      source.takes = 0;
      if (c.releaseFirst) {
        EXPECT_TRUE(holder.release());
      }
      // With count 1 and an empty queue, takeNext() is asked once and gives null: the answer is
      // false, item 1 is deleted, and the value stays 100.
      EXPECT_EQ(c.answer, holder.take(source));
      EXPECT_EQ(c.heldAfter, heldId(holder));
      EXPECT_EQ(c.valueAfter, holder.value);
      EXPECT_EQ(3, holder.index);  // the owner's number
      EXPECT_EQ(c.deletedAfter, g_deleted);
      EXPECT_EQ(c.takesAsked, source.takes);
      EXPECT_EQ(c.queued - (c.answer ? 1 : 0), (int)source.items.size());
    }
    // Leaving the block destroys the holder and then the source, so held and still queued items
    // must both be gone.
    EXPECT_EQ(0, g_live);
  }
}

TEST_F(qocItemHolderTest, TakesInQueueOrder) {
  TimedSource source;
  source.push(7, -5);
  source.push(8, 0);
  source.push(9, 2147483647);
  qocItemHolder holder;
  // Negative, zero and the largest 32-bit time are ordinary values; none of them may read as "no
  // item".
  const int ids[] = {7, 8, 9};
  const int times[] = {-5, 0, 2147483647};
  for (int i = 0; i < 3; ++i) {
    holder.release();
    ASSERT_TRUE(holder.take(source));
    EXPECT_EQ(ids[i], heldId(holder));
    EXPECT_EQ(times[i], holder.value);
  }
  holder.release();
  EXPECT_FALSE(holder.take(source));
  // The first release() in the loop found nothing; the next two deleted items 7 and 8, and the one
  // after the loop item 9.
  EXPECT_EQ(3, g_deleted);
}

TEST_F(qocItemHolderTest, ResetTwiceDeletesOnce) {
  TimedSource source;
  source.push(1, 40);
  qocItemHolder holder;
  ASSERT_TRUE(holder.take(source));
  holder.index = 0;
  EXPECT_TRUE(holder.reset());
  EXPECT_EQ(1, g_deleted);
  EXPECT_TRUE(holder.reset());
  EXPECT_EQ(1, g_deleted);
  EXPECT_EQ(nullptr, holder.object);
  EXPECT_EQ(-1, holder.index);
  EXPECT_EQ(0, holder.value);
}

// Unlike reset(), which puts the index back to -1 and the value to 0, release() lets go of the
// object alone.
TEST_F(qocItemHolderTest, ReleaseKeepsIndexAndValue) {
  TimedSource source;
  source.push(1, 40);
  qocItemHolder holder;
  ASSERT_TRUE(holder.take(source));
  holder.index = 5;
  EXPECT_TRUE(holder.release());
  EXPECT_EQ(1, g_deleted);
  EXPECT_EQ(nullptr, holder.object);
  EXPECT_EQ(5, holder.index);
  EXPECT_EQ(40, holder.value);
  EXPECT_TRUE(holder.release());  // nothing held: nothing deleted
  EXPECT_EQ(1, g_deleted);
}

TEST_F(qocItemHolderTest, DestructionDeletesTheHeldObject) {
  TimedSource source;
  source.push(1, 40);
  {
    qocItemHolder holder;
    ASSERT_TRUE(holder.take(source));
    EXPECT_EQ(1, g_live);
  }
  EXPECT_EQ(0, g_live);
  EXPECT_EQ(1, g_deleted);
}

}  // namespace
