#pragma once
// The periodic task list: each tick of the main window's periodic update
// runs the tasks that are due. Time comes from the replaceable millisecond
// clock (qoTimeMs). One program-wide service (createGlobal, instance());
// interface thread only.

#include <cstdint>

#include "qoPtrList.h"

class qoWin;
class qocPeriodicTask;

class qocPeriodicTasks {
public:
  qocPeriodicTasks();
  qocPeriodicTasks(const qocPeriodicTasks&) = delete;
  qocPeriodicTasks& operator=(const qocPeriodicTasks&) = delete;
  // Clears.
  virtual ~qocPeriodicTasks();
  // Deletes every task. True.
  virtual bool clear();
  // Runs, in list order, every task not suspended whose last run lies more
  // than its interval before now (exactly the interval is not enough). True.
  virtual bool tick();
  // The index of the first redraw task (kind 1) of the window; -1 for none.
  virtual int findRedrawTask(const qoWin* window) const;
  // The window's redraw task, appended when there is none, gets the window
  // and the interval (ms); false only when it cannot be allocated (logged).
  virtual bool setRedrawTask(qoWin* window, int interval);
  // Removes and deletes the window's redraw task; false when there is none.
  virtual bool removeRedrawTask(const qoWin* window);

  // None before createGlobal and after destroyGlobal.
  static qocPeriodicTasks* instance();
  // Replaces an earlier instance; false when it cannot be allocated.
  static bool createGlobal();
  static bool destroyGlobal();

  qoPtrList<qocPeriodicTask*> tasks;  // owned
  int32_t lastTick;                   // millisecond clock of the last tick
};
