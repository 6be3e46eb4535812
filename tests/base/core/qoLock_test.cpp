#include "qoLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace {

// Runs enterIfFree on another thread and answers what it got; a thread that
// got the lock leaves it again. A call that blocks fails the test instead of
// hanging it.
bool enterIfFreeElsewhere(qoLock& lock) {
  std::future<bool> answer = std::async(std::launch::async, [&lock] {
    bool entered = lock.enterIfFree();
    if (entered) lock.leave();
    return entered;
  });
  if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "enterIfFree waited";
    lock.leave();
    lock.leave();
  }
  return answer.get();
}

}  // namespace

TEST(qoLock, FreeLockIsEntered) {
  qoLock lock;
  EXPECT_TRUE(lock.enterIfFree());
  EXPECT_TRUE(lock.leave());
  EXPECT_TRUE(lock.enter());
  EXPECT_TRUE(lock.leave());
  EXPECT_TRUE(enterIfFreeElsewhere(lock));
}

TEST(qoLock, HeldByAnotherThreadAnswersFalseWithoutWaiting) {
  qoLock lock;
  ASSERT_TRUE(lock.enter());
  EXPECT_FALSE(enterIfFreeElsewhere(lock));
  lock.leave();
  EXPECT_TRUE(enterIfFreeElsewhere(lock));
}

TEST(qoLock, NestedEntryIsFreeOnlyAfterTheLastLeave) {
  qoLock lock;
  lock.enter();
  lock.enter();
  EXPECT_FALSE(enterIfFreeElsewhere(lock));
  lock.leave();
  EXPECT_FALSE(enterIfFreeElsewhere(lock));
  lock.leave();
  EXPECT_TRUE(enterIfFreeElsewhere(lock));
}

TEST(qoLock, EnterIfFreeAfterEnterIfFreeCountsAsHeld) {
  qoLock lock;
  ASSERT_TRUE(lock.enterIfFree());
  EXPECT_FALSE(enterIfFreeElsewhere(lock));
  // The owning thread also finds it held, and that failed try leaves the
  // depth alone: one leave frees it.
  EXPECT_FALSE(lock.enterIfFree());
  lock.enter();
  lock.leave();
  EXPECT_FALSE(enterIfFreeElsewhere(lock));
  lock.leave();
  EXPECT_TRUE(enterIfFreeElsewhere(lock));
}

TEST(qoLock, StrayLeavesDoNotReleaseTheOwner) {
  qoLock lock;
  EXPECT_TRUE(lock.leave());  // never entered
  EXPECT_TRUE(enterIfFreeElsewhere(lock));

  lock.enter();
  std::thread stranger([&lock] { lock.leave(); });
  stranger.join();
  EXPECT_FALSE(enterIfFreeElsewhere(lock));
  lock.leave();
  EXPECT_TRUE(enterIfFreeElsewhere(lock));
}

TEST(qoLock, EnterExcludesOtherThreads) {
  qoLock lock;
  const int threads = 4, rounds = 20000;
  long counter = 0;  // deliberately not atomic: the lock must protect it
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < rounds; ++i) {
        lock.enter();
        lock.enter();
        long seen = counter;
        lock.leave();
        counter = seen + 1;
        lock.leave();
      }
    });
  }
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(counter, (long)threads * rounds);
}

TEST(qoLock, EnterIfFreeLetsOneThreadInAtATime) {
  qoLock lock;
  std::atomic<int> inside{0}, most{0}, entries{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        if (!lock.enterIfFree()) continue;
        int now = ++inside;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        ++entries;
        --inside;
        lock.leave();
      }
    });
  }
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(most.load(), 1);
  EXPECT_GT(entries.load(), 0);
}
