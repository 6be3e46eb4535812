/*
 * Runs the periodic task list against a clock that moves only when a test changes a counter, so
 * due times are exact to one unit. The fixture installs that clock and puts the former one back
 * afterwards. A test adds tasks, moves the counter on and calls tick(), then reads run counts or
 * list positions. Redraw tasks live in the same list as plain ones and are looked up by their
 * window.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "qoClock.h"
#include "qoWin.h"
#include "qocPeriodicTask.h"
#include "qocPeriodicTasks.h"
#include "qocRedrawTask.h"

namespace {

// The clock is installed as a plain function pointer and cannot carry state, so the time has to be
// a global. SetUp() resets it for each test.
uint32_t g_periodicNow = 0;
uint32_t periodicTestClock() {
  return g_periodicNow;
}

// Counts its runs.
class PeriodicCountingTask : public qocPeriodicTask {
 public:
  void run() override { ++runs; }
  int runs = 0;
};

// Counts the redraws asked of it; it never creates a window.
class PeriodicTestWin : public qoWin {
 public:
  bool redrawIfVisible() override {
    ++redraws;
    return true;
  }
  int redraws = 0;
};

class qocPeriodicTasksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_periodicNow = 1000;
    previous = qoClockInstall(periodicTestClock);
  }
  void TearDown() override { qoClockInstall(previous); }

  // A counting task of the interval appended to the list, last run now.
  PeriodicCountingTask* addCounting(int interval) {
    // The list keeps the task; the returned pointer is for reading its counters while it is still
    // listed.
    PeriodicCountingTask* task = new PeriodicCountingTask();
    task->interval = interval;
    task->lastRun = (int32_t)g_periodicNow;
    tasks.tasks.append(task);
    return task;
  }

  qoClockFn previous = nullptr;
  qocPeriodicTasks tasks;
};

// Exactly 80 units is not enough, 81 is. Each run restarts the count, so the next one again needs
// 81. A gap of 200 gives one run, with no catching up, and lastTick advances even when nothing was
// due.
TEST_F(qocPeriodicTasksTest, TaskRunsOnlyAfterMoreThanItsInterval) {
  PeriodicCountingTask* task = addCounting(80);
  const struct {
    uint32_t step;
    int runs;
  } steps[] = {{80, 0}, {1, 1}, {80, 1}, {1, 2}, {200, 3}};
  for (const auto& s : steps) {
    g_periodicNow += s.step;
    EXPECT_TRUE(tasks.tick());
    EXPECT_EQ(task->runs, s.runs) << "at " << g_periodicNow;
    EXPECT_EQ(tasks.lastTick, (int32_t)g_periodicNow);
  }
  EXPECT_EQ(task->lastRun, (int32_t)g_periodicNow);
}

TEST_F(qocPeriodicTasksTest, SuspendedTasksAreSkippedAndTheClockMayWrap) {
  PeriodicCountingTask* suspended = addCounting(10);
  suspended->suspended = 1;
  g_periodicNow = 0xFFFFFFF0u;
  PeriodicCountingTask* wrapping = addCounting(20);
  // The counter goes from 0xFFFFFFF0 to 5. The task runs because the wrapped difference is 21,
  // more than 20; comparing the two times directly would make the new one look earlier.
  g_periodicNow += 21;  // past 2^32
  tasks.tick();
  EXPECT_EQ(suspended->runs, 0);
  EXPECT_EQ(wrapping->runs, 1);
}

TEST_F(qocPeriodicTasksTest, RedrawTasksByWindow) {
  // These addresses are made up and serve as keys to compare. They must not be dereferenced, which
  // is why this test does not call tick().
  qoWin* first = reinterpret_cast<qoWin*>(0x1000);
  qoWin* second = reinterpret_cast<qoWin*>(0x2000);
  // A plain task is never a window's redraw task.
  addCounting(50);
  EXPECT_EQ(tasks.findRedrawTask(nullptr), -1);
  EXPECT_TRUE(tasks.setRedrawTask(first, 80));
  EXPECT_TRUE(tasks.setRedrawTask(second, 100));
  ASSERT_EQ(tasks.tasks.count(), 3);
  EXPECT_EQ(tasks.findRedrawTask(first), 1);
  EXPECT_EQ(tasks.findRedrawTask(second), 2);

  // A second call changes only the interval.
  EXPECT_TRUE(tasks.setRedrawTask(first, 40));
  ASSERT_EQ(tasks.tasks.count(), 3);
  qocRedrawTask* task = dynamic_cast<qocRedrawTask*>(tasks.tasks.get(1));
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->kind, 1);
  EXPECT_EQ(task->interval, 40);
  EXPECT_EQ(task->window, first);

  // Removing a task closes the gap, so the second window's index drops from 2 to 1. An index is
  // valid only until the list changes.
  EXPECT_TRUE(tasks.removeRedrawTask(first));
  EXPECT_FALSE(tasks.removeRedrawTask(first));
  EXPECT_EQ(tasks.findRedrawTask(second), 1);
  EXPECT_EQ(tasks.tasks.count(), 2);
}

TEST_F(qocPeriodicTasksTest, RedrawTaskRedrawsItsWindowWhenDue) {
  PeriodicTestWin window;
  ASSERT_TRUE(tasks.setRedrawTask(&window, 80));
  // The last run is set by hand so that the due point is known: 1080 is still too early, 1081
  // redraws.
  tasks.tasks.get(0)->lastRun = (int32_t)g_periodicNow;
  g_periodicNow += 80;
  tasks.tick();
  EXPECT_EQ(window.redraws, 0);
  g_periodicNow += 1;
  tasks.tick();
  EXPECT_EQ(window.redraws, 1);
  // The window is a local and is destroyed before the fixture's task list, so its task is taken
  // out while the pointer is still valid.
  tasks.removeRedrawTask(&window);
}

// A new redraw task has no window yet, and running it must simply return. Its kind of 1 tells it
// from a plain task, which starts with 0.
TEST_F(qocPeriodicTasksTest, RedrawTaskWithoutWindowDoesNothing) {
  qocRedrawTask task;
  EXPECT_EQ(task.kind, 1);
  EXPECT_EQ(task.interval, 1000);
  task.run();
  qocPeriodicTask plain;
  EXPECT_EQ(plain.kind, 0);
  EXPECT_EQ(plain.suspended, 0);
  EXPECT_EQ(plain.lastRun, 0);
}

}  // namespace
