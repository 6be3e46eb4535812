#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "suRingQueue.h"

namespace {

// An entry that counts its destructions, so a test sees what the queue
// destroyed and what it handed out.
struct countedEntry {
  explicit countedEntry(int v, std::atomic<int>* d = nullptr) : value(v), deaths(d) {}
  virtual ~countedEntry() {
    if (deaths) deaths->fetch_add(1);
  }
  int value;
  std::atomic<int>* deaths;
};

typedef suRingQueue<countedEntry> ringQueue;

}  // namespace

TEST(suRingQueue, capacity1024Holds1023AndTheNextPushDestroysItsEntry) {
  std::atomic<int> deaths(0);
  ringQueue q;
  ASSERT_TRUE(q.setCapacity(1024));
  EXPECT_EQ(1023, q.freeSlots());
  for (int i = 0; i < 1023; ++i) {
    countedEntry* e = new countedEntry(i, &deaths);
    ASSERT_EQ(e, q.push(e)) << i;
  }
  EXPECT_EQ(1023, q.count());
  EXPECT_EQ(0, q.freeSlots());
  EXPECT_EQ(nullptr, q.push(new countedEntry(9999, &deaths)));
  EXPECT_EQ(1, deaths.load());
  EXPECT_EQ(1023, q.count());
  // What was queued comes out intact and in order.
  for (int i = 0; i < 1023; ++i) {
    countedEntry* e = q.pop();
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(i, e->value);
    delete e;
  }
  EXPECT_EQ(nullptr, q.pop());
  EXPECT_EQ(1024, deaths.load());
}

TEST(suRingQueue, offerOnAFullQueueLeavesTheEntryWithTheCaller) {
  std::atomic<int> deaths(0);
  ringQueue q;
  q.setCapacity(2);
  EXPECT_TRUE(q.offer(new countedEntry(1, &deaths)));
  countedEntry kept(2);
  EXPECT_FALSE(q.offer(&kept));
  EXPECT_EQ(0, deaths.load());
  EXPECT_EQ(1, q.count());
  countedEntry* first = q.pop();
  EXPECT_EQ(1, first->value);
  delete first;
}

TEST(suRingQueue, clearDestroysEntriesAndLeavesCapacityZeroUntilSetCapacity) {
  std::atomic<int> deaths(0);
  ringQueue q;
  q.setCapacity(8);
  for (int i = 0; i < 5; ++i) q.push(new countedEntry(i, &deaths));
  ASSERT_TRUE(q.clear());
  EXPECT_EQ(5, deaths.load());
  EXPECT_EQ(0, q.capacity());
  EXPECT_EQ(0, q.count());
  EXPECT_EQ(0, q.freeSlots());
  EXPECT_EQ(nullptr, q.push(new countedEntry(0, &deaths)));
  EXPECT_EQ(6, deaths.load());
  EXPECT_EQ(nullptr, q.pop());
  q.setCapacity(8);
  EXPECT_NE(nullptr, q.push(new countedEntry(1, &deaths)));
  EXPECT_EQ(1, q.count());
}

TEST(suRingQueue, setCapacityAndDropAllDestroyWhatIsQueued) {
  std::atomic<int> deaths(0);
  ringQueue q;
  q.setCapacity(4);
  q.push(new countedEntry(0, &deaths));
  q.push(new countedEntry(1, &deaths));
  delete q.pop();  // read index 1, write index 2: a reset must zero both
  EXPECT_EQ(1, q.count());
  q.setCapacity(16);
  EXPECT_EQ(2, deaths.load());
  EXPECT_EQ(0, q.count());
  EXPECT_EQ(15, q.freeSlots());
  for (int i = 0; i < 3; ++i) q.push(new countedEntry(i, &deaths));
  ASSERT_TRUE(q.dropAll());
  EXPECT_EQ(5, deaths.load());
  EXPECT_EQ(16, q.capacity());
  EXPECT_EQ(15, q.freeSlots());
}

TEST(suRingQueue, destructionDestroysQueuedEntries) {
  std::atomic<int> deaths(0);
  {
    ringQueue q;
    q.setCapacity(4);
    q.push(new countedEntry(0, &deaths));
    q.push(new countedEntry(1, &deaths));
  }
  EXPECT_EQ(2, deaths.load());
}

TEST(suRingQueue, nullEntryIsRefusedAndCapacityOneHoldsNothing) {
  std::atomic<int> deaths(0);
  ringQueue q;
  q.setCapacity(4);
  EXPECT_EQ(nullptr, q.push(nullptr));
  EXPECT_FALSE(q.offer(nullptr));
  EXPECT_EQ(0, q.count());
  q.setCapacity(1);
  EXPECT_EQ(0, q.freeSlots());
  EXPECT_EQ(nullptr, q.push(new countedEntry(0, &deaths)));
  EXPECT_EQ(1, deaths.load());
}

// Pushes and pops in uneven rounds so the indices pass the end of the
// slots many times; order and counts hold across every wrap.
TEST(suRingQueue, wrapsAroundKeepingOrderAndCount) {
  ringQueue q;
  q.setCapacity(5);
  int next = 0, expected = 0;
  for (int round = 0; round < 40; ++round) {
    int pushes = 1 + round % 4;
    for (int k = 0; k < pushes && q.freeSlots() > 0; ++k) ASSERT_NE(nullptr, q.push(new countedEntry(next++)));
    EXPECT_EQ(next - expected, q.count());
    EXPECT_EQ(4 - q.count(), q.freeSlots());
    int pops = 1 + (round * 7) % 3;
    for (int k = 0; k < pops; ++k) {
      countedEntry* e = q.pop();
      if (!e) break;
      EXPECT_EQ(expected++, e->value);
      delete e;
    }
  }
  while (countedEntry* e = q.pop()) {
    EXPECT_EQ(expected++, e->value);
    delete e;
  }
  EXPECT_EQ(next, expected);
  EXPECT_GT(next, 20);
}

// One producer and one consumer on their own threads through a small ring
// (it is full and empty many times): every entry arrives once, in order.
TEST(suRingQueue, oneProducerOneConsumerLoseAndDoubleNothing) {
  const int total = 100000;
  std::atomic<int> deaths(0);
  ringQueue q;
  q.setCapacity(64);
  std::vector<int> seen;
  seen.reserve(total);
  std::thread consumer([&] {
    while ((int)seen.size() < total) {
      countedEntry* e = q.pop();
      if (!e) {
        std::this_thread::yield();
        continue;
      }
      seen.push_back(e->value);
      delete e;
    }
  });
  std::thread producer([&] {
    for (int i = 0; i < total; ++i) {
      countedEntry* e = new countedEntry(i, &deaths);
      while (!q.offer(e)) std::this_thread::yield();
    }
  });
  producer.join();
  consumer.join();
  ASSERT_EQ((size_t)total, seen.size());
  for (int i = 0; i < total; ++i) ASSERT_EQ(i, seen[i]);
  EXPECT_EQ(total, deaths.load());
  EXPECT_EQ(0, q.count());
}

// Four posters on their own threads and one taker through a small ring
// (full and empty many times), with no lock: every entry arrives once and
// each poster's entries arrive in the order it posted them.
TEST(suRingQueue, severalProducersLoseNothingAndKeepTheirOwnOrder) {
  const int producers = 4;
  const int each = 25000;
  std::atomic<int> deaths(0);
  ringQueue q;
  q.setCapacity(32);
  std::vector<int> next(producers, 0);
  int received = 0;
  bool inOrder = true;
  std::thread consumer([&] {
    while (received < producers * each) {
      countedEntry* e = q.pop();
      if (!e) {
        std::this_thread::yield();
        continue;
      }
      const int who = e->value / each;
      inOrder = inOrder && e->value % each == next[(size_t)who];
      ++next[(size_t)who];
      ++received;
      delete e;
    }
  });
  std::vector<std::thread> posters;
  for (int p = 0; p < producers; ++p) {
    posters.emplace_back([&, p] {
      for (int i = 0; i < each; ++i) {
        countedEntry* e = new countedEntry(p * each + i, &deaths);
        while (!q.offer(e)) std::this_thread::yield();
      }
    });
  }
  for (std::thread& t : posters) t.join();
  consumer.join();
  EXPECT_TRUE(inOrder);
  for (int p = 0; p < producers; ++p) EXPECT_EQ(each, next[(size_t)p]) << p;
  EXPECT_EQ(producers * each, deaths.load());
  EXPECT_EQ(0, q.count());
  EXPECT_EQ(31, q.freeSlots());
}
