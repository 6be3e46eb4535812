/*
 * Forwards each run to the window, if one is set.
 */
#include "qocRedrawTask.h"

#include "qoWin.h"

qocRedrawTask::qocRedrawTask() : window(nullptr) {
  kind = 1;
}

qocRedrawTask::~qocRedrawTask() {}

void qocRedrawTask::run() {
  if (window) window->redrawIfVisible();
}
