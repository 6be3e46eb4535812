/*
 * Holds a redraw mode and its interval as two plain values; construction and reset give the same
 * defaults, and clone builds on assign to copy both.
 */
#include "qoTimerMode.h"

qoTimerMode::qoTimerMode() : mode(1), interval(100) {}

qoTimerMode::~qoTimerMode() {}

bool qoTimerMode::reset() {
  mode = 1;
  interval = 100;
  return true;
}

bool qoTimerMode::assign(const qoTimerMode* other) {
  mode = other->mode;
  interval = other->interval;
  return true;
}

qoTimerMode* qoTimerMode::clone() const {
  qoTimerMode* copy = new qoTimerMode();
  copy->assign(this);
  return copy;
}

bool qoTimerMode::setPeriodic(int newInterval) {
  mode = 2;
  interval = newInterval;
  return true;
}
