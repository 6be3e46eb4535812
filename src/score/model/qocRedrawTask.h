#pragma once
// A periodic task (kind 1) that redraws one window while it is visible.
// The window is not owned: it removes its task when it is destroyed.

#include "qocPeriodicTask.h"

class qoWin;

class qocRedrawTask : public qocPeriodicTask {
public:
  // Kind 1, no window.
  qocRedrawTask();
  ~qocRedrawTask() override;
  // The window redraws itself if visible; nothing without one.
  void run() override;

  qoWin* window;  // not owned
};
