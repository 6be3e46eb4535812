/*
 * Keeps one list of tasks and runs the due ones on each tick. The redraw methods share
 * findRedrawTask, so setting a window twice changes its task instead of adding a second.
 * instance() gives null until createGlobal has succeeded.
 */
#include "qocPeriodicTasks.h"

#include <new>

#include "qoClock.h"
#include "qoTrace.h"
#include "qocRedrawTask.h"

// Our own check number: no number is given for a task that cannot be made.
static const int kPeriodicTaskAllocFailed = 1;

static qocPeriodicTasks* g_periodicTasks = nullptr;

qocPeriodicTasks::qocPeriodicTasks() : lastTick(0) {}

qocPeriodicTasks::~qocPeriodicTasks() {
  clear();
}

bool qocPeriodicTasks::clear() {
  return ::deleteOwnedItems(tasks);
}

bool qocPeriodicTasks::tick() {
  uint32_t now = qoTimeMs();
  lastTick = (int32_t)now;
  for (int i = 0; i < tasks.count(); ++i) {
    qocPeriodicTask* task = tasks.get(i);
    if (!task || task->suspended) continue;
    // Unsigned, so a clock that wrapped past 2^32 still counts forward.
    if (now - (uint32_t)task->lastRun > (uint32_t)task->interval) {
      // Stamped before run(), so the loop does not touch the task after its run. The next interval
      // counts from this tick, not from when the task fell due: with interval 100 and last run
      // 1000, a tick at 1130 puts the next run after 1230.
      task->lastRun = (int32_t)now;
      task->run();
    }
  }
  return true;
}

int qocPeriodicTasks::findRedrawTask(const qoWin* window) const {
  for (int i = 0; i < tasks.count(); ++i) {
    qocPeriodicTask* task = tasks.get(i);
    if (!task || task->kind != 1) continue;
    // Kind is a plain field: only a real redraw task has a window to compare.
    const qocRedrawTask* redraw = dynamic_cast<const qocRedrawTask*>(task);
    if (redraw && redraw->window == window) return i;
  }
  return -1;
}

bool qocPeriodicTasks::setRedrawTask(qoWin* window, int interval) {
  int index = findRedrawTask(window);
  qocRedrawTask* task = nullptr;
  if (index >= 0) {
    task = dynamic_cast<qocRedrawTask*>(tasks.get(index));
  } else {
    task = new (std::nothrow) qocRedrawTask();
    int before = tasks.count();
    if (task) tasks.append(task);
    // The count shows whether the list took the task. If it did not, the task is still owned here
    // and must be deleted; after a failed allocation the delete gets null and does nothing.
    if (!task || tasks.count() != before + 1) {
      delete task;
      traceLog("E:%s:%d\n", "qocPeriodicTasks", kPeriodicTaskAllocFailed);
      return false;
    }
  }
  task->window = window;
  task->interval = interval;
  return true;
}

bool qocPeriodicTasks::removeRedrawTask(const qoWin* window) {
  int index = findRedrawTask(window);
  if (index < 0) return false;
  delete tasks.removeAt(index);
  return true;
}

qocPeriodicTasks* qocPeriodicTasks::instance() {
  return g_periodicTasks;
}

bool qocPeriodicTasks::createGlobal() {
  // The old list goes first, so pointers taken earlier from instance() are dead even if the new
  // allocation fails.
  delete g_periodicTasks;
  g_periodicTasks = new (std::nothrow) qocPeriodicTasks();
  return g_periodicTasks != nullptr;
}

bool qocPeriodicTasks::destroyGlobal() {
  delete g_periodicTasks;
  g_periodicTasks = nullptr;
  return true;
}
