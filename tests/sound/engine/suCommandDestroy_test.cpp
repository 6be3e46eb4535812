#include "suCommandDestroy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "suCommandQueue.h"
#include "suCommandTestObjects.h"

// A destroy command destroys its object exactly once: when it runs, or
// with itself when it never runs.
TEST(suCommandDestroy, destroysItsObjectOnceWhetherItRunsOrNot) {
  int deaths = 0;
  {
    std::unique_ptr<suCommandDestroy> command(suCommandDestroy::make(new suDoomed(&deaths)));
    ASSERT_TRUE(command);
    EXPECT_EQ(suCommand::kindDestroy, command->kind);
    EXPECT_NE(nullptr, command->target);
    EXPECT_TRUE(command->run(nullptr));
    EXPECT_EQ(1, deaths);
    EXPECT_FALSE(command->destroyObject());
  }
  EXPECT_EQ(1, deaths);
  delete suCommandDestroy::makeEffect(new suDoomed(&deaths));
  EXPECT_EQ(2, deaths);
  std::unique_ptr<suCommandDestroy> effect(suCommandDestroy::makeEffect(new suDoomed(&deaths)));
  EXPECT_EQ(suCommand::kindDestroyEffect, effect->kind);
  EXPECT_EQ(nullptr, suCommandDestroy::make<suDoomed>(nullptr));
}

// Queued destroy commands that a clear or the queue's end throws away
// still destroy their objects.
TEST(suCommandDestroy, queueThatDropsCommandsLosesNoObject) {
  int deaths = 0;
  {
    suCommandQueue q;
    q.setCapacity(4);
    for (int i = 0; i < 3; ++i) ASSERT_NE(nullptr, q.push(suCommandDestroy::make(new suDoomed(&deaths))));
    EXPECT_EQ(nullptr, q.push(suCommandDestroy::make(new suDoomed(&deaths))));  // full
    EXPECT_EQ(1, deaths);
    q.clear();
    EXPECT_EQ(4, deaths);
    q.setCapacity(4);
    q.push(suCommandDestroy::make(new suDoomed(&deaths)));
  }
  EXPECT_EQ(5, deaths);
}

TEST(suCommandDestroy, callAndDestroyCallsTheObjectThenDestroysTheValue) {
  int deaths = 0;
  suRecordingObject object;
  for (int kind : {suCommand::kindCallAndDestroy, suCommand::kindCallAndDestroy2}) {
    std::unique_ptr<suCommandCallAndDestroy> command(
        suCommandCallAndDestroy::make(&object, new suDoomed(&deaths), kind));
    ASSERT_TRUE(command);
    EXPECT_EQ(kind, command->kind);
    EXPECT_EQ(&object, command->object());
    EXPECT_TRUE(command->run(nullptr));
    EXPECT_EQ(std::vector<std::string>{"callFixed:0,0,0"}, object.calls);
    EXPECT_EQ(kind - suCommand::kindCallAndDestroy + 1, deaths);
    object.calls.clear();
  }
  // Nothing is posted for a null value; a value without an object is not
  // kept alive either.
  EXPECT_EQ(nullptr, suCommandCallAndDestroy::make<suDoomed>(&object, nullptr));
  EXPECT_EQ(nullptr, suCommandCallAndDestroy::make(nullptr, new suDoomed(&deaths)));
  EXPECT_EQ(3, deaths);
  // Never run: the value goes with the command.
  delete suCommandCallAndDestroy::make(&object, new suDoomed(&deaths));
  EXPECT_EQ(4, deaths);
  EXPECT_TRUE(object.calls.empty());
}


namespace {

// An object whose death is counted from any thread.
struct suAtomicDoomed {
  explicit suAtomicDoomed(std::atomic<int>* deaths) : count(deaths) {}
  ~suAtomicDoomed() { count->fetch_add(1); }
  std::atomic<int>* count;
};

}  // namespace

// The interface thread hands objects over through a small command queue
// that fills up again and again; the drain thread runs and destroys the
// commands. A poster that must not lose the object waits for a slot:
// every object is destroyed once, on the draining side.
TEST(suCommandDestroy, objectsHandedBetweenThreadsAreEachDestroyedOnce) {
  const int total = 20000;
  std::atomic<int> deaths(0);
  std::atomic<bool> posted(false);
  suCommandQueue q;
  q.setCapacity(16);
  int drained = 0;
  std::thread drain([&] {
    for (;;) {
      suCommand* command = q.pop();
      if (!command) {
        if (posted.load() && q.count() == 0) break;
        std::this_thread::yield();
        continue;
      }
      EXPECT_TRUE(command->handsOverObject());
      command->run(nullptr);
      delete command;
      ++drained;
    }
  });
  for (int i = 0; i < total; ++i) {
    suCommand* command = suCommandDestroy::make(new suAtomicDoomed(&deaths));
    while (!q.offer(command)) std::this_thread::yield();
  }
  posted.store(true);
  drain.join();
  EXPECT_EQ(total, drained);
  EXPECT_EQ(total, deaths.load());
}
